// The WPX summary page: the whole page against its golden copy for a log of
// one case per counting rule, the empty display, a file that cannot be
// written, an abort and a failure (the frame and the command lock given
// back), and the CQ WPX frame's "Summary" button.
#include "WAZReportLog.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogSession.h"
#include "reference/ModeTable.h"
#include "reports/CheckProgressTab.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/WPXSummaryReport.h"
#include "support/DialogScript.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using wazreports::readAll;

// The frame as the main window shows it; aborts, or fails, once its bar moves.
class Frame final : public ReportFrameSpy {
public:
    enum class At { Never, Abort, Fail };
    explicit Frame(At at) : at_(at) {}
    void SetLogReportProgress(int permille) override {
        if (permille == 0 || at_ == At::Never)
            return;
        if (at_ == At::Fail)
            throw std::runtime_error("the frame is gone");
        CorvelModule::SetAbortLogReport();
    }

private:
    At at_;
};

class WPXSummaryReportTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        testsupport::loadGeneratedModes();
        // The modes the program defines itself (its windows are not made here).
        for (const auto& [mode, tags] : {std::pair{"RTTY", "WPX_DIGITAL"}, {"CW", "WPX_CW"}, {"SSB", "WPX_PHONE"}})
            CorvelModule::InitializeMode(QString::fromLatin1(mode), true, QString::fromLatin1(tags));
        // A mode both the Phone and the CW group claim.
        CorvelModule::InitializeMode(QStringLiteral("CWPHONE"), false, QStringLiteral("WPX_PHONE, WPX_CW"));
        Options::SetMyCallsign(QStringLiteral("hb9/W1aw"));
    }
    void TearDown() override {
        CorvelModule::ResetModeTableState();
        WAZReportLogTest::TearDown();
    }

    // One prefix (or a few) per counting rule; the comment says where it counts.
    void goldenLog() {
        struct Row {
            const char *call, *pfx, *band, *mode, *wpx, *card, *lotw, *eqsl, *member;
        };
        const Row rows[] = {
            // K1: three QSOs on 20 m CW, worked: once in (CW, 20m) and the Mixeds.
            {"K1AA", "K1", "20M", "CW", "", "", "", "", ""},
            {"K1AB", "K1", "20M", "CW", "", "", "", "", ""},
            {"K1AC", "K1", "20m", "cw", "", "", "", "", ""},
            // K2: verified only ("v"): 1 / 1 / 0 / 1 on 20 m Phone.
            {"K2AA", "K2", "20M", "SSB", "v", "", "", "", ""},
            // K3: submitted and verified in one cell: 1 / 1 / 1 / 1 on 40 m CW.
            {"K3AA", "K3", "40M", "CW", "S", "", "", "", ""},
            {"K3AB", "K3", "40M", "CW", "V", "", "", "", ""},
            // K4: every QSO invalid for WPX: nowhere.
            {"K4AA", "K4", "40M", "CW", "I", "Y", "", "", ""},
            {"K4AB", "K4", "15M", "SSB", "i", "", "Y", "", ""},
            // Cards E, B and m confirm on 80 m Phone; LoTW "E" does not, "y" does.
            {"K5AA", "K5", "80M", "SSB", "", "E", "", "", ""},
            {"K6AA", "K6", "80M", "SSB", "", "B", "", "", ""},
            {"K7AA", "K7", "80M", "SSB", "", "m", "", "", ""},
            {"K8AA", "K8", "80M", "SSB", "", "", "E", "", ""},
            {"K9AA", "K9", "80M", "SSB", "", "", "y", "", ""},
            // An eQSL confirms only from a member ("a"): 160 m Digital.
            {"N1AA", "N1", "160M", "FT8", "", "", "", "Y", ""},
            {"N2AA", "N2", "160M", "FT8", "", "", "", "y", "a"},
            // N3 on 30 m and 17 m: 1 in each band, 1 (not 2) in Mixed.
            {"N3AA", "N3", "30M", "RTTY", "", "", "", "", ""},
            {"N3AB", "N3", "17M", "RTTY", "", "Y", "", "", ""},
            // 60 m is a band of the summary; 2 m and no band are not, nor a mode in no group.
            {"N4AA", "N4", "60M", "USB", "", "", "", "", ""},
            {"N5AA", "N5", "2M", "CW", "", "Y", "", "", ""},
            {"N6AA", "N6", "", "CW", "", "Y", "", "", ""},
            {"N7AA", "N7", "12M", "NOSUCHMODE", "", "Y", "", "", ""},
            // A mode of both Phone and CW counts as Phone: 10 m.
            {"N8AA", "N8", "10M", "CWPHONE", "", "", "", "", ""},
            // Ignored calls and blank prefixes add nothing.
            {"!N9AA", "N9", "6M", "CW", "", "Y", "", "", ""},
            {"W0AA", "", "6M", "CW", "", "Y", "", "", ""},
            {"W0AB", "  ", "6M", "CW", "", "Y", "", "", ""},
            // VE3 in three spellings is one prefix: 15 m CW confirmed, 15 m
            // Phone worked, 6 m Digital submitted.
            {"VE3AA", "VE3", "15M", "CW", "", "Y", "", "", ""},
            {"ve3ab", "ve3", "15M", "SSB", "", "", "", "", ""},
            {"Ve3AC", "Ve3", "6m", "PSK31", "S", "", "", "", ""},
        };
        for (const Row& r : rows)
            add({{"Call", r.call}, {"PFX", r.pfx}, {"Band", r.band}, {"Mode", r.mode}, {"WPXVerified", r.wpx},
                 {"QSL_Rcvd", r.card}, {"APP_Varnoke_LotW_QSL_RCVD", r.lotw}, {"APP_Varnoke_EQSL_QSL_RCVD", r.eqsl},
                 {"APP_Varnoke_EQSL_MEMBER", r.member}});
        showLog();
    }
};

