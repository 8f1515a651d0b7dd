// The reports on callsigns: the Unique Callsigns report (its golden copy,
// its counters, its three sorts, its widths, an abort) and First QSOs,
// checked against a literal walk of the display oldest first over a random
// log.
#include "WAZReportLog.h"

#include "ReportFakes.h"

#include "logdb/qso/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "reference/ModeTable.h"
#include "reports/FirstQSOs.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "reports/awardreports/UniquesReport.h"
#include "support/DialogScript.h"
#include "support/ReportFrameSpy.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <random>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

QStringList lines(const QByteArray& text) { return wazreports::reportLines(text); }

class UniquesTest : public wazreports::WAZReportLogTest {
protected:
    // The base set-up runs first, and the options set here come on top of it. The callsign goes
    // into the report's file name, which the golden test checks. With FT8 as the user mode, the
    // widths test looks for an FT8 heading between RTTY and Digi.
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("W1XYZ"));
        Options::SetReportDateFormatButton(2);
        Options::SetUserMode1Combo(QStringLiteral("FT8"));
        CorvelModule::InitializeModes();
    }
    void TearDown() override {
        // The abort test leaves the module's abort state set, and that state outlives the fixture.
        // It is cleared here so that the next report does not start out aborted.
        CorvelModule::ClearAbortLogReport();
        WAZReportLogTest::TearDown();
    }
    // Runs the report into one fixed file and gives back its lines. Passing a pathname makes the
    // generator write there instead of choosing a name, and a later call reads the later report
    // from the same file.
    QStringList report(int sort) {
        QString pathname = dir.file(QStringLiteral("uniques.txt"));
        UniquesModule::GenerateUniquesReport(sort, pathname);
        return lines(readAll(pathname));
    }
    void smallLog() {
        // One callsign in two cases and a trailing blank: one row, the form met first.
        add({{"Call", "K1ABC"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "Y"}});
        add({{"Call", "k1abc "}, {"Band", "20m"}, {"Mode", "SSB"}, {"QSL_Rcvd", "E"}});
        // This third QSO brings K1ABC to three QSOs on two bands, the figures that place it behind
        // DL1AA in the count and band sorts.
        add({{"Call", "K1ABC"}, {"Band", "40M"}, {"Mode", "CW"}, {"QSL_Rcvd", "V"},
             {"APP_Varnoke_LotW_QSL_RCVD", "V"}, {"WAZVerified", "v"}, {"WASVerified", "S"}});
        // 60 m between 80 m and 40 m; a band outside the twelve; DIGVOICE as SSTV.
        add({{"Call", "DL1AA"}, {"Band", "60M"}, {"Mode", "DIGVOICE"}, {"APP_Varnoke_EQSL_QSL_RCVD", "V"}});
        add({{"Call", "DL1AA"}, {"Band", "70CM"}, {"Mode", "FT8"}, {"APP_Varnoke_LotW_QSL_RCVD", "y"}});
        add({{"Call", "DL1AA"}, {"Band", "160M"}, {"Mode", "RTTY"}, {"IOTAVerified", "V"}});
        add({{"Call", "DL1AA"}, {"Band", "2M"}, {"Mode", "PSK31"}, {"VUCCVerified", "V"}, {"WPXVerified", "V"}});
        add({{"Call", "G3ZZZ"}, {"Band", "10M"}, {"Mode", "AM"}, {"QSL_Rcvd", "R"}});
        // 10A, 9A1A and G3ZZZ have one QSO each on one band, so the count and band sorts both meet
        // a three-way tie.
        add({{"Call", "10A"}, {"Band", "6M"}, {"Mode", "XYZ"}});
        add({{"Call", "9A1A"}, {"Band", "6M"}, {"Mode", "CW"}});
        // No callsign: counted nowhere.
        add({{"Call", "   "}, {"Band", "20M"}, {"Mode", "CW"}});
        // Must come after the adds, because the reports run over the log display. A QSO added
        // later needs another showLog, as the blank-callsign test does after its first one.
        showLog();
    }
    // Collects the pathnames handed to the desktop, which is how the tests tell an opened report
    // from one that was written but left closed.
    UrlCatcher desktop;
};

