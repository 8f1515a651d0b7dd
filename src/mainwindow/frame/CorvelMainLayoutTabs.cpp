// The tab layouts of the layout pass: the geometry comes from MainLayout,
// fed with the sizes of the controls that exist and the design places of
// the others, and is applied to the controls that exist.
#include "adif/export/ExportQSOsTab.h"
#include "mainwindow/frame/CorvelMain.h"
#include "reports/CheckProgressTab.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/EventLoop.h"
#include "qsl/QSLTab.h"
#include "reference/myqth/MyQTHsTab.h"

#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace {

const QString kLayoutProgram = QStringLiteral("Varnoke");
const QString kLayoutWindows = QStringLiteral("Windows");

// Prints up to seven significant digits without trailing zeros: 1234.50 becomes "1234.5". From
// 10,000,000 upwards the 'g' format switches to exponent form.
QString layoutNumber(double v) { return QString::number(v, 'g', 7); }

// The size is rounded to a whole number before it is stored as text. The layouts call this after
// their resizing and pass height() or width(), so the stored value is the size the window has
// then.
void saveWindowSize(const QString& key, double value) {
    Common::SaveSetting(kLayoutProgram, kLayoutWindows, key, QString::number(qRound(value)));
}

// The header's default section size is in pixels, while the layout calculation works in twips,
// hence the conversion. A row resized on its own does not affect the result.
float gridRowHeight(const platform::forms::DataGrid& grid) {
    return static_cast<float>(
        platform::forms::pixelsToTwipsY(grid.tableView()->verticalHeader()->defaultSectionSize()));
}

// The right and bottom edges of what a tab page shows, so that a fixed tab
// never cuts off controls placed beyond its design frames.
QRectF pageExtent(const QWidget* page, const QWidget* leaveOut = nullptr) {
    // Starts as a null rectangle, which a union ignores, so the page's origin is not drawn into
    // the result. A page with nothing to show returns it unchanged, and isEmpty() is then true.
    QRectF extent;
    for (const QObject* child : page->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        // isHidden() is true for a widget that was itself hidden, not for one whose parent page is
        // merely not showing. Controls on a page that is not in front are therefore still
        // measured. Children that are not widgets fail the cast and are skipped.
        if (!w || w->isHidden() || w == leaveOut)
            continue;
        const QRect g = w->geometry();
        // A QRectF's right edge is x plus width, without the one-pixel difference of QRect.
        // Children at x 100, width 50 and x 300, width 20 together give a right edge of 320.
        extent |= QRectF(platform::forms::pixelsToTwipsX(g.x()), platform::forms::pixelsToTwipsY(g.y()),
                         platform::forms::pixelsToTwipsX(g.width()), platform::forms::pixelsToTwipsY(g.height()));
    }
    return extent;
}

} // namespace

