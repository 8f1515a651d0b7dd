#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <QtGlobal>
#include <functional>

namespace platform::forms {
class Label;
}

// The hidden window of three timers for other windows: the two timers of the
// main window's F10 handling and the countdown that clears the LoTW queue
// delay figure once it is no longer current. There is one; the main window
// loads it at start-up and unloads it at shutdown.
class Timers : public platform::forms::Form {
public:
    static Timers& instance();

    // Stores the minutes for which the queue delay figure stays current and
    // starts the once-a-minute countdown; a new call replaces the minutes.
    void StartLoTWQueueEraseTimer(qint16 minutesLeft);

    platform::forms::Timer F10Timer;
    platform::forms::Timer SendkeyTimer;
    platform::forms::Timer LoTWQueueDelayTimer;

    // What the main window gives the timers once it is loaded: the handler
    // that ends its pending-F10 state, and the label that shows the LoTW
    // queue delay (cleared when the countdown ends).
    std::function<void()> handleSendkeyTimer;
    platform::forms::Label* queueDelayDisplay = nullptr;

    qint16 minutesLeft() const { return minutesLeft_; }

private:
    Timers();
    void Form_Load();
    void F10Timer_Timer();
    void SendkeyTimer_Timer();
    void LoTWQueueDelaytimer_Timer();

    qint16 minutesLeft_ = 0;
};
