// The configuration window's handlers of the Capture and QSO entry options.
#include "config/setup/CorvelSetup.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "config/options/OptionTable.h"
#include "config/qslsetup/QSLSetup.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"

namespace {

// Applies the Capture and QSO entry options as the user changes them, by calling the Capture
// window, the log display or Common directly. buildCaptureEntry attaches the handlers and sets the
// tips. saveEntryOption drops a value that arrives while the option table loads, so that a
// restored option is not written back; the delay box saves on its own, since a key press is the
// user's. The mouse-down handler of AutoSetDateTimeCheck leaves a flag for that box's click
// handler, which uses it to decide whether to call SortByUniqueQSONumber.
void saveEntryOption(const QString& key, const QString& value) {
    if (!OptionTable::Loading())
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key, value);
}

} // namespace

// Some controls get just a tip here. AutoSetDateTimeCheck gets its mouse-down handler here but its
// click handler in buildContest, and the two work as a pair.
void CorvelSetup::buildCaptureEntry() {
    CaptureQuestionMarkDelay.onKeyPress = [this](int& keyAscii) { CaptureQuestionMarkDelay_KeyPress(keyAscii); };
    CaptureOnTopCheck.onClick = [this] { CaptureOnTopCheck_Click(); };
    CustomizeCmd.onClick = [this] { CustomizeCmd_Click(); };
    LookupPrevQSOCheck.onClick = [this] { LookupPrevQSOCheck_Click(); };
    AutoSetDateTimeCheck.onMouseDown = [this](int button, int shift, double, double) {
        AutoSetDateTimeCheck_MouseDown(button, shift);
    };
    DualMonitorCheck.onClick = [this] { DualMonitorCheck_Click(); };
    // One on the General page, one beside the QSL messages (Defaults) and one
    // with the QSL aging options (Awards); any opens the window on its first tab.
    QWidget* const qslConfigPages[] = {GeneralPage, DefaultsPage, AwardsPage};
    // The bound matches the three pages listed above; a button for another page needs both
    // changed.
    for (int i = 0; i < 3; ++i)
        ConfigQSLCmd.add(i, qslConfigPages[i], QStringLiteral("QSL Config"))
            .setToolTipText(QStringLiteral("Display the QSL Configuration window"));
    ConfigQSLCmd.bind(&platform::forms::CommandButton::onClick, [this](int index) { ConfigQSLCmd_Click(index); });
    onActivate = [this] { Form_Activate(); };
    DualMonitorCheck.setToolTipText(QStringLiteral(
        "when checked, windows that resided on a secondary monitor during the previous session will be restored to "
        "the same secondary monitor on startup; when not checked, all windows are restored to the primary monitor on "
        "startup"));
    HDCommandsEnabledCheck.setToolTipText(QStringLiteral(
        "when checked, striking a function key F5 through F12 in the Main window's Log QSOs tab or in the Capture "
        "window invokes a Haldrick user-defined sequence; the Shift and Alt modifiers work as they do within "
        "Haldrick"));
    TTMacrosEnabledCheck.setToolTipText(QStringLiteral(
        "when checked, striking a function key F5 through F12 in the Main window's Log QSOs tab or in the Capture "
        "window invokes a Tirrolet macro; the Shift and Alt modifiers work as they do within Tirrolet, and the Esc "
        "key aborts any active Tirrolet transmission"));
    UpdateQuindleQTHCheck.setToolTipText(QStringLiteral(
        "when checked, the latitude and longitude from a newly-selected default QTH are sent to Quindle, which "
        "updates its QTH latitude and longitude"));
    LogServerTransactions.setToolTipText(QStringLiteral(
        "when enabled, all transaction will be recorded in the Server Log window; when disabled, only errors will be "
        "recorded"));
    TCPServiceBasePort.setToolTipText(
        QStringLiteral("base of block of TCP-IP ports from which service requests are accepted (Varnoke offset: 1)"));
    DisplayServerLogCmd.setToolTipText(QStringLiteral("click to display the Server Log window"));
    DefaultTCPServicePortCmd.setToolTipText(QStringLiteral("click to set the Base Port to its default value"));
    RestartTCPServiceCmd.setToolTipText(QStringLiteral("click to restart TCP service on the specified port"));
    CaptureQuestionMarkDelay.setToolTipText(QStringLiteral(
        "after a ? is typed in the Capture window's Call textbox, subsequent characters will be appended to the Call "
        "textbox until the specified number of seconds elapses or the * key is struck, after which the next non-? "
        "character will replace the left-most ?"));
    AutoSpotOnCaptureAcquisitionCheck.setToolTipText(QStringLiteral(
        "when checked with Pelvatch running, Varnoke will automatically generate an outgoing local spot whenever "
        "callsign is entered in the Capture window and the Enter or Tab key is struck"));
    CaptureOnTopCheck.setToolTipText(
        QStringLiteral("check to ensure that the Capture window always appears atop other windows"));
    CapturePropagationCheck.setToolTipText(QStringLiteral(
        "when checked with Quindle running, entering a callsign in the Capture window and striking the Enter or Tab "
        "key or clicking the Lookup button directs Sollurn (if running) to generate a propagation forecast for the "
        "station's location on the captured TX frequency"));
    CustomizeCmd.setToolTipText(QStringLiteral("click to select items that appear on the Capture window"));
    LookupPrevQSOCheck.setToolTipText(QStringLiteral(
        "when checked, entering a callsign or clicking the Lookup button displays previous QSOs and the information "
        "found in previous QSOs is used to initialize the new QSO's items"));
    AutoSetDateTimeCheck.setToolTipText(QStringLiteral(
        "check if using the Main window's Log QSO tab to enter QSOs in realtime; uncheck if using the Log QSO tab to "
        "enter already-completed QSOs"));
    ShowDefaultsOnLogLoadCheck.setToolTipText(
        QStringLiteral("when checked, loading a Log file will display the Configuration window's Defaults tab"));
}