TEST_F(UniquesTest, TheReportMatchesItsGoldenCopyAndIsOpened) {
    smallLog();
    QString pathname;
    // An empty pathname asks the generator to choose the file name and hand it back through the
    // argument. The checks below depend on that value.
    UniquesModule::GenerateUniquesReport(UniquesModule::kByCallsign, pathname);
    // The name is made of the callsign, the title and the day, so this holds only while the
    // fixture's clock stands at 28 December 2026.
    EXPECT_TRUE(pathname.endsWith(QStringLiteral("/W1XYZ Unique Callsigns 2026-12-28.txt"))) << pathname.toStdString();
    wazreports::expectGolden(readAll(pathname), QStringLiteral("uniques-by-callsign.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{pathname});
}

TEST_F(UniquesTest, TheSortsOrderTheRowsByCountAndByBands) {
    smallLog();
    // Picks the callsigns out of a report in the order printed. The callsign field is the first 16
    // columns, since the "Mixed" heading starts at column 16.
    const auto calls = [](const QStringList& report) {
        QStringList out;
        // Rows start at index 8, after the header lines and the column heading at index 6. The
        // first empty line ends them, so the total further down is not taken for a callsign.
        for (qsizetype i = 8; i < report.size() && !report[i].isEmpty(); ++i)
            out << report[i].left(16).trimmed();
        return out;
    };
    // "10A" before "9A1A": the collation's order.
    EXPECT_EQ(calls(report(UniquesModule::kByCallsign)).join(QLatin1Char(' ')),
              QStringLiteral("10A 9A1A DL1AA G3ZZZ K1ABC"));
    const QStringList byCount = report(UniquesModule::kByQSOCount);
    EXPECT_EQ(byCount[2], QStringLiteral("Sort: by QSO count"));
    // DL1AA has four QSOs and K1ABC three. The other three have one each and come in callsign
    // order, so ties fall back to the collation seen in the first sort.
    EXPECT_EQ(calls(byCount).join(QLatin1Char(' ')), QStringLiteral("DL1AA K1ABC 10A 9A1A G3ZZZ"));
    // DL1AA has QSOs on 60M, 70CM, 160M and 2M and K1ABC on 20M and 40M. DL1AA leads even if 70CM
    // is left out, so the expected order equals the one by count.
    EXPECT_EQ(calls(report(UniquesModule::kByBands)).join(QLatin1Char(' ')),
              QStringLiteral("DL1AA K1ABC 10A 9A1A G3ZZZ"));
    // Any other sort: "Sort: " alone, the callsigns as met.
    const QStringList none = report(3);
    EXPECT_EQ(none[2], QStringLiteral("Sort: "));
    // Just the number of rows is checked, so all five callsigns must still be listed while their
    // order is left open.
    EXPECT_EQ(calls(none).size(), 5);
    // The button's key states.
    EXPECT_EQ(UniquesModule::UniquesSortOfShift(0), UniquesModule::kByCallsign);
    EXPECT_EQ(UniquesModule::UniquesSortOfShift(2), UniquesModule::kByQSOCount);
    EXPECT_EQ(UniquesModule::UniquesSortOfShift(4), UniquesModule::kByBands);
    // 6 is 2 and 4 together and gives neither of their sorts, so the function has to compare the
    // whole value and not test single bits.
    EXPECT_EQ(UniquesModule::UniquesSortOfShift(6), UniquesModule::kByCallsign);
    EXPECT_EQ(UniquesModule::UniquesSortOfShift(1), UniquesModule::kByCallsign);
}

TEST_F(UniquesTest, TheColumnsWidenWithTheCallsignCount) {
    // K0AA to K11AA are twelve different callsigns, which makes the unique count a two-digit
    // number.
    for (int i = 0; i < 12; ++i)
        add({{"Call", qPrintable(QStringLiteral("K%1AA").arg(i))}, {"Band", "20M"}, {"Mode", "CW"}});
    showLog();
    const QStringList r = report(0);
    // 12 callsigns: the counts 8 wide, confirmations and credits 11.
    const QString heading = r[6];
    EXPECT_EQ(heading.indexOf(QStringLiteral("Mixed")), 16);
    // Mixed starts right after the 16 callsign columns, and the next count follows 8 columns on:
    // 16 + 8 = 24.
    EXPECT_EQ(heading.indexOf(QStringLiteral("160m")), 24);
    // Twenty count columns of 8 come before the confirmations: 16 + 20 * 8 = 176. The next heading
    // is then 11 further on, at 187.
    EXPECT_EQ(heading.indexOf(QStringLiteral("Card Cfmd")), 16 + 20 * 8);
    EXPECT_EQ(heading.indexOf(QStringLiteral("LotW Cfmd")), 16 + 20 * 8 + 11);
    // The headings are left-aligned in their 8 columns: RTTY is followed by four blanks and FT8 by
    // five.
    EXPECT_TRUE(heading.contains(QStringLiteral("RTTY    FT8     Digi")));
    EXPECT_EQ(r[4], QStringLiteral("Unique Callsigns 12"));
    EXPECT_EQ(r.last().left(16), QStringLiteral("Total           "));
}

TEST_F(UniquesTest, AnAbortLeavesTheTwoHeaderLinesAndAnEmptyLine) {
    for (int i = 0; i < 40; ++i)
        add({{"Call", "K1ABC"}, {"Band", "20M"}, {"Mode", "CW"}});
    showLog();
    reportfakes::AbortAt operatorHand(500);
    // The fake frame is installed for the rest of the test. It raises the abort while the report
    // runs, and the link is taken out again when the scope ends.
    ScopedLink<LogReportLink> installed(operatorHand);
    QString pathname;
    UniquesModule::GenerateUniquesReport(0, pathname);
    const QStringList r = lines(readAll(pathname));
    // The store test below gets two entries from a report that has nothing but its header lines,
    // so the third entry here is an empty line written on the abort path.
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[2].isEmpty());
    EXPECT_TRUE(desktop.paths().isEmpty());
}

// A work database left at the report's pathname is deleted; one that cannot
// be deleted (a folder in its place) is told, the report keeping its two
// header lines, unopened.
TEST_F(UniquesTest, AStoreLeftBehindIsDeletedOrTold) {
    smallLog();
    testsupport::DialogScript dialogs;
    // One answer is queued for one message box; the count of calls further down checks that no
    // second box came up.
    dialogs.answerMsgBox(platform::vbOK);
    const QString store = awardreports::WorkStorePathname(QStringLiteral("UniquesReport.mdb"));
    // The folder has another folder inside it. Neither deleting it as a file nor removing it as an
    // empty folder can work, so the delete is bound to fail.
    ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/inside")));
    EXPECT_EQ(report(UniquesModule::kByCallsign).size(), 2);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to delete existing Uniques report database"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Generate Unique Callsigns Report"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    // The report file is reached through one shared accessor, so the early way out must close it
    // too, or the next report would meet it still open.
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    QDir(store).removeRecursively();
    {
        // The inner scope closes this file before the report runs. Windows refuses to delete a
        // file that is still open, and the run would then end in the failure tested above.
        QFile left(store);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    EXPECT_GT(report(UniquesModule::kByCallsign).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(store));
    // The catcher has been collecting since the start of the test, so one path means that the
    // failed run opened nothing and the second run opened its report once.
    EXPECT_EQ(desktop.paths().size(), 1);
}

TEST_F(UniquesTest, AnEmptyDisplayIsToldOnlyToTheOperatorAndBlankCallsCountNothing) {
    showLog();
    QString scripted = dir.file(QStringLiteral("none.txt"));
    // A caller that names the file gets neither a message nor a file for an empty display. The run
    // with an empty pathname below stands for the operator, who is told.
    UniquesModule::GenerateUniquesReport(0, scripted);
    EXPECT_FALSE(QFile::exists(scripted));
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        QString none;
        UniquesModule::GenerateUniquesReport(0, none);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Unique Callsigns Report Generator"));
    }
    // A display holding one QSO without a callsign is not an empty display: the report is written
    // in full, with nothing but zeros.
    add({{"Call", " "}, {"Band", "20M"}, {"Mode", "CW"}});
    showLog();
    const QStringList r = report(0);
    ASSERT_EQ(r.size(), 14);
    EXPECT_EQ(r[4], QStringLiteral("Unique Callsigns 0"));
    EXPECT_TRUE(r[7].isEmpty() && r[8].isEmpty() && r[9].isEmpty() && r[10].isEmpty());
    EXPECT_TRUE(r[12].isEmpty());
    // The 28 zeros are the twenty counts and the eight confirmation and credit columns after them.
    // simplified() folds the padding, so this check does not depend on the column widths.
    EXPECT_EQ(r[13].simplified(), QStringLiteral("Total") + QString(QStringLiteral(" 0")).repeated(28));
}

// --- First QSOs ----------------------------------------------------------------

class FirstQSOsTest : public wazreports::WAZReportLogTest {
protected:
    // Select of every QSO, by rowid order.
    QStringList marks() {
        QStringList out;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("APP_Varnoke_SELECT")).toString();
        rs.close();
        return out;
    }
    // The finder as the command is meant to walk it: the display oldest first,
    // a keyed table of the trimmed callsigns met, the first QSO of each
    // marked "Y" through the walking recordset, every other "N".
    QStringList literalWalk() {
        // Every QSO is set to "N" first because the walk below writes nothing but "Y". This
        // overwrites whatever the finder left, so a caller must read the finder's marks before
        // calling here.
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        for (all.moveFirst(); !all.eof(); all.moveNext()) {
            all.edit();
            all.setValue(QStringLiteral("APP_Varnoke_SELECT"), QStringLiteral("N"));
            all.update();
        }
        all.close();
        // The scratch database is left in the test's folder after it is closed, so a second call
        // within one test would find the file already there.
        dao::Database scratch = dao::Engine::instance().createDatabase(dir.file(QStringLiteral("FindFirsts.mdb")));
        dao::TableDef table = scratch.createTableDef(QStringLiteral("FindFirstsTable"));
        dao::FieldInfo call;
        call.name = QStringLiteral("Call");
        call.type = dao::FieldType::Text;
        call.size = 16;
        table.appendField(call);
        scratch.appendTableDef(table);
        dao::TableDef attached = scratch.tableDef(QStringLiteral("FindFirstsTable"));
        attached.appendIndex({QStringLiteral("PrimaryKey"), {QStringLiteral("Call")}, true, true});
        dao::Recordset met = scratch.openRecordset(QStringLiteral("FindFirstsTable"), dao::RecordsetType::Table);
        // In DAO, seek works on a table-type recordset with a current index, which is why the
        // table is opened as one and the index chosen before the walk starts.
        met.setIndex(QStringLiteral("PrimaryKey"));
        // The sort is put on a clone so that the display's own recordset keeps its order and
        // position.
        dao::Recordset source = CorvelModule::LogDisplayRecordset().clone();
        source.setSort(QStringLiteral("QSO_Begin"));
        // Setting a sort does not reorder a recordset that is already open. It takes effect in the
        // one opened from it, so the walk goes over this second recordset.
        dao::Recordset walk = source.openRecordset();
        for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
            // Blanks are trimmed here, but case is not folded: whether "k1abc" finds "K1ABC" is
            // left to the comparison the index makes in the seek.
            const QString c = walk.value(QStringLiteral("Call")).toString().trimmed();
            if (c.isEmpty())
                continue;
            met.seek(QStringLiteral("="), dao::Value(c));
            if (!met.noMatch())
                continue;
            met.addNew();
            met.setValue(QStringLiteral("Call"), c);
            met.update();
            // The mark is written through the recordset being walked. It does not touch QSO_Begin,
            // the sort field, so the walk keeps its place.
            walk.edit();
            walk.setValue(QStringLiteral("APP_Varnoke_SELECT"), QStringLiteral("Y"));
            walk.update();
        }
        walk.close();
        source.close();
        met.close();
        scratch.close();
        return marks();
    }
};

