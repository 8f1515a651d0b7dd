// The DXCC progress by QSL kind report: which rows and count columns one QSO
// reaches (a table of cases), distinct-entity counting, the table's layout,
// and the whole report of a small log against its golden copy.
#include "WAZReportLog.h"

#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "reports/DXCCByQSLKind.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportProgressNotices.h"
#include "reports/ReportsLinks.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using CorvelModule::QSLKindQSO;
using CorvelModule::QSLKindTally;

// Report rows by label.
enum Row { HRMixed = 1, HRPhone, HRCW, HRDigi, Mixed, Phone, CW, Digi, User, B160, B20 = 14, B2 = 20 };

// The two entity numbers differ in the flag entities() gives them: 291 is current and reaches the
// HR rows, while 100 is deleted and counts on the other rows only.
constexpr int kCurrent = 291;
constexpr int kDeleted = 100;

// Stands in for the Progress table: the key is the entity number and the value tells whether it is
// current. A number missing here has no Progress row, which is how the case with entity 999 comes
// out all 0.
QHash<int, bool> entities() { return {{kCurrent, true}, {kDeleted, false}}; }

// The eight count columns of a row as "0"/"1" flags.
QString flags(const QSLKindTally& t, int row) {
    // Column 1 is worked; 2 to 5 are confirmed by card, eQSL, LotW and their combination; 6 to 8
    // are verified by card, LotW and the combination. One character stands for one column only
    // while the counts stay below 10.
    QString s;
    for (int c = 1; c <= QSLKindTally::kColumns; ++c)
        s += QString::number(t.count(row, c));
    return s;
}

// Drives the tally directly, with no log, display or report file. Options are shared by the whole
// process, so they are reset both before and after a test.
class QSLKindTallyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        // Must follow the reset. Makes FT8 the user's digital family, which the 160 m FT8 case
        // needs to reach the User row besides Digi.
        Options::SetUserMode1Combo(QStringLiteral("FT8"));
    }
    void TearDown() override { Options::resetNeutralStore(); }
};

// One QSO, fed to a fresh tally, and the rows it should reach.
struct Case {
    const char* what;
    // Decides whether eQSL joins the combination in column 5. The same QSO confirmed by eQSL alone
    // gives "10100000" when false and "10101000" when true.
    bool eqslCounted;
    QSLKindQSO qso;
    std::map<int, QString> rows; // every other row stays all 0
};

// The confirmation letters come in the order card, eQSL, LotW. A QSO with LotW but no eQSL
// therefore has to pass an empty eqsl, as the case with "V", "", "V" does.
QSLKindQSO qso(const char* call, const char* begin, const char* band, const char* mode, int entity, const char* card,
               const char* eqsl = "", const char* lotw = "") {
    return {QString::fromLatin1(call), QString::fromLatin1(begin), QString::fromLatin1(band), QString::fromLatin1(mode),
            entity, QString::fromLatin1(card), QString::fromLatin1(eqsl), QString::fromLatin1(lotw)};
}

