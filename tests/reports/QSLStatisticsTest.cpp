// The QSL statistics report: where one QSO counts (a table of cases), the
// percentages with their empty base, the row layout, and the whole report of
// a small log against its golden copy.
#include "WAZReportLog.h"

#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/QSLStatistics.h"
#include "reports/ReportFile.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using CorvelModule::QSLStatsQSO;
using CorvelModule::QSLStatsTable;

// Checks the QSL statistics in two layers. The table tests hand made-up QSOs straight to
// QSLStatsTable and read back single counters or the formatted lines; Options take part, since the
// user digital mode decides a column and a row label. The report tests put QSOs in a log, open the
// display with showLog, run GenerateQSLStatsReport and read the file it wrote. showLog has to
// follow the added QSOs, because the report is made from what the display holds. The last tests
// cover a row deleted behind the display and a scan that throws.
QSLStatsQSO qso(const char* begin, const char* band, const char* mode, std::initializer_list<const char*> statuses) {
    QSLStatsQSO q{QString::fromLatin1(begin), QString::fromLatin1(band), QString::fromLatin1(mode), {}};
    int i = 0;
    // Statuses go in by position, so a caller skips an item with an empty string: {"", "v"} leaves
    // the first item alone and sets the second. Positions not given stay empty.
    for (const char* s : statuses)
        q.statuses[static_cast<size_t>(i++)] = QString::fromLatin1(s);
    return q;
}

class QSLStatsTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset drops what an earlier test may have left. FT8 then becomes the user digital
        // mode, which is what makes an FT8 QSO count in column 17 below.
        Options::resetNeutralStore();
        Options::SetUserMode1Combo(QStringLiteral("FT8"));
    }
    // Options outlive the fixture, so FT8 would otherwise still be set for the tests that run next
    // in this process.
    void TearDown() override { Options::resetNeutralStore(); }
};

// Adds one QSO to a fresh table and walks the columns, so a counter that rises in a wrong place
// fails just as one that does not rise. A 20M CW QSO must give 1 in columns 7, 15 and 18 and 0 in
// the others.
TEST_F(QSLStatsTableTest, OneQSOCountsInItsBandModeAndTotalColumns) {
    struct Case {
        const char* what;
        QSLStatsQSO qso;
        // Band columns run from 3 for 160M to 13 for 2M, with 20M at 7. SSB is 14, CW 15, DIGI 16,
        // the user digital mode 17 and the total 18.
        std::vector<int> columns; // where the QSOs counter rises
    };
    // A QSO that fits no column of one group still counts in the other and in the total: 60M SSB
    // gives 14 and 18, an unknown mode on 2M gives 13 and 18. A date that is too early keeps it
    // out of the total as well, while an empty date does not.
    const Case cases[] = {
        {"20 m CW", qso("1980-01-01 12:00", "20M", "CW", {}), {7, 15, 18}},
        {"no date counts", qso("", "20m", "cw", {}), {7, 15, 18}},
        {"before 1945-11-15 counts nowhere", qso("1945-11-14 12:00", "20M", "CW", {}), {}},
        {"the user digital mode is DIGI too", qso("1990-01-01 12:00", "160M", "FT8", {}), {3, 16, 17, 18}},
        {"RTTY is DIGI only", qso("1990-01-01 12:00", "160M", "RTTY", {}), {3, 16, 18}},
        {"60 m is in no band row", qso("1990-01-01 12:00", "60M", "SSB", {}), {14, 18}},
        {"a mode of no column", qso("1990-01-01 12:00", "2M", "NOSUCH", {}), {13, 18}},
    };
    for (const Case& c : cases) {
        QSLStatsTable table;
        table.add(c.qso);
        for (int column = QSLStatsTable::kFirstColumn; column <= QSLStatsTable::kAllColumn; ++column) {
            const bool want = std::find(c.columns.begin(), c.columns.end(), column) != c.columns.end();
            EXPECT_EQ(table.count(0, column), want ? 1 : 0) << c.what << ", column " << column;
        }
    }
}

