// The main window's tabs, layout pass, command row and function keys, in
// the started program.
#include "MainWindowFixture.h"

#include "capture/Capture.h"
#include "common/Timers.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerModule.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"
#include "reference/myqth/MyQTHsTab.h"
#include "reference/myqth/QTHGrid.h"
#include "reports/CheckProgressTab.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

using MainLayout::kCommandRowHeight;

// One pixel at the usual 96 dpi: positions go through whole pixels.
constexpr double kPixel = 15;

class TabsLayoutTest : public MainWindowTest {
protected:
    // The program started, its deferred start-up run and the window shown,
    // with no item panel shown: the Auxiliary and QSL panels, shown by
    // default, are hidden.
    CorvelMain& started() {
        setting("Configuration", "LogFrameVisible0", QStringLiteral("0"));
        setting("Configuration", "LogFrameVisible1", QStringLiteral("0"));
        CorvelMain& main = start();
        clock.advance(250);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.window()));
        return main;
    }
    // The states the layout passes reach from now on.
    void recordLayouts(CorvelMain& main) {
        layoutStates.clear();
        main.onLayoutState = [this](int state) { layoutStates.push_back(state); };
    }
    bool laidOut() const { return !layoutStates.empty(); }
    std::vector<int> layoutStates;
};

TEST_F(TabsLayoutTest, TheLogQSOsTabStacksPanelsCommandRowAndGrid) {
    CorvelMain& main = started();
    ASSERT_EQ(main.TabbedDialog.tab(), 0);
    EXPECT_NEAR(qsoItemPanels().QSOFrame.top(), 360, kPixel);
    const double border = main.GetBorderSize();
    EXPECT_EQ(border, 120);
    // No panel shown: the command row right under the QSO panel, the grid under the row.
    const double rowTop = qsoItemPanels().QSOFrame.top() + qsoItemPanels().QSOFrame.height() + border;
    EXPECT_NEAR(qsoCommands().NewCmd.top(), rowTop, kPixel);
    EXPECT_NEAR(main.HelpCmd[0].top(), rowTop, kPixel);
    EXPECT_NEAR(logPageDisplay().LogGrid.top(), rowTop + kCommandRowHeight + border, kPixel);
    EXPECT_TRUE(logPageDisplay().LogGrid.visible());
    EXPECT_GE(main.LastLogQSOsLayout().logGridRows, 3);
    EXPECT_NEAR(logPageDisplay().FilterFrame.top(), main.LastLogQSOsLayout().sortTop, kPixel);
    EXPECT_NEAR(main.PanelEnableFrame.left(), qsoItemPanels().QSOFrame.left() + qsoItemPanels().QSOFrame.width() + 30, kPixel);
    // The row spreads from the margin to Help, which ends two margins short of the tab's width.
    EXPECT_NEAR(qsoCommands().NewCmd.left(), border, kPixel);
    EXPECT_NEAR(main.HelpCmd[0].left() + main.HelpCmd[0].width(), main.width() - 2 * border, 2 * kPixel);
    EXPECT_LT(main.ConfigCmd[0].left() + main.ConfigCmd[0].width(), main.HelpCmd[0].left());
    EXPECT_NEAR(qsoCommands().EditCmd.width(), qsoCommands().NewCmd.width(), kPixel);
    EXPECT_NEAR(main.TabbedDialog.width(), main.scaleWidth(), kPixel) << "the tab control fills the window";
    // The size is kept for the next start.
    EXPECT_EQ(stored("Windows", "CorvelMainHeight").toInt(), qRound(main.height()));
    EXPECT_EQ(stored("Windows", "CorvelMainWidth").toInt(), qRound(main.width()));
    EXPECT_EQ(stored("Configuration", "LogGridRows").toInt(), main.LastLogQSOsLayout().logGridRows);
    EXPECT_TRUE(testsupport::grabNotBlank(main.window(), QStringLiteral("main-window-log-qsos")));
}

TEST_F(TabsLayoutTest, TooSmallAWindowGrowsToThreeGridRowsAndTheMinimumWidth) {
    CorvelMain& main = started();
    main.setHeight(3000);
    const MainLayout::LogQSOsLayout grown = main.LastLogQSOsLayout();
    EXPECT_EQ(grown.logGridRows, 3);
    ASSERT_TRUE(grown.grownHeight.has_value());
    EXPECT_NEAR(main.LayoutHeight(), *grown.grownHeight, kPixel);
    EXPECT_GT(main.height(), 3000);
    EXPECT_NEAR(logPageDisplay().LogGrid.height(), grown.gridHeight, kPixel);
    EXPECT_FALSE(main.IgnoreResize) << "the growth is absorbed, not left pending";

    main.setWidth(3000);
    const MainLayout::LogQSOsLayout& widened = main.LastLogQSOsLayout();
    ASSERT_TRUE(widened.widenedWidth.has_value());
    // At least 3.5 margins beyond the QSO panel, and the panel selectors whole.
    EXPECT_GE(widened.minimumWidth, qsoItemPanels().QSOFrame.left() + qsoItemPanels().QSOFrame.width() + 3.5 * 120);
    EXPECT_NEAR(widened.minimumWidth, main.PanelEnableFrame.left() + main.PanelEnableFrame.width() + 2 * 120, kPixel);
    EXPECT_NEAR(main.width(), widened.minimumWidth, kPixel);
    EXPECT_EQ(stored("Windows", "CorvelMainWidth").toInt(), qRound(main.width()));
}