TEST_F(QSLKindTallyTest, OneQSOReachesTheRowsAndColumnsItsLettersAndDateAllow) {
    // Worked, confirmed by card and confirmed in the combination; the letter Y confirms but does
    // not verify, so columns 6 to 8 stay 0.
    const QString cardY = QStringLiteral("11001000");
    // A current entity's CW QSO dated 1975 or later reaches five rows: its band, its mode, Mixed,
    // and the two HR rows that match.
    const std::map<int, QString> cwEverywhere{{B20, cardY}, {CW, cardY}, {Mixed, cardY}, {HRMixed, cardY}, {HRCW, cardY}};
    // The card letters differ in where they verify. Where B, M or E applies the row reads
    // "11001101", with columns 6 and 8 added to the plain confirmation; elsewhere it stays at
    // "11001000". An invalid letter can take away the worked flag too: the invalid LotW case keeps
    // only column 3, "00100000". The date cases sit on both sides of a limit, such as a CW QSO of
    // 1974 that loses its CW rows but keeps band and mixed.
    const Case cases[] = {
        {"a card on 20 m CW", false, qso("K1AA", "1980-05-01 12:00", "20M", "CW", kCurrent, "Y"), cwEverywhere},
        {"lower-case letters", false, qso("K1AA", "1980-05-01 12:00", "20m", "cw", kCurrent, "y"), cwEverywhere},
        {"CW before 1975: band and mixed only", false, qso("K1AA", "1974-05-01 12:00", "20M", "CW", kCurrent, "Y"),
         {{B20, cardY}, {Mixed, cardY}, {HRMixed, cardY}}},
        {"phone with no date: counted", false, qso("K1AA", "", "20M", "SSB", kCurrent, "Y"),
         {{B20, cardY}, {Phone, cardY}, {Mixed, cardY}, {HRMixed, cardY}, {HRPhone, cardY}}},
        {"a deleted entity: no HR row", false, qso("K1AA", "1980-05-01 12:00", "20M", "CW", kDeleted, "Y"),
         {{B20, cardY}, {CW, cardY}, {Mixed, cardY}}},
        {"eQSL only, not counted", false, qso("K1AA", "1980-05-01 12:00", "20M", "SSB", kCurrent, "", "Y"),
         {{B20, "10100000"}, {Phone, "10100000"}, {Mixed, "10100000"}, {HRMixed, "10100000"}, {HRPhone, "10100000"}}},
        {"eQSL only, counted", true, qso("K1AA", "1980-05-01 12:00", "20M", "SSB", kCurrent, "", "Y"),
         {{B20, "10101000"}, {Phone, "10101000"}, {Mixed, "10101000"}, {HRMixed, "10101000"}, {HRPhone, "10101000"}}},
        {"counted eQSL: an invalid card voids all", true, qso("K1AA", "1980-05-01 12:00", "20M", "SSB", kCurrent, "I", "Y"),
         {}},
        {"not counted: invalid LoTW leaves eQSL", false,
         qso("K1AA", "1980-05-01 12:00", "20M", "SSB", kCurrent, "", "Y", "I"),
         {{B20, "00100000"}, {Phone, "00100000"}, {Mixed, "00100000"}, {HRMixed, "00100000"}, {HRPhone, "00100000"}}},
        {"card B: verified on band and mixed rows", false, qso("K1AA", "1980-05-01 12:00", "20M", "SSB", kCurrent, "B"),
         {{B20, "11001101"}, {Phone, cardY}, {Mixed, "11001101"}, {HRMixed, "11001101"}, {HRPhone, cardY}}},
        {"card M: verified on mode and mixed rows", false, qso("K1AA", "1980-05-01 12:00", "20M", "SSB", kCurrent, "M"),
         {{B20, cardY}, {Phone, "11001101"}, {Mixed, "11001101"}, {HRMixed, "11001101"}, {HRPhone, "11001101"}}},
        {"card E: verified on mixed rows only", false, qso("K1AA", "1980-05-01 12:00", "20M", "SSB", kCurrent, "E"),
         {{B20, cardY}, {Phone, cardY}, {Mixed, "11001101"}, {HRMixed, "11001101"}, {HRPhone, cardY}}},
        {"card and LoTW V", false, qso("K1AA", "1980-05-01 12:00", "2M", "SSB", kCurrent, "V", "", "V"),
         {{B2, "11011111"}, {Phone, "11011111"}, {Mixed, "11011111"}, {HRMixed, "11011111"}, {HRPhone, "11011111"}}},
        {"the user digital family also counts as DIGI", false,
         qso("K1AA", "1980-05-01 12:00", "160M", "FT8", kCurrent, "Y"),
         {{B160, cardY}, {User, cardY}, {Digi, cardY}, {Mixed, cardY}, {HRMixed, cardY}, {HRDigi, cardY}}},
        {"a mode of no column: its band only", false, qso("K1AA", "1980-05-01 12:00", "20M", "NOSUCH", kCurrent, "Y"),
         {{B20, cardY}}},
        {"a band outside the eleven: no band row", false, qso("K1AA", "1980-05-01 12:00", "60M", "CW", kCurrent, "Y"),
         {{CW, cardY}, {Mixed, cardY}, {HRMixed, cardY}, {HRCW, cardY}}},
        {"an ignored call", false, qso("!K1AA", "1980-05-01 12:00", "20M", "CW", kCurrent, "Y"), {}},
        {"a maritime mobile", false, qso("K1AAA/mm", "1980-05-01 12:00", "20M", "CW", kCurrent, "Y"), {}},
        {"before 1945-11-15", false, qso("K1AA", "1945-11-14 12:00", "20M", "CW", kCurrent, "Y"), {}},
        {"entity 0", false, qso("K1AA", "1980-05-01 12:00", "20M", "CW", 0, "Y"), {}},
        {"an entity with no Progress row", false, qso("K1AA", "1980-05-01 12:00", "20M", "CW", 999, "Y"), {}},
    };
    for (const Case& c : cases) {
        // A new tally for each case keeps earlier QSOs out of the counts, so one QSO can give no
        // more than 1 in a column.
        QSLKindTally tally(c.eqslCounted, entities());
        tally.add(c.qso);
        // Goes through all the rows, not just the listed ones, so a QSO that reaches a row it
        // should not is caught as well.
        for (int r = 1; r <= QSLKindTally::kRows; ++r) {
            const auto want = c.rows.find(r);
            EXPECT_EQ(flags(tally, r), want == c.rows.end() ? QStringLiteral("00000000") : want->second)
                << c.what << ", row " << r;
        }
    }
}

