// Function keys of the Log QSOs tab routed to the siblings, and the F10
// keystroke typed again when F10 is released.
#include "mainwindow/frame/CorvelMain.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/SendKeys.h"
#include "common/Timers.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEClientKeys.h"
#include "platform/forms/Keys.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kF5 = 116;
constexpr int kF12 = 123;
constexpr int kF10 = platform::forms::keys::F10;
constexpr int kEsc = platform::forms::keys::Escape;

} // namespace

// The item boxes and selectors hand every key to the function keys first in
// their own key handlers, which skip their handling of a key that was taken.
void CorvelMain::wireFunctionKeys() {}

bool CorvelMain::HandleFunctionKeyDown(int keyCode, int shift) {
    const Common::ProcedureScope scope("CorvelMain");
    bool taken = false;
    try {
        CorvelSetup& setup = corvelSetup();
        const bool macros = setup.TTMacrosEnabledCheck.value() == 1;
        const bool sequences = setup.HDCommandsEnabledCheck.value() == 1;
        if (!macros && !sequences)
            return false;
        Common::DebugLog(scope.name() + QStringLiteral(", KeyCode = ") + QString::number(keyCode) +
                         QStringLiteral(", Shift = ") + QString::number(shift));
        if (keyCode == kF10 && SendkeyPending) {
            Timers::instance().SendkeyTimer.setEnabled(false);
            SendkeyPending = false;
            return true;
        }
        if (keyCode == kEsc) {
            if (!macros)
                return false;
            taken = true;
            DDEClientModule::InvokeSoundcardMacro(-1);
            return true;
        }
        if (keyCode < kF5 || keyCode > kF12)
            return false;
        using platform::forms::keys::AltMask;
        using platform::forms::keys::CtrlMask;
        using platform::forms::keys::ShiftMask;
        if (shift & CtrlMask)
            return false;
        const int k = keyCode - kF5;
        const bool shifted = shift & ShiftMask;
        const bool alt = shift & AltMask;
        taken = true;
        // Shift and Alt choose different banks in the two siblings.
        if (macros)
            DDEClientModule::InvokeSoundcardMacro(static_cast<qint16>(k + (shifted ? 16 : 0) + (alt ? 8 : 0)));
        else
            DDEClientModule::ExecuteUserSequenceIndex(static_cast<qint16>(k + (shifted ? 8 : 0) + (alt ? 16 : 0)));
        if (keyCode == kF10 && shift == ShiftMask)
            Timers::instance().F10Timer.setEnabled(true);
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
        return taken;
    }
}

bool CorvelMain::HandleFunctionKeyUp(int keyCode) {
    if (keyCode != kF10)
        return false;
    return Common::ProcedureScope("CorvelMain").guard([&]() -> bool {
        Timers::instance().F10Timer.setEnabled(false);
        if (SyntheticF10Pending) {
            // The release of the F10 typed here: the exchange ends with it.
            SyntheticF10Pending = false;
            SendkeyPending = false;
            return true;
        }
        if (SendkeyPending) {
            SendkeyPending = false;
            return true;
        }
        SendkeyPending = true;
        SyntheticF10Pending = true;
        MSendInput::SendKeys(QStringLiteral("{F10}"), false);
        // The typed F10 is delivered before this runs: a keystroke that
        // reached no item box leaves nothing pending.
        QPointer<CorvelMain> self(this);
        QTimer::singleShot(0, QCoreApplication::instance(), [self] {
            if (self)
                self->SyntheticF10Pending = false;
        });
        return true;
    }, true);
}