TEST_F(TabsLayoutTest, ResizeGuardsAndTheIgnoreResizeProtocol) {
    CorvelMain& main = started();
    recordLayouts(main);
    const QRect grid = logPageDisplay().LogGrid.widget()->geometry();

    main.IgnoreResize = true;
    main.setHeight(main.height() + 600);
    EXPECT_FALSE(laidOut()) << "the resize is absorbed";
    EXPECT_FALSE(main.IgnoreResize) << "and the flag with it";
    EXPECT_EQ(logPageDisplay().LogGrid.widget()->geometry(), grid);
    main.setHeight(main.height() + 600);
    EXPECT_TRUE(laidOut()) << "the next size change lays the window out";
    EXPECT_GT(logPageDisplay().LogGrid.height(), grid.height() * kPixel);

    // Minimized or maximized: nothing moves.
    for (int state : {1, 2}) {
        recordLayouts(main);
        main.setWindowState(state);
        main.Form_Resize();
        EXPECT_FALSE(laidOut()) << state;
        main.setWindowState(0);
    }
    // Before the placement is restored.
    recordLayouts(main);
    main.MainWindowRestored = false;
    main.Form_Resize();
    EXPECT_FALSE(laidOut());
    main.MainWindowRestored = true;
}

TEST_F(TabsLayoutTest, AFailedStageIsReportedAndLeavesTheGridVisible) {
    CorvelMain& main = started();
    main.onLayoutState = [](int state) {
        if (state == 30)
            throw platform::Error(6, QStringLiteral("Overflow"));
    };
    main.Form_Resize();
    EXPECT_TRUE(logPageDisplay().LogGrid.visible());
    EXPECT_TRUE(errorLog().contains(
        QStringLiteral("in module CorvelMain.Form_Resize, State = 30, WindowState = 0, Tab = 0: Overflow")))
        << errorLog().toStdString();
}

// The Check Progress tab takes its width from the award frames as they
// stand, and its width step names them when it fails.
TEST_F(TabsLayoutTest, TheCheckProgressWidthFollowsTheAwardFramesAndAFailureNamesThem) {
    CorvelMain& main = started();
    auto& frames = checkProgressTab().ProgressFrame;
    frames[9].setLeft(7440);
    main.TabbedDialog.setTab(2);
    main.setWidth(6000);
    EXPECT_NEAR(main.width(), 7440 + frames[9].width() + 2.5 * frames[0].left(), kPixel);

    main.onLayoutState = [](int state) {
        if (state == 61)
            throw platform::Error(6, QStringLiteral("Overflow"));
    };
    main.setWidth(6000);
    main.onLayoutState = nullptr;
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("CorvelMain.Form_Resize, State = 61, WindowState = 0, Tab = 2: Overflow")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("   ProgressFrame(9).Left = 7440"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("   CorvelMain.ProgressFrame(9).Width = ") +
                             QString::number(frames[9].width())))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("   CorvelMain.ProgressFrame(0).Left = ") +
                             QString::number(frames[0].left())))
        << log.toStdString();
    EXPECT_TRUE(logPageDisplay().LogGrid.visible());
    frames[9].setLeft(7320);
    main.IgnoreResize = false; // the failed pass left it set
    main.TabbedDialog.setTab(0);
}

// A layout brings the end of the log into view when the current QSO is the
// last of several; with the current QSO elsewhere the grid stays where it is.
TEST_F(TabsLayoutTest, ALayoutShowsTheEndOfTheLogWhenItsLastQSOIsCurrent) {
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    std::vector<ItemValues> qsos;
    for (int i = 0; i < 80; ++i)
        qsos.push_back({{Item::Call, QStringLiteral("W1AW") + QString::number(i)},
                        {Item::QSO_Begin, dao::Value::date(begin + i / 1440.0)}});
    CorvelMain& main = startWithLoggedQSOs(qsos, begin);
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
    QTableView* view = grid.tableView();
    const auto layOut = [&main] { main.setHeight(main.height() + 150); };

    logPageDisplay().LogLastCmd_Click();
    view->scrollToTop();
    ASSERT_EQ(grid.topRow(), 0);
    layOut();
    EXPECT_GT(grid.topRow(), 0) << "the last QSO's row in view";
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());

    logPageDisplay().LogFirstCmd_Click();
    view->scrollToTop();
    layOut();
    EXPECT_EQ(grid.topRow(), 0);
}

// Every resize event tells the siblings the window's state, whatever the
// layout then does with it.
TEST_F(TabsLayoutTest, ResizeEventsPublishTheWindowStateToTheSiblings) {
    CorvelMain& main = started();
    ASSERT_TRUE(DDEServerModule::Active());
    EXPECT_EQ(ddeServer().MainWindowState.text(), QStringLiteral("0"));
    for (int state : {1, 2, 0}) {
        main.setWindowState(state);
        main.Form_Resize();
        EXPECT_EQ(ddeServer().MainWindowState.text(), QString::number(state));
    }
}

TEST_F(TabsLayoutTest, TwoColumnsRedisplayTheFilterBanksOncePerChange) {
    CorvelMain& main = started();
    CorvelSetup& setup = corvelSetup();
    recordLayouts(main);
    setup.MainDualColumns.setValue(1); // laid out, nothing in the right-hand column yet
    EXPECT_EQ(main.GetMainLogTwoColumns(), 0);
    setup.LogFrameVisible[0].setValue(1);
    EXPECT_TRUE(qsoItemPanels().LogFrame[0].visible());
    EXPECT_EQ(main.GetMainLogTwoColumns(), 1);
    EXPECT_EQ(CorvelModule::GetFilterBank(), 1) << "the SQL banks in pairs";
    EXPECT_NEAR(qsoItemPanels().LogFrame[0].left(), qsoItemPanels().QSOFrame.left() + qsoItemPanels().QSOFrame.width() + 120, kPixel);
    EXPECT_NEAR(qsoItemPanels().LogFrame[0].top(), qsoItemPanels().QSOFrame.top(), kPixel);
    EXPECT_NEAR(main.PanelEnableFrame.left(), qsoItemPanels().LogFrame[0].left() + qsoItemPanels().LogFrame[0].width() + 30, kPixel);
    EXPECT_GE(main.width(), qsoItemPanels().QSOFrame.left() + 120 + 2 * qsoItemPanels().QSOFrame.width() + 420 - kPixel)
        << "widened for two columns";
    EXPECT_NEAR(main.width(), main.PanelEnableFrame.left() + main.PanelEnableFrame.width() + 2 * 120, kPixel)
        << "with the panel selectors whole";
    EXPECT_EQ(stored("Configuration", "LogFrameVisible0"), QStringLiteral("1"));
    EXPECT_EQ(stored("Configuration", "MainDualColumns"), QStringLiteral("1"));
    setup.MainDualColumns.setValue(0);
    EXPECT_EQ(main.GetMainLogTwoColumns(), 0);
    EXPECT_EQ(CorvelModule::GetFilterBank(), 0);
    EXPECT_NEAR(qsoItemPanels().LogFrame[0].left(), qsoItemPanels().QSOFrame.left(), kPixel);
    EXPECT_NEAR(qsoItemPanels().LogFrame[0].top(), qsoItemPanels().QSOFrame.top() + qsoItemPanels().QSOFrame.height() + 120, kPixel);
}

