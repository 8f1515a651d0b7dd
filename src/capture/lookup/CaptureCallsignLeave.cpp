// Leaving a freshly typed callsign for RST sent: the Capture QSO becomes
// active, the spot collector hears of the station and the lookup runs.
#include "capture/Capture.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/SiblingCommands.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "common/TextHelpers.h"

void Capture::buildCallsignLeave() {
    Callsign.onLostFocus = [this] { Callsign_LostFocus(); };
    RST_sent.onGotFocus = [this] { RST_sent_GotFocus(); };
    RST_sent.onMouseDown = [this](int, int, double, double) { RST_sent_MouseDown(); };
    SpotCmd.onMouseDown = [this](int, int shift, double, double) {
        Common::ProcedureScope("Capture", "SpotCmd_MouseDown").guard([&] { SpotShift = shift; });
    };
    CallLostFocusTimer.onTimer = [this] { CallLostFocusTimer_Timer(); };
}

void Capture::Callsign_LostFocus() {
    if (!CallKeyDownFlag)
        return;
    CallLostFocusFlag = true;
    CallKeyDownFlag = false;
    CallLostFocusTimer.setEnabled(true);
}

void Capture::RST_sent_GotFocus() {
    const Common::ProcedureScope scope("Capture");
    try {
        CallKeyDownFlag = false;
        if (logSession().lock().commandInProgress())
            return;
        Common::DebugLog(scope.name() + QStringLiteral(" CallLostFocusFlag = ") +
                         Common::TrueFalseText(CallLostFocusFlag));
        if (CallLostFocusFlag) {
            CallLostFocusTimer.setEnabled(false);
            CallLostFocusFlag = false;
            if (Options::ContestOptionCheck(0) && ContestRX.visible())
                ContestRX.setFocus();
            const QString call = Callsign.text();
            if (!call.isEmpty()) {
                CorvelModule::SetCaptureQSOActive(true);
                ClearCaptureFreqLinkMode();
                if (!CorvelModule::IgnoreQSO(call)) {
                    DDEClientModule::SpotStation(call);
                    if (Options::AutoSpotOnCaptureAcquisitionCheck())
                        SpotCapture(call, Frequency.text(), RX_Frequency.text(), Mode.text(), Grid.text(), 4, 0);
                }
                DDEServerModule::SetDeclineFocus(true);
                LookupOnCallsignExit = true;
                DDEServerModule::EnableUserLoggingActions(false);
                DoLookup(false, false, false, false);
                DDEServerModule::EnableUserLoggingActions(true);
                LookupOnCallsignExit = false;
                RST_sent.setFocus();
                if (Options::CapturePropagationCheck())
                    DDEClientModule::RequestPropagationPrediction(Frequency.text());
                DDEServerModule::SetDeclineFocus(false);
            }
        }
        if ((Options::FiveNineRSTCheck() || Options::ContestOptionCheck(0)) && !RST_sent.text().isEmpty()) {
            RST_sent.setSelStart(0);
            RST_sent.setSelLength(int(RST_sent.text().size()));
        }
    } catch (const std::exception& e) {
        scope.report(e);
        DDEServerModule::EnableUserLoggingActions(true);
        DDEServerModule::SetDeclineFocus(false);
        LookupOnCallsignExit = false;
    }
}

void Capture::CallLostFocusTimer_Timer() {
    Common::ProcedureScope("Capture").guard([&] {
        CallLostFocusTimer.setEnabled(false);
        CallLostFocusFlag = false;
        CallKeyDownFlag = false;
    });
}

void Capture::RST_sent_MouseDown() {
    Common::ProcedureScope("Capture").guard([&] {
        CallKeyDownFlag = false;
        CallLostFocusFlag = false;
    });
}
