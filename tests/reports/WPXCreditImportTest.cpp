// The WPX award credit spreadsheet: each row matched to the earliest QSO the
// Log Page Display shows, the prefix check and the credit, the action lines
// and summary, the counters window, and the recompute after a change (not
// when the run fails part way).
#include "WAZReportLog.h"

#include "awards/credits/AwardCreditUpdateProgress.h"
#include "common/ReportFiles.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/WPXCredit.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"
#include "support/XlsxWriter.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace wpxcredit {

using testsupport::XlsxCell;
using testsupport::XlsxRow;
using testsupport::XlsxSheet;

// Runs the WPX credit import on small logs and generated or committed workbooks, then checks the
// logged items, the report text, the counters window and the number of recomputes. The fixture's
// workbook() writes the spreadsheet, import() scripts the dialogs and returns the report's
// pathname, and reportLines() splits that report for comparison. Tests add their QSOs first and
// call showLog() next, because rows are matched against the display rather than the whole log.
// Prefixes and credit are written straight into the QSOs, so later rows and sheets of the same run
// see what earlier ones changed.
const XlsxRow kHeading{"Callsign", "Prefix", "Date", "Band", "Mode", "Cont"};
// Day serial 43831 is 2020-01-01; adding the 121 days of January to April in a leap year (31 + 29
// + 31 + 30) gives 43952.
const XlsxCell kMay1 = XlsxCell::date(43952); // 2020-05-01
const QString kTitle = QStringLiteral("Worked All Prefixes Award Credit Update");

// Holds the log session the import works in and catches the report it opens on the desktop, so
// each test can check both after the run.
class WPXCreditImportTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        // This callsign starts the report's title line and is part of its default pathname, which
        // the vanished-file test computes for itself.
        Options::SetMyCallsign(QStringLiteral("K9XYZ"));
        Options::SetRealtimeProgressDisplayCheck(3, true);
        testsupport::loadGeneratedModes();
    }
    // The file name is fixed, so a test that imports twice reuses the same path and must finish
    // with the first workbook before building the second.
    QString workbook(const std::vector<XlsxSheet>& sheets) {
        const QString path = dir.file(QStringLiteral("credit.xlsx"));
        testsupport::writeXlsx(path, sheets);
        return path;
    }
    // Runs the import on the file, answering No to the backup.
    QString import(const QString& path) {
        // The answers are queued in the order the run asks: the backup question, then the file
        // choice. The script lives just for this call, so a test that expects a further message,
        // or wants to look at the calls, must set up its own.
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbNo);
        dialogs.answerFile(path);
        return WPXModule::UpdateWPXAwardCredit();
    }
    QStringList reportLines(const QString& path) {
        // A report ending in a line break yields one more, empty, string at the end of the list;
        // expected lists have to include it.
        return QString::fromUtf8(wazreports::readAll(path)).split(QStringLiteral("\r\n"));
    }

    LogSession session;
    // Must stay declared after session: members are built in order and destroyed in reverse, so
    // the link never outlives the session it refers to.
    ScopedLogSession sessionLink{session};
    UrlCatcher desktop;
};