TEST_F(TabsLayoutTest, APanelSelectorHandsItsClickToTheConfigurationWindow) {
    CorvelMain& main = started();
    CorvelSetup& setup = corvelSetup();
    const double before = main.height();
    qsoItemPanels().LogFrameSelect[4].setValue(1);
    EXPECT_EQ(setup.LogFrameVisible[4].value(), 1) << "the configuration's box is the store";
    EXPECT_TRUE(qsoItemPanels().LogFrame[4].visible());
    EXPECT_FALSE(qsoItemPanels().GetFrameSelectInProgress());
    EXPECT_FALSE(qsoItemPanels().GetFrameSelectIgnored());
    EXPECT_GT(main.height(), before) << "a plain click makes room for the panel";
    EXPECT_NEAR(qsoCommands().NewCmd.top(), qsoItemPanels().LogFrame[4].top() + qsoItemPanels().LogFrame[4].height() + 120, kPixel);

    // The configuration window's own writes are not handed back.
    qsoItemPanels().IgnoreFrameSelect();
    qsoItemPanels().LogFrameSelect[4].setValue(0);
    EXPECT_EQ(setup.LogFrameVisible[4].value(), 1);
    EXPECT_FALSE(qsoItemPanels().GetFrameSelectIgnored()) << "the click that found the flag cleared it";
    qsoItemPanels().IgnoreFrameSelect();
    qsoItemPanels().ObeyFrameSelect();
    EXPECT_FALSE(qsoItemPanels().GetFrameSelectIgnored());

    // Ctrl keeps the window's height.
    const double height = main.height();
    qsoItemPanels().LogFrameSelect_MouseDown(4, 1, 2, 0, 0);
    qsoItemPanels().LogFrameSelect[4].setValue(1);
    setup.LogFrameVisible[4].setValue(0);
    EXPECT_FALSE(qsoItemPanels().LogFrame[4].visible());
    EXPECT_EQ(qsoItemPanels().LogFrameSelect[4].value(), 0) << "the selector mirrors the box";
    EXPECT_NEAR(main.height(), height, kPixel);
}

TEST_F(TabsLayoutTest, EditOrSaveFollowsTheEditLock) {
    CorvelMain& main = started();
    CorvelSetup& setup = corvelSetup();
    setup.RequireEditCheck.setValue(1);
    CorvelModule::SetModified(false, QStringLiteral("test"));
    main.SetLogQSOButtonVisibility(true);
    EXPECT_TRUE(qsoItemPanels().GetEditVisible());
    EXPECT_TRUE(qsoCommands().EditCmd.visible());
    EXPECT_FALSE(qsoCommands().SaveCmd[0].visible());

    CorvelModule::SetModified(true, QStringLiteral("test"));
    main.SetLogQSOButtonVisibility(true);
    EXPECT_FALSE(qsoItemPanels().GetEditVisible());
    EXPECT_FALSE(qsoCommands().EditCmd.visible());
    EXPECT_TRUE(qsoCommands().SaveCmd[0].visible());

    setup.RequireEditCheck.setValue(0);
    CorvelModule::SetModified(false, QStringLiteral("test"));
    main.SetLogQSOButtonVisibility(true);
    EXPECT_TRUE(qsoCommands().SaveCmd[0].visible());
    EXPECT_FALSE(qsoCommands().EditCmd.visible());

    main.SetLogQSOButtonVisibility(false);
    for (auto* control : std::initializer_list<platform::forms::Control*>{
             &qsoCommands().NewCmd, &qsoCommands().EditCmd, &qsoCommands().SaveCmd[0], &qsoCommands().RevertCmd, &qsoCommands().DeleteCmd, &main.CaptureCmd,
             &main.ConfigCmd[0], &main.HelpCmd[0], &logPageDisplay().AbsoluteNumberLabel})
        EXPECT_FALSE(control->visible());
}

// Ticking "Require Edit to modify logged QSOs" shows the lock at once: Edit
// in the place of Save while the QSO has no unsaved changes; both hidden on
// another tab.
TEST_F(TabsLayoutTest, TheRequireEditBoxShowsEditOrSaveAtOnce) {
    CorvelMain& main = started();
    CorvelSetup& setup = corvelSetup();
    const struct {
        bool modified;
        int tab;
        int box;
        bool edit;
        bool save;
    } cases[] = {{false, 0, 1, true, false}, {true, 0, 1, false, true}, {false, 0, 0, false, true},
                 {false, 1, 1, false, false}};
    for (const auto& c : cases) {
        main.TabbedDialog.setTab(c.tab);
        CorvelModule::SetModified(c.modified, QStringLiteral("test"));
        setup.RequireEditCheck.setValue(1 - c.box);
        setup.RequireEditCheck.setValue(c.box);
        EXPECT_EQ(qsoCommands().EditCmd.visible(), c.edit) << c.modified << c.tab << c.box;
        EXPECT_EQ(qsoCommands().SaveCmd[0].visible(), c.save) << c.modified << c.tab << c.box;
    }
    main.TabbedDialog.setTab(0);
    CorvelModule::SetModified(false, QStringLiteral("test"));
}