// Keeps the box at one digit from 0 to 9 by replacing the text instead of letting the key edit it.
// The key 7 has code 55, and 55 - 48 gives 7; Backspace, code 8, puts back 2 instead of leaving
// the box empty. Other keys are swallowed and change nothing.
void CorvelSetup::CaptureQuestionMarkDelay_KeyPress(int& keyAscii) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != 8) {
        keyAscii = 0;
        return;
    }
    const int delay = digit ? keyAscii - '0' : 2;
    // Zeroed because the handler sets the text itself; if the key went through as well, typing 7
    // would add a second 7.
    keyAscii = 0;
    try {
        CaptureQuestionMarkDelay.setText(QString::number(delay));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CaptureQuestionMarkDelay_KeyPress"));
    }
    // A separate try, so the delay is saved even if showing it failed.
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                            QStringLiteral("CaptureQuestionMarkDelay"), QString::number(delay));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CaptureQuestionMarkDelay_KeyPress"));
    }
}

// The window order is applied whenever this runs, even while options load; saveEntryOption alone
// decides whether the value is stored.
void CorvelSetup::CaptureOnTopCheck_Click() {
    try {
        if (CaptureOnTopCheck.value() == 1)
            Common::MakeTopMostZOrder(capture());
        else
            Common::MakeNormalZOrder(capture());
        saveEntryOption(QStringLiteral("CaptureOnTop"), CaptureOnTopCheck.value() == 1 ? QStringLiteral("1")
                                                                                        : QStringLiteral("0"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CaptureOnTopCheck_Click"));
    }
}

void CorvelSetup::CustomizeCmd_Click() {
    try {
        // The same window the Capture window's own button opens.
        capture().CaptureSetupCmd_Click();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CustomizeCmd_Click"));
    }
}

// Has the Capture window lay itself out again through its own resize handler. Until
// GetSetupLoaded() is true the Capture window is left alone. This handler stores nothing itself.
void CorvelSetup::LookupPrevQSOCheck_Click() {
    try {
        if (CorvelModule::GetSetupLoaded())
            capture().Form_Resize();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LookupPrevQSOCheck_Click"));
    }
}

// Runs before the click toggles the box, so value() still gives the old state: 1 under a left
// press means the box is about to be unchecked. A press that finds the box at 0, or one with
// another button, leaves the flag false.
void CorvelSetup::AutoSetDateTimeCheck_MouseDown(int button, int) {
    // Cleared first, so that a flag left by an earlier press cannot count for this one.
    AutoSetDateTimeMouseUncheck = false;
    if (button == 1 && AutoSetDateTimeCheck.value() == 1)
        AutoSetDateTimeMouseUncheck = true;
}

// Sorts first and updates the caption and the sort buttons afterwards, so an exception from the
// sort leaves both as they were.
void CorvelSetup::SortByUniqueQSONumber() {
    try {
        Link<LogDisplayFilterLink>::current().SortDisplay(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER),
                                                          true);
        logDisplayNotices().setSortCaption(QStringLiteral("Sort: Unique QSO #"));
        logDisplayNotices().clearSortButtons();
    } catch (const std::exception& e) {
        // Reported under the click handler that calls this method, so a failed sort appears in the
        // log beside that handler's own errors.
        Common::ReportError(e, QStringLiteral("CorvelSetup.AutoSetDateTimeCheck_Click"));
    }
}

// Passes the choice to Common and writes no setting itself; a value other than 1 counts as off.
void CorvelSetup::DualMonitorCheck_Click() {
    try {
        Common::SetDualMonitor(DualMonitorCheck.value() == 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DualMonitorCheck_Click"));
    }
}

void CorvelSetup::ConfigQSLCmd_Click(int) {
    try {
        QSLSetup& window = qslSetup();
        // The tab is chosen before the window is shown, so the window does not appear on the tab
        // used last and then switch.
        window.ConfigSetupTab.setTab(0);
        window.show();
        window.setWindowState(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ConfigQSLCmd_Click"));
    }
}

// Leaves a trace in the debug log and refreshes nothing, so the controls must already be up to
// date when the window is activated.
void CorvelSetup::Form_Activate() { Common::DebugLog(QStringLiteral("CorvelSetup.Form_Activate")); }