TEST_F(WPXSummaryReportTest, MatchesItsGoldenPageAndLeavesTheDisplayAlone) {
    goldenLog();
    // The caption carries markup and a letter outside Windows-1252.
    filterLink.displayFilterCaption = QStringLiteral("Filter: Call = '<b>&\"Ж\"'");
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    display.setSort(QStringLiteral("Call"));
    display.moveLast();
    const dao::Bookmark row = display.bookmark();
    UrlCatcher desktop;
    // A given pathname is used as it is, whatever its extension.
    const QString given = dir.file(QStringLiteral("summary.page"));
    QString path = given;
    WPXModule::GenerateWPXSummaryReport(path);
    EXPECT_EQ(path, given);
    wazreports::expectGolden(readAll(path), QStringLiteral("wpx-summary.htm"));
    EXPECT_EQ(desktop.paths(), QStringList{path});
    EXPECT_EQ(display.sort(), QStringLiteral("Call"));
    EXPECT_TRUE(display.bookmark() == row);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    EXPECT_FALSE(reportProgressNotices().shown());
    // The display is sorted by prefix meanwhile, then its own sort and
    // position are put back.
    EXPECT_EQ(filterLink.sortedBy, QStringList{QStringLiteral("PFX")});
    EXPECT_EQ(filterLink.logPositionRestores, 1);
}

TEST_F(WPXSummaryReportTest, CountsOnlyTheQSOsTheDisplaysFilterShows) {
    goldenLog();
    dao::Recordset& log = CorvelModule::LogRecordset();
    log = db.openRecordset(QStringLiteral("QSOs"));
    log.setFilter(QStringLiteral("Band = '80M'"));
    CorvelModule::LogDisplayRecordset() = log.openRecordset();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("80m.htm"));
    WPXModule::GenerateWPXSummaryReport(path);
    const QByteArray page = readAll(path);
    // K5-K9 on 80 m Phone, four of them confirmed; nothing else.
    EXPECT_EQ(page.count("<font face=\"Arial\">5 / 4 / 0 / 0</font>"), 4) << page.constData();
    EXPECT_EQ(page.count("<font face=\"Arial\">0 / 0 / 0 / 0</font>"), 44);
    log.close();
}