TEST_F(TabsLayoutTest, TheLayoutPlacesSyncAllAndTheQSLKeyOfTheLogQSOsTab) {
    CorvelMain& main = started();
    const double border = main.GetBorderSize();
    platform::forms::CommandButton& syncAll = qslTab().SyncAllCmd[1];
    const platform::forms::Frame& filters = logPageDisplay().FilterFrame;
    EXPECT_TRUE(syncAll.visible());
    EXPECT_NEAR(syncAll.left(), filters.left() + filters.width() + border, kPixel);
    EXPECT_NEAR(syncAll.top(), filters.top() + 2 * border, kPixel);

    // The QSL key stands beside the QSL panel while that panel is shown.
    platform::forms::Frame& key = qsoItemPanels().QSLKeyFrame;
    const platform::forms::Frame& qslPanel = qsoItemPanels().LogFrame[1];
    EXPECT_FALSE(key.visible());
    corvelSetup().LogFrameVisible[1].setValue(1);
    EXPECT_TRUE(key.visible());
    EXPECT_NEAR(key.top(), qslPanel.top(), kPixel);
    EXPECT_NEAR(key.left(), qslPanel.left() + qslPanel.width() + 30, kPixel);
    // In two columns the first item panel shares the QSO panel's row: the key
    // follows the panel selectors.
    corvelSetup().MainDualColumns.setValue(1);
    ASSERT_NEAR(qslPanel.top(), qsoItemPanels().QSOFrame.top(), kPixel);
    EXPECT_NEAR(key.left(), main.PanelEnableFrame.left() + main.PanelEnableFrame.width(), kPixel);
    // With the Auxiliary panel first, the QSL panel starts the next row on the left.
    corvelSetup().LogFrameVisible[0].setValue(1);
    ASSERT_LT(qslPanel.left(), qslPanel.width());
    ASSERT_GT(qslPanel.top(), qsoItemPanels().QSOFrame.top());
    EXPECT_NEAR(key.left(), qslPanel.left() + 2 * qslPanel.width() + border + 30, kPixel);
    corvelSetup().LogFrameVisible[1].setValue(0);
    EXPECT_FALSE(key.visible());

    // Another tab hides the Log QSOs tab's Sync All and places its own.
    main.TabbedDialog.setTab(1);
    EXPECT_FALSE(syncAll.visible());
    EXPECT_NEAR(qslTab().SyncAllCmd[0].top(), main.ConfigCmd[1].top() - 1080, kPixel);
    main.TabbedDialog.setTab(0);
    EXPECT_TRUE(syncAll.visible());
}

TEST_F(TabsLayoutTest, EnteringTheQSLTabSetsTheOptionOfTheCurrentDestination) {
    CorvelMain& main = started();
    platform::forms::ControlArray<platform::forms::OptionButton>& options = qslTab().QSLMode;
    ASSERT_EQ(options.indexes().size(), 11u);
    int clicks = 0;
    for (int index : options.indexes()) {
        auto inner = options[index].onClick;
        options[index].onClick = [&clicks, inner] {
            ++clicks;
            inner();
        };
    }
    // The destination became LoTW without its option (as a log's settings can leave it).
    Link<QSLTabLink>::current().qslMode = QSLTabLink::kQSLModeLotW;
    ASSERT_FALSE(options[QSLTabLink::kQSLModeLotW].value());
    main.TabbedDialog.setTab(1);
    EXPECT_TRUE(options[QSLTabLink::kQSLModeLotW].value());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), QSLTabLink::kQSLModeLotW);
    // Already set: no click.
    main.TabbedDialog.setTab(0);
    main.TabbedDialog.setTab(1);
    EXPECT_EQ(clicks, 1);
    // None chosen: the options are left alone.
    main.TabbedDialog.setTab(0);
    Link<QSLTabLink>::current().qslMode = -1;
    main.TabbedDialog.setTab(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(options[QSLTabLink::kQSLModeLotW].value());

    // Selecting a destination sets its option, whose click makes it current.
    qslTabNotices().selectQSLMode(QSLTabLink::kQSLModeClubLog);
    EXPECT_TRUE(options[QSLTabLink::kQSLModeClubLog].value());
    EXPECT_FALSE(options[QSLTabLink::kQSLModeLotW].value());
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), QSLTabLink::kQSLModeClubLog);
    EXPECT_EQ(clicks, 2);
    options[QSLTabLink::kQSLModeEQSL].setValue(true);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), QSLTabLink::kQSLModeEQSL) << "the operator's choice";
}

TEST_F(TabsLayoutTest, ARunningSynchronisationDisablesItsButtonOnTheQSLTab) {
    started();
    platform::forms::CommandButton& qsls = qslTab().ProcessOnlineQSLCmd;
    platform::forms::CommandButton& qsos = qslTab().CheckLotWQRZUploadsCmd;
    {
        const QSLTabNotices::SyncButtonOff off(QSLTabNotices::SyncButton::QSLs);
        EXPECT_FALSE(qsls.enabled());
        EXPECT_TRUE(qsos.enabled());
    }
    EXPECT_TRUE(qsls.enabled());
    {
        const QSLTabNotices::SyncButtonOff off(QSLTabNotices::SyncButton::QSOs);
        EXPECT_FALSE(qsos.enabled());
        EXPECT_TRUE(qsls.enabled());
    }
    EXPECT_TRUE(qsos.enabled());
}

