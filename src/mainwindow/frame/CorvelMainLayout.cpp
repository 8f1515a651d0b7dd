// The main window's layout pass: its guards, the dispatch by tab and the
// common end; the layout state and its accessors; resizing the window
// without a layout; the design places the layouts start from.
//
// The layouts reckon in twips as the window's design does: positions on a
// tab page are the tab control's own coordinates, and the window's height
// is the page's height plus the title bar allowance (the tab strip lies
// outside the page here), so that the rules of the design hold whatever
// the window system's frame and strip measure.
#include "adif/export/ExportQSOsTab.h"
#include "mainwindow/frame/CorvelMain.h"
#include "reports/CheckProgressTab.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/ProgramEnd.h"
#include "common/Timers.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEServer.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/Anchors.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "qsl/QSLTab.h"

#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

void checkPanelIndex(int index) {
    if (index < 0 || index >= MainLayout::kPanelCount)
        throw platform::Error(9, QStringLiteral("Subscript out of range"));
}

QString twips(double v) { return QString::number(v, 'g', 7); }

// The kinds of items the panel selectors' tool tips name.
const char* const kSelectorKinds[MainLayout::kPanelCount] = {
    "Auxiliary", "QSL", "Online QSL", "Award", "Contest", "Propagation", "Detail", "User-defined"};

// The command row's tool tips, in its order (none for the navigation buttons).
const char* const kCommandRowTips[MainLayout::kCommandRowCount] = {
    "click to create a new QSO entry",
    "click to enable modifications to the current QSO",
    "click to save modifications to the current QSO; CTRL-click to save modifications and create a new QSO entry; "
    "ALT-click to save modifications and reset the Log Page Display filter",
    "click to undo the modifications to the current QSO",
    "click to obtain missing data from the selected callbook, DXCC database, and RDA database (if installed); "
    "CTRL-click to replace logged information; ALT-click to perform this operation on all QSOs in the Log Page "
    "Display",
    "click to delete the current QSO; ctrl-click to delete all QSOs in the log page display",
    "Generate a log report in the Reports subfolder",
    "Plot QSOs on Quindle's world map; use the CTRL, SHIFT, or ALT keys to filter for the last 24 hours, 7 days, or "
    "30 days respectively",
    nullptr,
    nullptr,
    "the selected QSO's ordinal in the Log Page Display",
    nullptr,
    nullptr,
    "click to display the Advanced Log Sorts, Filters, & Modifiers window",
    "click to display the Realtime Award Tracking window",
    "click to display the QSO Capture window",
    "click to configure the log; CTRL-click to display the QSL Configuration window",
    "click to view reference documentation; Ctrl-click to display online task-oriented documentation",
};

} // namespace

