// The award list reports on the award report frame: the frame's own paths
// (the empty display, the file that cannot be opened, the missing list, the
// store that cannot be made, abort, append, the error path), each report's
// grading as a table of cases, each report and form against its golden
// file, and Add Needed's CQ DX run against a queue of the test's own.
#include "AwardListReportsLog.h"
#include "support/ReportFrameSpy.h"

#include "awards/marathon/RegionModule.h"
#include "awards/unconfirmed/AddUnconfirmedResults.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/qso/QSOEditState.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include "ReportFakes.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

using awardlists::AwardListLogTest;
using wazreports::readAll;

// Runs the award list report generators of CorvelModule over small logs and checks the text files,
// message boxes, notices and opened files that result. A test adds QSOs, calls showLog so that the
// reports see them, runs a generator and then reads the file it wrote. The pathname goes in by
// reference: an empty one makes the run interactive and is filled in, one already set is used as
// given. Append flag, abort flag, region list and Add Needed mode are process-wide, so a test that
// changes them relies on its own reset or on TearDown. The derived fixtures add entity prefixes
// and a parser for the summary counts.
class AwardListReports : public AwardListLogTest {
protected:
    // One QSO for each rule that the five reports' goldens show.
    void goldenLog() {
        // DOKs: a lower-case code meets the list's row; a newer worked QSO
        // never replaces an older confirmed one.
        qso("DL1AA", "230", "2020-01-01 10:00", {{"APP_Varnoke_DOK", "a01"}, {"QSL_Rcvd", "Y"}});
        // Same DOK as the row above but a year newer and without a card, so the A01 row must go on
        // showing DL1AA.
        qso("DL1AB", "230", "2021-01-01 10:00", {{"APP_Varnoke_DOK", "A01"}});
        // Entity 81 counts against the list of 230; LoTW and AG eQSL confirm.
        qso("DL1AC", "81", "2019-02-02 11:11", {{"APP_Varnoke_DOK", "B01"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        // Confirmed by eQSL alone: the received letter needs the member letter "A" beside it. The
        // DL1AE row below has the same received letter without the member one, so the two differ
        // only in what the membership decides.
        qso("DL1AD", "230", "2019-03-03 12:12",
            {{"APP_Varnoke_DOK", "10"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "A"}}, "40M");
        // A non-member's eQSL only works; "10" lists before "9".
        qso("DL1AE", "230", "2019-04-04 13:13", {{"APP_Varnoke_DOK", "9"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, "40M");
        // A requested card; an apostrophe in the code; an unlisted DOK.
        qso("DL1AF", "230", "2019-05-05 14:14", {{"APP_Varnoke_DOK", "o'1"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        // Q77 is not a row of the DOK list that SetUp writes, so this code can match nothing
        // there.
        qso("DL1AG", "230", "2019-06-06 15:15", {{"APP_Varnoke_DOK", "q77"}}, "15M", "SSB");
        // Invalid, no DOK, maritime: none counts.
        qso("DL1AH", "230", "2019-07-07 16:16", {{"APP_Varnoke_DOK", "Z99"}, {"QSL_Rcvd", "I"}});
        // Has no DOK item at all, while the QSOs before and after it both carry Z99. Z99 is a
        // listed code that no other QSO uses, so its row would show at once if the invalid card or
        // the maritime call were counted.
        qso("DL1AI", "230", "2019-07-07 16:16");
        qso("DL1AJ/MM", "230", "2019-07-07 16:16", {{"APP_Varnoke_DOK", "Z99"}});
        // WAE and CQ regions: Vienna's centre, Kosovo inside Serbia, a
        // Shetland county, Sicily on six bands, Austria itself.
        qso("4U1VAA", "206", "2018-01-01 00:00", {{"APP_Varnoke_REGION", "4u1v"}, {"QSL_Rcvd", "Y"}});
        // Carries no region, so it stands for Austria itself, apart from the Vienna QSO of the
        // same entity. It has no card either, which leaves Austria worked only and lets the Add
        // Needed test expect it in the queue.
        qso("OE1AA", "206", "2018-01-02 00:00", {}, "40M", "SSB");
        qso("Z61AA", "296", "2018-01-03 00:00", {{"APP_Varnoke_REGION", "yu8"}, {"QSL_Rcvd", "Y"}});
        // Same entity as the Kosovo QSO but without a region, so Serbia is graded on its own. The
        // card is requested ("R" received, "Y" sent), which keeps this QSO out of the Add Needed
        // queue although Serbia is not confirmed.
        qso("YU1AA", "296", "2018-01-04 00:00", {{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        qso("GM0AA", "279", "2018-01-05 00:00", {{"APP_Varnoke_REGION", "Unst-sld"}, {"QSL_Rcvd", "Y"}}, "80M");
        // Six confirmed QSOs that differ in nothing but the band, so one region fills six band
        // columns.
        for (const char* band : {"160M", "80M", "40M", "20M", "15M", "10M"})
            qso("IT9AA", "248", "2018-02-01 00:00", {{"APP_Varnoke_REGION", "IT9"}, {"QSL_Rcvd", "Y"}}, band);
        // CQ DX: of two worked QSOs, the older that may still be answered is
        // listed; LoTW alone does not confirm while its option is off.
        qso("W1AA", "291", "2022-01-01 00:00", {{"QSL_Sent", "N"}});
        // Older than W1AA and with no QSL_Sent letter, so this is the one listed for the United
        // States. W1AA's QSL_Sent "N" rules that QSO out as one to be answered.
        qso("W1AB", "291", "2017-01-01 00:00", {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        // A QSO of a deleted entity counts nowhere.
        qso("DA1AA", "81", "2017-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        // SRR: ZK read as CT, the first day, the day before it, a code of
        // three letters, a lower-case code and an invalid card.
        qso("UA3AA", "54", "1995-01-01 00:00", {{"State", "MA"}, {"QSL_Rcvd", "Y"}});
        // Same oblast as the confirmed row above, in lower case and without a card, so the two
        // must meet in one oblast with the confirmed QSO kept.
        qso("UA3AB", "54", "1996-01-01 00:00", {{"State", "ma"}});
        qso("UA9AA", "15", "2001-01-01 00:00", {{"State", "ZK"}});
        // This QSO and the next are both confirmed by card and lie one minute apart across the
        // start of the award: KA falls on the first day and counts, KO falls at 23:59 the day
        // before and does not.
        qso("UA2AA", "126", "1991-06-12 00:00", {{"State", "KA"}, {"QSL_Rcvd", "Y"}});
        qso("UA2AB", "126", "1991-06-11 23:59", {{"State", "KO"}, {"QSL_Rcvd", "Y"}});
        qso("UA3AC", "54", "2001-01-01 00:00", {{"State", "MOS"}});
        qso("UA3AD", "54", "2002-01-01 00:00", {{"State", "ar"}, {"QSL_Rcvd", "I"}});
        // Comes after the last QSO because the reports work on the displayed log. A test that adds
        // more rows after goldenLog has to call showLog again.
        showLog();
    }
};

// The entities the goldens list, with one deleted.
class AwardListReportsGolden : public AwardListReports {
protected:
    // The base SetUp has to run first, since it prepares the log database and program folder that
    // the cells below are written into.
    void SetUp() override {
        AwardListReports::SetUp();
        const std::pair<const char*, const char*> entities[] = {{"230", "DL"}, {"206", "OE"}, {"296", "YU"},
                                                                {"279", "GM"}, {"248", "I"},  {"54", "UA"},
                                                                {"15", "UA9"}, {"126", "UA2"}, {"81", "DL-D"}};
        // Finds the Progress row by its CountryCode and sets its Prefix, the text by which the
        // reports list and sort the entity. Code 230, for example, gets "DL".
        for (const auto& [code, prefix] : entities)
            testsupport::setProgressCell(db, QStringLiteral("Progress"), QStringLiteral("CountryCode"),
                                         QString::fromLatin1(code), QStringLiteral("Prefix"), QString::fromLatin1(prefix));
        // Entity 81 is marked as not valid, which is what makes DA1AA's confirmed card count
        // nowhere. The DOK report still takes DL1AC of the same entity, because it counts entity
        // 81 with 230.
        testsupport::setProgressCell(db, QStringLiteral("Progress"), QStringLiteral("CountryCode"), QStringLiteral("81"),
                                     QStringLiteral("Valid"), QStringLiteral("0"));
        for (const char* code : {"230", "206", "296", "279", "248", "54", "15", "126"})
            testsupport::setProgressCell(db, QStringLiteral("Progress"), QStringLiteral("CountryCode"),
                                         QString::fromLatin1(code), QStringLiteral("Valid"), QStringLiteral("1"));
        // Opened only after the cells are written, so that the recordset handed to the reports
        // starts from the finished table.
        CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    }
};

// All reports run over the one log of goldenLog, so a change to a single QSO there can alter
// several golden files. The desktop catcher must exist before the first run, as each finished
// report is opened at once.
TEST_F(AwardListReportsGolden, EachReportAndFormMatchesItsGoldenFile) {
    goldenLog();
    UrlCatcher desktop;
    struct Case {
        const char* golden;
        std::function<void(QString&)> run;
    };
    // The flag of the two-form reports has opposite senses: true asks GenerateARRLEntitiesReport
    // for the progress form, but asks GenerateOblastReport for the submission form. Swapping them
    // would compare each form with the other's golden file.
    const Case cases[] = {
        {"award-dok.txt", [](QString& p) { CorvelModule::GenerateDOKReport(p); }},
        {"award-wae.txt", [](QString& p) { CorvelModule::GenerateWAEReport(p); }},
        {"award-cqdx.txt", [](QString& p) { CorvelModule::GenerateCQDXReport(p); }},
        {"award-arrl-progress.txt", [](QString& p) { CorvelModule::GenerateARRLEntitiesReport(true, p); }},
        {"award-arrl-submission.txt", [](QString& p) { CorvelModule::GenerateARRLEntitiesReport(false, p); }},
        {"award-srr-progress.txt", [](QString& p) { CorvelModule::GenerateOblastReport(false, p); }},
        {"award-srr-submission.txt", [](QString& p) { CorvelModule::GenerateOblastReport(true, p); }},
    };
    QStringList written;
    for (const Case& c : cases) {
        QString path = dir.file(QLatin1String(c.golden));
        c.run(path);
        wazreports::expectGolden(readAll(path), QLatin1String(c.golden));
        written << path;
    }
    // Compares whole lists, so a report opened twice, out of turn or not at all fails here.
    EXPECT_EQ(desktop.paths(), written) << "each finished report is opened";
}

// The first run has an empty pathname and gets the message box. The two after it are given a
// pathname, as a script would do, and must end silently without creating the file. Only one answer
// is queued because only one box may appear.
TEST_F(AwardListReports, TheEmptyViewIsToldOnlyToTheOperator) {
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path;
    CorvelModule::GenerateDOKReport(path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No QSOs match the current filter"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Worked All DOKs Report Generator"));
    // The run ended before a default pathname was chosen, so the caller's string is still empty.
    EXPECT_TRUE(path.isEmpty());
    QString scripted = dir.file(QStringLiteral("script.txt"));
    CorvelModule::GenerateWAEReport(scripted);
    CorvelModule::GenerateARRLEntitiesReport(true, scripted);
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_FALSE(QFile::exists(scripted));
}

// The callsign set in SetUp is "dl/W1aw". In the file name the slash becomes a hyphen and the
// letter case stays, giving "dl-W1aw", while the heading inside the file shows "DL/W1AW". The
// expected name also holds a literal date, so the test needs the current date pinned.
TEST_F(AwardListReports, AnInteractiveRunWritesTheDefaultPathname) {
    qso("DL1AA", "230", "2020-01-01 10:00", {{"APP_Varnoke_DOK", "A01"}});
    showLog();
    UrlCatcher desktop;
    QString path;
    CorvelModule::GenerateDOKReport(path);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/dl-W1aw Worked All DOKs 2026-12-28.txt"))) << qPrintable(path);
    EXPECT_TRUE(QString::fromUtf8(readAll(path)).startsWith(QStringLiteral("DL/W1AW Worked All DOKs Report ")));
    EXPECT_EQ(desktop.paths(), QStringList{path});
}

// Unlike an empty view, this failure shows a box even when the caller supplied the pathname. The
// folder in the path is never created, which is what makes the opening fail.
TEST_F(AwardListReports, AFileThatCannotBeOpenedIsToldInScriptsToo) {
    qso("DL1AA", "230", "2020-01-01 10:00", {{"APP_Varnoke_DOK", "A01"}});
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path = dir.file(QStringLiteral("no such folder/dok.txt"));
    CorvelModule::GenerateDOKReport(path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to open the file ") + path +
                                           QStringLiteral(" for output; a log report cannot be generated"));
    EXPECT_EQ(dialogs.calls()[0].title, CorvelModule::GetProgramName());
}

// Three runs fail at different points, each after the header was written: two lack their award
// list and the third cannot make its work database. One answer is queued for each box, and the
// boxes are checked in the order of the runs.
TEST_F(AwardListReports, AMissingListOrStoreLeavesTheHeaderOnlyAndOpensNothing) {
    qso("DL1AA", "230", "2020-01-01 10:00", {{"APP_Varnoke_DOK", "A01"}});
    showLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    dialogs.answerMsgBox(platform::vbOK);
    dialogs.answerMsgBox(platform::vbOK);
    ASSERT_TRUE(QFile::remove(databases("Award230.txt")));
    ASSERT_TRUE(QFile::remove(databases("WAE Report Driver.csv")));
    QString dok = dir.file(QStringLiteral("dok.txt")), wae = dir.file(QStringLiteral("wae.txt"));
    CorvelModule::GenerateDOKReport(dok);
    CorvelModule::GenerateWAEReport(wae);
    // Set after the two runs with missing lists, so that the CQ DX run, whose list is in place, is
    // the one to meet it.
    awardreports::InjectStoreFailureForTests(QStringLiteral("the disk is full"));
    QString cqdx = dir.file(QStringLiteral("cqdx.txt"));
    CorvelModule::GenerateCQDXReport(cqdx);
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to open DOK Award Database in ") +
                                           databases("Award230.txt") +
                                           QStringLiteral(" because the file does not exist"));
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("Unable to open WAE Report Driver in ") +
                                           databases("WAE Report Driver.csv") +
                                           QStringLiteral(" because the file does not exist"));
    EXPECT_TRUE(dialogs.calls()[2].text.startsWith(QStringLiteral("Unable to create a CQDXReport database in ")));
    EXPECT_TRUE(dialogs.calls()[2].text.endsWith(QStringLiteral("/databases/CQDXReport.mdb because the disk is full")));
    // Three line ends are the header alone. The summary counts would begin on the fourth line.
    for (const QString& path : {dok, wae, cqdx})
        EXPECT_EQ(readAll(path).count("\r\n"), 3) << qPrintable(path);
    EXPECT_TRUE(desktop.paths().isEmpty());
    // The report file is free for the next run.
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

// A work database file left at a report's pathname is deleted before the
// walk; one that cannot be deleted (a folder in its place) is told under
// the report's own title, the report keeping its header lines, unopened.
TEST_F(AwardListReports, AStoreLeftBehindIsDeletedOrTold) {
    qso("DL1AA", "230", "2020-01-01 10:00", {{"APP_Varnoke_DOK", "A01"}});
    showLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    // headerLines defaults to 3, and only the ARRL progress form, whose header is one line longer,
    // sets it to 4. Box titles and store names vary from report to report, so they are spelled out
    // for each case.
    const struct {
        std::function<void(QString&)> run;
        const char *store, *text, *title;
        int headerLines = 3;
    } cases[] = {
        {[](QString& p) { CorvelModule::GenerateDOKReport(p); }, "DOKReport.mdb",
         "Unable to delete existing DOKReport database", "Generate DOK Report"},
        {[](QString& p) { CorvelModule::GenerateWAEReport(p); }, "WAEReport.mdb",
         "Unable to delete existing WAEReport database", "Generate WAE Report"},
        {[](QString& p) { CorvelModule::GenerateCQDXReport(p); }, "CQDXReport.mdb",
         "Unable to delete existing CQDXReport database", "Generate CQ DX Report"},
        {[](QString& p) { CorvelModule::GenerateARRLEntitiesReport(true, p); }, "ARRLEntitiesReport.mdb",
         "Unable to delete existing ARRLEntitiesReport database", "Generate ARRL Entities Report", 4},
        {[](QString& p) { CorvelModule::GenerateOblastReport(true, p); }, "OblastReport.mdb",
         "Unable to delete existing Oblast database", "Generate SRR Russia Submission"},
    };
    // All runs share this pathname with appending off, so each run starts the file anew. That is
    // why a failed run can be checked for exactly its header lines even though the run before it
    // wrote a full report.
    QString path = dir.file(QStringLiteral("left.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        const QString store = awardreports::WorkStorePathname(QLatin1String(c.store));
        // Makes a folder at the store's own pathname with another folder inside it. Deleting it as
        // a file fails, and being non-empty it cannot be removed as a plain empty folder either.
        ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/inside")));
        dialogs.answerMsgBox(platform::vbOK);
        c.run(path);
        ASSERT_FALSE(dialogs.calls().empty());
        EXPECT_EQ(dialogs.calls().back().text, QLatin1String(c.text));
        EXPECT_EQ(dialogs.calls().back().title, QLatin1String(c.title));
        EXPECT_EQ(readAll(path).count("\r\n"), c.headerLines);
        EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
        // The folder must go before an ordinary file can take its place for the second half of the
        // case.
        QDir(store).removeRecursively();
        {
            // An empty file is enough, since only its presence matters. The inner block closes it
            // before the run, because a file still held open may not be deletable on Windows.
            QFile left(store);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        }
        // No answer is queued for the second run. Deleting a leftover file must not trouble the
        // operator, so the number of boxes has to stay the same.
        const size_t told = dialogs.calls().size();
        c.run(path);
        // The store is gone once the run is over, so the report removes the work database it made
        // as well as the leftover.
        EXPECT_FALSE(QFileInfo::exists(store));
        EXPECT_EQ(dialogs.calls().size(), told);
        EXPECT_GT(readAll(path).count("\r\n"), c.headerLines);
    }
    // Each case runs twice, once failing and once finishing, so one opened path per case means
    // that the failed runs opened nothing.
    EXPECT_EQ(desktop.paths().size(), std::size(cases)) << "only the reports that ran are opened";
}

// Without the CQ-WAE region list the CQ countries are the current entities
// alone, and the operator is told nothing.
TEST_F(AwardListReports, WithoutRegionsTheCQCountriesAreTheEntitiesAlone) {
    qso("W1AAA", "291", "2020-01-01 11:00", {{"QSL_Rcvd", "Y"}});
    showLog();
    // SetUp has already loaded the regions, so they are dropped here, after the log is shown and
    // before the report runs.
    RegionModule::ResetRegionState();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("cqdx.txt"));
    CorvelModule::GenerateCQDXReport(path);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral("CQ Countries confirmed:           1\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("\r\nGM/S "))) << "no region row";
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nK               United States"))) << text.toStdString();
    EXPECT_TRUE(noticeRecorder.notices.isEmpty()) << noticeRecorder.notices.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(desktop.paths(), QStringList{path});
}

// The first half aborts two different reports through an installed link. The second half sets the
// abort flag before a run starts and expects a complete report, so a run must clear an old request
// before it begins its walk.
TEST_F(AwardListReports, AbortLeavesTheHeaderAndAStaleAbortStopsNothing) {
    for (int i = 0; i < 20; ++i)
        qso("DL1AA", "230", "2020-01-01 10:00", {{"APP_Varnoke_DOK", "A01"}});
    qso("W1AA", "291", "2020-01-01 10:00");
    showLog();
    UrlCatcher desktop;
    {
        reportfakes::AbortAt operatorAborts(100);
        // Lives only as long as the inner block, so the run at the end of the test meets no
        // aborting link.
        ScopedLink<LogReportLink> installed(operatorAborts);
        QString path = dir.file(QStringLiteral("aborted.txt"));
        CorvelModule::GenerateDOKReport(path);
        EXPECT_EQ(readAll(path).count("\r\n"), 3);
        QString cqdx = dir.file(QStringLiteral("aborted-cqdx.txt"));
        CorvelModule::GenerateCQDXReport(cqdx);
        EXPECT_EQ(readAll(cqdx).count("\r\n"), 3);
    }
    EXPECT_TRUE(desktop.paths().isEmpty());
    // A stale Abort and a source with no QSO of the award: the body is
    // written and the report opened.
    clearQSOs();
    // The United States has no DOKs, so the report finds nothing to count and still has to write
    // its summary and list.
    qso("W1AA", "291", "2020-01-01 10:00");
    showLog();
    CorvelModule::SetAbortLogReport();
    QString dok = dir.file(QStringLiteral("dok.txt"));
    CorvelModule::GenerateDOKReport(dok);
    EXPECT_TRUE(QString::fromUtf8(readAll(dok)).contains(QStringLiteral("DOKs confirmed:           0\r\n\r\n\r\nDOK ")));
    EXPECT_EQ(desktop.paths(), QStringList{dok});
}

// The first run has appending off and creates the file, the second adds to it. TearDown switches
// the flag off again for the tests that follow.
TEST_F(AwardListReports, AppendedReportsFollowEachOtherAndAreNotOpened) {
    qso("DL1AA", "230", "2020-01-01 10:00", {{"APP_Varnoke_DOK", "A01"}, {"QSL_Rcvd", "Y"}});
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("dok.txt"));
    CorvelModule::GenerateDOKReport(path);
    const QByteArray once = readAll(path);
    CorvelModule::SetReportAppendFlag(true);
    CorvelModule::GenerateDOKReport(path);
    // The five extra line ends come after the appended report, not between the two. The first
    // report was written without appending and so carries none, which leaves the second body
    // directly behind it.
    EXPECT_EQ(readAll(path), once + once + QByteArray("\r\n\r\n\r\n\r\n\r\n"));
    QString cqdx = dir.file(QStringLiteral("cqdx.txt"));
    CorvelModule::GenerateCQDXReport(cqdx);
    // Appending to a file that does not exist yet creates it, and the closing blank lines are
    // written all the same.
    EXPECT_TRUE(readAll(cqdx).endsWith("\r\n\r\n\r\n\r\n\r\n\r\n"));
    // Holds only the DOK file from the first run; neither appended run opened its report.
    EXPECT_EQ(desktop.paths(), QStringList{path});
}

TEST_F(AwardListReports, TheErrorPathLogsNoticesAndKeepsThePartialFileUnopened) {
    // A driver of 201 countries: a QSO of the 201st ends the run.
    QByteArray driver;
    // Entity codes run from 701 to 901: the last row, i = 201, is "901, , P201 Country 201". The
    // QSO below uses entity 901 and so lands on the one row past the 200 that the report can take.
    for (int i = 1; i <= 201; ++i)
        driver += QByteArray::number(700 + i) + ", , P" + QByteArray::number(i) + " Country " +
                  QByteArray::number(i) + "\r\n";
    writeFile(databases("WAE Report Driver.csv"), driver);
    qso("XX1AA", "901", "2020-01-01 10:00");
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("wae.txt"));
    CorvelModule::GenerateWAEReport(path);
    EXPECT_EQ(readAll(path).count("\r\n"), 3);
    EXPECT_TRUE(desktop.paths().isEmpty());
    // The operator gets exactly one notice, which names the report and ends with the pathname of
    // the partial file. The error log checked below names the procedure instead.
    ASSERT_EQ(noticeRecorder.notices.size(), 1);
    EXPECT_TRUE(noticeRecorder.notices[0].contains(QStringLiteral("Worked All WAE Countries")));
    EXPECT_TRUE(noticeRecorder.notices[0].endsWith(path));
    const QString errors = QString::fromUtf8(readAll(dir.file(QStringLiteral("ErrorLog.txt"))));
    EXPECT_TRUE(errors.contains(QStringLiteral("CorvelModule.GenerateWAEReport"))) << qPrintable(errors);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

// The counts a one-QSO log gives: (worked or confirmed, confirmed).
class GradingTable : public AwardListReports {
protected:
    using Counts = std::pair<int, int>;
    // Empties the log, adds one QSO with the given items, runs the report and reads both figures
    // back from its text. The labels must match the report letter for letter, with their padding
    // blanks. The QSO has no DOK or oblast, so those two reports are graded by code of their own.
    Counts counts(void (*generate)(QString&), const char* entity, wazreports::Items items, const char* worked,
                  const char* confirmed) {
        clearQSOs();
        qso("XX1AA", entity, "2020-01-01 10:00", items);
        showLog();
        const QString text = report(generate, "grade.txt");
        // Takes the text from the end of the label to the next carriage return. "WAE Countries
        // confirmed:           1" followed by a line end gives 1. A missing label gives -1, which
        // no case expects, so a changed caption cannot pass as a count of zero.
        const auto number = [&text](const char* label) {
            const qsizetype at = text.indexOf(QLatin1String(label));
            return at < 0 ? -1 : text.mid(at + qsizetype(qstrlen(label))).section(QLatin1Char('\r'), 0, 0).toInt();
        };
        return {number(worked), number(confirmed)};
    }
    // A member, so that it catches the file each graded run opens, for every test of this fixture.
    UrlCatcher desktop;
};

struct Grade {
    wazreports::Items items;
    std::pair<int, int> counts;
};

TEST_F(GradingTable, DOKsCountCardLoTWAndAGeQSL) {
    // An invalid letter does not outweigh another source: card "I" with LoTW "Y" is still
    // confirmed. Card "X" alone leaves the QSO worked, but "X" from both card and LoTW takes it
    // out, as does LoTW "I" alone. An eQSL needs the member letter to confirm.
    const Grade cases[] = {
        {{{"QSL_Rcvd", "y"}}, {1, 1}},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "S"}}, {1, 1}},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "V"}, {"APP_Varnoke_EQSL_MEMBER", "A"}}, {1, 1}},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, {1, 0}},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "I"}, {"APP_Varnoke_EQSL_MEMBER", "A"}}, {0, 0}},
        {{{"QSL_Rcvd", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "X"}}, {0, 0}},
        {{{"QSL_Rcvd", "X"}}, {1, 0}},
        {{{"QSL_Rcvd", "I"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, {1, 1}},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "I"}}, {0, 0}},
    };
    for (const Grade& g : cases) {
        clearQSOs();
        qso("DL1AA", "230", "2020-01-01 10:00", {{"APP_Varnoke_DOK", "A01"}});
        // The DOK is stored with the QSO and the case's items are added to that same row
        // afterwards, so every case counts for A01.
        setLast(g.items);
        showLog();
        const QString text = report(CorvelModule::GenerateDOKReport, "dok.txt");
        EXPECT_EQ(text.contains(QStringLiteral("DOKs worked or confirmed: ") + QString::number(g.counts.first) +
                                QStringLiteral("\r\nDOKs confirmed:           ") + QString::number(g.counts.second)),
                  true)
            << qPrintable(text.section(QStringLiteral("\r\n"), 3, 4));
    }
}

TEST_F(GradingTable, WAECountsClubLogAndAGeQSLAndNeverAnInvalidLetter) {
    // "I" and "X" differ here. Card "I" alone or Club Log "I" alone drops the QSO, unless another
    // source confirms it. "X" drops it only when card, LoTW and Club Log all carry it; with two of
    // the three it is still worked. A requested card is worked, not confirmed.
    const Grade cases[] = {
        {{{"APP_Varnoke_ClubLog_QSL_Rcvd", "Y"}}, {1, 1}},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "S"}, {"APP_Varnoke_EQSL_MEMBER", "A"}}, {1, 1}},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"QSL_Rcvd", "N"}}, {1, 0}},
        {{{"QSL_Rcvd", "I"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, {1, 1}},
        {{{"QSL_Rcvd", "I"}}, {0, 0}},
        {{{"APP_Varnoke_ClubLog_QSL_Rcvd", "I"}}, {0, 0}},
        {{{"QSL_Rcvd", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "X"}, {"APP_Varnoke_ClubLog_QSL_Rcvd", "X"},
          {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}},
         {0, 0}},
        {{{"QSL_Rcvd", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "X"}}, {1, 0}},
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, {1, 0}},
    };
    for (const Grade& g : cases)
        EXPECT_EQ(counts(CorvelModule::GenerateWAEReport, "230", g.items, "WAE Countries worked or confirmed: ",
                         "WAE Countries confirmed:           "),
                  g.counts);
    // "WAE 2 point low-band QSOs": a confirmed 80M QSO earns two points.
    clearQSOs();
    // With both QSOs confirmed, 80M gives two points and 40M one, which makes the 3 expected
    // below. Without the setting's double value for 80M the sum would be 2.
    qso("DL1AA", "230", "2020-01-01 10:00", {{"QSL_Rcvd", "Y"}}, "80M");
    qso("DL1AB", "230", "2020-01-01 10:00", {{"QSL_Rcvd", "Y"}}, "40M");
    showLog();
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("WAEDX"), QStringLiteral("1"));
    const QString text = report(CorvelModule::GenerateWAEReport, "wae.txt");
    // Switched back as soon as the text is in hand and before the check, so the setting does not
    // reach later tests.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("WAEDX"), QStringLiteral("0"));
    EXPECT_TRUE(text.contains(QStringLiteral("WAE Band Points: 3\r\n"))) << qPrintable(text.right(200));
}