TEST_F(FirstQSOsTest, TheFinderMarksWhatTheWalkOldestFirstMarks) {
    // Callsigns in several cases and with blanks, blank ones, begins shared
    // to the second, QSOs without a begin, QSO numbers shared or missing.
    std::mt19937 random(50);
    // The seed is fixed and the values are plain remainders of the generator's output, so every
    // run builds the same log. Adding or removing a draw in the loop changes all the rows after
    // it.
    const char* const calls[] = {"K1ABC", "k1abc", " K1ABC", "DL1AA", "dl1aa ", "G3ZZZ", "G3ZZZ/P",
                                 "JA1AA", "VK2AA", "   ", "",      "W1AW",  "w1aw",  "F5AAA"};
    const double first = platform::ole::fromParts(2020, 1, 1);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    db.beginTrans();
    for (int i = 0; i < 5000; ++i) {
        rs.addNew();
        QString call = QString::fromLatin1(calls[random() % std::size(calls)]);
        // About a third of the calls get a number from 0 to 399, which gives many callsigns seen
        // once or twice. A blank call can gain one as well: "   " with 5 trims to "5" and counts
        // as a callsign.
        if (random() % 3 == 0)
            call += QString::number(random() % 400);
        rs.setValue(QStringLiteral("Call"), call);
        // Begins fall on whole hours within 2000 hours, about 83 days, so 5000 QSOs share many of
        // them. The finder has to settle such ties in the same order as the walk. About one QSO in
        // fifty has no begin.
        if (random() % 50 != 0)
            rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(first + (random() % 2000) / 24.0));
        // Marks as earlier runs and edits leave them: only those that
        // change are written.
        const char* const selects[] = {"Y", "", "N", "y", "n", "X", nullptr};
        // The null pointer stands for a field without a value, which is stored as an empty
        // dao::Value and is not the same as the "" entry.
        const char* const select = selects[random() % std::size(selects)];
        rs.setValue(QStringLiteral("APP_Varnoke_SELECT"), select ? dao::Value(QString::fromLatin1(select)) : dao::Value());
        // QSO numbers: most their own, some shared, some missing.
        if (const unsigned kind = random() % 20; kind != 0)
            rs.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), kind == 1 ? 7 : i + 100);
        // Number 7 is the shared one. A number of its own is i + 100, from 100 up, so the two
        // kinds cannot meet.
        rs.update();
    }
    db.commitTrans();
    rs.close();
    showLog();
    const qint64 marked = CorvelModule::FindFirstQSOs();
    const QStringList found = marks();
    EXPECT_EQ(marked, found.count(QStringLiteral("Y")));
    // No QSO may keep an old mark: "y", "n", "X", the empty text and the missing value must all
    // have become "Y" or "N".
    EXPECT_EQ(found.count(QStringLiteral("Y")) + found.count(QStringLiteral("N")), 5000);
    // The found marks were copied beforehand, since the walk rewrites the field. The run that
    // follows therefore starts from a log whose marks are already right and must leave them so.
    EXPECT_EQ(found, literalWalk());
    // Run again: the same marks.
    EXPECT_EQ(CorvelModule::FindFirstQSOs(), marked);
    EXPECT_EQ(marks(), found);
}

