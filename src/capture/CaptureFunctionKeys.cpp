// The Capture window's function keys: F5-F12 with their modifiers become
// numbered sequences of the transceiver-control sibling or macros of the
// digital-mode sibling, Esc macro -1, Ctrl+Alt+S a local spot; the F10
// pass-through; and the middle button's bandspread command.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/SendKeys.h"
#include "interop/dde/DDEClientKeys.h"
#include "interop/siblings/SiblingCommands.h"

namespace {

constexpr int kF10 = 121;

} // namespace

namespace CaptureModule {

// Numbers F5 to F12 (codes 116 to 123) as 0 to 7 and adds a bank of eight for the modifiers,
// giving 0 to 31 without overlap. Shift and Alt swap banks between macros and sequences: Shift+F6
// is macro 1 + 16 = 17 but sequence 1 + 8 = 9. Other keys and modifiers, Ctrl among them, give -1.
int FunctionKeyNumber(int keyCode, int shift, bool macros) {
    if (keyCode < 116 || keyCode > 123)
        return -1;
    const int n = keyCode - 116;
    switch (shift) {
    case 0: return n;
    case 1: return n + (macros ? 16 : 8);
    case 4: return n + (macros ? 8 : 16);
    case 5: return n + 24;
    default: return -1;
    }
}

} // namespace CaptureModule

void Capture::buildCommandButtons() {
    F10Timer.onTimer = [this] { F10Timer_Timer(); };
    SendkeyTimer.onTimer = [this] { SendkeyTimer_Timer(); };
    // Shared by Callsign and Frequency. A failed send is dropped without a report, so a middle
    // click has no other effect on the item.
    const auto bandspread = [](int button, int, double, double) {
        if (button != 4)
            return;
        try {
            DDEClientModule::SendBandspreadFocus();
        } catch (const std::exception&) {
        }
    };
    Callsign.onMouseDown = bandspread;
    Frequency.onMouseDown = bandspread;
    CallsignQueryCmd.onClick = [this] { CallsignQueryCmd_Click(); };
    DXCCQueryCmd.onClick = [this] { DXCCQueryCmd_Click(); };
    FrequencyQueryCmd.onClick = [this] { FrequencyQueryCmd_Click(); };
    ModeQueryCmd.onClick = [this] { ModeQueryCmd_Click(); };
    SpotCmd.onClick = [this] { SpotCmd_Click(); };
    LookupCmd.onClick = [this] { LookupCmd_Click(); };
    // The click event carries no modifiers, so they are kept from the mouse-down that precedes it.
    LookupCmd.onMouseDown = [this](int, int shift, double, double) { LookupShift = shift; };
}

void Capture::HandleFunctionKeyDown(int& keyCode, int& shift) {
    const Common::ProcedureScope scope("Capture");
    scope.guard([&] {
        // Tested before the options, so the local spot works even with both macros and sequences
        // turned off.
        if (keyCode == 83 && shift == kCtrlMask + kAltMask) {
            SpotShift = kAltMask;
            SpotCmd_Click();
        }
        // Macros win when both options are on: the key then goes to the digital-mode sibling and
        // no sequence runs.
        const bool macros = Options::TTMacrosEnabledCheck();
        if (!macros && !Options::HDCommandsEnabledCheck())
            return;
        Common::DebugLog(scope.name() + QStringLiteral(", KeyCode = ") + QString::number(keyCode) +
                         QStringLiteral(", Shift = ") + QString::number(shift));
        // This F10 is the one HandleFunctionKeyUp sent. It ends the wait and stops here; otherwise
        // it would run F10's own macro or sequence once more.
        if (keyCode == kF10 && SendkeyPending) {
            SendkeyTimer.setEnabled(false);
            SendkeyPending = false;
            return;
        }
        if (keyCode == 27) {
            if (macros)
                DDEClientModule::InvokeSoundcardMacro(-1);
            return;
        }
        const int number = CaptureModule::FunctionKeyNumber(keyCode, shift, macros);
        if (number < 0)
            return;
        if (macros)
            DDEClientModule::InvokeSoundcardMacro(qint16(number));
        else
            DDEClientModule::ExecuteUserSequenceIndex(qint16(number));
        // Starts the wait that F10Timer_Timer ends if the key is still held; a release before that
        // stops the timer in HandleFunctionKeyUp.
        if (shift == 1 && keyCode == kF10)
            F10Timer.setEnabled(true);
    });
}

void Capture::HandleFunctionKeyUp(int& keyCode) {
    Common::ProcedureScope("Capture").guard([&] {
        if (keyCode != kF10)
            return;
        F10Timer.setEnabled(false);
        // Still set when the sent F10's key-down did not clear it, as happens with both options
        // off, where HandleFunctionKeyDown returns early.
        if (SendkeyPending) {
            SendkeyPending = false;
            return;
        }
        // The release of the F10 this window sent itself starts nothing.
        if (MSendInput::DeliveringKeys())
            return;
        // Set before the send, so that the handlers already see it when the sent key arrives.
        SendkeyPending = true;
        MSendInput::SendKeys(QStringLiteral("{F10}"), false);
    });
}

// Disables itself first so that it fires once per Shift+F10, then arms SendkeyTimer, whose tick
// clears SendkeyPending.
void Capture::F10Timer_Timer() {
    Common::ProcedureScope("Capture").guard([&] {
        F10Timer.setEnabled(false);
        SendkeyTimer.setEnabled(true);
        MSendInput::SendKeys(QStringLiteral("{F10}"), false);
    });
}

void Capture::SendkeyTimer_Timer() {
    Common::ProcedureScope("Capture").guard([&] {
        SendkeyTimer.setEnabled(false);
        SendkeyPending = false;
    });
}