TEST_F(QSLKindTallyTest, CountsDistinctEntitiesAndLaysOutTheTable) {
    // Entity 1500 is beyond what the tally can hold, yet building the tally with it is accepted;
    // the limit matters when a QSO of such an entity is added.
    QSLKindTally tally(false, {{1, true}, {2, true}, {1500, false}});
    tally.add(qso("K1AA", "1980-05-01 12:00", "20M", "CW", 1, "Y"));
    tally.add(qso("K1AB", "1981-05-01 12:00", "20M", "CW", 1, "V"));
    tally.add(qso("K2AA", "1981-05-01 12:00", "20M", "SSB", 2, ""));
    // Entity 1 is worked twice and entity 2 once, so worked is 2. Only entity 1 has cards: Y and V
    // together still confirm it once, and the V verifies it, giving 1 in columns 2, 5, 6 and 8.
    EXPECT_EQ(flags(tally, B20), QStringLiteral("21001101"));
    EXPECT_EQ(flags(tally, HRMixed), QStringLiteral("21001101"));

    const QStringList lines = tally.lines();
    // Four heading lines, then 20 rows with a blank line after each, then two closing lines, 46 in
    // all. Row r therefore stands at index 4 + 2 * (r - 1).
    ASSERT_EQ(lines.size(), 4 + 2 * 20 + 2);
    EXPECT_EQ(lines[1], QStringLiteral("                           QSL cards        eQSL        LotW       ARRL*"
                                       "   QSL cards        LotW       ARRL*"));
    EXPECT_EQ(lines[2], QStringLiteral("                  Worked   Confirmed   Confirmed   Confirmed   Confirmed"
                                       "    Verified    Verified    Verified"));
    // A line is nine right-aligned fields of twelve characters: the label and the eight counts.
    EXPECT_EQ(lines[4], QStringLiteral("    HR Mixed           2           1           0           0           1"
                                       "           1           0           1"));
    // 20M is row 14, so its index is 4 + 2 * 13 = 30.
    EXPECT_EQ(lines[4 + 2 * 13], QStringLiteral("         20M           2           1           0           0"
                                                "           1           1           0           1"));
    EXPECT_TRUE(lines[5].isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("* ARRL is the combination of QSL Cards and LotW"));

    // With eQSL counted the combination is "Total*"; the verified one stays "ARRL*".
    Options::SetUserMode1Combo(QStringLiteral("AVERYLONGFAMILYNAME"));
    // The layout does not depend on the entities: with an empty table the rows are still all
    // there, so the label of row 9 can be checked.
    const QStringList counted = QSLKindTally(true, {}).lines();
    // Field 0 is the label column, so field n holds the heading of count column n: 5 is the
    // confirmed combination and 8 the verified one.
    EXPECT_EQ(counted[1].mid(5 * 12, 12), QStringLiteral("      Total*"));
    EXPECT_EQ(counted[1].mid(8 * 12, 12), QStringLiteral("       ARRL*"));
    EXPECT_EQ(counted.last(), QStringLiteral("* Total is the combination of QSL Cards and eQSL and LotW"));
    // The family's name is cut to the field's twelve characters.
    EXPECT_EQ(counted[4 + 2 * 8].left(12), QStringLiteral("AVERYLONGFAM"));
}