// A work store left at the finder's pathname that cannot be deleted, or one
// that cannot be made, is told; the run then marks nothing and leaves every
// QSO "N", and the next run marks as usual.
TEST_F(FirstQSOsTest, AStoreThatCannotBeDeletedOrMadeIsToldAndMarksNone) {
    add({{"Call", "K1ABC"}, {"APP_Varnoke_SELECT", "Y"}});
    add({{"Call", "K1ABC"}, {"APP_Varnoke_SELECT", "Y"}});
    add({{"Call", "W1AW"}, {"APP_Varnoke_SELECT", "n"}});
    showLog();
    const QString store = awardreports::WorkStorePathname(QStringLiteral("FindFirstsReport.mdb"));
    // The three QSOs start with "Y", "Y" and "n", none of them the expected "N", so the list
    // proves that the reset was written even though the finder could not go on.
    const QStringList none{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")};
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/inside")));
        EXPECT_EQ(CorvelModule::FindFirstQSOs(), 0);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to delete existing FindFirsts report database"));
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("First QSOs Command"));
        EXPECT_EQ(marks(), none);
        QDir(store).removeRecursively();
    }
    EXPECT_EQ(CorvelModule::FindFirstQSOs(), 2);
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("Y")}));
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        awardreports::InjectStoreFailureForTests(QStringLiteral("Disk full"));
        EXPECT_EQ(CorvelModule::FindFirstQSOs(), 0);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text,
                  QStringLiteral("Unable to execute First QSOs because creating ") + store +
                      QStringLiteral(" resulted in Disk full"));
        // The failure to create the store comes under the program's name, while the failure to
        // delete it comes under the command's title.
        EXPECT_EQ(dialogs.calls()[0].title, CorvelModule::GetProgramName());
        // The run before this one left "Y", "N", "Y", so the marks must have been cleared again
        // before the store failed.
        EXPECT_EQ(marks(), none);
    }
}

