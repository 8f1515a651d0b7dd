// Sync All on a QSL tab made on bare pages, its services played by the test:
// the steps it runs and in which order, the question, the results file, the
// wait for the eQSL inbox, refusals while it runs, what is put back when it
// ends, and what a failure leaves.
#include "QueueFixture.h"

#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "online/LoTWSyncResults.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/online/QSLSyncAll.h"
#include "qsl/QSLTab.h"
#include "support/UrlCatcher.h"
#include "platform/forms/Form.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

using namespace qsltest;

namespace {

// The main window's shell, telling the test when a tab is asked for.
class TabShell : public ShellLink {
public:
    TabShell() {
        QObject::connect(&tabs, &ShellNotices::tabAsked, [this] {
            if (onSetTab)
                onSetTab();
        });
    }
    ShellNotices tabs;
    ScopedShellNotices tabsScope{tabs};
    std::function<void()> onSetTab;
};

class SyncAllTest : public QueueTest {
protected:
    void SetUp() override {
        QueueTest::SetUp();
        SyncAll::ResetSyncAllState();
        SyncAll::Services services;
        auto step = [this](const char* name) {
            return [this, name] {
                steps << s(name);
                // Each step writes into the run's file, open for it.
                EXPECT_TRUE(ADIF::SyncResultsFileOpen()) << name;
                EXPECT_TRUE(SyncAll::InProgress()) << name;
                EXPECT_TRUE(logSession().lock().commandInProgress()) << name;
                ADIF::WriteSyncResultsLine(s(name));
                // Several services release the lock when they end.
                logSession().lock().SetCommandInProgress(false);
                ADIF::CloseSyncResultsFile();
            };
        };
        services.downloadeQSLInbox = [this] {
            steps << s("eQSL");
            ADIF::WriteSyncResultsLine(s("eQSL"));
            return startsDownload;
        };
        services.checkLotWQSOs = step("LoTW QSOs");
        services.checkLotWQSLs = step("LoTW QSLs");
        services.uploadToClubLog = [this, step] {
            jobModes << DXQSLModule::GetQSLJobMode();
            shifts << tab.PrintQSLQueueShift;
            step("Club Log upload")();
        };
        services.uploadToQRZ = [this, step] {
            jobModes << DXQSLModule::GetQSLJobMode();
            step("QRZ upload")();
        };
        services.checkClubLogQSLs = step("Club Log QSLs");
        services.checkQRZQSLs = step("QRZ QSLs");
        services.resultsFilename = [this] { return resultsFile; };
        SyncAll::SetServices(services);
        filters.currentSort = s("Call");
        filters.currentSortMovesFirst = true;
        filters.displayFilter = s("Band = '20M'");
    }
    void TearDown() override {
        SyncAll::ResetSyncAllState();
        ADIF::ResetSyncResultsState();
        QueueTest::TearDown();
    }
    void tick(std::initializer_list<int> services) {
        for (int i = 0; i < 5; ++i)
            Options::SetSyncAllService(i, false);
        for (int i : services)
            Options::SetSyncAllService(i, true);
    }
    QString results() const { return QString::fromUtf8(testsupport::readFile(resultsFile)); }
    // A Ctrl-press skips the question.
    void runWithoutQuestion() {
        tab.SyncAllShift = 2;
        tab.SyncAllCmd_Click(0);
    }

    const QString resultsFile = dir.file(s("SyncAll.txt"));
    QSLTabLink link;
    ScopedLink<QSLTabLink> installedLink{link};
    QSLTabNotices qslTabTold;
    ScopedQSLTabNotices qslTabToldScope{qslTabTold};
    TabShell shell;
    ScopedLink<ShellLink> installedShell{shell};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    LogDisplayLink display;
    ScopedLink<LogDisplayLink> installedDisplay{display};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    LogDisplayFilterLink filters;
    ScopedLink<LogDisplayFilterLink> installedFilters{filters};
    testsupport::DialogScript dialogs;
    UrlCatcher opened;
    QWidget qslPage;
    QWidget logPage;
    QSLTab tab{&qslPage, &logPage};
    QStringList steps;
    QList<int> jobModes;
    QList<int> shifts;
    bool startsDownload = false;
};

} // namespace