TEST_F(TabsLayoutTest, OperatorTabClicksStoreTheSizeOfTheTabLeft) {
    CorvelMain& main = started();
    // Leaving the Log QSOs tab stores its size.
    setting("Windows", "CorvelMainHeight", QStringLiteral("1"));
    main.TabbedDialog.setTab(1);
    EXPECT_EQ(stored("Windows", "CorvelMainHeight").toInt(), qRound(main.height()));
    EXPECT_TRUE(main.QSLTabSizeRestored);
    EXPECT_FALSE(qsoCommands().NewCmd.visible()) << "the Log QSOs buttons are hidden";
    EXPECT_FALSE(logPageDisplay().LogGrid.visible());
    // The QSL tab keeps at least its minimum width and four and a half grid rows.
    EXPECT_GE(main.width(), 11115 - kPixel);
    const double qslHeight = main.height();

    // A command in progress refuses the click: the tab comes back, nothing is stored.
    main.SetCommandInProgress(true);
    setting("Windows", "MainQSLHeight", QStringLiteral("<none>"));
    main.TabbedDialog.setTab(3);
    EXPECT_EQ(main.TabbedDialog.tab(), 1);
    EXPECT_EQ(stored("Windows", "MainQSLHeight"), QStringLiteral("<none>"));
    main.SetCommandInProgress(false);

    // Leaving the QSL tab stores its size once its stored size was applied.
    main.TabbedDialog.setTab(2);
    EXPECT_EQ(stored("Windows", "MainQSLHeight").toInt(), qRound(qslHeight));
    // The Check Progress tab gets at least its design size.
    EXPECT_GE(main.LayoutHeight(), 375 + 7548 + 120 - kPixel);
    EXPECT_GE(main.width(), 11115 - kPixel);

    // A change through SelectTab stores no size for the tab left.
    main.SelectTab(1);
    setting("Windows", "MainQSLHeight", QStringLiteral("<none>"));
    main.SelectTab(4);
    EXPECT_EQ(stored("Windows", "MainQSLHeight"), QStringLiteral("<none>"));
    // Leaving a fixed tab stores nothing.
    setting("Windows", "CorvelMainHeight", QStringLiteral("<none>"));
    main.TabbedDialog.setTab(0);
    EXPECT_EQ(main.TabbedDialog.tab(), 0);
    EXPECT_TRUE(qsoCommands().NewCmd.visible());
    // The Log QSOs group is shown again with its tab, each of its controls.
    for (const platform::forms::Control* c :
         std::initializer_list<const platform::forms::Control*>{
             &logPageDisplay().LogGrid, &logPageDisplay().SortFrame, &logPageDisplay().FilterFrame,
             &logPageDisplay().ReportLogCmd, &logPageDisplay().LogFirstCmd, &logPageDisplay().LogLastCmd})
        EXPECT_TRUE(c->visible());
    main.SetLogTabVisibility(false);
    EXPECT_FALSE(logPageDisplay().SortFrame.visible());
    EXPECT_FALSE(logPageDisplay().FilterFrame.visible());
    main.SetLogTabVisibility(true);
}

TEST_F(TabsLayoutTest, SelectTabAppliesTheStoredSizeOfItsTab) {
    CorvelMain& main = started();
    setting("Windows", "MainQTHHeight", QStringLiteral("8000"));
    setting("Windows", "MainQTHWidth", QStringLiteral("not a number"));
    const double width = main.width();
    main.SelectTab(3);
    EXPECT_EQ(main.TabbedDialog.tab(), 3);
    EXPECT_TRUE(main.MyQTHTabSizeRestored);
    EXPECT_NEAR(main.height(), 8000, kPixel);
    EXPECT_NEAR(main.width(), std::max(width, 8355.0 + 1200 + 360), kPixel) << "a width that is no number is left";
    EXPECT_FALSE(main.IgnoreTabClick);
    EXPECT_FALSE(main.IgnoreResize);
    EXPECT_FALSE(main.QSLTabSizeRestored);

    // A stored height the screen cannot hold is made to fit it.
    main.SelectTab(0);
    setting("Windows", "MainQTHHeight", QStringLiteral("30000"));
    main.SelectTab(3);
    EXPECT_LT(main.height(), 30000);
    EXPECT_LE(main.LayoutHeight(), main.MaxLayoutHeight() + kPixel);
}

TEST_F(TabsLayoutTest, SelectTabGivesAMaximizedWindowBackItsStateOnceStarted) {
    CorvelMain& main = start();
    // During start-up (the deferred start-up still armed) the window stays normal.
    main.setWindowState(2);
    main.SelectTab(0);
    EXPECT_EQ(main.windowState(), 0);

    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    main.setWindowState(2);
    recordLayouts(main);
    main.SelectTab(1);
    EXPECT_EQ(main.windowState(), 2) << "maximized again";
    EXPECT_NE(std::find(layoutStates.begin(), layoutStates.end(), 50), layoutStates.end())
        << "the QSL tab laid out while the window was normal";
    EXPECT_TRUE(main.QSLTabSizeRestored);
    main.setWindowState(0);
}

TEST_F(TabsLayoutTest, PanelHeightAccessorsCheckTheirIndex) {
    CorvelMain& main = started();
    EXPECT_EQ(main.GetDefaultLogFrameHeight(8), 0);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("program error 9 in module CorvelMain.GetDefaultLogFrameHeight")));
    main.SetMainPanelHeight(2, 1695);
    EXPECT_FLOAT_EQ(main.GetMainPanelHeight(2), 1695.0f);
    main.SetMainPanelHeight(-1, 100);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("program error 9 in module CorvelMain.SetMainPanelHeight")));
    // A stored default height is the height every later layout starts from.
    const float before = main.GetDefaultLogFrameHeight(2);
    main.SetDefaultLogFrameHeight(2, before + 300);
    corvelSetup().LogFrameVisible[2].setValue(1);
    EXPECT_NEAR(qsoItemPanels().LogFrame[2].height(), before + 300, kPixel);
}