// A failure while the log is read: one error-log line, and every QSO "N", as
// the reset of the selection before the run would have left it.
TEST_F(FirstQSOsTest, AFailureBeforeTheMarksAreWrittenLeavesEveryQSOUnmarked) {
    for (int i = 0; i < 6; ++i)
        add({{"Call", i % 2 ? "K1ABC" : "W1AW"}, {"APP_Varnoke_SELECT", i < 3 ? "Y" : "n"}});
    showLog();
    struct FailingFrame final : ReportFrameSpy {
        void SetLogReportProgress(int permille) override {
            // A report of 0 passes and the first one above it throws, so the failure falls within
            // the run and not at its very start.
            if (permille > 0)
                throw std::runtime_error("the frame is gone");
        }
    } frame;
    ScopedLink<LogReportLink> installed(frame);
    EXPECT_EQ(CorvelModule::FindFirstQSOs(), 0);
    // The log began with three "Y" and three "n". All six must read "N", so an exception must not
    // leave earlier marks in place.
    EXPECT_EQ(marks(), QStringList(6, QStringLiteral("N")));
    EXPECT_EQ(readAll(dir.file(QStringLiteral("ErrorLog.txt"))).count("in module CorvelModule.FindFirstQSOs: "), 1);
}

TEST_F(FirstQSOsTest, AnEmptyLogIsToldAndNothingIsMarked) {
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    // The message box and the count of 0 both belong to this case: the finder returns before there
    // is anything to mark.
    EXPECT_EQ(CorvelModule::FindFirstQSOs(), 0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("The current log contains no QSOs"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("First QSOs Command"));
}

} // namespace
