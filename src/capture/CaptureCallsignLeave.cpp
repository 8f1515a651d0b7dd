// Leaving a freshly typed callsign for RST sent: the Capture QSO becomes
// active, the spot collector hears of the station and the lookup runs.
#include "capture/Capture.h"

#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "interop/DDEServerModule.h"
#include "interop/SiblingNotices.h"
#include "logdb/QSOEditState.h"
#include "logdb/ShellLink.h"

// Wires the callsign and RST sent handlers, which hand a departure from the callsign along through
// two flags and a timer. Losing focus after typing turns CallsignKeyedFlag into CallLostFocusFlag
// and starts CallLostFocusTimer. If RST sent gains the focus while that flag still stands, the QSO
// becomes active, the station is spotted and DoLookup is called. A timer tick, a mouse press on
// RST sent or any DoLookup clears both flags, and the departure is then no longer acted on.
void Capture::buildCallsignLeave() {
    Callsign.onLostFocus = [this] { Callsign_LostFocus(); };
    RST_sent.onGotFocus = [this] { RST_sent_GotFocus(); };
    RST_sent.onMouseDown = [this](int, int, double, double) { RST_sent_MouseDown(); };
    SpotCmd.onMouseDown = [this](int, int shift, double, double) { SpotCmdShift = shift; };
    CallLostFocusTimer.onTimer = [this] { CallLostFocusTimer_Timer(); };
}

void Capture::Callsign_LostFocus() {
    // Passing through a callsign that was not typed into leaves the flags alone, so tabbing by
    // does not repeat the lookup.
    if (!CallsignKeyedFlag)
        return;
    CallLostFocusFlag = true;
    CallsignKeyedFlag = false;
    CallLostFocusTimer.setEnabled(true);
}

void Capture::RST_sent_GotFocus() {
    try {
        CallsignKeyedFlag = false;
        // CallLostFocusFlag and the timer are left as they are here, so the flag lapses with the
        // next tick.
        if (Link<ShellLink>::current().MainCommandInProgress())
            return;
        Common::DebugLog(QStringLiteral("Capture.RST_sent_GotFocus CallLostFocusFlag = ") +
                         (CallLostFocusFlag ? QStringLiteral("True") : QStringLiteral("False")));
        const bool contest = Options::ContestOptionCheck(0);
        if (CallLostFocusFlag) {
            // The departure is used up before any focus is moved below: RST_sent.setFocus() can
            // enter this handler again, and it must then find the flag false or the lookup would
            // run twice.
            CallLostFocusTimer.setEnabled(false);
            CallLostFocusFlag = false;
            if (contest && ContestRX.visible())
                ContestRX.setFocus();
            const QString call = Callsign.text();
            if (!call.isEmpty()) {
                CorvelModule::SetCaptureQSOActive(true);
                // An ignored callsign only misses the spot; it still goes through the lookup.
                if (!CorvelModule::IgnoreQSO(call))
                    DDEClientModule::SpotStation(call);
                DDEServerModule::SetDeclineFocus(true);
                LookupOnLeavingCall = true;
                DDEServerModule::EnableUserLoggingActions(false);
                try {
                    DoLookup(false, false, false, false);
                } catch (...) {
                    // Logging actions must not stay disabled after a failed lookup, nor
                    // LookupOnLeavingCall stay set, so both are put back before the exception
                    // travels on.
                    DDEServerModule::EnableUserLoggingActions(true);
                    LookupOnLeavingCall = false;
                    throw;
                }
                DDEServerModule::EnableUserLoggingActions(true);
                LookupOnLeavingCall = false;
                RST_sent.setFocus();
                DDEServerModule::SetDeclineFocus(false);
            }
        }
        // Runs on each focus that gets this far, departure or not. The whole report is selected so
        // that typing replaces it: "599" gives start 0 and length 3.
        if ((Options::FiveNineRSTCheck() || contest) && !RST_sent.text().isEmpty()) {
            RST_sent.setSelStart(0);
            RST_sent.setSelLength(int(RST_sent.text().size()));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.RST_sent_GotFocus"));
    }
}

void Capture::CallLostFocusTimer_Timer() {
    CallLostFocusTimer.setEnabled(false);
    CallLostFocusFlag = false;
    CallsignKeyedFlag = false;
}

void Capture::RST_sent_MouseDown() {
    CallsignKeyedFlag = false;
    // The timer may still be running; its tick merely clears the same flags again.
    CallLostFocusFlag = false;
}

void Capture::DoLookup(bool alwaysCheckCallbook, bool ddeRequest, bool supressShowPrevQSOs, bool supressPopulateFrom) {
    try {
        // A lookup started from elsewhere also cancels a pending departure, which would otherwise
        // start a second lookup when RST sent gains the focus.
        CallsignKeyedFlag = false;
        CallLostFocusFlag = false;
        CallLostFocusTimer.setEnabled(false);
        ++LookupCount;
        Common::DebugLog(QStringLiteral("Capture.DoLookup, AlwaysCheckCallbook = %1, DDERequest = %2, "
                                        "SupressShowPrevQSOs = %3, SupressPopulateFrom = %4")
                             .arg(alwaysCheckCallbook)
                             .arg(ddeRequest)
                             .arg(supressShowPrevQSOs)
                             .arg(supressPopulateFrom));
        // Set on each call, so the value from an earlier DDE lookup does not carry over into one
        // started by the user.
        NoDDECompletionCheck = ddeRequest;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.DoLookup"));
    }
}