// What the tallies cannot hold or place ends the report: an entity number
// above 1000 that has a Progress row, a CW QSO whose QSO_Begin is no date.
// Beyond 1000 without a row, and no date out of CW, the QSO is only passed over
// or counted.
TEST_F(QSLKindTallyTest, AnEntityAbove1000OrAnUndatedCWQSOIsAnError) {
    // Of the numbers tried below, 1001 is the one that is both above 1000 and in this table; 1000
    // and 1500 have no row and are passed over.
    QSLKindTally tally(false, {{1, true}, {1001, true}});
    EXPECT_NO_THROW(tally.add(qso("K1AA", "1981-05-01 12:00", "20M", "CW", 1000, "Y")));
    EXPECT_THROW(tally.add(qso("K1AA", "1981-05-01 12:00", "20M", "CW", 1001, "Y")), std::exception);
    EXPECT_NO_THROW(tally.add(qso("K1AA", "1981-05-01 12:00", "20M", "CW", 1500, "Y")));
    // Entity 1 has a row, so the tally gets as far as comparing the CW date with 1975, which it
    // cannot do without a date.
    EXPECT_THROW(tally.add(qso("K1AA", "", "20M", "CW", 1, "Y")), std::exception);
    EXPECT_THROW(tally.add(qso("K1AA", "not a date", "20M", "CW", 1, "Y")), std::exception);
    EXPECT_NO_THROW(tally.add(qso("K1AA", "not a date", "20M", "SSB", 1, "Y")));
    // Comes from the last SSB QSO alone: entity 1 was not counted on Phone before it.
    EXPECT_EQ(flags(tally, Phone), QStringLiteral("11001000"));
}

// The report of a small log: the file against its golden copy, the display
// left alone; an empty display is told and writes nothing.
class QSLKindReportTest : public wazreports::WAZReportLogTest {
protected:
    // The slash in the callsign tests the file name, where it must become a hyphen: "hb9/W1aw"
    // gives "hb9-W1aw". The options are set after the base set-up so that they hold for the
    // report.
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("hb9/W1aw"));
        Options::SetUserMode1Combo(QStringLiteral("FT8"));
    }
    // Builds the name from the same callsign, title and report clock as the report, so that tests
    // can find a file that was not opened.
    static QString reportPath() {
        return CorvelModule::DefaultReportPathname(Options::MyCallsign(), QStringLiteral("DXCC Progress by QSL Kind"),
                                                   CorvelModule::ReportLocalNow(), QStringLiteral(".txt"));
    }
};

