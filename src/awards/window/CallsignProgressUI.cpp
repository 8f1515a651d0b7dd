/*
 * Runs two small windows about a callsign: a grid of its progress, and a line of text naming the
 * confirmations still needed. The progress window is fed through its two hidden text fields: a new
 * status string redraws the grid, and the callsign is kept for later lookups. A click on a filled
 * cell turns that callsign, column and row into a filter for the log display. Both windows share
 * one close rule, which saves the position and, on the operator's close, hides the window instead
 * of unloading it.
 */
#include "awards/window/CallsignProgressUI.h"

#include "awards/window/CallsignProgressLink.h"
#include "awards/dxcc/DXCCProgressTab.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/WindowPlacement.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/ShellNotices.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"

namespace {

// The operator's close hides a small window; the program's close unloads it.
void hideOnOperatorsClose(platform::forms::Form& window, int& cancel, int unloadMode) {
    // Saved before the mode is tested, so both kinds of close keep the position. If this throws,
    // cancel is still unset and the caller reports the error.
    Common::SaveWindowPosition(window);
    if (unloadMode != 0)
        return;
    // Cancelling the unload keeps the form and its contents in memory, ready to be shown again.
    cancel = 1;
    window.hide();
}

} // namespace

CallsignProgressUI::CallsignProgressUI() : Form(QStringLiteral("CallsignProgressUI")) {
    setCaption(QStringLiteral("Callsign Progress"));
    DetailGrid.move(0, 0, 7815, 1335);
    DetailGrid.setToolTipText(
        QStringLiteral("detailed progress display: double-click in a heading or cell to filter the Log Page, depress "
                       "CTRL while double-clicking to display the filtered log"));
    // Has to come before setClientSize below, which reads the grid's final size; the 7815 by 1335
    // above is a starting size.
    StatusString::FormatGrid(DetailGrid, Options::DisplayRATBoldCheck());
    Callsign.setVisible(false);
    StatusString.setVisible(false);
    // Setting the text is enough to redraw the grid. The user mode option is read at every change,
    // so a new setting shows at the next one.
    StatusString.onChange = [this] {
        StatusString::UpdateGrid(DetailGrid, StatusString.text(), Options::UserMode1Combo());
    };
    DetailGrid.onClick = [this] { DetailGrid_Click(); };
    // The window fits the grid, which fits its columns in the window's font.
    setClientSize(DetailGrid.width(), DetailGrid.height());
    setFixedDialogBorder();
    ensureLoaded(); // loaded as it is made, as its users expect
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
}

void CallsignProgressUI::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallsignProgressUI.Form_Load"));
    }
}

void CallsignProgressUI::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        hideOnOperatorsClose(*this, cancel, unloadMode);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallsignProgressUI.Form_QueryUnload"));
    }
}

void CallsignProgressUI::DetailGrid_Click() {
    try {
        const int row = DetailGrid.row();
        const int col = DetailGrid.col();
        // A blank cell has nothing to look up, and negative indexes must be stopped before
        // textMatrix reads them.
        if (row < 0 || col < 0 || DetailGrid.textMatrix(row, col).trimmed().isEmpty())
            return;
        // The column is passed before the row, the reverse of textMatrix. An empty filter leaves
        // the log display as it is.
        const auto [filter, caption] = CorvelModule::GetDetailedCallsignSearchParameters(Callsign.text(), col, row);
        if (filter.isEmpty())
            return;
        Link<LogDisplayFilterLink>::current().FilterDisplay(filter, caption, false);
        shellNotices().showTab(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallsignProgressUI.DetailGrid_Click"));
    }
}

CallsignProgressUI& callsignProgressUI() { return platform::forms::defaultInstance<CallsignProgressUI>(); }

// Refills the window when it exists, is visible and shows exactly this callsign. Existence is
// tested first so that a refresh does not create the window. Exceptions pass to the caller, as
// nothing is caught here.
void RefreshCallsignProgressFor(const QString& callsign) {
    if (!platform::forms::hasDefaultInstance<CallsignProgressUI>())
        return;
    CallsignProgressUI& window = callsignProgressUI();
    if (window.visible() && window.Callsign.text() == callsign)
        Link<CallsignProgressLink>::current().FillCallsignProgress(callsign);
}

CallsignNeedUI::CallsignNeedUI() : Form(QStringLiteral("CallsignNeedUI")) {
    setCaption(QStringLiteral("Varnoke Callsign Need"));
    NeedDisplay.move(120, 120, 8655, 375);
    // The text ends at 120 + 8655 = 8775, which leaves 135 to its right.
    setWidth(8910);
    setHeight(600);
    setFixedDialogBorder();
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
}

void CallsignNeedUI::ShowNeed(const QString& callsign, const QString& band, const QString& mode,
                              const QString& needs) {
    try {
        const QString tip = QStringLiteral(" Confirmation Needed for ") + callsign + QStringLiteral(" on ") + band +
                            QStringLiteral(" in ") + mode;
        NeedDisplay.setToolTipText(tip);
        const QString stamp =
            platform::Clock::current().nowUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        setCaption(QStringLiteral("Varnoke ") + tip + QStringLiteral(" @ ") + stamp);
        // Needs made up of blanks alone count as none; other text is shown untrimmed.
        NeedDisplay.setText(needs.trimmed().isEmpty() ? QStringLiteral("confirmation not needed for awards being pursued")
                                                      : needs);
        show();
        // Brings a minimized window back to its normal state, which show() alone may not do.
        setWindowState(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallsignNeedUI.ShowNeed"));
    }
}

void CallsignNeedUI::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallsignNeedUI.Form_Load"));
    }
}

void CallsignNeedUI::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        hideOnOperatorsClose(*this, cancel, unloadMode);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallsignNeedUI.Form_QueryUnload"));
    }
}

CallsignNeedUI& callsignNeedUI() { return platform::forms::defaultInstance<CallsignNeedUI>(); }