// Works in three stages: collect every measurement into the input, calculate once, then apply the
// result, heights before widths. Returns true after a full pass, and false when the window is not
// in its normal state, in which case only the vertical part has been applied.
bool CorvelMain::LayOutLogQSOsTab(Common::ProcedureScope& scope) {
    using namespace MainLayout;
    enterLayoutState(scope, 3);
    CorvelSetup& setup = corvelSetup();
    const int dual = setup.MainDualColumns.value();
    Common::DebugLog(QStringLiteral("CorvelMain.Form_Resize LogTab, MainDualColumns = ") + QString::number(dual));
    // Hidden while the panels and the command row move around it; it is shown again below as soon
    // as it has its new top.
    logPageDisplay().LogGrid.setVisible(false);
    Common::DebugLog(QStringLiteral("CorvelMain.Form_Resize setting LogGrid.Visible to false"));

    LogQSOsInput in;
    in.windowHeight = LayoutHeight();
    in.windowWidth = LayoutWidth();
    in.border = BorderSize;
    in.twoColumnsChecked = dual == 1;
    for (int n = 0; n < kPanelCount; ++n) {
        // The control arrays can have gaps, so exists(n) is tested before the element is touched.
        // panelChecked is what the setup asks for, panelVisible what is on the screen now; the
        // calculation gets both.
        in.panelChecked[n] = setup.LogFrameVisible.exists(n) && setup.LogFrameVisible[n].value() == 1;
        in.panelVisible[n] = qsoItemPanels().LogFrame.exists(n) && qsoItemPanels().LogFrame[n].visible();
        if (qsoItemPanels().LogFrame.exists(n))
            in.panelWidth[n] = static_cast<float>(qsoItemPanels().LogFrame[n].width());
    }
    in.qsoLeft = static_cast<float>(qsoItemPanels().QSOFrame.left());
    in.qsoTop = static_cast<float>(qsoItemPanels().QSOFrame.top());
    in.qsoWidth = static_cast<float>(qsoItemPanels().QSOFrame.width());
    in.panelEnableFrameWidth = static_cast<float>(PanelEnableFrame.width());
    in.defaultQSOHeight = DefaultQSOFrameHeight;
    in.defaultHeights = DefaultLogFrameHeight;
    in.mainQSOHeight = MainQSOPanelHeight;
    in.mainHeights = MainPanelHeight;
    // These four values are the outcome of the previous pass. They are overwritten from the result
    // further down, so each pass starts from the arrangement the last one left.
    in.previousTwoColumns = MainLogTwoColumns;
    in.previousNextCol = MainLogNextCol;
    in.previousLeftFrameIndex = MainLogLeftFrameIndex;
    in.previousPanelAreaHeight = PanelAreaHeight;
    in.filters = DesignFilterButtons;
    in.commandRowHeight = static_cast<float>(qsoCommands().NewCmd.height());
    in.gridRowHeight = gridRowHeight(logPageDisplay().LogGrid);
    in.maxWindowHeight = MaxLayoutHeight();
    // The style reports the scroll bar's thickness in pixels for this window; like the row height,
    // it must be in twips to be added to the other sizes.
    in.scrollBarWidth = static_cast<float>(platform::forms::pixelsToTwipsX(
        window()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window())));
    // All inputs are read before any panel moves, so the calculation does not see a half-applied
    // layout. Anything added to the input must be read above this call too.
    const LogQSOsLayout out = MainLayout::LayOutLogQSOsTab(in);
    LastLogQSOsLayout_ = out;

    // The panels, in one or two columns.
    enterLayoutState(scope, in.twoColumnsChecked ? 10 : 4);
    Common::DebugLog(in.twoColumnsChecked ? QStringLiteral("   dual column") : QStringLiteral("   single column"));
    qsoItemPanels().QSOFrame.setHeight(out.qso.height);
    // In two columns the diagnostic lines name each panel's column, the QSO
    // panel's first (column 0, as "Q").
    const bool twoColumnLines = in.twoColumnsChecked && Common::GetDebug();
    if (twoColumnLines) {
        // The grid has not been moved yet, so these are its top and height from before this pass;
        // the new top is logged after the grid is placed.
        Common::WriteErrorLog(QStringLiteral("   LogGrid.Top = ") + layoutNumber(logPageDisplay().LogGrid.top()) +
                              QStringLiteral(", LogGrid.Height = ") + layoutNumber(logPageDisplay().LogGrid.height()));
        Common::WriteErrorLog(QStringLiteral("   Panel = Q, Column = 0, Top = ") + layoutNumber(in.qsoTop) +
                              QStringLiteral(", Height = ") + layoutNumber(out.qso.height) +
                              QStringLiteral(", PanelAreaHeight = ") + layoutNumber(in.qsoTop + out.qso.height));
    }
    for (int n = 0; n < kPanelCount; ++n) {
        if (!qsoItemPanels().LogFrame.exists(n))
            continue;
        Frame& frame = qsoItemPanels().LogFrame[n];
        // The height is applied to every panel that exists, but the position only to those marked
        // as placed; the others stay where they were.
        frame.setHeight(out.panels[n].height);
        if (out.panels[n].placed)
            frame.move(out.panels[n].left, out.panels[n].top);
        // A panel counts as column 1 when it starts to the right of the QSO panel: with qsoLeft at
        // 120, a left of 6000 logs column 1 and a left of 120 logs column 0. PanelAreaHeight is
        // the final total, the same on each panel's line, not a running sum.
        if (Common::GetDebug() && out.panels[n].placed)
            Common::WriteErrorLog(QStringLiteral("   Panel = ") + QString::number(n) +
                                  (twoColumnLines ? QStringLiteral(", Column = ") +
                                                        QString::number(out.panels[n].left > in.qsoLeft ? 1 : 0)
                                                  : QString()) +
                                  QStringLiteral(", Top = ") +
                                  layoutNumber(out.panels[n].top) + QStringLiteral(", Height = ") +
                                  layoutNumber(out.panels[n].height) + QStringLiteral(", PanelAreaHeight = ") +
                                  layoutNumber(out.panelAreaHeight));
    }
    // From here the members hold this pass's arrangement and serve as the "previous" inputs of the
    // next one.
    PanelEnableFrame.setLeft(out.panelEnableFrameLeft);
    MainLogTwoColumns = out.twoColumns;
    MainLogNextCol = out.nextCol;
    MainLogLeftFrameIndex = out.leftFrameIndex;
    PanelAreaHeight = out.panelAreaHeight;

    // The filter buttons stand in the filter frame as the filters place
    // them; the bank shown changes with the arrangement.
    enterLayoutState(scope, 23);
    // An empty value means the bank now showing stays.
    if (out.filterBankToDisplay)
        CorvelModule::DisplayFilterBank(*out.filterBankToDisplay);

    // The command row.
    enterLayoutState(scope, 25);
    const auto row = CommandRowControls();
    for (int i = 0; i < kCommandRowCount; ++i) {
        // The four navigation buttons are left out here and get the same top later, after the
        // window has grown and the sort and filter frames have moved. Entries of the row can be
        // null, so both loops test them.
        const bool navigation = i == MainLayout::LogFirstCmd || i == MainLayout::LogPrevCmd ||
                                i == MainLayout::LogNextCmd || i == MainLayout::LogLastCmd;
        if (row[i] && !navigation)
            row[i]->setTop(out.commandRowTop);
    }
    SetLogQSOButtonVisibility(true);
    // Must follow the loop above, because it copies the top that HelpCmd[0] has at this moment.
    qsoItemPanels().TabBarrier.setTop(HelpCmd[0].top());

    // The log grid.
    enterLayoutState(scope, 26);
    // The top is set before the grid is shown, so it does not appear at its old place first.
    logPageDisplay().LogGrid.setTop(out.gridTop);
    logPageDisplay().LogGrid.setVisible(true);
    Common::DebugLog(QStringLiteral("CorvelMain.Form_Resize setting LogGrid.Visible to true"));
    if (Common::GetDebug())
        Common::WriteErrorLog(QStringLiteral("   LogGrid.Top = ") + layoutNumber(out.gridTop) +
                              QStringLiteral(", SortFrame.Top = ") + layoutNumber(out.sortTop) +
                              QStringLiteral(", LogGrid.RowHeight = ") + layoutNumber(in.gridRowHeight) +
                              QStringLiteral(", LogGridRows = ") + QString::number(out.logGridRows));
    // Only the height is given; the width is left as nullopt and is dealt with separately below.
    // The window grows before the grid gets its height, so there is room for it.
    if (out.grownHeight) {
        enterLayoutState(scope, 28);
        ResizeWithoutLayout(out.grownHeight, std::nullopt);
        Common::DebugLog(QStringLiteral("    expanded height = ") + layoutNumber(height()));
    }
    enterLayoutState(scope, 29);
    CorvelModule::SetVisibleLogGridRows(out.logGridRows);
    logPageDisplay().FilterFrame.setTop(out.sortTop);
    logPageDisplay().SortFrame.setTop(out.sortTop);
    for (int i : {MainLayout::LogFirstCmd, MainLayout::LogPrevCmd, MainLayout::LogNextCmd, MainLayout::LogLastCmd})
        if (row[i])
            row[i]->setTop(out.commandRowTop);

    enterLayoutState(scope, 30);
    // The calculated height is applied even when insufficientHeight is set; that flag only selects
    // the more detailed diagnostic lines.
    logPageDisplay().LogGrid.setHeight(out.gridHeight);
    if (out.insufficientHeight) {
        Common::DebugLog(QStringLiteral("CorvelMain.Form_Resize insufficient height for LogGrid"));
        Common::DebugLog(QStringLiteral("   CorvelMain.Height  = ") + layoutNumber(height()));
        Common::DebugLog(QStringLiteral("   LogGridRows       = ") + QString::number(out.logGridRows));
        Common::DebugLog(QStringLiteral("   LogGrid.Top       = ") + layoutNumber(out.gridTop));
        Common::DebugLog(QStringLiteral("   SortFrame.Top     = ") + layoutNumber(out.sortTop));
        Common::DebugLog(QStringLiteral("   LogGrid.RowHeight = ") + layoutNumber(in.gridRowHeight));
        Common::DebugLog(QStringLiteral("   Border            = ") + QString::number(BorderSize));
    } else {
        Common::DebugLog(QStringLiteral("   LogGrid.Height = ") + layoutNumber(out.gridHeight));
    }

    enterLayoutState(scope, 31);
    FitTabControl();
    // Any state but normal (0) ends the pass here. The widths, the stored window size and the
    // scroll to the end are skipped, so the size of a maximized window does not replace the stored
    // normal one.
    if (windowState() != 0)
        return false;

    // Width.
    enterLayoutState(scope, 32);
    if (out.widenedWidth) {
        enterLayoutState(scope, 33);
        ResizeWithoutLayout(std::nullopt, out.widenedWidth);
    }
    enterLayoutState(scope, 34);
    // Fitted a second time because the window may just have been widened; the first call only knew
    // the new height.
    FitTabControl();
    TabControlWidth = out.tabWidth;
    // The panels' area as wide as the tab's page (the tab control less its frame).
    qsoItemPanels().PlacePanelArea(out.panelViewHeight, out.tabWidth - BorderSize);
    logPageDisplay().LogGrid.setWidth(out.gridWidth);
    logPageDisplay().SortFrame.setLeft(out.sortLeft);
    logPageDisplay().FilterFrame.setLeft(out.filterLeft);
    logPageDisplay().FilterFrame.setWidth(out.filterWidth);
    // Buttons missing from the array are skipped, but each index keeps its own slot in sqlLeft, so
    // a gap does not shift the others.
    for (int i = 0; i < 16; ++i)
        if (logPageDisplay().FilterSQLCmd.exists(i))
            logPageDisplay().FilterSQLCmd[i].setLeft(out.sqlLeft[i]);
    logPageDisplay().SwitchFilterBankCmd.setLeft(out.switchLeft);
    if (logPageDisplay().ScriptCmd.exists(0))
        logPageDisplay().ScriptCmd[0].setLeft(out.scriptsLeft);
    platform::forms::CommandButton& syncAll = qslTab().SyncAllCmd[1];
    // This button belongs to the QSL tab's object but is placed just right of the filter frame.
    // With a filter left of 100, a width of 6000 and a border of 60 it lands at 6160, 120 below
    // the frame's top. That top was set earlier in this pass.
    syncAll.move(out.filterLeft + out.filterWidth + BorderSize, logPageDisplay().FilterFrame.top() + 2 * BorderSize);
    syncAll.setVisible(true);
    DisplayCommandButtons();
    // Stored only now, when both the height and the width have their final values.
    saveWindowSize(QStringLiteral("CorvelMainHeight"), height());
    saveWindowSize(QStringLiteral("CorvelMainWidth"), width());
    Common::DebugLog(QStringLiteral("   CorvelMain.Height = ") + layoutNumber(height()));
    Common::DebugLog(QStringLiteral("   CorvelMain.width  = ") + layoutNumber(width()));

    // The end of the log in view when its last QSO is the current one.
    enterLayoutState(scope, 35);
    if (CorvelModule::LogOpen()) {
        try {
            dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
            const int count = rs.recordCount();
            // The position counts from zero, so with 50 QSOs the last one is at 49 and 49 + 1
            // equals the count. An empty log or one with a single QSO is not scrolled. Steps 351
            // and 352 stand before and after the scroll, to tell where a failure happened.
            if (count > 1 && count == rs.absolutePosition() + 1) {
                scope.step(351);
                logPageDisplay().LogGrid.scroll(0, count + 1);
                scope.step(352);
            }
        } catch (const std::exception&) {
        }
    }
    enterLayoutState(scope, 37);
    Common::DebugLog(QStringLiteral("CorvelMain.Form_Resize of LogTab complete: Main height = ") +
                     layoutNumber(height()) + QStringLiteral(", Main width = ") + layoutNumber(width()) +
                     QStringLiteral(", LogGrid.height = ") + layoutNumber(logPageDisplay().LogGrid.height()) +
                     QStringLiteral(", LogGrid.Width = ") + layoutNumber(logPageDisplay().LogGrid.width()) +
                     QStringLiteral(", Border = ") + QString::number(BorderSize));
    qsoItemPanels().FocusOnCurrentLabel();
    return true;
}