TEST_F(QSLKindReportTest, WritesTheReportOfTheDisplayAndOpensIt) {
    testsupport::DialogScript dialogs;
    // The empty display is told in a message box, which needs a scripted answer.
    dialogs.answerMsgBox(platform::vbOK);
    UrlCatcher desktop;
    showLog();
    CorvelModule::DXCCbyQSLModeReport();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("The Log Page Display contains no QSOs"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("DXCC Progress by QSL Kind Report Generator"));
    EXPECT_TRUE(desktop.paths().isEmpty());

    add({{"Call", "K1AA"}, {"DXCCID", "291"}, {"QSO_Begin", "1980-05-01 12:00"}, {"Band", "20M"}, {"Mode", "CW"},
         {"QSL_Rcvd", "Y"}});
    // A CW QSO before 1975 with a verified LotW confirmation: it counts for 40 m and the mixed
    // rows but not for CW.
    add({{"Call", "K1AB"}, {"DXCCID", "291"}, {"QSO_Begin", "1974-05-01 12:00"}, {"Band", "40M"}, {"Mode", "CW"},
         {"APP_Varnoke_LotW_QSL_RCVD", "V"}});
    add({{"Call", "K1AC"}, {"DXCCID", "291"}, {"QSO_Begin", "1990-05-01 12:00"}, {"Band", "160M"}, {"Mode", "FT8"},
         {"QSL_Rcvd", "B"}});
    // A maritime mobile is left out of the tally but is still one of the 5 QSOs in the progress
    // caption.
    add({{"Call", "K1AD/MM"}, {"DXCCID", "291"}, {"QSO_Begin", "1990-05-01 12:00"}, {"Band", "2M"}, {"Mode", "SSB"}});
    add({{"Call", "K1AE"}, {"DXCCID", "7"}, {"QSO_Begin", "1990-05-01 12:00"}, {"Band", "2M"}, {"Mode", "SSB"}});
    showLog();
    filterLink.displayFilter = QString();
    QStringList frames;
    const QMetaObject::Connection spy =
        QObject::connect(&reportProgressNotices(), &ReportProgressNotices::frameShown,
                         [&frames](const QString& caption, const QString& toolTip) { frames << caption << toolTip; });
    CorvelModule::DXCCbyQSLModeReport();
    // The lambda holds a reference to the local list, so the connection is cut as soon as the run
    // is over.
    QObject::disconnect(spy);
    EXPECT_EQ(frames, (QStringList{QStringLiteral("Scanning log (5 QSOs)"),
                                   QStringLiteral("Progress of DXCC by QSL Kind Report generation")}));
    ASSERT_EQ(desktop.paths().size(), 1);
    const QString path = desktop.paths().front();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/hb9-W1aw DXCC Progress by QSL Kind 2026-12-28.txt"))) << qPrintable(path);
    wazreports::expectGolden(wazreports::readAll(path), QStringLiteral("dxcc-by-qsl-kind.txt"));
    // The report file object is shared between reports, so a finished report has to leave it
    // closed.
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());

    // A filtered display names its filter.
    filterLink.displayFilter = QStringLiteral("Band = '20M'");
    CorvelModule::DXCCbyQSLModeReport();
    // The filter is the heading's third line, and two blank lines follow it before the table.
    EXPECT_TRUE(wazreports::readAll(path).contains("\r\n   Filter: Band = '20M'\r\n\r\n\r\n"));
}