// The counters come in pairs, sent or uploaded first and confirmed second, in the order card,
// eQSL, LoTW, Club Log, QRZ. Statuses {"", "", "y", "s"} thus raise counters 3 and 4 and read as
// 0011000000.
TEST_F(QSLStatsTableTest, EachCounterTestsItsOwnItemInAnyCase) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> statuses;
        const char* counters; // counters 1-10 in column 18
    };
    // The accepted letters depend on the item: b confirms a card and s confirms eQSL, yet E on
    // eQSL leaves counter 4 at 0. Letter case does not matter but a blank does, so "Y " does not
    // match Y.
    const Case cases[] = {
        {"a card sent", {"Y"}, "1000000000"},
        {"sent R or Q is not sent", {"R"}, "0000000000"},
        {"card letters that confirm", {"", "v"}, "0100000000"},
        {"E, B and M confirm a card", {"", "b"}, "0100000000"},
        {"R is no confirmation", {"", "R"}, "0000000000"},
        {"eQSL uploaded and confirmed", {"", "", "y", "s"}, "0011000000"},
        {"eQSL E is no confirmation", {"", "", "", "E"}, "0000000000"},
        {"LoTW", {"", "", "", "", "Y", "V"}, "0000110000"},
        {"Club Log", {"", "", "", "", "", "", "Y", "Y"}, "0000001100"},
        {"QRZ", {"", "", "", "", "", "", "", "", "y", "v"}, "0000000011"},
        {"a letter with a blank beside it is no status", {"Y ", " V"}, "0000000000"},
    };
    for (const Case& c : cases) {
        QSLStatsTable table;
        table.add(qso("1990-01-01 12:00", "20M", "CW", c.statuses));
        QString got;
        // Counter 0 is the number of QSOs and is checked on its own below, so the string starts at
        // counter 1. With one QSO in the table a counter is 0 or 1, which keeps it to one digit.
        for (int counter = 1; counter < QSLStatsTable::kCounters; ++counter)
            got += QString::number(table.count(counter, 18));
        EXPECT_EQ(got, QString::fromLatin1(c.counters)) << c.what;
        // The QSO itself counts whatever its statuses are, also where the ten status counters stay
        // 0.
        EXPECT_EQ(table.count(0, 18), 1) << c.what;
    }
}

// Cells of 11, right-aligned, and the 3-blank separator.
QString cells(std::initializer_list<const char*> texts) {
    QString s;
    // rightJustified pads but does not cut, so a text of more than 11 characters would widen the
    // expected row.
    for (const char* t : texts)
        s += QString::fromLatin1(t).rightJustified(11);
    return s;
}
const QString G = QStringLiteral("   ");