// A grid tab's window never outgrows the screen (a size stored on a larger
// one): the layout then fits the grid into what remains.
void CorvelMain::KeepWithinScreenHeight() {
    // A limit of zero or less means no limit. With a limit of 12000, a layout height of 14000 is
    // cut to 12000, and one of 11000 is left alone.
    const float most = MaxLayoutHeight();
    if (most > 0 && LayoutHeight() > most)
        ResizeWithoutLayout(most, std::nullopt);
}

// Does nothing and returns false when windowState() is 2; otherwise lays out the whole tab and
// returns true. Unlike the log tab, it stores its size under its own keys, and only when the
// calculation had to enlarge the window.
bool CorvelMain::LayOutQSLTab(Common::ProcedureScope& scope) {
    enterLayoutState(scope, 40);
    if (windowState() == 2)
        return false;
    enterLayoutState(scope, 41);
    SetLogQSOButtonVisibility(false);
    // Must come before the window height is read below, or the calculation would still work from
    // the height that is too large for the screen.
    KeepWithinScreenHeight();

    MainLayout::QSLTabInput in;
    in.windowHeight = LayoutHeight();
    in.windowWidth = LayoutWidth();
    in.tabTop = static_cast<float>(TabbedDialog.top());
    in.border = BorderSize;
    in.titlebar = static_cast<float>(Titlebar.height());
    QSLTab& qsl = qslTab();
    in.queueFrameTop = static_cast<float>(qsl.PrintQueueFrame.top());
    in.queueFrameLeft = static_cast<float>(qsl.PrintQueueFrame.left());
    in.gridTop = static_cast<float>(qsl.QSLGrid.top());
    in.gridLeft = static_cast<float>(qsl.QSLGrid.left());
    in.gridRowHeight = gridRowHeight(qsl.QSLGrid);
    in.processFrameHeight = static_cast<float>(qsl.ProcessFrame[0].height());
    in.addNeededHeight = static_cast<float>(qsl.GenerateNeededCmd.height());
    in.enableAllHeight = static_cast<float>(qsl.EnableAllCmd.height());
    in.disableAllHeight = static_cast<float>(qsl.DisableAllCmd.height());
    in.addressFrameLeft = static_cast<float>(qsl.AddressFrame.left());
    in.addressFrameWidth = static_cast<float>(qsl.AddressFrame.width());
    // A missing button leaves its width at the input's initial value, and the matching loop below
    // does not move it.
    for (int i = 0; i < 4; ++i)
        if (qsl.QSLNavCmd.exists(i))
            in.navWidth[static_cast<size_t>(i)] = static_cast<float>(qsl.QSLNavCmd[i].width());
    const MainLayout::QSLTabLayout out = MainLayout::LayOutQSLTab(in);

    enterLayoutState(scope, 42);
    if (out.grownHeight) {
        enterLayoutState(scope, 43);
        ResizeWithoutLayout(out.grownHeight, std::nullopt);
        saveWindowSize(QStringLiteral("MainQSLHeight"), height());
    }
    // The queue frame and its grid fill the tab, the queue's commands stand
    // under the grid; the process frames come with the QSL tab's commands;
    // the tab's own buttons stand above its bottom.
    enterLayoutState(scope, 44);
    qsl.PrintQueueFrame.setHeight(out.queueFrameHeight);
    qsl.PrintQueueFrame.setWidth(out.queueFrameWidth);
    qsl.QSLGrid.setHeight(out.gridHeight);
    qsl.QSLGrid.setWidth(out.gridWidth);
    for (platform::forms::CommandButton* button :
         {&qsl.GenerateNeededCmd, &qsl.StopAddCmd, &qsl.GenerateRequestedCmd, &qsl.GenerateAllCmd})
        button->setTop(out.addNeededTop);
    // The navigation buttons share the row of the four buttons above: each has its own left, but
    // the top is the common addNeededTop.
    for (int i = 0; i < 4; ++i)
        if (qsl.QSLNavCmd.exists(i))
            qsl.QSLNavCmd[i].move(out.navLeft[static_cast<size_t>(i)], out.addNeededTop);
    qsl.EnableAllCmd.setTop(out.enableAllTop);
    qsl.DisableAllCmd.setTop(out.enableAllTop);
    qsl.ClearQSLDatabaseCmd.setTop(out.enableAllTop);
    for (int i = 0; i < 2; ++i)
        if (qsl.ProcessFrame.exists(i))
            qsl.ProcessFrame[i].setTop(out.processTop);
    enterLayoutState(scope, 47);
    HelpCmd[1].setTop(out.helpTop);
    ConfigCmd[1].setTop(out.configTop);
    qsl.SyncAllCmd[0].setTop(out.syncAllTop);
    enterLayoutState(scope, 48);
    if (out.widenedWidth) {
        enterLayoutState(scope, 49);
        ResizeWithoutLayout(std::nullopt, out.widenedWidth);
        saveWindowSize(QStringLiteral("MainQSLWidth"), width());
    }
    enterLayoutState(scope, 50);
    FitTabControl();
    TabControlWidth = out.tabWidth;
    // Resize events still waiting from the changes above are handled before the flag is cleared.
    platform::forms::doEvents();
    IgnoreResize = false;
    return true;
}

