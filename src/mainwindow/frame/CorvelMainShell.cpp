/*
 * Connects the main window's form, tab and timer events to their handlers and links the window
 * with the log session's command lock, recompute state and mouse pointer. Setters such as
 * SetCommandInProgress pass the request to the session and getters read it back from there, so the
 * window keeps no second copy. CommandLockChanged, SiblingCommandLockTaken and MousePointerChanged
 * do the visible side: they adjust controls, timer and cursor without changing the session's
 * state. A timer limits how long a sibling can hold the command lock.
 */
#include "mainwindow/frame/CorvelMain.h"
#include "qsl/QSLTab.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/logfile/LogSession.h"
#include "config/setup/CorvelSetup.h"

#include <QWidget>

void CorvelMain::buildShell() {
    setCaption(QStringLiteral("Varnoke"));
    // The design size, until a saved placement replaces it.
    window()->resize(1024, 720);
    wireShell();
}

// The handlers capture this, so they must not be called after the window is gone. The cancel
// arguments are passed on by reference, which lets Form_QueryUnload and Form_Unload give their
// answer back to the caller.
void CorvelMain::wireShell() {
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    onResize = [this] { Form_Resize(); };
    onPaint = [this] { Form_Paint(); };
    TabbedDialog.onClick = [this](int previousTab) { TabbedDialog_Click(previousTab); };
    InitTimer.onTimer = [this] { InitTimer_Timer(); };
    QuindleNewlogTimer.onTimer = [this] { QuindleNewlogTimer_Timer(); };
    PelvatchNewlogTimer.onTimer = [this] { PelvatchNewlogTimer_Timer(); };
    ServerRetryTimer.onTimer = [this] { ServerRetryTimer_Timer(); };
    ShutdownTimer.onTimer = [this] { ShutdownTimer_Timer(); };
    SiblingCommandLockTimer.onTimer = [this] { SiblingCommandLockTimer_Timer(); };
}

// Start-up calls this as its last step but one; features not ready for
// operators would be hidden here.
void CorvelMain::HideIncompleteFeatures() {}

// The flag and its reason are stored together; no control is changed here.
void CorvelMain::SetLogActionsEnabled(bool enabled, const QString& reason) {
    try {
        LogActionsEnabled = enabled;
        LogActionsDisabledReason = reason;
    } catch (...) {
    }
}

void CorvelMain::SetCommandInProgress(bool value) { logSession().lock().SetCommandInProgress(value); }

void CorvelMain::CommandLockChanged(bool value) {
    Common::ProcedureScope("CorvelMain", "SetCommandInProgress").guard([&] {
        // The program's own operations take and release the lock outright;
        // whatever a sibling held is then settled.
        SiblingCommandLockTimer.setEnabled(false);
        // The frame is usable exactly when no command is in progress.
        qslTab().QSLModeFrame.setEnabled(!value);
    });
}

bool CorvelMain::MainCommandInProgress() { return logSession().lock().commandInProgress(); }

bool CorvelMain::MainRecomputeInProgress() { return logSession().lifeCycle().recomputeInProgress(); }

void CorvelMain::SetRecomputeInProgress(bool value) {
    if (value)
        logSession().lifeCycle().startRecompute();
    else
        logSession().lifeCycle().endRecompute();
}

bool CorvelMain::SetSiblingCommandInProgress(bool value) {
    // The result is the lock's own answer to the take or release, so a caller must check it before
    // relying on the lock.
    return Common::ProcedureScope("CorvelMain").guard([&]() -> bool {
        // "commandcomplete" gives back only a lock that a sibling holds: it
        // cannot release an operation of the program's own.
        return value ? logSession().lock().takeSiblingCommandLock() : logSession().lock().releaseSiblingCommandLock();
    }, false);
}

bool CorvelMain::SiblingHoldsCommandLock() const { return logSession().lock().siblingHoldsCommandLock(); }

void CorvelMain::SiblingCommandLockTaken() {
    Common::ProcedureScope("CorvelMain", "SetSiblingCommandInProgress").guard([&] {
        // The interval is set before the timer is enabled, so the wait runs with the full timeout.
        SiblingCommandLockTimer.setInterval(kSiblingCommandLockTimeoutMs);
        SiblingCommandLockTimer.setEnabled(true);
    });
}

void CorvelMain::SiblingCommandLockTimer_Timer() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // Switched off first, so the timeout fires once for each time the lock is taken.
        SiblingCommandLockTimer.setEnabled(false);
        // The sibling may have let go just before the tick; without this test an operation of the
        // program's own could lose its lock.
        if (!logSession().lock().siblingHoldsCommandLock())
            return;
        Common::WriteErrorLog(QStringLiteral(
            "CorvelMain.SiblingCommandLockTimer_Timer: a sibling's command lock was not released; released now"));
        SetCommandInProgress(false);
    });
}

void CorvelMain::EnableSetupLogButtons(bool value) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        CorvelSetup& setup = corvelSetup();
        setup.LogFileCmd[0].setEnabled(value);
        // Enabled, the button takes the caption and state its pathname gives it.
        setup.LogFileCmd[1].setEnabled(value);
        // Runs after the button is enabled, because it may change that state again; when
        // disabling, the caption stays as it is.
        if (value)
            setup.UpdateOpenLogCmdCaption();
        setup.BackupCmd.setEnabled(value);
    });
}

bool CorvelMain::GetInitializing() { return Initializing; }

void CorvelMain::SetTerminating() { TerminatingFlag = true; }

bool CorvelMain::Terminating() { return TerminatingFlag; }

void CorvelMain::SetMousePointer(int pointer) { logSession().lock().SetMousePointer(pointer); }

int CorvelMain::GetMousePointer() const { return logSession().lock().mousePointer(); }

void CorvelMain::MousePointerChanged(int pointer) {
    Common::ProcedureScope("CorvelMain", "SetMousePointer").guard([&] {
        // Any pointer value other than the hourglass removes the window's own cursor and brings
        // the default back.
        if (pointer == CommandLock::kHourglass)
            window()->setCursor(Qt::WaitCursor);
        else
            window()->unsetCursor();
    });
}

void CorvelMain::enterStartupState(Common::ProcedureScope& scope, int value) {
    // The step is recorded before the callback runs, so a failure inside the callback is already
    // counted under the new state. The callback is optional.
    scope.step(value);
    if (onStartupState)
        onStartupState(value);
}

void CorvelMain::enterShutdownState(Common::ProcedureScope& scope, int value) {
    scope.step(value);
    if (onShutdownState)
        onShutdownState(value);
}