void CorvelMain::buildLayout() {
    using namespace MainLayout;
    Titlebar.move(0, 0, 900, kTitlebarHeight);
    Titlebar.setVisible(false);

    // The QSO panel at its design place; the panel selectors in their frame
    // beside it, in the panels' area.
    qsoItemPanels().QSOFrame.move(kPanelDesignLeft, kQSOPanelDesignTop);
    if (qsoItemPanels().PanelArea)
        PanelEnableFrame.widget()->setParent(qsoItemPanels().PanelArea);
    // The selectors' frame is no taller than the QSO panel beside it, so
    // that what stands under the panel never runs into the selectors.
    constexpr double kSelectorsTop = 240, kSelectorPitch = 285;
    const double selectorsHeight = kSelectorsTop + kPanelCount * kSelectorPitch;
    Frame& qsoFrame = qsoItemPanels().QSOFrame;
    if (qsoFrame.height() < selectorsHeight)
        qsoFrame.setHeight(selectorsHeight);
    PanelEnableFrame.move(qsoFrame.left() + qsoFrame.width() + 30, qsoFrame.top(), 1800, selectorsHeight);
    for (int i : qsoItemPanels().LogFrameSelect.indexes()) {
        platform::forms::CheckBox& selector = qsoItemPanels().LogFrameSelect[i];
        const bool shown = selector.visible();
        selector.widget()->setParent(PanelEnableFrame.widget());
        selector.move(90, kSelectorsTop + i * kSelectorPitch, 1620, 255);
        selector.setVisible(shown);
    }

    for (int i : qsoItemPanels().LogFrameSelect.indexes())
        if (i >= 0 && i < kPanelCount)
            qsoItemPanels().LogFrameSelect[i].setToolTipText(QString::fromLatin1(kSelectorKinds[i]) +
                                             QStringLiteral(" items - check to display, uncheck to hide (depress the "
                                                            "CTRL key to expand/contract Log Page Display entries "
                                                            "rather than window height)"));

    // The command row at its design widths; DisplayCommandButtons spreads it.
    const auto row = CommandRowControls();
    for (int i = 0; i < kCommandRowCount; ++i) {
        if (!row[i])
            continue;
        row[i]->move(0, 0, CommandRowDesignWidths()[i], kCommandRowHeight);
        if (kCommandRowTips[i])
            row[i]->setToolTipText(QString::fromLatin1(kCommandRowTips[i]));
    }
    logPageDisplay().LogFirstCmd.onClick = [this] { logPageDisplay().LogFirstCmd_Click(); };
    logPageDisplay().LogPrevCmd.onClick = [this] { logPageDisplay().LogPrevCmd_Click(); };
    logPageDisplay().LogNextCmd.onClick = [this] { logPageDisplay().LogNextCmd_Click(); };
    logPageDisplay().LogLastCmd.onClick = [this] { logPageDisplay().LogLastCmd_Click(); };
    qsoItemPanels().TabBarrier.move(0, 0, 135, 195);
    logPageDisplay().FilterFrame.setHeight(612);

    // The other tabs' Help and Config buttons and the bottom controls that
    // size the fixed tabs.
    using platform::forms::extent;
    using platform::forms::nearEdge;
    const auto fixed = [](platform::forms::Control& c, double left, double top, double width, double height) {
        return platform::forms::Anchor{c, nearEdge(left), nearEdge(top), extent(width), extent(height)};
    };
    const double buttonHeight = kCommandRowHeight;
    platform::forms::ApplyAnchors(
        {// QSL: right of "Self-addressed" (their tops are the layout's).
         fixed(HelpCmd[1], 10560, 8280, 1200, 375), fixed(ConfigCmd[1], 10560, 7800, 1200, 375),
         // Check Progress: along the bottom.
         fixed(checkProgressTab().ReComputeCmd, 120, 7140, 1200, buttonHeight),
         fixed(ConfigCmd[2], 8400, 7140, 1080, buttonHeight), fixed(HelpCmd[2], 9600, 7140, 1080, buttonHeight),
         // my QTHs: at the end of the row under the editor.
         fixed(ConfigCmd[3], 8160, 3855, 1080, buttonHeight), fixed(HelpCmd[3], 9360, 3855, 1080, buttonHeight),
         // Import QSOs: at the end of Start's row, clear of the import's progress line.
         fixed(ConfigCmd[4], 7560, 10560, 960, buttonHeight), fixed(HelpCmd[4], 8580, 10560, 960, buttonHeight),
         // Export QSOs: Export keeps its left and width.
         fixed(exportQSOsTab().ExportCmd, exportQSOsTab().ExportCmd.left(), 5880, exportQSOsTab().ExportCmd.width(),
               buttonHeight),
         fixed(ConfigCmd[5], 7200, 5880, 1080, buttonHeight), fixed(HelpCmd[5], 8400, 5880, 1080, buttonHeight)},
        0, 0);
    RecordDesignGeometry();
}

void CorvelMain::RecordDesignGeometry() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        DefaultQSOFrameHeight = static_cast<float>(qsoItemPanels().QSOFrame.height());
        MainQSOPanelHeight = DefaultQSOFrameHeight;
        for (int n = 0; n < MainLayout::kPanelCount; ++n) {
            if (!qsoItemPanels().LogFrame.exists(n))
                continue;
            DefaultLogFrameHeight[n] = static_cast<float>(qsoItemPanels().LogFrame[n].height());
            MainPanelHeight[n] = DefaultLogFrameHeight[n];
        }
        // The filter buttons as built: "Broke" and "~" where their captions' widths put them.
        DesignFilterButtons = MainLayout::FilterButtonsDesign();
        const MainLayout::FilterButtonsDesign design;
        DesignFilterButtons.brokeLeft = static_cast<float>(logPageDisplay().FilterBrokenCmd.left());
        DesignFilterButtons.brokeWidth = static_cast<float>(logPageDisplay().FilterBrokenCmd.width());
        DesignFilterButtons.switchLeft =
            std::max(design.switchLeft, DesignFilterButtons.brokeLeft + DesignFilterButtons.brokeWidth +
                                            (design.switchLeft - design.brokeLeft - design.brokeWidth));
        CommandRowReferenceWidths = MainLayout::CommandRowDesignWidths();
        const double left = std::nearbyint(qsoItemPanels().QSOFrame.left());
        BorderSize = left >= MainLayout::kMinimumBorder ? static_cast<qint16>(left)
                                                        : static_cast<qint16>(MainLayout::kMinimumBorder);
    });
}

