// The Capture window's clock, the PC clock check of its first tick, and the
// log watchdog.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

namespace {

// The PC clock check runs once per run of the program, whichever Capture
// window instance ticks first.
bool& pcClockChecked() {
    // A single flag for all instances, returned by reference so that the clock tick and
    // ResetPCClockCheck assign the same variable.
    static bool checked = false;
    return checked;
}

} // namespace

namespace CaptureModule {

// Reopens the check only for a window that has not ticked yet: CaptureClock_Timer tests the
// window's own StartupTimeChecked before it looks at this flag.
void ResetPCClockCheck() { pcClockChecked() = false; }

} // namespace CaptureModule

namespace CorvelModule {

// Compares the present time with the stored startup time and asks the user when the clock seems to
// have gone back or leapt ahead. The present time is stored only if no question arose or the
// answer was yes, so a doubtful clock does not become the reference for the next start.
void CheckLastStartupTime() {
    const QString product = QStringLiteral("Varnoke");
    const QString app = QStringLiteral("OstrimIndependent");
    const QString key = QStringLiteral("LastStartupTime");
    const double now = UTC::CurrentTime();
    // Starting from the present time means that two failed reads leave last equal to now, and
    // neither question is asked.
    double previous = now;
    try {
        previous = Common::GetDateSetting(product, QStringLiteral("Configuration"), key, Common::StampText(now));
    } catch (const std::exception&) {
    }
    double last = previous;
    // The setting under app wins, and the one under product only serves as its default. Saving
    // goes to app alone, so the product value matters just until the first save.
    try {
        last = Common::GetDateSetting(app, product, key, Common::StampText(previous));
    } catch (const std::exception&) {
    }
    Common::ProcedureScope("CorvelModule").guard([&] {
        const QString caption = QStringLiteral("Varnoke date and time check");
        // False means that the user answered no and has been told what to do; the program runs on
        // and only the save is skipped.
        auto confirmed = [&](const QString& question) {
            platform::Dialogs& dialogs = platform::Dialogs::current();
            if (dialogs.msgBox(question, platform::vbYesNo, caption) == platform::vbYes)
                return true;
            dialogs.msgBox(QStringLiteral("Terminate Varnoke, correct your PC's date and time, and restart Varnoke."),
                           platform::vbOKOnly, caption);
            return false;
        };
        bool save = true;
        if (now < last) {
            save = confirmed(
                QStringLiteral("Varnoke's last startup time is in the future; are your PC's date and time correct?"));
        } else {
            // Whole weeks between the calendar dates, times of day ignored.
            const double days = std::floor(now) - std::floor(last);
            // Only full weeks count, so the question first appears at 35 days: 34 / 7 rounds down
            // to 4, which passes, while 35 / 7 gives 5.
            if (std::floor(days / 7) > 4)
                save = confirmed(QStringLiteral(
                    "Varnoke's last startup time is more than 4 weeks in the past; are your PC's date and time correct?"));
        }
        if (save)
            Common::SaveSetting(app, product, key, Common::StampText(now));
    });
}

} // namespace CorvelModule

void Capture::buildClock() {
    CaptureClock.onTimer = [this] { CaptureClock_Timer(); };
    LogWatchdogTimer.onTimer = [this] { LogWatchdogTimer_Timer(); };
}

void Capture::CaptureClock_Timer() {
    Common::ProcedureScope("Capture").guard([&] {
        CorvelModule::SetCurrentTime();
        if (!StartupTimeChecked) {
            // Both flags are set before the check runs, because its message boxes wait for the
            // user and a tick arriving meanwhile must not open them again.
            StartupTimeChecked = true;
            if (!pcClockChecked()) {
                pcClockChecked() = true;
                CorvelModule::CheckLastStartupTime();
            }
        }
        CorvelModule::UpdateCaptureCaption();
        // The entity-lookup sibling's rotor heading and antenna path, when
        // they changed since their handlers last ran.
        if (DDEClientModule::ServerConnected(DDEClientModule::kQuindle))
            ddeClient().CheckAntChange();
    });
}

void Capture::LogWatchdogTimer_Timer() {
    Common::ProcedureScope("Capture").guard([&] {
        // Switching itself off makes the timer fire once for each time it is enabled.
        LogWatchdogTimer.setEnabled(false);
    });
}