bool CorvelMain::LayOutMyQTHsTab(Common::ProcedureScope& scope) {
    enterLayoutState(scope, 70);
    if (windowState() == 2)
        return false;
    SetLogQSOButtonVisibility(false);
    // As on the QSL tab, the height is limited before it is measured for the input.
    KeepWithinScreenHeight();

    MainLayout::MyQTHsTabInput in;
    in.windowHeight = LayoutHeight();
    in.windowWidth = LayoutWidth();
    in.tabTop = static_cast<float>(TabbedDialog.top());
    in.border = BorderSize;
    in.titlebar = static_cast<float>(Titlebar.height());
    // The minimum width keeps the editor whole: its right-most control
    // stands for the ITU zone box of the design.
    in.ituBoxLeft = 0;
    // The grid is left out because its width is a result of this layout. If it counted, a grid
    // stretched to a wide window would become the new minimum and the window could not be narrowed
    // again. With the left at 0, a right edge of 9000 is passed as a width of 9000.
    in.ituBoxWidth = static_cast<float>(pageExtent(TabbedDialog.page(3), myQTHsTab().QTHGrid.widget()).right());
    const MainLayout::MyQTHsTabLayout out = MainLayout::LayOutMyQTHsTab(in);

    enterLayoutState(scope, 71);
    if (out.grownHeight) {
        enterLayoutState(scope, 72);
        ResizeWithoutLayout(out.grownHeight, std::nullopt);
        saveWindowSize(QStringLiteral("MainQTHHeight"), height());
    }
    enterLayoutState(scope, 73);
    myQTHsTab().QTHGrid.setHeight(out.gridHeight);
    enterLayoutState(scope, 74);
    if (out.widenedWidth) {
        enterLayoutState(scope, 75);
        ResizeWithoutLayout(std::nullopt, out.widenedWidth);
        saveWindowSize(QStringLiteral("MainQTHWidth"), width());
    }
    enterLayoutState(scope, 76);
    FitTabControl();
    TabControlWidth = out.tabWidth;
    // Set last, after the window has been widened and the tab control fitted to it.
    myQTHsTab().QTHGrid.setWidth(out.gridWidth);
    return true;
}