void CorvelMain::ResetTabsAndLayoutState() {
    IgnoreTabClick = false;
    IgnoreResize = false;
    QSLTabSizeRestored = false;
    MyQTHTabSizeRestored = false;
    ReportFilterOnTabSelect = true;
    HelpShift = 0;
    ConfigShift = 0;
    SendkeyPending = false;
    MainLogTwoColumns = -1;
    MainLogNextCol = 0;
    MainLogLeftFrameIndex = -1;
    PanelAreaHeight = 0;
    // The timer window outlives this one: its hook must not outlive it.
    QPointer<CorvelMain> self(this);
    Timers::instance().handleSendkeyTimer = [self] {
        if (self)
            self->HandleSendkeyTimer();
    };
}

float CorvelMain::GetDefaultLogFrameHeight(int index) {
    return Common::ProcedureScope("CorvelMain").guard([&]() -> float {
        checkPanelIndex(index);
        return DefaultLogFrameHeight[index];
    }, 0.0f);
}

void CorvelMain::SetDefaultLogFrameHeight(int index, float height) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        checkPanelIndex(index);
        DefaultLogFrameHeight[index] = height;
    });
}

void CorvelMain::InitializeMainPanelHeights() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        qsoItemPanels().QSOFrame.setHeight(MainQSOPanelHeight);
        for (int n = 0; n < MainLayout::kPanelCount; ++n)
            if (qsoItemPanels().LogFrame.exists(n))
                qsoItemPanels().LogFrame[n].setHeight(MainPanelHeight[n]);
    });
}

void CorvelMain::SetMainPanelHeight(int index, qint16 height) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        checkPanelIndex(index);
        MainPanelHeight[index] = static_cast<float>(height);
    });
}

float CorvelMain::GetMainPanelHeight(int index) const {
    return index >= 0 && index < MainLayout::kPanelCount ? MainPanelHeight[index] : 0;
}

float CorvelMain::TabPageChrome() const {
    const QTabWidget* tabs = TabbedDialog.tabWidget();
    const QWidget* page = tabs->currentWidget();
    int pixels = 0;
    if (tabs->isVisible() && page && tabs->height() > page->height()) {
        pixels = tabs->height() - page->height();
    } else {
        // Not laid out while hidden: the strip and the pane's frame.
        pixels = tabs->tabBar()->sizeHint().height() +
                 2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
    }
    return static_cast<float>(platform::forms::pixelsToTwipsY(pixels));
}

float CorvelMain::LayoutHeight() const {
    return static_cast<float>(scaleHeight() - TabPageChrome() + Titlebar.height());
}

float CorvelMain::LayoutWidth() const { return static_cast<float>(width()); }

float CorvelMain::MaxLayoutHeight() const {
    const QWidget* w = window();
    const QScreen* screen = w->screen();
    if (!screen)
        return 0;
    // The room the window system's title bar takes above the frame it reports.
    const int frameTop = w->geometry().top() - outerGeometry().top();
    const int titleBar = std::max(0, platform::forms::twipsToPixelsY(Titlebar.height()) - frameTop);
    const double outer = platform::forms::pixelsToTwipsY(screen->availableGeometry().height() - titleBar);
    return static_cast<float>(LayoutHeight() + (outer - height()));
}

void CorvelMain::ResizeWithoutLayout(std::optional<float> newHeight, std::optional<float> newWidth) {
    if (newHeight) {
        IgnoreResize = true;
        setHeight(height() + (*newHeight - LayoutHeight()));
        platform::forms::doEvents();
        IgnoreResize = false;
    }
    if (newWidth) {
        IgnoreResize = true;
        setWidth(*newWidth);
        platform::forms::doEvents();
        IgnoreResize = false;
    }
    KeepOnScreen();
}

void CorvelMain::KeepOnScreen() {
    QWidget* w = window();
    const QScreen* screen = w->screen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QRect frame = outerGeometry();
    const int titleBar =
        std::max(0, platform::forms::twipsToPixelsY(Titlebar.height()) - (w->geometry().top() - frame.top()));
    int x = frame.x();
    int y = frame.y();
    if (frame.bottom() > avail.bottom())
        y = avail.bottom() + 1 - frame.height();
    if (frame.right() > avail.right())
        x = avail.right() + 1 - frame.width();
    x = std::max(x, avail.left());
    y = std::max(y, avail.top() + titleBar);
    if (x != frame.x() || y != frame.y())
        moveOuter(QPoint(x, y));
}