TEST_F(WPXCreditImportTest, EachRowIsMatchedCheckedAndListed) {
    add({{"Call", "K1ABC"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CONT", "NA"}, {"PFX", "W1"},
         {"QSO_Begin", "2020-05-01 14:30"}});
    // Same callsign, day, band and mode as the QSO above but later, so the match must choose 14:30
    // over 18:00. Without this QSO a wrong choice would go unnoticed.
    add({{"Call", "K1ABC"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CONT", "NA"}, {"QSO_Begin", "2020-05-01 18:00"}});
    add({{"Call", "VE3AAA"}, {"Band", "40M"}, {"Mode", "CW"}, {"PFX", "VE3"}, {"QSO_Begin", "2020-05-02 01:00"}});
    // FM is not SSB: the row for this callsign stands on the SSB sheet and must end as not found,
    // although the callsign itself is logged.
    add({{"Call", "DL1AA"}, {"Band", "20M"}, {"Mode", "FM"}, {"QSO_Begin", "2020-05-03 10:00"}});
    add({{"Call", "JA1XX"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2020-05-03 10:00"}});
    // A PSK31 QSO is credited from the digital sheet, so that sheet matches a group of modes and
    // not a mode of that name. Its prefix is left empty to show the callsign's own prefix being
    // filled in and credited in one step.
    add({{"Call", "G4AAA"}, {"Band", "20M"}, {"Mode", "PSK31"}, {"QSO_Begin", "2020-05-04 10:00"}});
    // This QSO would match the rows that name it if they were read; its unset credit is the proof
    // that they were not.
    add({{"Call", "F5ZZZ"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2020-05-04 10:00"}});
    showLog();
    // Set after showLog() and before the run, so JA1XX is in the log but outside the display, and
    // its row must be reported as not found.
    CorvelModule::LogDisplayRecordset().setFilter(QStringLiteral("Call <> 'JA1XX'"));
    session.display().bindDisplay(CorvelModule::LogDisplayRecordset());
    QSignalSpy recomputes(&session.lifeCycle(), &LogLifeCycle::recomputeStarted);
    // Sheet order matters. The Mixed row for K1ABC changes the logged prefix from W1 to K1 but
    // gives no credit, since k1 is not K1; the later SSB row then finds K1 logged and credited
    // alike and grants it. The lower-case sheet name still counts and prints as DIGITAL. The empty
    // row ends the SSB sheet, so F5ZZZ below it is not reached.
    const QString report = import(workbook({
        {QStringLiteral("Mixed"),
         {kHeading,
          // A lower-case credited prefix is not the callsign's K1.
          {"K1ABC", "k1", kMay1, "20M", {}, "NA"},
          {"VE3AAA", "VE4", XlsxCell::inlineText(QStringLiteral("2020-05-02")), "40M"},
          {"N0NE", "N0", kMay1},
          {"W2XYZ", "W2", "yesterday"},
          {"JA1XX", "JA1"}}},
        {QStringLiteral("Phone"), {kHeading, {"F5ZZZ", "F5"}}},
        {QStringLiteral("SSB"), {kHeading, {"K1ABC", "K1", kMay1}, {"DL1AA", "DL1"}, {}, {"F5ZZZ", "F5"}}},
        {QStringLiteral("digital"), {kHeading, {"G4AAA", "G4"}}},
    }));
    EXPECT_EQ(itemOf("K1ABC", "PFX"), QStringLiteral("K1"));
    EXPECT_EQ(itemOf("K1ABC", "WPXVerified"), QStringLiteral("V"));
    // The logged VE3 already agrees with the callsign, so the credited VE4 is reported as wrong,
    // and neither the prefix nor the credit is written.
    EXPECT_EQ(itemOf("VE3AAA", "WPXVerified"), QString());
    EXPECT_EQ(itemOf("JA1XX", "WPXVerified"), QString()) << "outside the display's filter";
    EXPECT_EQ(itemOf("F5ZZZ", "WPXVerified"), QString()) << "on a skipped sheet and below the end of one";
    EXPECT_EQ(itemOf("G4AAA", "WPXVerified"), QStringLiteral("V"));
    EXPECT_EQ(itemOf("G4AAA", "PFX"), QStringLiteral("G4"));
    {
        // The callsign alone cannot tell the two K1ABC QSOs apart, so they are read here in order
        // of time; the last one is the 18:00 QSO.
        dao::Recordset k1abc = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = 'K1ABC'"),
                                                QStringLiteral("QSO_Begin"));
        ASSERT_EQ(k1abc.recordCount(), 2);
        k1abc.moveLast();
        EXPECT_EQ(k1abc.value(QStringLiteral("WPXVerified")).toString(), QString()) << "the later QSO of the day stays";
    }
    // Several QSOs changed on different sheets, yet the run recomputes once, not per row or sheet.
    EXPECT_EQ(recomputes.count(), 1);

    const QStringList lines = reportLines(report);
    // The summary can be checked against the lines above it. Credits: K1ABC and G4AAA. Corrected
    // prefixes: K1ABC from W1, and G4AAA from empty. Incorrect prefixes: k1 and VE4. Not found:
    // N0NE, JA1XX and DL1AA. Errors: the date "yesterday". One row can add to two counts, as
    // K1ABC's first row does.
    const QStringList expected{
        QStringLiteral("K9XYZ Worked All Prefixes Award Credit Update Report ") +
            CorvelModule::ReportDateFormat(CorvelModule::ReportLocalNow(), QString()),
        QStringLiteral("Log Filter: None"),
        QString(),
        QStringLiteral("Callsign        Prefix        Date          Band    Mode        Cont    Action"),
        QStringLiteral("K1ABC           k1            2020-05-01    20M     MIXED       NA      WPX prefix item changed "
                       "from W1 to K1, prefix in spreadsheet is incorrect: k1; WPX verified item not set to 'V'"),
        QStringLiteral("VE3AAA          VE4           2020-05-02    40M     MIXED               ignored incorrect prefix "
                       "in spreadsheet: VE4, logged WPX prefix item remains VE3; WPX verified item not set to 'V'"),
        QStringLiteral("N0NE            N0            2020-05-01            MIXED               not found in log"),
        QStringLiteral("W2XYZ           W2            yesterday             MIXED               invalid date"),
        QStringLiteral("JA1XX           JA1                                 MIXED               not found in log"),
        QStringLiteral("K1ABC           K1            2020-05-01            SSB                 WPX verified item set "
                       "to 'V'"),
        QStringLiteral("DL1AA           DL1                                 SSB                 not found in log"),
        QStringLiteral("G4AAA           G4                                  DIGITAL             missing WPX prefix item "
                       "set to G4; WPX verified item set to 'V'"),
        QString(),
        QString(),
        QStringLiteral("Summary"),
        QString(),
        QStringLiteral("QSOs newly granted WPX credit        2"),
        QString(),
        QStringLiteral("Logged prefixes corrected            2"),
        QString(),
        QStringLiteral("Incorrect prefixes reported          2"),
        QString(),
        QStringLiteral("QSOs not found                       3"),
        QString(),
        QStringLiteral("Errors                               1"),
        QString(),
        QString(),
    };
    EXPECT_EQ(lines, expected) << qPrintable(lines.join(QLatin1Char('\n')));
    // Stops the test before last() is called on an empty list.
    ASSERT_FALSE(desktop.paths().isEmpty());
    EXPECT_EQ(desktop.paths().last(), report);

    AwardCreditUpdateProgress& window = awardCreditUpdateProgress();
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(window.Phase.caption(), QStringLiteral("complete"));
    EXPECT_EQ(window.SheetCreditNumber.caption(), QString());
    EXPECT_EQ(window.CreditCountDisplay.caption(), QStringLiteral("2"));
    EXPECT_EQ(window.PrefixCorrectedDisplay.caption(), QStringLiteral("2"));
    EXPECT_EQ(window.IncorrectPrefixDisplay.caption(), QStringLiteral("2"));
    EXPECT_EQ(window.NotFoundCountDisplay.caption(), QStringLiteral("3"));
    EXPECT_EQ(window.ErrorCountDisplay.caption(), QStringLiteral("1"));
    // The operator's close only hides it; the next run starts from zero.
    EXPECT_FALSE(window.unload(0));
    EXPECT_TRUE(window.isLoaded());
    EXPECT_FALSE(window.visible());
    import(workbook({{QStringLiteral("CW"), {kHeading}}}));
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(window.CreditCountDisplay.caption(), QStringLiteral("0"));
    EXPECT_EQ(recomputes.count(), 1) << "nothing changed the second time";
}

// The prefix check: the logged prefix (L), the callsign's (C) and the
// credited one (S) decide what is written and whether credit is granted.
TEST_F(WPXCreditImportTest, PrefixCheckTable) {
    // In the rows, call is also the source of the callsign's prefix: K3AA gives K3. The pfx and
    // verified fields are the logged items after the run. Credit needs the credited prefix to
    // agree with the logged one regardless of case (k4 and K4), or with the callsign's exactly, so
    // k2 fails for K2AA. When neither holds, a logged prefix that differs from the callsign's is
    // replaced and no credit is given.
    struct Case {
        const char* call;
        const char* logged;
        const char* credited;
        const char* pfx;
        const char* verified;
        const char* action;
    } cases[] = {
        {"K1AA", "", "W1", "K1", "", "missing WPX prefix item set to K1, prefix in spreadsheet is incorrect: W1; WPX "
                                     "verified item not set to 'V'"},
        {"K2AA", "", "k2", "K2", "", "missing WPX prefix item set to K2, prefix in spreadsheet is incorrect: k2; WPX "
                                     "verified item not set to 'V'"},
        {"K3AA", "W3", "N3", "K3", "", "WPX prefix item changed from W3 to K3, prefix in spreadsheet is incorrect: N3; "
                                       "WPX verified item not set to 'V'"},
        {"K4AA", "k4", "K4", "k4", "V", "WPX verified item set to 'V'"},
    };
    std::vector<XlsxRow> rows{kHeading};
    for (const Case& c : cases) {
        add({{"Call", c.call}, {"Band", "20M"}, {"Mode", "CW"}, {"PFX", c.logged}, {"QSO_Begin", "2020-05-01 10:00"}});
        // Date and band are left out, so the callsign and the sheet decide the match; each case
        // therefore needs a callsign of its own.
        rows.push_back({c.call, c.credited});
    }
    showLog();
    const QStringList lines = reportLines(import(workbook({{QStringLiteral("MIXED"), rows}})));
    // Four heading lines and one line per case must be there before they are indexed below.
    ASSERT_GE(lines.size(), 8);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(itemOf(c.call, "PFX"), QString::fromLatin1(c.pfx)) << c.call;
        EXPECT_EQ(itemOf(c.call, "WPXVerified"), QString::fromLatin1(c.verified)) << c.call;
        // Case i is on line i + 4, after the title, the filter, an empty line and the column
        // headings. The action text starts at column 72, the sum of the widths before it: 16 + 14
        // + 14 + 8 + 12 + 8.
        EXPECT_EQ(lines[int(i) + 4].mid(72), QString::fromLatin1(c.action)) << c.call;
    }
}

// The committed .xls workbook (tests/platform/office/credit.xls): its date
// cell matches the QSO's day, an apostrophe in a callsign is only text.
TEST_F(WPXCreditImportTest, AnXlsWorkbookIsReadAlike) {
    // One minute before midnight, so the match has to cover the whole day of the date cell and not
    // just its first moment.
    add({{"Call", "K1ABC"}, {"Band", "20M"}, {"CONT", "NA"}, {"QSO_Begin", "2020-05-01 23:59"}});
    showLog();
    // The workbook is found through VARNOKE_SOURCE_DIR, so the test needs that variable to point
    // at the source tree.
    const QStringList lines = reportLines(
        import(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/platform/office/credit.xls")));
    EXPECT_EQ(itemOf("K1ABC", "WPXVerified"), QStringLiteral("V"));
    EXPECT_EQ(itemOf("K1ABC", "PFX"), QStringLiteral("K1"));
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[4], QStringLiteral("K1ABC           K1            2020-05-01    20M     MIXED       NA      missing "
                                       "WPX prefix item set to K1; WPX verified item set to 'V'"));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("O'HARE          Inline text "))) << qPrintable(lines[6]);
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("not found in log"))) << qPrintable(lines[6]);
    // The sheet named Phone is skipped without a line.
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Phone")));
}

TEST_F(WPXCreditImportTest, AFileThatIsNoSpreadsheetIsReportedAndChangesNothing) {
    add({{"Call", "K1ABC"}, {"Band", "20M"}, {"QSO_Begin", "2020-05-01 14:30"}});
    showLog();
    const QString path = dir.file(QStringLiteral("credit.xls"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain comma-separated text under an .xls name: the file exists and can be read, so it is the
    // content that makes the opening fail.
    f.write("Callsign,Prefix\r\nK1ABC,K1\r\n");
    // Closing writes out the buffered text, so the import reads the complete file.
    f.close();
    QSignalSpy recomputes(&session.lifeCycle(), &LogLifeCycle::recomputeStarted);
    const QStringList lines = reportLines(import(path));
    ASSERT_GE(lines.size(), 5);
    // The message takes the place of the first action line, and the summary still follows with the
    // failure counted as one error.
    EXPECT_EQ(lines[4], QStringLiteral("the spreadsheet cannot be opened: not an .xlsx or .xls workbook"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Errors                               1")));
    EXPECT_EQ(recomputes.count(), 0);
    EXPECT_EQ(itemOf("K1ABC", "WPXVerified"), QString());
    // The command lock has to be released on this early way out too, or the session would still
    // count as busy.
    EXPECT_FALSE(session.lock().commandInProgress());
}

// The file chosen is gone by the time the workbook is opened: here it is
// today's report itself, which the run removes before it writes anew.
TEST_F(WPXCreditImportTest, AChosenFileThatVanishedIsSaidAndNothingIsWritten) {
    add({{"Call", "K1ABC"}, {"Band", "20M"}, {"QSO_Begin", "2020-05-01 14:30"}});
    showLog();
    // Built from the same callsign, title, date and extension as the run's own report, so that
    // both names are one file. If the run named its report differently, the workbook would survive
    // and be imported.
    const QString path = CorvelModule::DefaultReportPathname(Options::MyCallsign(), kTitle,
                                                             CorvelModule::ReportLocalNow(), QStringLiteral(".txt"));
    // The workbook is written before any report has been made, so the report folder may not exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    testsupport::writeXlsx(path, {{QStringLiteral("MIXED"), {kHeading, {"K1ABC", "K1"}}}});
    // Makes the later check for a missing file meaningful: the file was there, so the run must
    // have removed it.
    ASSERT_TRUE(QFile::exists(path));
    QSignalSpy recomputes(&session.lifeCycle(), &LogLifeCycle::recomputeStarted);
    // import() is not used because this run asks a third time, with the message that it ends, and
    // the test reads that message back.
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbNo);
    dialogs.answerFile(path);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(WPXModule::UpdateWPXAwardCredit(), QString());
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[2].text,
              QStringLiteral("The selected file is empty; the WPX Status Update operation is terminated"));
    EXPECT_EQ(dialogs.calls()[2].title, CorvelModule::GetProgramName());
    EXPECT_FALSE(QFile::exists(path)) << "no report is written";
    EXPECT_EQ(itemOf("K1ABC", "WPXVerified"), QString());
    EXPECT_EQ(recomputes.count(), 0);
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(session.lock().commandInProgress());
}

TEST_F(WPXCreditImportTest, AFailurePartWayKeepsWhatItSavedAndRecomputesNothing) {
    add({{"Call", "K1ABC"}, {"Band", "20M"}, {"QSO_Begin", "2020-05-01 14:30"}});
    add({{"Call", "K2ABC"}, {"Band", "20M"}, {"QSO_Begin", "2020-05-01 14:30"}});
    showLog();
    session.display().bindDisplay(CorvelModule::LogDisplayRecordset());
    // After the first row the display's filter turns into one the layer
    // cannot read, so that the second row's search fails.
    QTimer::singleShot(0, [] { CorvelModule::LogDisplayRecordset().setFilter(QStringLiteral("Call = = (")); });
    QSignalSpy recomputes(&session.lifeCycle(), &LogLifeCycle::recomputeStarted);
    // A bar left on the main window is hidden on the way out.
    CheckProgressNotices notices;
    ScopedCheckProgressNotices noticesInstalled(notices);
    // Shown before the run, so the check that it is hidden afterwards tests the failure path's own
    // tidying up.
    notices.showProgress(QStringLiteral("Updating"), QString());
    const QString report =
        import(workbook({{QStringLiteral("MIXED"), {kHeading, {"K1ABC", "K1"}, {"K2ABC", "K2"}}}}));
    // Rows are saved one by one and nothing is rolled back, so the first credit stays although the
    // run failed.
    EXPECT_EQ(itemOf("K1ABC", "WPXVerified"), QStringLiteral("V"));
    EXPECT_EQ(itemOf("K2ABC", "WPXVerified"), QString());
    // Unlike a completed run, a failed one starts no recompute even though a QSO has changed.
    EXPECT_EQ(recomputes.count(), 0);
    EXPECT_FALSE(notices.recomputeShown());
    // The pathname comes back even after a failure; an empty result, as in the vanished-file test,
    // means no report was written.
    EXPECT_FALSE(report.isEmpty());
    EXPECT_TRUE(desktop.paths().isEmpty() || desktop.paths().last() != report) << "a failed run's report is not opened";
    EXPECT_TRUE(QString::fromUtf8(wazreports::readAll(Common::ErrorLogPathname()))
                    .contains(QStringLiteral("WPXModule.UpdateWPXAwardCredit")));
    EXPECT_FALSE(session.lock().commandInProgress());
}

} // namespace wpxcredit