// The share of QSOs is taken from the total of 4: CW 3 of 4 is 75%, Phone 1 of 4 is 25%. The
// confirmed share is taken from the cards sent in the same row: 2 of 3 is 66.7 and prints as 67%.
TEST_F(QSLStatsTableTest, PercentagesRoundHalfUpAndAreBlankOnAnEmptyBase) {
    QSLStatsTable table;
    // 20 m CW: 3 cards sent, 2 confirmed (67%); 80 m: a card received, none sent.
    for (const char* rcvd : {"Y", "Y", ""})
        table.add(qso("1990-01-01 12:00", "20M", "CW", {"Y", rcvd}));
    table.add(qso("1990-01-01 12:00", "80M", "SSB", {"", "Y"}));
    const QStringList lines = table.lines();
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[1], cells({""}) + G + cells({"QSOs", "QSO%"}) + G + cells({"card sent", "card cfm", "card cfm%"}) +
                            G + cells({"eQSL upld", "eQSL cfm", "eQSL cfm%"}) + G +
                            cells({"LotW upld", "LotW cfm", "LotW cfm%"}) + G +
                            cells({"Club upld", "Club cfm", "Club cfm%"}) + G + cells({"QRZ upld", "QRZ cfm", "QRZ cfm%"}));
    // 11 for the label, 3 + 22 for the two QSO columns and five groups of 3 + 33 make 216. A data
    // row ends in one more separator and so has 219, which is why nothingSent closes with G.
    EXPECT_EQ(lines[1].size(), 216);
    const QString nothingSent = (G + cells({"0", "0", ""})).repeated(4) + G;
    EXPECT_EQ(lines[4], cells({"CW"}) + G + cells({"3", "75%"}) + G + cells({"3", "2", "67%"}) + nothingSent);
    EXPECT_EQ(lines[4].size(), 219);
    // A confirmation of no card sent leaves card cfm% blank.
    EXPECT_EQ(lines[3], cells({"Phone"}) + G + cells({"1", "25%"}) + G + cells({"0", "1", ""}) + nothingSent);
    EXPECT_EQ(lines[9], cells({"80M"}) + G + cells({"1", "25%"}) + G + cells({"0", "1", ""}) + nothingSent);
    // 0 of 4 QSOs prints as 0% because there is a base to divide by; 0 of 0 cards sent prints as a
    // blank.
    EXPECT_EQ(lines[10], cells({"40M"}) + G + cells({"0", "0%"}) + G + cells({"0", "0", ""}) + nothingSent);
    // The 80 m card counts as confirmed although none was sent: 3 of 3.
    EXPECT_EQ(lines.last(), cells({"Total"}) + G + cells({"4", "100%"}) + G + cells({"3", "3", "100%"}) + nothingSent);

    // Nothing counted: zeros, every percentage blank, the total 100%.
    const QStringList empty = QSLStatsTable().lines();
    EXPECT_EQ(empty[4], cells({"CW"}) + G + cells({"0", ""}) + G + cells({"0", "0", ""}) + nothingSent);
    EXPECT_EQ(empty.last(), cells({"Total"}) + G + cells({"0", "100%"}) + G + cells({"0", "0", ""}) + nothingSent);
    // A user digital mode's name is cut to the label's 11 characters.
    Options::SetUserMode1Combo(QStringLiteral("AVERYLONGFAMILY"));
    EXPECT_TRUE(QSLStatsTable().lines()[6].startsWith(QStringLiteral("AVERYLONGFA   "))) << qPrintable(QSLStatsTable().lines()[6]);
}

class QSLStatsReportTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        // The slash cannot be part of a file name, so the report's name has hb9-W1aw. The mixed
        // letter case has to come through unchanged.
        Options::SetMyCallsign(QStringLiteral("hb9/W1aw"));
        Options::SetUserMode1Combo(QStringLiteral("FT8"));
    }
};