TEST_F(TabsLayoutTest, TheMyQTHsTabOpensOnTheDefaultMyQTHOrByAClickOnTheLast) {
    CorvelMain& main = started();
    dao::Recordset& qth = myQTHsTab().QTHPosition.recordset();
    ASSERT_TRUE(qth.isOpen());
    for (const char* id : {"Home", "Field", "Club"}) {
        qth.addNew();
        qth.setValue(QStringLiteral("MYQTHID"), dao::Value(QString::fromLatin1(id)));
        qth.update();
    }
    auto current = [&] { return qth.value(QStringLiteral("MYQTHID")).toString(); };
    CorvelSetup& setup = corvelSetup();
    setup.DefaultMyQTHIDCombo.addItem(QStringLiteral("Field"));
    setup.DefaultMyQTHIDCombo.setText(QStringLiteral("Field"));
    ASSERT_EQ(setup.DefaultMyQTHID.text(), QStringLiteral("Field"));

    qth.moveFirst();
    main.SelectTab(3);
    EXPECT_EQ(current(), QStringLiteral("Field")) << "code's selection: the default myQTH";
    main.SelectTab(0);
    // The click shows the grid anew, its columns as the operator left them.
    setting("QTH", "QTHColumnWidth1", QStringLiteral("1500"));
    setting("QTH", "QTHColumnWidth2", QStringLiteral("99999"));
    setting("QTH", "QTHFieldOrder1", QStringLiteral("0"));
    main.TabbedDialog.setTab(3);
    EXPECT_EQ(current(), QStringLiteral("Club")) << "the operator's click: the last myQTH";
    platform::forms::DataGrid& grid = myQTHsTab().QTHGrid;
    EXPECT_EQ(grid.rowCount(), 3);
    const QHeaderView* header = grid.tableView()->horizontalHeader();
    EXPECT_NEAR(header->sectionSize(1) * platform::forms::twipsPerPixelX(), 1500, kPixel);
    EXPECT_NEAR(header->sectionSize(2) * platform::forms::twipsPerPixelX(), 500, kPixel) << "beyond 16 bits";
    EXPECT_EQ(header->visualIndex(1), 0);
    EXPECT_EQ(CorvelModule::FindLeftMostQTHColumn(grid), 1);
    EXPECT_TRUE(header->isSectionHidden(19));
    EXPECT_FALSE(header->isSectionHidden(18));
    EXPECT_GE(grid.height(), 4.5 * grid.rowHeight() - kPixel) << "the layout gives the grid its rows";

    // An ID that matches no myQTH leaves the current one.
    setup.DefaultMyQTHIDCombo.addItem(QStringLiteral("Nowhere"));
    setup.DefaultMyQTHIDCombo.setText(QStringLiteral("Nowhere"));
    qth.moveFirst();
    main.SelectTab(3);
    EXPECT_EQ(current(), QStringLiteral("Home"));
}

// A stored column position that is no number (a settings file edited by
// hand, or damaged) leaves that column where it stands by default, with one
// error-log line naming it: a refused setting, not a failure of the program.
TEST_F(TabsLayoutTest, AMyQTHColumnPositionThatIsNoNumberKeepsItsDefaultPlace) {
    CorvelMain& main = started();
    dao::Recordset& qth = myQTHsTab().QTHPosition.recordset();
    qth.addNew();
    qth.setValue(QStringLiteral("MYQTHID"), dao::Value(QStringLiteral("Home")));
    qth.update();
    setting("QTH", "QTHFieldOrder1", QStringLiteral("x7"));
    setting("QTH", "QTHFieldOrder2", QStringLiteral("0"));
    const qsizetype logged = errorLog().size();
    for (int visit = 0; visit < 2; ++visit) {
        main.TabbedDialog.setTab(0);
        main.TabbedDialog.setTab(3);
    }
    const QHeaderView* header = myQTHsTab().QTHGrid.tableView()->horizontalHeader();
    EXPECT_EQ(header->visualIndex(2), 0) << "the columns after it are laid out as stored";
    EXPECT_EQ(header->visualIndex(1), 2) << "moved by the others only";
    EXPECT_FALSE(header->isSectionHidden(5)) << "the layout went on past it";
    const QString written = errorLog().mid(logged);
    EXPECT_FALSE(written.contains(QStringLiteral("program error"))) << written.toStdString();
    EXPECT_EQ(written.count(QStringLiteral("QTH\\QTHFieldOrder1 = \"x7\" is not a valid value; its default \"1\" is used")), 1)
        << written.toStdString();
}

TEST_F(TabsLayoutTest, TheExportTabOffersToRemoveTheFilter) {
    CorvelMain& main = started();
    const QString question = QStringLiteral("Do you wish this filter removed so that all QSOs are available for export?");
    // Unfiltered: nothing is asked.
    const size_t before = dialogs->calls().size();
    main.SelectTab(5);
    EXPECT_EQ(dialogs->calls().size(), before);

    struct Case {
        int length;
        int answer;
        bool whole;
    };
    for (const Case c : {Case{850, platform::vbNo, true}, Case{851, platform::vbYes, false}}) {
        SCOPED_TRACE(c.length);
        const QString filter = QStringLiteral("[Call] = '") + QString(c.length - 11, QLatin1Char('K')) +
                               QStringLiteral("'");
        ASSERT_EQ(filter.size(), c.length);
        main.SelectTab(0);
        CorvelModule::LogRecordset().setFilter(filter);
        dialogs->answerMsgBox(c.answer);
        main.SelectTab(5);
        const auto& call = dialogs->calls().back();
        const QString shown = c.whole ? filter : filter.left(850) + QStringLiteral(" ...");
        EXPECT_EQ(call.text, QStringLiteral("The Log Page Display is currently filtered: \r\n\r\n") + shown +
                                 QStringLiteral("\r\n\r\n") + question);
        EXPECT_EQ(call.buttons(), platform::vbYesNo);
        EXPECT_EQ(call.icon(), 0);
        EXPECT_EQ(CorvelModule::GetLogFilter().isEmpty(), c.answer == platform::vbYes);
        EXPECT_EQ(main.TabbedDialog.tab(), 5) << "the tab is shown either way";
    }
    // Not asked while the offer is off.
    main.SelectTab(0);
    CorvelModule::LogRecordset().setFilter(QStringLiteral("[Call] = 'K1ABC'"));
    main.SetReportFilterOnTabSelect(false);
    const size_t asked = dialogs->calls().size();
    main.SelectTab(5);
    EXPECT_EQ(dialogs->calls().size(), asked);
}