// The scan runs to the display's end whatever the Abort button says.
TEST_F(QSLKindReportTest, AbortDoesNotStopTheScan) {
    UrlCatcher desktop;
    for (const char* call : {"K1AA", "K1AB", "K1AC"})
        add({{"Call", call}, {"DXCCID", "291"}, {"QSO_Begin", "1990-05-01 12:00"}, {"Band", "20M"}, {"Mode", "SSB"},
             {"QSL_Rcvd", "Y"}});
    showLog();
    int aborts = 0;
    const QMetaObject::Connection spy =
        QObject::connect(&reportProgressNotices(), &ReportProgressNotices::progressChanged, [&aborts](int permille) {
            // Notices at zero are passed over, so an abort is asked for only once the scan has
            // moved on.
            if (permille > 0) {
                CorvelModule::SetAbortLogReport();
                ++aborts;
            }
        });
    CorvelModule::DXCCbyQSLModeReport();
    QObject::disconnect(spy);
    // One positive notice for each of the three QSOs. A scan that stopped at the first abort would
    // give fewer.
    EXPECT_EQ(aborts, 3);
    ASSERT_EQ(desktop.paths().size(), 1);
    const QStringList lines = wazreports::reportLines(wazreports::readAll(desktop.paths().front()));
    // The heading's 5 lines come before the table's 46, so table indexes shift by 5 here.
    ASSERT_EQ(lines.size(), 5 + 4 + 2 * 20 + 2);
    // Three QSOs with one entity count as 1 worked; 24 characters take in the label and the worked
    // field.
    EXPECT_EQ(lines[5 + 4 + 2 * 13].left(24), QStringLiteral("         20M           1"));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("* ARRL is"))) << qPrintable(lines.last());
}

// An error in the scan is logged under the report's name; the file keeps its
// heading and stays unopened, the frame is hidden and the pointer restored.
TEST_F(QSLKindReportTest, AnUndatedCWQSOEndsTheReportAsAnError) {
    UrlCatcher desktop;
    // A QSO that can be counted comes first, so the error strikes in the middle of the scan.
    add({{"Call", "K1AA"}, {"DXCCID", "291"}, {"QSO_Begin", "1990-05-01 12:00"}, {"Band", "20M"}, {"Mode", "SSB"}});
    add({{"Call", "K1AB"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}}); // QSO_Begin left Null
    showLog();
    // Read before the run, as the pointer must come back to whatever it was.
    const int pointer = logSession().lock().mousePointer();
    CorvelModule::DXCCbyQSLModeReport();
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(reportProgressNotices().shown());
    EXPECT_EQ(logSession().lock().mousePointer(), pointer);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    const QByteArray errors = wazreports::readAll(dir.file(QStringLiteral("ErrorLog.txt")));
    EXPECT_TRUE(errors.contains("program error 13 in module CorvelModule.DXCCbyQSLModeReport")) << errors.constData();
    const QString path = reportPath();
    const QStringList lines = wazreports::reportLines(wazreports::readAll(path));
    // The table is written from the finished tally, so an error during the scan leaves the five
    // heading lines and no rows, not even for the first QSO.
    ASSERT_EQ(lines.size(), 5) << qPrintable(lines.join(QLatin1Char('|')));
    EXPECT_EQ(lines[2], QStringLiteral("   Filter: none"));
}

// A report file that takes no more bytes (a full disk) is an error too: the
// cut-short report is not opened.
TEST_F(QSLKindReportTest, AReportTheDiskCannotHoldIsNotOpened) {
    UrlCatcher desktop;
    add({{"Call", "K1AA"}, {"DXCCID", "291"}, {"QSO_Begin", "1990-05-01 12:00"}, {"Band", "20M"}, {"Mode", "SSB"}});
    showLog();
    const QString path = reportPath();
    // QFile::link() fails if the name is already taken, so a leftover report is removed first.
    QFile::remove(path);
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. Through the
    // link the report opens its usual path and fails when its bytes are written out.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
    CorvelModule::DXCCbyQSLModeReport();
    // Removes the link, not the device it points to.
    QFile::remove(path);
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(reportProgressNotices().shown());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    // The error log lies beside the report under its own name, so it can still be written.
    const QByteArray errors = wazreports::readAll(dir.file(QStringLiteral("ErrorLog.txt")));
    EXPECT_TRUE(errors.contains("program error 57 in module CorvelModule.DXCCbyQSLModeReport")) << errors.constData();
}

} // namespace