bool CorvelMain::LayOutFixedTab(int tab, Common::ProcedureScope& scope) {
    // Each tab has its own range of state numbers: tab 2 reports 60 and 61, tab 4 reports 80 and
    // 81, any other 90 and 91.
    const int base = tab == 2 ? 60 : tab == 4 ? 80 : 90;
    enterLayoutState(scope, base);
    if (windowState() == 2)
        return false;
    SetLogQSOButtonVisibility(false);
    // Stays set while the window is resized below, so that the resize events this causes do not
    // start another layout.
    IgnoreResize = true;

    // Design values fill the whole input first; tabs 2 and 5 then replace some of them with the
    // positions of their real controls, and other tabs keep them.
    MainLayout::FixedTabInput in = MainLayout::FixedTabDesign(tab, BorderSize);
    in.tabTop = static_cast<float>(TabbedDialog.top());
    in.titlebar = static_cast<float>(Titlebar.height());
    if (tab == 2) {
        CheckProgressTab& progress = checkProgressTab();
        in.bottomTop = static_cast<float>(progress.ReComputeCmd.top());
        in.bottomHeight = static_cast<float>(progress.ReComputeCmd.height());
        // The width follows the award frames where they stand: "CQ WPX",
        // the top-right one, and the top-left one's margin.
        if (progress.ProgressFrame.exists(9) && progress.ProgressFrame.exists(0)) {
            in.referenceLeft = static_cast<float>(progress.ProgressFrame[9].left());
            in.referenceWidth = static_cast<float>(progress.ProgressFrame[9].width());
            in.marginFrameLeft = static_cast<float>(progress.ProgressFrame[0].left());
        }
    } else if (tab == 5) {
        in.bottomTop = static_cast<float>(exportQSOsTab().ExportCmd.top());
        in.bottomHeight = static_cast<float>(exportQSOsTab().ExportCmd.height());
    }
    // Controls standing beyond the design frames stay in view.
    const QRectF extent = pageExtent(TabbedDialog.page(tab));
    if (!extent.isEmpty()) {
        // With referenceLeft 7000 and referenceWidth 2000, a control ending at 9500 raises the
        // width to 2500. One ending at 8800 changes nothing, since the larger value wins.
        in.referenceWidth = std::max(in.referenceWidth, static_cast<float>(extent.right()) - in.referenceLeft);
        const float bottom = in.bottomTop + in.bottomHeight;
        // Only the height grows, the top stays: 6000 + 375 ends at 6375, so a control reaching
        // down to 7000 adds 625 and makes the height 1000.
        if (extent.bottom() > bottom)
            in.bottomHeight += static_cast<float>(extent.bottom()) - bottom;
    }
    // The needed height is compared with LayoutHeight(), but setHeight() works on height(), so
    // only the shortfall is added. If 7500 is needed, a LayoutHeight() of 7000 and a height() of
    // 7400 give 7900.
    const MainLayout::FixedTabLayout out = MainLayout::LayOutFixedTab(in);

    // The size the tab's contents need is the least the window gets: a
    // larger window (the one the operator had, or made) keeps its size.
    if (LayoutHeight() < out.windowHeight)
        setHeight(height() + (out.windowHeight - LayoutHeight()));
    platform::forms::doEvents();
    enterLayoutState(scope, base + 1);
    // Set again because doEvents() may have run other handlers, and some layouts clear this flag
    // when they finish, as the QSL tab's does.
    IgnoreResize = true;
    if (width() < out.windowWidth)
        setWidth(out.windowWidth);
    platform::forms::doEvents();
    // Cleared only after the second doEvents(), so that the events from setWidth() still find it
    // set.
    IgnoreResize = false;
    KeepOnScreen();
    FitTabControl();
    // A window wider than the tab needs keeps its width, so the larger value counts: 9000 needed
    // in a window of 12000 records 12000.
    TabControlWidth = static_cast<float>(std::max<double>(out.tabWidth, width()));
    return true;
}