TEST_F(GradingTable, CQCountriesTestTheInvalidLettersFirstAndLoTWByItsOption) {
    const auto cq = [this](wazreports::Items items) {
        return counts(CorvelModule::GenerateCQDXReport, "291", items, "CQ Countries worked or confirmed: ",
                      "CQ Countries confirmed:           ");
    };
    // Here an invalid letter wins: eQSL "I" cancels a card "Y", where the DOK report lets a good
    // source stand. With the option off, LoTW letters are ignored either way, so both "Y" and "I"
    // leave the QSO worked. An eQSL "Y" needs the member letter, in either case, while "V"
    // confirms without it.
    const Grade off[] = {
        {{{"QSL_Rcvd", "Y"}, {"APP_Varnoke_EQSL_QSL_RCVD", "I"}}, {0, 0}},
        {{{"QSL_Rcvd", "X"}}, {1, 0}},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, {1, 0}},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "I"}}, {1, 0}},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, {1, 0}},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "a"}}, {1, 1}},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "V"}}, {1, 1}},
    };
    for (const Grade& g : off)
        EXPECT_EQ(cq(g.items), g.counts);
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("CountLotW"), QStringLiteral("1"));
    // With the option on, the same LoTW "Y" confirms, and LoTW "I" now cancels even a card "Y".
    const Grade on[] = {
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, {1, 1}},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "I"}, {"QSL_Rcvd", "Y"}}, {0, 0}},
    };
    for (const Grade& g : on)
        EXPECT_EQ(cq(g.items), g.counts);
    // Runs once more while the option is still on, because the LotW column is expected in the
    // list's heading then.
    const QString text = report(CorvelModule::GenerateCQDXReport, "cq.txt");
    EXPECT_TRUE(text.contains(QStringLiteral("Card    LotW       eQSL-AG\r\n")));
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("CountLotW"), QStringLiteral("0"));
}