TEST_F(SyncAllTest, WithNothingToDoItSaysSoAndChangesNothing) {
    // The uploads alone are no action: they need Club Log or QRZ.
    for (const auto& ticked : {std::initializer_list<int>{}, std::initializer_list<int>{2}}) {
        tick(ticked);
        dialogs.answerMsgBox(platform::vbOK);
        tab.SyncAllCmd_Click(1);
        EXPECT_EQ(dialogs.calls().back().text, s("No actions enabled for Sync All operations"));
        EXPECT_EQ(dialogs.calls().back().title, s("Varnoke Sync All"));
    }
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(QFile::exists(resultsFile));
    EXPECT_EQ(filters.filterClears, 0);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(SyncAllTest, TheQuestionListsTheStepsAndNoEndsIt) {
    tick({2, 3});
    for (int shift : {0, 1, 4, 3, 6}) {
        tab.SyncAllShift = static_cast<qint16>(shift);
        dialogs.answerMsgBox(platform::vbNo);
        tab.SyncAllCmd_Click(0);
        EXPECT_EQ(dialogs.calls().back().text,
                  s("Clear the Log Page Display filter and then perform these actions: \r\n\r\n"
                    " - upload QSOs to Club Log\r\n\r\n - sync QSLs with Club Log\r\n\r\n"))
            << shift;
    }
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(filters.filterClears, 0);
    EXPECT_FALSE(QFile::exists(resultsFile));
}

TEST_F(SyncAllTest, EveryStepRunsInItsOrderIntoOneNewFileThatOpensAtTheEnd) {
    testsupport::writeFile(resultsFile, "the previous run\r\n");
    tick({0, 1, 2, 3, 4});
    tab.PrintQSLQueueCmd_MouseDown(1, 4, 0, 0); // an Alt-press on the upload button earlier
    Options::SetManualeQSLDownloadCheck(true);
    Options::SetManualQueryCheck(true);
    runWithoutQuestion();
    EXPECT_EQ(steps, QStringList({s("eQSL"), s("LoTW QSOs"), s("LoTW QSLs"), s("Club Log upload"), s("QRZ upload"),
                                  s("Club Log QSLs"), s("QRZ QSLs")}));
    EXPECT_EQ(results(), s("eQSL\r\nLoTW QSOs\r\nLoTW QSLs\r\nClub Log upload\r\nQRZ upload\r\nClub Log QSLs\r\nQRZ QSLs\r\n"));
    EXPECT_EQ(opened.paths(), QStringList{resultsFile});
    // The uploads choose their QSOs as the upload button's latest press did.
    EXPECT_EQ(jobModes, QList<int>({9, 10}));
    EXPECT_EQ(shifts, QList<int>{4});
    EXPECT_EQ(tab.GetPrintQSLQueueShift(), 4);
    // The run worked online: both manual options stay unticked.
    EXPECT_FALSE(Options::ManualeQSLDownloadCheck());
    EXPECT_FALSE(Options::ManualQueryCheck());
    // Every QSO again, in the sort of before, on the newest QSO.
    EXPECT_EQ(filters.filterSortDisplays, 1);
    EXPECT_EQ(filters.displayFilterCaption, s("Filter: None "));
    EXPECT_TRUE(filters.displayFilter.isEmpty());
    EXPECT_EQ(filters.currentSort, s("Call"));
    EXPECT_TRUE(filters.currentSortMovesFirst);
    // The focus stays where it was while the display is put back.
    EXPECT_TRUE(filters.filterSortDeclinedFocus);
    EXPECT_EQ(filters.filterClears, 2);
    EXPECT_EQ(shellNotices().shownTab(), 1);
    EXPECT_FALSE(SyncAll::InProgress());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_TRUE(tab.QSLModeFrame.enabled());
    EXPECT_EQ(SyncAll::ResultsFilename(), resultsFile);
}

TEST_F(SyncAllTest, OnlyTheTickedStepsRun) {
    tick({2, 3});
    dialogs.answerMsgBox(platform::vbYes);
    tab.SyncAllCmd_Click(0);
    EXPECT_EQ(steps, QStringList({s("Club Log upload"), s("Club Log QSLs")}));
    EXPECT_FALSE(results().contains(s("QRZ")));
    EXPECT_EQ(jobModes, QList<int>{9});
}

TEST_F(SyncAllTest, TheRunWaitsForTheInboxDownloadAndRefusesASecondRunMeanwhile) {
    tick({0, 1});
    startsDownload = true;
    bool refusedMeanwhile = false;
    QTimer::singleShot(30, [&] {
        // A click during the wait joins nothing.
        const int before = steps.size();
        tab.SyncAllCmd_Click(0);
        refusedMeanwhile = steps.size() == before;
        EXPECT_EQ(steps, QStringList{s("eQSL")});
        SyncAll::SetOperationComplete();
    });
    runWithoutQuestion();
    EXPECT_TRUE(refusedMeanwhile);
    EXPECT_EQ(steps, QStringList({s("eQSL"), s("LoTW QSOs"), s("LoTW QSLs")}));
    EXPECT_FALSE(results().contains(s("no answer")));
}

TEST_F(SyncAllTest, TheWaitForTheInboxHasNoLimitOfItsOwn) {
    tick({0, 1});
    startsDownload = true;
    QTimer::singleShot(700, [] { SyncAll::SetOperationComplete(); });
    QElapsedTimer waited;
    waited.start();
    runWithoutQuestion();
    EXPECT_GE(waited.elapsed(), 650);
    EXPECT_EQ(steps, QStringList({s("eQSL"), s("LoTW QSOs"), s("LoTW QSLs")}));
    EXPECT_EQ(results(), s("eQSL\r\nLoTW QSOs\r\nLoTW QSLs\r\n"));
    EXPECT_FALSE(SyncAll::InProgress());
}

TEST_F(SyncAllTest, ARunIsNotStartedWhileAnotherCommandHoldsTheLock) {
    tick({1});
    logSession().lock().SetCommandInProgress(true);
    tab.SyncAllCmd_Click(0);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(logSession().lock().commandInProgress());
}

TEST_F(SyncAllTest, AFailureEndsTheRunWithoutShowingTheResultsOrPuttingTheDisplayBack) {
    tick({1, 3});
    Options::SetManualQueryCheck(true);
    SyncAll::Services failing = SyncAll::DefaultServices();
    failing.checkLotWQSOs = [] { throw std::runtime_error("the service failed"); };
    failing.checkClubLogQSLs = [this] { steps << s("Club Log QSLs"); };
    failing.resultsFilename = [this] { return resultsFile; };
    SyncAll::SetServices(failing);
    shellNotices().showTab(0);
    runWithoutQuestion();
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(SyncAll::InProgress());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_TRUE(tab.QSLModeFrame.enabled());
    EXPECT_FALSE(Options::ManualQueryCheck());
    EXPECT_EQ(filters.filterSortDisplays, 0);
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_TRUE(opened.paths().isEmpty());
}

// The QSL tab is selected, and a Capture window kept on top raised again,
// while the run still holds the main window; the destination's tab comes
// back and the run lets go after them.
TEST_F(SyncAllTest, TheQSLTabAndACaptureWindowKeptOnTopComeBackBeforeTheRunLetsGo) {
    platform::forms::Form capture(s("Capture"));
    capture.load();
    tick({1});
    for (bool onTop : {false, true}) {
        Options::SetCaptureOnTopCheck(onTop);
        capture.setTopmost(false);
        // After the QSL tab was selected, which brings the main window forward.
        int selected = 0;
        shell.onSetTab = [&] {
            ++selected;
            EXPECT_FALSE(capture.topmost());
            EXPECT_TRUE(logSession().lock().commandInProgress());
            EXPECT_FALSE(tab.QSLModeFrame.enabled());
        };
        runWithoutQuestion();
        EXPECT_GE(selected, 1);
        EXPECT_EQ(capture.topmost(), onTop) << onTop;
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    capture.unload();
}