TEST_F(TabsLayoutTest, HelpConfigAndCaptureButtons) {
    CorvelMain& main = started();
    // Config of the Check Progress tab: the configuration window on its Awards page.
    main.ConfigCmd_MouseDown(2, 1, 0, 0, 0);
    main.ConfigCmd_Click(2);
    CorvelSetup& setup = corvelSetup();
    EXPECT_TRUE(setup.visible());
    EXPECT_EQ(setup.SetupTab.page(setup.SetupTab.tab()), setup.AwardsPage);
    main.ConfigCmd_Click(4);
    EXPECT_EQ(setup.SetupTab.page(setup.SetupTab.tab()), setup.LogFilesPage);
    // Ctrl alone: the QSL configuration window, on the page of the QSL destination.
    main.ConfigCmd_MouseDown(0, 1, 2, 0, 0);
    qslTabNotices().selectQSLMode(4);
    main.ConfigCmd_Click(0);
    EXPECT_TRUE(qslSetup().visible());
    EXPECT_EQ(qslSetup().ConfigSetupTab.tab(), 7) << "LoTW";
    qslTabNotices().selectQSLMode(9);
    main.ConfigCmd_MouseDown(0, 1, 2 + 1, 0, 0); // Ctrl with Shift: its own index
    main.ConfigCmd_Click(1);
    EXPECT_EQ(qslSetup().ConfigSetupTab.tab(), 0) << "Club Log: General";

    // Help opens the tab's local page; a missing page is told.
    dialogs->answerMsgBox(platform::vbOK);
    main.HelpCmd_MouseDown(3, 1, 2, 0, 0); // no wiki address: the local page
    main.HelpCmd_Click(3);
    ASSERT_FALSE(dialogs->calls().empty());
    EXPECT_TRUE(dialogs->calls().back().text.contains(QStringLiteral("MultipleQTHs.htm")))
        << dialogs->calls().back().text.toStdString();

    // Capture and Config while a command runs: each says why it does not act.
    capture().hide();
    setup.hide();
    setting("Configuration", "CaptureVisible", QStringLiteral("False"));
    main.SetCommandInProgress(true);
    for (const auto& press : {std::function<void()>([&main] { main.CaptureCmd_Click(); }),
                              std::function<void()>([&main] { main.ConfigCmd_Click(0); })}) {
        dialogs->answerMsgBox(platform::vbOK);
        const size_t asked = dialogs->calls().size();
        press();
        ASSERT_EQ(dialogs->calls().size(), asked + 1);
        EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("A command is in progress; try again when it ends"));
    }
    EXPECT_FALSE(capture().visible());
    EXPECT_FALSE(setup.visible());
    // Capture, the command over: shown and remembered.
    main.SetCommandInProgress(false);
    main.CaptureCmd_Click();
    EXPECT_TRUE(capture().visible());
    EXPECT_EQ(stored("Configuration", "CaptureVisible"), QStringLiteral("True"));
}

class FunctionKeysTest : public TabsLayoutTest {
protected:
    void SetUp() override {
        TabsLayoutTest::SetUp();
        DDEClientModule::SetConnector([](int index) {
            return index == DDEClientModule::kHaldrick || index == DDEClientModule::kTirrolet;
        });
        DDEClientModule::SetSender([this](int index, const QString& command, const QString& argument) {
            // The user items' settings that follow the digital-mode
            // sibling's coming up are not what these keys send.
            if (command != QLatin1String("conveyalludfparameters"))
                sent << QString::number(index) + QLatin1Char(' ') + command + QLatin1Char(' ') + argument;
        });
    }
    void options(bool hd, bool tt) {
        corvelSetup().HDCommandsEnabledCheck.setValue(hd ? 1 : 0);
        corvelSetup().TTMacrosEnabledCheck.setValue(tt ? 1 : 0);
    }
    QStringList sent;
};

TEST_F(FunctionKeysTest, BanksOfTheTwoSiblings) {
    CorvelMain& main = started();
    enum { Shift = 1, Ctrl = 2, Alt = 4 };
    struct Case {
        bool hd, tt;
        int key, shift;
        bool taken;
        const char* sent;
    };
    const Case cases[] = {
        {false, false, 118, 0, false, nullptr},       // options off: F7 stays with the box
        {false, false, 27, 0, false, nullptr},
        {true, true, 118, 0, true, "6 invokemacro 2"}, // both: Tirrolet alone
        {true, true, 27, 0, true, "6 invokemacro -1"},
        {true, false, 116, Shift, true, "0 seqindex 8"},
        {true, false, 116, Alt, true, "0 seqindex 16"},
        {true, false, 123, Shift + Alt, true, "0 seqindex 31"},
        {true, false, 27, 0, false, nullptr},          // Esc is Tirrolet's
        {false, true, 116, Shift, true, "6 invokemacro 16"},
        {false, true, 116, Alt, true, "6 invokemacro 8"},
        {false, true, 123, Shift + Alt, true, "6 invokemacro 31"},
        {false, true, 116, Ctrl, false, nullptr},
        {true, false, 116, Ctrl + Shift, false, nullptr},
        {false, true, 112, 0, false, nullptr},         // F1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("key %1 shift %2").arg(c.key).arg(c.shift).toStdString());
        options(c.hd, c.tt);
        sent.clear();
        EXPECT_EQ(main.HandleFunctionKeyDown(c.key, c.shift), c.taken);
        EXPECT_EQ(sent, c.sent ? QStringList{QString::fromLatin1(c.sent)} : QStringList{});
    }
}

