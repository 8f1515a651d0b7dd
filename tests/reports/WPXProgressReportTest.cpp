// The Worked All Prefixes Progress report: the whole file against its golden
// copy, prefixes grouped as the sort orders them, the display put back,
// the QSL queue offers of Add-Unconfirmed mode, an abort, and its button.
#include "ReportFakes.h"
#include "WAZReportLog.h"

#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSORecord.h"
#include "reports/AddUnconfirmed.h"
#include "awards/unconfirmed/AddUnconfirmed.h"
#include "reports/CheckProgressTab.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/WPXReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

using reportfakes::AbortAt;
using reportfakes::QueueRecorder;

class WPXProgressReportTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("k9/W1aw"));
        Options::SetWPXCheck(true);
        Options::SetWPXBandCheck(3, true); // 40M
        Options::SetWPXBandCheck(5, true); // 20M
        for (int mode = 1; mode <= 3; ++mode)
            Options::SetWPXModeCheck(mode, true);
    }
    void TearDown() override {
        CorvelModule::SetAddUnconfirmedToQSLQueue(false);
        CorvelModule::SetReportAppendFlag(false);
        WAZReportLogTest::TearDown();
    }
    void goldenLog() {
        // Confirmed by card on 20 m SSB, worked on 40 m CW; "w1" in lower
        // case is the same prefix, confirmed through LoTW.
        add({{"Call", "W1AA"}, {"PFX", "W1"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "Y"}});
        add({{"Call", "W1AB"}, {"PFX", "W1"}, {"Band", "40M"}, {"Mode", "CW"}});
        add({{"Call", "w1ac"}, {"PFX", "w1"}, {"Band", "20m"}, {"Mode", "cw"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        // Ignored and empty prefixes neither count nor end a group.
        add({{"Call", "!W1XX"}, {"PFX", "W1"}, {"Band", "40M"}, {"Mode", "SSB"}, {"WPXVerified", "V"}});
        add({{"Call", "K0NOP"}, {"PFX", ""}, {"Band", "20M"}, {"Mode", "SSB"}});
        // Verified, with a member's eQSL and a card.
        add({{"Call", "K2AA"}, {"PFX", "K2"}, {"Band", "20M"}, {"Mode", "SSB"}, {"WPXVerified", "V"},
             {"QSL_Rcvd", "S"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "A"}});
        // Submitted, through LoTW.
        add({{"Call", "F8AA"}, {"PFX", "F8"}, {"Band", "40M"}, {"Mode", "SSB"}, {"WPXVerified", "S"},
             {"APP_Varnoke_LotW_QSL_RCVD", "V"}});
        // RTTY counts as digital; an invalid QSO never counts.
        add({{"Call", "DL3AA"}, {"PFX", "DL3"}, {"Band", "20M"}, {"Mode", "RTTY"}});
        add({{"Call", "DL3AB"}, {"PFX", "DL3"}, {"Band", "20M"}, {"Mode", "CW"}, {"WPXVerified", "I"},
             {"QSL_Rcvd", "Y"}});
        // A card requested and sent; one requested but not sent stays worked.
        add({{"Call", "VK6AA"}, {"PFX", "VK6"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSL_Rcvd", "R"},
             {"QSL_Sent", "Y"}});
        add({{"Call", "VK7AA"}, {"PFX", "VK7"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSL_Rcvd", "R"}});
        // An eQSL of a non-member confirms nothing; all three rejected: no count.
        add({{"Call", "ZL7AA"}, {"PFX", "ZL7"}, {"Band", "40M"}, {"Mode", "CW"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"},
             {"QSL_Sent", "N"}});
        add({{"Call", "G5AA"}, {"PFX", "G5"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "X"},
             {"APP_Varnoke_LotW_QSL_RCVD", "X"}, {"APP_Varnoke_EQSL_QSL_RCVD", "X"}});
        // Off the WPX bands: no line, no number.
        add({{"Call", "JA4AA"}, {"PFX", "JA4"}, {"Band", "2M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "Y"}});
        // A prefix holding an apostrophe, and one on a band not shown.
        add({{"Call", "O'1AA"}, {"PFX", "O'1"}, {"Band", "15M"}, {"Mode", "SSB"}});
        showLog();
    }
};

TEST_F(WPXProgressReportTest, MatchesItsGoldenFileAndPutsTheDisplayBack) {
    goldenLog();
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    display.moveLast();
    const dao::Bookmark row = display.bookmark();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("wpx.txt"));
    WPXModule::GenerateWPXProgressReport(path);
    wazreports::expectGolden(readAll(path), QStringLiteral("wpx-progress.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{path});
    EXPECT_TRUE(display.sort().isEmpty());
    EXPECT_TRUE(display.bookmark() == row);
    // The display is sorted by prefix for the run, then put back in its own
    // sort on its newest QSO.
    EXPECT_EQ(filterLink.sortedBy, QStringList{QStringLiteral("PFX")});
    EXPECT_EQ(filterLink.logPositionRestores, 1);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());

    // Appended: five empty lines after it, not opened again.
    CorvelModule::SetReportAppendFlag(true);
    const QByteArray first = readAll(path);
    WPXModule::GenerateWPXProgressReport(path);
    EXPECT_EQ(readAll(path), first + first + QByteArray("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(desktop.paths().size(), 1);
}

TEST_F(WPXProgressReportTest, WithoutMixedTheTotalsKeepTheirMixedColumn) {
    goldenLog();
    Options::SetWPXCheck(false);
    Options::SetWPXModeCheck(3, false);
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("wpx.txt"));
    WPXModule::GenerateWPXProgressReport(path);
    const QList<QByteArray> lines = readAll(path).split('\n');
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines[4], QByteArray(" Index  Prefix           40M   20M   SSB    CW\r"));
    EXPECT_TRUE(lines.contains(QByteArray("        Total          Mixed   40M   20M   SSB    CW\r")));
    EXPECT_TRUE(lines.contains(QByteArray("        Confirmed          3     1     2     3     1\r")));
    EXPECT_TRUE(lines.contains(QByteArray("Confirmed WPX Prefixes     1     2     3     1\r")))
        << readAll(path).constData();
}

// With no WPX box ticked (the default) the prefixes would stand without a
// status column: the report says where to tick them.
TEST_F(WPXProgressReportTest, WithNoBoxCheckedTheReportSaysWhereToCheckThem) {
    goldenLog();
    UrlCatcher desktop;
    const QByteArray line = "No WPX box (Mixed, a band or a mode) is checked on the Configuration window's Bands & Modes "
                            "tab, so no status column is shown; check the WPX awards you pursue there\r\n";
    QString path = dir.file(QStringLiteral("wpx.txt"));
    WPXModule::GenerateWPXProgressReport(path);
    EXPECT_FALSE(readAll(path).contains(line));
    Options::SetWPXCheck(false);
    for (int band = 0; band <= 10; ++band)
        Options::SetWPXBandCheck(band, false);
    for (int mode = 1; mode <= 3; ++mode)
        Options::SetWPXModeCheck(mode, false);
    WPXModule::GenerateWPXProgressReport(path);
    const QList<QByteArray> lines = readAll(path).split('\n');
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines[4] + '\n', line) << readAll(path).constData();
    EXPECT_EQ(lines[6], QByteArray(" Index  Prefix        \r"));
}

// A QSO whose mode is named Mixed lands in the Mixed column by that name
// (no mode-group test is asked): it counts for Mixed and its band.
TEST_F(WPXProgressReportTest, AModeNamedMixedCountsForMixedAndItsBand) {
    add({{"Call", "PY2AA"}, {"PFX", "PY2"}, {"Band", "20M"}, {"Mode", "MIXED"}, {"QSL_Rcvd", "Y"}});
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("wpx.txt"));
    WPXModule::GenerateWPXProgressReport(path);
    const QList<QByteArray> lines = readAll(path).split('\n');
    ASSERT_GT(lines.size(), 5);
    // Index, prefix, then Mix, 40M, 20M, SSB, CW and Digi.
    EXPECT_EQ(lines[5], QByteArray("     1  PY2           ") + "     C" + "      " + "     C" + QByteArray(18, ' ') + "\r")
        << readAll(path).constData();
}

TEST_F(WPXProgressReportTest, AddUnconfirmedOffersOneWorkedQSOPerPrefix) {
    goldenLog();
    UrlCatcher desktop;
    QueueRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    CorvelModule::SetAddUnconfirmedFilename(dir.file(QStringLiteral("AddUnconfirmed.txt")));
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    QString path = QStringLiteral("ignored.txt");
    WPXModule::GenerateWPXProgressReport(path);
    EXPECT_EQ(path, dir.file(QStringLiteral("AddUnconfirmed.txt")));
    EXPECT_TRUE(readAll(path).contains("Confirmed WPX Prefixes"));
    // W1's 40 m QSO (its Mixed is confirmed), DL3, O'1 and VK7 are worked
    // only; ZL7's card was not to be sent ("N").
    EXPECT_EQ(queue.offered, (QStringList{QStringLiteral("DL3AA"), QStringLiteral("O'1AA"), QStringLiteral("VK7AA"),
                                          QStringLiteral("W1AB")}));
    // With Mixed and SSB not shown, O'1 (15 m SSB) has no needed column shown.
    queue.offered.clear();
    Options::SetWPXCheck(false);
    Options::SetWPXModeCheck(1, false);
    WPXModule::GenerateWPXProgressReport(path);
    EXPECT_FALSE(queue.offered.contains(QStringLiteral("O'1AA")));
    EXPECT_TRUE(queue.offered.contains(QStringLiteral("W1AB")));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

TEST_F(WPXProgressReportTest, AnAbortKeepsThePrefixesAlreadyComplete) {
    goldenLog();
    UrlCatcher desktop;
    // Half-way through the 15 QSOs in prefix order ("", DL3, DL3, F8, G5,
    // JA4, K2, O'1 read): DL3, F8 and K2 are complete, O'1 is in progress.
    AbortAt frame;
    ScopedLink<LogReportLink> installed(frame);
    QString path = dir.file(QStringLiteral("wpx.txt"));
    WPXModule::GenerateWPXProgressReport(path);
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.contains(" Index  Prefix           Mix   40M   20M   SSB    CW  Digi\r\n     1  DL3 "));
    EXPECT_TRUE(text.contains("\r\n     2  F8 "));
    EXPECT_TRUE(text.contains("\r\n     3  K2 ")) << text.constData();
    EXPECT_FALSE(text.contains("O'1"));
    EXPECT_FALSE(text.contains("Total"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    EXPECT_EQ(filterLink.logPositionRestores, 1);

    // In Add-Unconfirmed mode the complete prefixes are listed, offered and
    // counted, and the totals follow.
    QueueRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> queueInstalled(queue);
    CorvelModule::SetAddUnconfirmedFilename(dir.file(QStringLiteral("AddUnconfirmed.txt")));
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    WPXModule::GenerateWPXProgressReport(path);
    const QByteArray queued = readAll(path);
    EXPECT_TRUE(queued.contains("\r\n     3  K2 "));
    EXPECT_FALSE(queued.contains("O'1"));
    EXPECT_TRUE(queued.contains("        Worked             3")) << queued.constData();
    EXPECT_EQ(queue.offered, QStringList{QStringLiteral("DL3AA")});
}

TEST_F(WPXProgressReportTest, TheCQWPXProgressButton) {
    goldenLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    QWidget page;
    CheckProgressTab tab(&page);
    tab.build();
    ASSERT_EQ(tab.WorkedAllCmd[5].caption(), QStringLiteral("Progress"));
    ASSERT_TRUE(tab.WorkedAllCmd[5].widget()->parentWidget() == tab.ProgressFrame[9].widget());
    dialogs.answerMsgBox(platform::vbNo);
    filterLink.displayFilter = QStringLiteral("Band = '20M'");
    tab.WorkedAllCmd[5].onClick();
    EXPECT_EQ(filterLink.filterClears, 0);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    ASSERT_EQ(desktop.paths().size(), 1);
    EXPECT_TRUE(desktop.paths()[0].endsWith(QStringLiteral("/k9-W1aw Worked All Prefixes Progress 2026-12-28.txt")));
}

} // namespace