void CorvelMain::FitTabControl() {
    const double top = TabbedDialog.top();
    TabbedDialog.move(TabbedDialog.left(), top, scaleWidth() - TabbedDialog.left(), scaleHeight() - top);
}

void CorvelMain::enterLayoutState(Common::ProcedureScope& scope, int value) {
    scope.step(value);
    if (onLayoutState)
        onLayoutState(value);
}

void CorvelMain::Form_Resize() {
    Common::ProcedureScope scope("CorvelMain");
    // A failure before the first step reports state 0.
    scope.step(0);
    try {
        if (StartRefused) {
            Common::EndProgram();
            return;
        }
        if (DDEServerModule::Active())
            ddeServer().MainWindowState.setText(QString::number(windowState()));
        if (!MainWindowRestored) {
            Common::DebugLog(scope.name() + QStringLiteral(": MainWindowRestored = false"));
            return;
        }
        if (IgnoreResize) {
            IgnoreResize = false;
            Common::DebugLog(scope.name() + QStringLiteral(": Resize ignored"));
            return;
        }
        if (windowState() == 1) {
            Common::DebugLog(scope.name() + QStringLiteral(": entered with WindowState minimized"));
            return;
        }
        if (windowState() == 2) {
            Common::DebugLog(scope.name() + QStringLiteral(": entered with WindowState maximized"));
            return;
        }
        enterLayoutState(scope, 1);
        if (Common::GetDebug())
            Common::WriteErrorLog(scope.name() + QStringLiteral(" start, tab = ") +
                                  QString::number(TabbedDialog.tab()) + QStringLiteral(", windowstate = ") +
                                  QString::number(windowState()) + QStringLiteral(", top = ") + twips(top()) +
                                  QStringLiteral(", left = ") + twips(left()) + QStringLiteral(", height = ") +
                                  twips(height()) + QStringLiteral(", width = ") + twips(width()));
        enterLayoutState(scope, 2);
        // Only a Log QSOs layout that reaches its width shows its "Sync All".
        qslTab().SyncAllCmd[1].setVisible(false);

        bool complete = true;
        switch (TabbedDialog.tab()) {
        case 0:
            complete = LayOutLogQSOsTab(scope);
            break;
        case 1:
            complete = LayOutQSLTab(scope);
            break;
        case 2:
        case 4:
        case 5:
            complete = LayOutFixedTab(TabbedDialog.tab(), scope);
            break;
        case 3:
            complete = LayOutMyQTHsTab(scope);
            break;
        default:
            break;
        }
        if (!complete)
            return;

        enterLayoutState(scope, 90);
        if (!Terminating())
            corvelSetup().UpdateQSLKeyVisibility();
        Common::DebugLog(scope.name() + QStringLiteral(" complete, height = ") + twips(height()) +
                         QStringLiteral(", width = ") + twips(width()));
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.reportText() + QStringLiteral(", WindowState = ") + QString::number(windowState()) +
                                   QStringLiteral(", Tab = ") + QString::number(TabbedDialog.tab()));
        if (scope.reached() == 61) {
            // The frames the width is taken from, as they stand (their design
            // places where a frame is missing).
            const MainLayout::FixedTabInput design = MainLayout::FixedTabDesign(2, BorderSize);
            double wpxLeft = design.referenceLeft, wpxWidth = design.referenceWidth, leftmost = design.marginFrameLeft;
            try {
                auto& frames = checkProgressTab().ProgressFrame;
                if (frames.exists(9)) {
                    wpxLeft = frames[9].left();
                    wpxWidth = frames[9].width();
                }
                if (frames.exists(0))
                    leftmost = frames[0].left();
            } catch (...) {
            }
            Common::WriteErrorLog(QStringLiteral("   ProgressFrame(9).Left = ") + twips(wpxLeft));
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.ProgressFrame(9).Width = ") + twips(wpxWidth));
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.ProgressFrame(0).Left = ") + twips(leftmost));
        }
        // A failed Log QSOs layout never leaves the grid hidden.
        try {
            logPageDisplay().LogGrid.setVisible(true);
        } catch (...) {
        }
    }
}