TEST_F(FunctionKeysTest, AKeyIsTakenEvenWhenTheSiblingIsNotRunning) {
    DDEClientModule::SetConnector({});
    CorvelMain& main = started();
    options(false, true);
    sent.clear(); // the log's user item definitions conveyed as it opened
    EXPECT_TRUE(main.HandleFunctionKeyDown(116, 0));
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(FunctionKeysTest, ShiftF10StartsTheTimerAndItsReleaseStopsIt) {
    CorvelMain& main = started();
    options(true, false);
    EXPECT_TRUE(main.HandleFunctionKeyDown(121, 1));
    EXPECT_EQ(sent, QStringList{QStringLiteral("0 seqindex 13")});
    EXPECT_TRUE(Timers::instance().F10Timer.enabled());
    EXPECT_TRUE(main.HandleFunctionKeyUp(121));
    EXPECT_FALSE(Timers::instance().F10Timer.enabled());
    EXPECT_TRUE(main.GetSendkeyPending());
    // Pressing F10 while the typed one may come back sends nothing and ends it.
    sent.clear();
    EXPECT_TRUE(main.HandleFunctionKeyDown(121, 0));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(main.GetSendkeyPending());
    EXPECT_FALSE(main.HandleFunctionKeyUp(120)) << "only F10's release is handled";
}

TEST_F(FunctionKeysTest, KeysStruckInAnItemBoxReachTheSiblingAndTheTypedF10EndsTheExchange) {
    CorvelMain& main = started();
    options(false, true);
    main.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.window()));
    qsoItemPanels().Fieldbox[Item::Call].setEnabled(true); // an empty log leaves the items disabled until New
    qsoItemPanels().Fieldbox[Item::Call].setFocus();
    ASSERT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());
    QWidget* box = QApplication::focusWidget();
    sent.clear(); // the log's user item definitions conveyed as it opened
    QTest::keyClick(box, Qt::Key_F7);
    EXPECT_EQ(sent, QStringList{QStringLiteral("6 invokemacro 2")});

    // Releasing F10 types one F10 for the focused box; its own press and
    // release come back here and end the exchange without another.
    sent.clear();
    QTest::keyRelease(box, Qt::Key_F10);
    EXPECT_TRUE(main.GetSendkeyPending());
    for (int i = 0; i < 5; ++i)
        platform::forms::doEvents();
    EXPECT_FALSE(main.GetSendkeyPending());
    EXPECT_TRUE(sent.isEmpty()) << sent.join(QLatin1Char(';')).toStdString();

    // With both options off the F-keys stay with the box; F10's release still types one F10.
    options(false, false);
    QTest::keyClick(box, Qt::Key_F7);
    EXPECT_TRUE(sent.isEmpty());
    QTest::keyRelease(box, Qt::Key_F10);
    EXPECT_TRUE(main.GetSendkeyPending());
    for (int i = 0; i < 5; ++i)
        platform::forms::doEvents();
    EXPECT_FALSE(main.GetSendkeyPending());
}

} // namespace

TEST_F(TabsLayoutTest, TheCheckProgressTabKeepsTheWindowsSizeAndLetsTheOperatorResizeIt) {
    CorvelMain& main = started();
    main.setWidth(15000);
    main.setHeight(12000);
    const double width = main.width();
    const double height = main.height();
    main.TabbedDialog.setTab(2);
    EXPECT_NEAR(main.width(), width, kPixel) << "the window does not shrink to the tab";
    EXPECT_NEAR(main.height(), height, kPixel);
    // The operator makes it larger: the layout keeps the size.
    main.setWidth(width + 1500);
    main.setHeight(height + 1500);
    EXPECT_NEAR(main.width(), width + 1500, kPixel);
    EXPECT_NEAR(main.height(), height + 1500, kPixel);
    // Smaller than the tab's contents need: back to what they need.
    main.setWidth(6000);
    main.setHeight(5000);
    EXPECT_NEAR(main.width(), 11115, kPixel);
    EXPECT_NEAR(main.LayoutHeight(), 375 + 7548 + 120, kPixel);
    // The tab control fills the window.
    EXPECT_NEAR(main.TabbedDialog.width(), main.scaleWidth(), kPixel);
}

TEST_F(TabsLayoutTest, InTwoColumnsTheDiagnosticLinesNameEachPanelsColumn) {
    started();
    corvelSetup().LogFrameVisible[0].setValue(1);
    corvelSetup().LogFrameVisible[1].setValue(1);
    Common::SetDebug(true);
    corvelSetup().MainDualColumns.setValue(1);
    Common::SetDebug(false);
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("   Panel = Q, Column = 0, Top = "))) << log.toStdString();
    // Auxiliary beside the QSO panel, QSL starting the next row on the left.
    EXPECT_TRUE(log.contains(QStringLiteral("   Panel = 0, Column = 1, Top = "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("   Panel = 1, Column = 0, Top = "))) << log.toStdString();
    corvelSetup().MainDualColumns.setValue(0);
    corvelSetup().LogFrameVisible[1].setValue(0);
    corvelSetup().LogFrameVisible[0].setValue(0);
}