TEST_F(WPXSummaryReportTest, AnEmptyDisplayGivesZerosAndAnUnwritableFileIsTold) {
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("empty.htm"));
    WPXModule::GenerateWPXSummaryReport(path);
    EXPECT_EQ(readAll(path).count("%\" align=\"center\"><font face=\"Arial\">0 / 0 / 0 / 0</font></td>"), 48);
    EXPECT_EQ(desktop.paths(), QStringList{path});

    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString unwritable = dir.file(QStringLiteral("no such folder/summary.htm"));
    WPXModule::GenerateWPXSummaryReport(unwritable);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to open the file ") + unwritable +
                                           QStringLiteral(" for output; a report cannot be generated"));
    EXPECT_EQ(desktop.paths().size(), 1);
}

// An abort leaves the file empty; a failure is logged. Either way nothing
// is opened, and the frame, the pointer, the display's row and the report
// file are given back.
TEST_F(WPXSummaryReportTest, AnAbortOrAFailureOpensNothingAndRestoresTheFrame) {
    goldenLog();
    UrlCatcher desktop;
    const int pointer = logSession().lock().mousePointer();
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    display.moveLast();
    const dao::Bookmark row = display.bookmark();
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    const int restores = filters.logPositionRestores;
    for (const Frame::At at : {Frame::At::Abort, Frame::At::Fail}) {
        Frame frame(at);
        ScopedLink<LogReportLink> installed(frame);
        const QString path = dir.file(at == Frame::At::Abort ? QStringLiteral("aborted.htm") : QStringLiteral("failed.htm"));
        QString given = path;
        WPXModule::GenerateWPXSummaryReport(given);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_TRUE(readAll(path).isEmpty());
        EXPECT_FALSE(frame.reportProgressShown);
        EXPECT_EQ(logSession().lock().mousePointer(), pointer);
        EXPECT_TRUE(display.sort().isEmpty());
        EXPECT_TRUE(display.bookmark() == row);
        EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    }
    EXPECT_TRUE(desktop.paths().isEmpty());
    // The failure's line names the generator alone; the abort and the
    // failure both put the display on its newest QSO.
    EXPECT_TRUE(readAll(dir.file(QStringLiteral("ErrorLog.txt"))).contains(" in module WPXModule.GenerateWPXSummaryReport: "));
    EXPECT_EQ(filters.logPositionRestores, restores + 2);
}

TEST_F(WPXSummaryReportTest, TheCQWPXSummaryButtonOffersToShowEveryQSOAndGivesTheLockBack) {
    goldenLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    QWidget page;
    CheckProgressTab tab(&page);
    tab.build();
    ASSERT_EQ(tab.WorkedAllCmd[16].caption(), QStringLiteral("Summary"));
    ASSERT_TRUE(tab.WorkedAllCmd[16].widget()->parentWidget() == tab.ProgressFrame[9].widget());
    filterLink.displayFilter = QStringLiteral("Band = '20M'");
    bool lockedMeanwhile = false;
    dialogs.answerMsgBox([&lockedMeanwhile](const platform::ScriptedDialogs::Call&) {
        lockedMeanwhile = logSession().lock().commandInProgress();
        return platform::vbYes;
    });
    tab.WorkedAllCmd[16].onClick();
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_EQ(filterLink.filterClears, 1);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    ASSERT_EQ(desktop.paths().size(), 1);
    // The callsign's "/" becomes "-" in the file name; the title keeps it.
    EXPECT_TRUE(desktop.paths()[0].endsWith(QStringLiteral("/hb9-W1aw Worked All Prefixes Summary 2026-12-28.htm")));
    EXPECT_TRUE(readAll(desktop.paths()[0]).contains("HB9/W1AW Worked All Prefixes Summary Report "));

    // A failure inside the run gives the command lock back too.
    Frame failing(Frame::At::Fail);
    ScopedLink<LogReportLink> installed(failing);
    dialogs.answerMsgBox(platform::vbNo);
    tab.WorkedAllCmd[16].onClick();
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(desktop.paths().size(), 1);
}

} // namespace