TEST_F(QSLStatsReportTest, WritesTheReportOfTheDisplayAndOpensIt) {
    testsupport::DialogScript dialogs;
    // The answer is given before the run, since an empty display ends in a message box and no
    // report is opened.
    dialogs.answerMsgBox(platform::vbOK);
    UrlCatcher desktop;
    showLog();
    CorvelModule::GenerateQSLStatsReport();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("The Log Page Display contains no QSOs"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("QSL Statistics Report Generator"));
    EXPECT_TRUE(desktop.paths().isEmpty());

    add({{"Call", "K1AA"}, {"QSO_Begin", "1980-05-01 12:00"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSL_Sent", "Y"},
         {"QSL_Rcvd", "Y"}, {"APP_Varnoke_LotW_QSL_SENT", "Y"}});
    add({{"Call", "K1AB"}, {"QSO_Begin", "1990-05-01 12:00"}, {"Band", "160M"}, {"Mode", "FT8"},
         {"APP_Varnoke_EQSL_QSL_SENT", "Y"}, {"APP_Varnoke_EQSL_QSL_RCVD", "y"}, {"QRZcom_QSO_Upload_Status", "Y"}});
    // Its date lies before 1945-11-15, so by the table's rule this QSO counts nowhere, although
    // its card is marked as sent.
    add({{"Call", "K1AC"}, {"QSO_Begin", "1940-05-01 12:00"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSL_Sent", "Y"}});
    showLog();
    // The report copies this caption into its heading, so it is set before the run.
    filterLink.displayFilterCaption = QStringLiteral("Filter: Band = '20M'");
    CorvelModule::GenerateQSLStatsReport();
    ASSERT_EQ(desktop.paths().size(), 1);
    const QString path = desktop.paths().front();
    // The fixed date in the name holds only while the clock the report reads is pinned.
    EXPECT_TRUE(path.endsWith(QStringLiteral("/hb9-W1aw QSL Statistics 2026-12-28.txt"))) << qPrintable(path);
    wazreports::expectGolden(wazreports::readAll(path), QStringLiteral("qsl-statistics.txt"));
    // Reports share one file object, and a file left open would make the next open fail.
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

// A QSO deleted behind the display (the display still holds its row) is not
// counted: the report is the one of the display opened again without it.
TEST_F(QSLStatsReportTest, AQSODeletedBehindTheDisplayIsSkipped) {
    add({{"Call", "K1AA"}, {"QSO_Begin", "1980-05-01 12:00"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSL_Sent", "Y"}});
    add({{"Call", "K1AB"}, {"QSO_Begin", "1990-05-01 12:00"}, {"Band", "160M"}, {"Mode", "FT8"}, {"QSL_Rcvd", "Y"}});
    add({{"Call", "K1AC"}, {"QSO_Begin", "1991-05-01 12:00"}, {"Band", "40M"}, {"Mode", "SSB"}, {"QSL_Sent", "Y"}});
    showLog();
    {
        // The display is not opened again after this deletion, so the first report still meets the
        // row of the deleted QSO.
        dao::Recordset other = db.openRecordset(QStringLiteral("QSOs"));
        other.moveNext();
        other.deleteRow();
    }
    UrlCatcher desktop;
    CorvelModule::GenerateQSLStatsReport();
    ASSERT_EQ(desktop.paths().size(), 1);
    // Read into memory before the second run, which may write to the same path, as callsign, title
    // and date have not changed.
    const QByteArray behind = wazreports::readAll(desktop.paths().front());
    showLog();
    CorvelModule::GenerateQSLStatsReport();
    ASSERT_EQ(desktop.paths().size(), 2);
    EXPECT_EQ(behind, wazreports::readAll(desktop.paths().back()));
    // Two files without a table would also be equal, so this shows that there was something to
    // compare.
    EXPECT_TRUE(behind.contains("Total")) << behind.constData();
}

// A failure in the scan (here the frame's bar) is logged; the partial file
// stays unopened and the frame, the pointer and the report file are given back.
class qsFailingFrame final : public ReportFrameSpy {
public:
    void SetLogReportProgress(int permille) override {
        // A progress of 0 passes, so the run gets started and the heading is written before the
        // first step of the scan throws.
        if (permille > 0)
            throw std::runtime_error("the frame is gone");
    }
};

TEST_F(QSLStatsReportTest, AFailureIsLoggedAndOpensNothing) {
    add({{"Call", "K1AA"}, {"QSO_Begin", "1980-05-01 12:00"}, {"Band", "20M"}, {"Mode", "CW"}});
    showLog();
    UrlCatcher desktop;
    qsFailingFrame frame;
    // The link has to be in place before the report starts, because the run reaches its frame
    // through it.
    ScopedLink<LogReportLink> installed(frame);
    const int pointer = logSession().lock().mousePointer();
    filterLink.displayFilterCaption = QStringLiteral("Filter: None");
    CorvelModule::GenerateQSLStatsReport();
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(frame.reportProgressShown);
    EXPECT_EQ(logSession().lock().mousePointer(), pointer);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    EXPECT_TRUE(wazreports::readAll(dir.file(QStringLiteral("ErrorLog.txt"))).contains("CorvelModule.GenerateQSLStatsReport"));
    // The heading, written before the scan, stays in the file; no table follows.
    const QString path = CorvelModule::DefaultReportPathname(Options::MyCallsign(), QStringLiteral("QSL Statistics"),
                                                             CorvelModule::ReportLocalNow(), QStringLiteral(".txt"));
    // Four lines ended by CR LF split at LF into five pieces, the last one empty. The CR stays on
    // each of the four, hence the \r in the expected bytes.
    const QList<QByteArray> lines = wazreports::readAll(path).split('\n');
    ASSERT_EQ(lines.size(), 5) << wazreports::readAll(path).constData();
    EXPECT_TRUE(lines[0].contains(" QSL Statistics Report ")) << lines[0].constData();
    EXPECT_EQ(lines[2], QByteArray("Filter: None\r"));
    EXPECT_EQ(lines[3], QByteArray("\r"));
    EXPECT_TRUE(lines[4].isEmpty());
}

} // namespace
