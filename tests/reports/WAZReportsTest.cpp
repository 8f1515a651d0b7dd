// The WAZ progress report and summary of the Log Page Display's QSOs: the
// whole files against their golden copies, the zone a QSO without one gets,
// and the ways a run ends.
#include "WAZReportLog.h"

#include "awards/kit/AwardNeedCodes.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "logdb/logfile/LogSession.h"
#include "reports/CheckProgressTab.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/WAZReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

// The CQ zone the callsign resolution answers: "6" for a QSO before 2000,
// "7" after, "" for callsigns beginning with "N" (no zone known).
class ZoneByDate final : public LookupResultLink {
public:
    QString Text(Field field) override {
        if (field != CQ)
            return LookupResultLink::Text(field);
        ++asked;
        if (CorvelModule::GetLastLookupCallsign().startsWith(QLatin1Char('N')))
            return QString();
        return CorvelModule::GetLastLookupDate() < platform::ole::fromParts(2000, 1, 1) ? QStringLiteral("6")
                                                                                         : QStringLiteral("7");
    }
    int asked = 0;
};

// Aborts the run when its bar reaches the given share.
class AbortingFrame final : public ReportFrameSpy {
public:
    void SetLogReportProgress(int permille) override {
        if (abortAt >= 0 && permille >= abortAt)
            CorvelModule::SetAbortLogReport();
    }
    int abortAt = -1;
};

class WAZReportsTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("k9/W1aw"));
        Options::SetWAZMixedCheck(true);
        Options::SetWAZModeCheck(16, true); // CW
        Options::SetWAZModeCheck(21, true); // Sat
        Options::SetWAZBandCheck(7, true);  // 20M
        Options::SetWAZBandCheck(5, true);  // 40M
        Options::SetWAZ5BandCheck(true);
        Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(7, 16), true);
    }
    void TearDown() override {
        WAZReportLogTest::TearDown();
        CorvelModule::SetReportAppendFlag(false);
    }

    // The log of the golden reports: one QSO for each rule of the scan.
    void goldenLog() {
        add({{"Call", "K1AAA"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "5"}, {"QSO_Begin", "2020-03-01 10:00"},
             {"QSL_Rcvd", "Y"}});
        // Verified later in the same cell: it takes the cell.
        add({{"Call", "K1AAB"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "05"}, {"QSO_Begin", "2020-03-02 11:00"},
             {"WAZVerified", "V"}});
        // A call holding markup, worked only.
        add({{"Call", "DL1<&X"}, {"Band", "40M"}, {"Mode", "SSB"}, {"CQZ", "14"}, {"QSO_Begin", "2021-05-01 12:30"}});
        // FM has no WAZ mode: the mixed and band rows only.
        add({{"Call", "JA1AA"}, {"Band", "20M"}, {"Mode", "FM"}, {"CQZ", "25"}, {"QSO_Begin", "2019-01-01 00:00"}});
        // 2M has no band row: the mixed and mode rows only.
        add({{"Call", "W2VHF"}, {"Band", "2M"}, {"Mode", "CW"}, {"CQZ", "3"}, {"QSO_Begin", "2019-01-01 00:00"},
             {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "ZD"}});
        // Not counted: ignored, maritime, zone 41, before the award, invalid, card "X".
        add({{"Call", "!K1IGN"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "9"}, {"QSO_Begin", "2020-01-01 00:00"}});
        add({{"Call", "K1ABC/MM"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "9"}, {"QSO_Begin", "2020-01-01 00:00"}});
        add({{"Call", "K1FAR"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "41"}, {"QSO_Begin", "2020-01-01 00:00"}});
        add({{"Call", "K1OLD"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "9"}, {"QSO_Begin", "1945-11-13 00:00"}});
        add({{"Call", "K1INV"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "9"}, {"QSO_Begin", "2020-01-01 00:00"},
             {"QSL_Rcvd", "Y"}, {"WAZVerified", "I"}});
        add({{"Call", "K1REJ"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "10"}, {"QSO_Begin", "2020-01-01 00:00"},
             {"QSL_Rcvd", "X"}});
        // A satellite QSO, confirmed by a member's eQSL; the propagation mode
        // written in lower case makes no satellite QSO.
        add({{"Call", "PY1SAT"}, {"Band", "10M"}, {"Mode", "SSB"}, {"CQZ", "11"}, {"QSO_Begin", "2022-02-02 02:02"},
             {"PROP_MODE", "SAT"}, {"APP_Varnoke_EQSL_MEMBER", "A"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
        add({{"Call", "PY2SAT"}, {"Band", "10M"}, {"Mode", "SSB"}, {"CQZ", "12"}, {"QSO_Begin", "2022-02-02 03:03"},
             {"PROP_MODE", "sat"}, {"APP_Varnoke_EQSL_MEMBER", "A"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
        // An eQSL of a station that is not a member confirms nothing.
        add({{"Call", "G3EQ"}, {"Band", "40M"}, {"Mode", "CW"}, {"CQZ", "14"}, {"QSO_Begin", "2021-06-01 08:00"},
             {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
        // A card sent and not answered: requested.
        add({{"Call", "VK2REQ"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "30"}, {"QSO_Begin", "2020-07-07 07:07"},
             {"QSL_Sent", "Y"}});
        // No zone: the callsign's as it resolves today, not at the QSO's date.
        add({{"Call", "VE3NOZ"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "1990-04-04 04:04"}});
        // No zone and none found: not counted, nothing stored.
        add({{"Call", "N0ZONE"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 00:00"}});
        showLog();
    }

    QString zoneOf(const char* call) { return itemOf(call, "CQZ"); }

    ZoneByDate zones;
    ScopedLink<LookupResultLink> zonesLink{zones};
};

TEST_F(WAZReportsTest, ProgressReportMatchesItsGoldenFileAndOpensInTheBrowser) {
    goldenLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("waz.htm"));
    WAZModule::GenerateWAZReport(path);
    wazreports::expectGolden(readAll(path), QStringLiteral("waz-progress.htm"));
    EXPECT_EQ(desktop.paths(), QStringList{path});
    // The zone the callsign has today is stored; none is stored when none is found.
    EXPECT_EQ(zoneOf("VE3NOZ"), QStringLiteral("7"));
    EXPECT_EQ(zoneOf("N0ZONE"), QString());
    EXPECT_EQ(zoneOf("K1FAR"), QStringLiteral("41")) << "a zone out of range is not looked up";
}

TEST_F(WAZReportsTest, SummaryMatchesItsGoldenFileAndAppendsUnderTheFlag) {
    goldenLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("summary.txt"));
    WAZModule::GenerateWAZSummary(path);
    const QByteArray text = readAll(path);
    wazreports::expectGolden(text, QStringLiteral("waz-summary.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{path});

    // Appended: the second summary follows the first with five empty lines,
    // and the file is not opened again. The zone filled in by the first is
    // stored, and the second counts it the same.
    CorvelModule::SetReportAppendFlag(true);
    WAZModule::GenerateWAZSummary(path);
    EXPECT_EQ(readAll(path), text + text + QByteArray("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(desktop.paths().size(), 1);
}

TEST_F(WAZReportsTest, DefaultNamesAndTheEmptyDisplay) {
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    QString path;
    WAZModule::GenerateWAZReport(path);
    WAZModule::GenerateWAZSummary(path);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No QSOs match the current filter"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Worked All Zones Report Generator"));
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("Worked All Zones Summary Report Generator"));
    EXPECT_TRUE(path.isEmpty());
    // From a script: no file and no message.
    QString scripted = dir.file(QStringLiteral("script.htm"));
    WAZModule::GenerateWAZReport(scripted);
    EXPECT_FALSE(QFile::exists(scripted));

    const double now = platform::ole::fromParts(2026, 12, 28, 13);
    EXPECT_TRUE(WAZModule::WAZReportPathname(QStringLiteral("k9/W1aw"), now)
                    .endsWith(QStringLiteral("/Reports/k9-W1aw Worked All Zones 2026-12-28.htm")));
    EXPECT_TRUE(WAZModule::WAZSummaryPathname(QString(), now)
                    .endsWith(QStringLiteral("/Reports/ Worked All Zones Summary 2026-12-28.txt")));
}

TEST_F(WAZReportsTest, AnAbortLeavesTheHeadOnlyAndOpensNothing) {
    goldenLog();
    UrlCatcher desktop;
    AbortingFrame frame;
    frame.abortAt = 300;
    ScopedLink<LogReportLink> installed(frame);
    QString page = dir.file(QStringLiteral("aborted.htm"));
    WAZModule::GenerateWAZReport(page);
    const QByteArray html = readAll(page);
    EXPECT_TRUE(html.endsWith("</font></h2>\r\n")) << html.right(200).constData();
    QString text = dir.file(QStringLiteral("aborted.txt"));
    WAZModule::GenerateWAZSummary(text);
    EXPECT_EQ(readAll(text).count("\r\n"), 3);
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

TEST_F(WAZReportsTest, TheCheckProgressButtonsRunTheReportsUnderTheCommandLock) {
    goldenLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    QWidget page;
    CheckProgressTab tab(&page);
    tab.build();
    ASSERT_EQ(tab.WorkedAllCmd[2].caption(), QStringLiteral("Progress"));
    ASSERT_EQ(tab.WorkedAllCmd[26].caption(), QStringLiteral("Summary"));
    bool lockedMeanwhile = false;
    dialogs.answerMsgBox([&lockedMeanwhile](const platform::ScriptedDialogs::Call& call) {
        lockedMeanwhile = logSession().lock().commandInProgress();
        EXPECT_EQ(call.text, QStringLiteral("The Log Page Display is currently filtered; do you wish this filter "
                                            "removed so that all QSOs are considered?"));
        return platform::vbYes;
    });
    filterLink.displayFilter = QStringLiteral("Band = '20M'");
    CorvelModule::SetReportAppendFlag(true);
    tab.WorkedAllCmd[2].onClick();
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_EQ(filterLink.filterClears, 1);
    EXPECT_FALSE(CorvelModule::GetReportAppendFlag());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(logSession().lock().mousePointer(), 0);
    ASSERT_EQ(desktop.paths().size(), 1);
    EXPECT_TRUE(desktop.paths()[0].endsWith(QStringLiteral("/k9-W1aw Worked All Zones 2026-12-28.htm")));
    EXPECT_TRUE(readAll(desktop.paths()[0]).contains("DL1&lt;&amp;X"));

    // Unfiltered now: no question; the summary opens with its program.
    filterLink.displayFilter.clear();
    tab.WorkedAllCmd[26].onClick();
    ASSERT_EQ(desktop.paths().size(), 2);
    EXPECT_TRUE(desktop.paths()[1].endsWith(QStringLiteral("/k9-W1aw Worked All Zones Summary 2026-12-28.txt")));

    // Refused while another command runs.
    logSession().lock().SetCommandInProgress(true);
    tab.WorkedAllCmd[26].onClick();
    logSession().lock().SetCommandInProgress(false);
    EXPECT_EQ(desktop.paths().size(), 2);
}

} // namespace