// The ARRL part runs the same eQSL "Y" before and after its option is switched on: first worked,
// then confirmed. Even then "S" does not confirm and "X" removes the QSO.
TEST_F(GradingTable, ARRLEntitiesAndOblastsWithTheirOwnFlags) {
    const auto arrl = [this](wazreports::Items items) {
        return counts([](QString& p) { CorvelModule::GenerateARRLEntitiesReport(true, p); }, "291", items,
                      "ARRL Entities worked or confirmed: ", "ARRL Entities confirmed:           ");
    };
    EXPECT_EQ(arrl({{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}), std::make_pair(1, 0));
    EXPECT_EQ(arrl({{"APP_Varnoke_LotW_QSL_RCVD", "S"}}), std::make_pair(1, 1));
    Options::SetCounteQSLCheck(true);
    EXPECT_EQ(arrl({{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}), std::make_pair(1, 1));
    EXPECT_EQ(arrl({{"APP_Varnoke_EQSL_QSL_RCVD", "S"}}), std::make_pair(1, 0));
    EXPECT_EQ(arrl({{"APP_Varnoke_EQSL_QSL_RCVD", "X"}}), std::make_pair(0, 0));
    // Returns the two summary lines that follow the three header lines, as one string. Sections
    // are counted from zero, so 3 to 4 are the fourth and fifth lines.
    const auto srr = [this](wazreports::Items items) {
        clearQSOs();
        qso("UA3AA", "54", "2020-01-01 10:00", {{"State", "MA"}});
        setLast(items);
        showLog();
        const QString text = report([](QString& p) { CorvelModule::GenerateOblastReport(false, p); }, "srr.txt");
        return text.section(QStringLiteral("\r\n"), 3, 4);
    };
    const QString worked = QStringLiteral("Russian Oblasts worked or confirmed: 1\r\nRussian Oblasts confirmed:           0");
    // LoTW never confirms an oblast, yet its "I" in the last case takes the QSO out altogether.
    // Among the card letters "M" confirms, while "R" does not.
    EXPECT_EQ(srr({{"APP_Varnoke_LotW_QSL_RCVD", "Y"}}), worked);
    EXPECT_EQ(srr({{"QSL_Rcvd", "R"}, {"QSL_Sent", "N"}}), worked);
    EXPECT_EQ(srr({{"QSL_Rcvd", "M"}}),
              QStringLiteral("Russian Oblasts worked or confirmed: 1\r\nRussian Oblasts confirmed:           1"));
    EXPECT_EQ(srr({{"APP_Varnoke_LotW_QSL_RCVD", "I"}}),
              QStringLiteral("Russian Oblasts worked or confirmed: 0\r\nRussian Oblasts confirmed:           0"));
}

// The oblast report scans only the five entities' QSOs, but its caption
// counts every QSO the display shows.
TEST_F(AwardListReports, TheOblastCaptionCountsTheDisplayedQSOs) {
    // Only this QSO belongs to an entity the report scans. The other two are there to make the
    // caption's count, 3, differ from the number scanned, 1.
    qso("UA3AA", "54", "1995-01-01 00:00", {{"State", "MA"}});
    qso("W1AA", "291", "1995-01-01 00:00");
    qso("DL1AA", "230", "1995-01-01 00:00");
    showLog();
    ReportFrameSpy frame;
    ScopedLink<LogReportLink> installed(frame);
    UrlCatcher desktop;
    for (const bool submission : {false, true}) {
        QString path = dir.file(QStringLiteral("srr.txt"));
        CorvelModule::GenerateOblastReport(submission, path);
        const QString name = submission ? QStringLiteral("SRR Russia Submission") : QStringLiteral("SRR Russia");
        EXPECT_EQ(frame.shownCaption, QStringLiteral("Generating ") + name + QStringLiteral(" Report (3 QSOs)"));
        EXPECT_EQ(frame.shownToolTip, QStringLiteral("Progress of ") + name + QStringLiteral(" generation"));
    }
}

// The QSOs Add Needed's queue is offered, with their QSL_Sent.
class SentRecorder final : public AddUnconfirmedQueueLink {
public:
    // Records the QSO as "Call/QSL_Sent", so "W1AB/" can be told from its twin "W1AB/N". The
    // return value true tells the caller that the QSO was taken.
    bool QueueNeededQSO(dao::Recordset& qsos) override {
        offered << CorvelModule::GetQSOField(qsos, Item::Call) + QLatin1Char('/') +
                       CorvelModule::GetQSOField(qsos, Item::QSL_Sent);
        return true;
    }
    QStringList offered;
};

TEST_F(AwardListReportsGolden, AddNeededQueuesTheListedUnconfirmedQSOsAndOpensNothing) {
    goldenLog();
    // A duplicate of the listed W1AB QSO that may not be answered: the
    // listed one is queued, never its twin.
    qso("W1AB", "291", "2017-01-01 00:00", {{"QSL_Sent", "N"}});
    // goldenLog has already shown the log, so it is shown again to bring in the twin.
    showLog();
    SentRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    // The counter holds a reference to the local queue, so it has to be cleared before the test
    // ends, as is done after the run.
    CorvelModule::SetQSLQueueCounter([&queue] { return static_cast<qint32>(queue.offered.size()); });
    const QString file = dir.file(QStringLiteral("Reports/AddUnconfirmed.txt"));
    CorvelModule::SetAddUnconfirmedFilename(file);
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    UrlCatcher desktop;
    // In Add Needed mode the report goes to the file set above, and the caller's string is
    // overwritten with that name.
    QString path = QStringLiteral("ignored.txt");
    CorvelModule::GenerateCQDXReport(path);
    CorvelModule::SetAddUnconfirmedToQSLQueue(false);
    CorvelModule::SetQSLQueueCounter({});
    EXPECT_EQ(path, file);
    EXPECT_TRUE(QString::fromUtf8(readAll(file)).contains(QStringLiteral("CQ Countries worked or confirmed: ")));
    EXPECT_TRUE(desktop.paths().isEmpty());
    // The worked countries' listed QSOs in prefix order (K, OE, UA9); a
    // requested card (Serbia) and the confirmed countries are not queued.
    EXPECT_EQ(queue.offered, (QStringList{QStringLiteral("W1AB/"), QStringLiteral("OE1AA/"), QStringLiteral("UA9AA/")}));
}

// The QSO an award report offers: what keeps it out of the queue, each
// source's letter only where the award counts it, and the debug lines that
// trace the decision whether the mode is on or not.
TEST_F(AwardListReports, AnOfferedQSOIsQueuedOnlyWithoutAnyLetterOfTheSourcesCounted) {
    struct Case {
        wazreports::Items items;
        // The first two say whether the award counts LoTW and eQSL, the third whether the QSO
        // should be queued.
        bool lotw, eqsl, queued;
    };
    // Several cases come in pairs that differ in one thing. LoTW "Y" blocks the QSO only when the
    // award counts LoTW, and eQSL "Y" only when the award counts eQSL and the station is a member.
    // Card "N" blocks, while a blank counts as no letter.
    const Case cases[] = {
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, true, true, false},
        {{{"QSL_Rcvd", "r"}}, true, true, true},
        {{{"QSL_Rcvd", " "}}, true, true, true},
        {{{"QSL_Rcvd", "N"}}, true, true, false},
        // Not to be sent: the capitals only.
        {{{"QSL_Sent", "N"}}, true, true, false},
        {{{"QSL_Sent", "n"}}, true, true, true},
        {{{"QSL_Sent", "I"}}, true, true, false},
        // A card "R" counts once a card went out ("Y" exactly).
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "y"}}, true, true, true},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, false, true, true},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, true, true, false},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "R"}}, true, true, true},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, true, true, true},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "a"}}, true, true, false},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "A"}}, true, false, true},
    };
    SentRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    int n = 0;
    for (const Case& c : cases) {
        clearQSOs();
        qso("W1AA", "291", "2020-01-01 10:00", c.items);
        showLog();
        // The queue keeps its entries over all cases, so only the growth since this point belongs
        // to the case.
        const qsizetype before = queue.offered.size();
        // The QSO judged is the current row of the display recordset, which is why each case
        // leaves just one QSO in the log. The return value and the queue's growth are both
        // checked, so a claim to have queued without an offer would fail.
        EXPECT_EQ(CorvelModule::AddUnconfirmedQSOIfNeeded(CorvelModule::LogDisplayRecordset(), c.lotw, c.eqsl,
                                                          QStringLiteral("CQ DX")),
                  c.queued)
            << "case " << n;
        EXPECT_EQ(queue.offered.size() - before, c.queued ? 1 : 0) << "case " << n;
        ++n;
    }
    // With the mode off nothing is queued, but the trace is written.
    CorvelModule::SetAddUnconfirmedToQSLQueue(false);
    Common::SetDebug(true);
    clearQSOs();
    // The lower-case card letter must appear in the trace as "Y". The member letter without a
    // received eQSL leaves the eQSLRcvd entry empty.
    qso("W1AA", "291", "2020-01-01 10:00", {{"QSL_Rcvd", "y"}, {"APP_Varnoke_EQSL_MEMBER", "A"}});
    // Has no received letter at all, so its trace has to give QSL_Sent "I" as the reason.
    qso("W1AB", "291", "2020-01-02 11:00", {{"QSL_Sent", "I"}});
    showLog();
    dao::Recordset& rs = CorvelModule::LogDisplayRecordset();
    const qsizetype before = queue.offered.size();
    for (; !rs.eof(); rs.moveNext())
        EXPECT_FALSE(CorvelModule::AddUnconfirmedQSOIfNeeded(rs, true, true, QStringLiteral("CQ DX")));
    Common::SetDebug(false);
    EXPECT_EQ(queue.offered.size(), before);
    const QString errors = QString::fromUtf8(readAll(dir.file(QStringLiteral("ErrorLog.txt"))));
    for (const char* line :
         {"> CorvelModule.AddUnconfirmedQSOIfNeeded, Call = W1AA, Band = 20M, Mode = CW, QSO_Begin = 2020-01-01 10:00:00\r\n",
          ">    CardRcvd = Y, LotWRcvd = , eQSLRcvd = \r\n",
          "> CorvelModule.AddUnconfirmedQSOIfNeeded, Call = W1AB, Band = 20M, Mode = CW, QSO_Begin = 2020-01-02 11:00:00\r\n",
          ">    QSO not added to Queue: QSL_Sent = I\r\n"})
        EXPECT_TRUE(errors.contains(QLatin1String(line))) << line << '\n' << qPrintable(errors);
}

} // namespace
