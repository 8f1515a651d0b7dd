#include "common/Timers.h"

#include "common/ErrorLog.h"
#include "common/SendKeys.h"
#include "platform/forms/Label.h"

Timers& Timers::instance() {
    // Lives for the whole run; windows are not destroyed after the application.
    static Timers* window = new Timers;
    return *window;
}

Timers::Timers() : Form(QStringLiteral("Timers")), F10Timer(500, false), SendkeyTimer(0, false), LoTWQueueDelayTimer(0, false) {
    setCaption(QStringLiteral("Form1"));
    onLoad = [this] { Form_Load(); };
    F10Timer.onTimer = [this] { F10Timer_Timer(); };
    SendkeyTimer.onTimer = [this] { SendkeyTimer_Timer(); };
    LoTWQueueDelayTimer.onTimer = [this] { LoTWQueueDelaytimer_Timer(); };
}

void Timers::Form_Load() {
    try {
        F10Timer.setInterval(250);
        SendkeyTimer.setInterval(1000);
        LoTWQueueDelayTimer.setInterval(60000);
        F10Timer.setEnabled(false);
        SendkeyTimer.setEnabled(false);
        LoTWQueueDelayTimer.setEnabled(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Timers.Form_Load"));
    }
}

// F10 held for the timer's interval while the F-keys go to a sibling: the
// key is typed once more for the focused window.
void Timers::F10Timer_Timer() {
    try {
        F10Timer.setEnabled(false);
        SendkeyTimer.setEnabled(true);
        MSendInput::SendKeys(QStringLiteral("{F10}"), false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Timers.F10Timer_Timer"));
    }
}

void Timers::SendkeyTimer_Timer() {
    try {
        SendkeyTimer.setEnabled(false);
        if (handleSendkeyTimer)
            handleSendkeyTimer();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Timers.SendkeyTimer_Timer"));
    }
}

void Timers::StartLoTWQueueEraseTimer(qint16 minutesLeft) {
    try {
        ensureLoaded();
        minutesLeft_ = minutesLeft;
        LoTWQueueDelayTimer.setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Timers.StartLoTWQueueEraseTimer"));
    }
}

void Timers::LoTWQueueDelaytimer_Timer() {
    try {
        LoTWQueueDelayTimer.setEnabled(false);
        if (minutesLeft_ > -32768)
            --minutesLeft_;
        if (minutesLeft_ > 0) {
            LoTWQueueDelayTimer.setEnabled(true);
            return;
        }
        if (queueDelayDisplay) {
            queueDelayDisplay->setCaption(QString());
            queueDelayDisplay->setToolTipText(
                QStringLiteral("click the 'Check LoTW Queue' button to display the estimated duration of the "
                               "LoTW Queue at beginning of the last hour"));
        }
        Common::DebugLog(QStringLiteral("Timers.LoTWQueueDelaytimer_Timer clearing LoTW Queue delay display"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Timers.LoTWQueueDelaytimer_Timer"));
    }
}
