#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/net/InetControl.h"

#include <QString>

// The hidden callbook window: it hosts the web callbooks' transfer control
// and the one-second tick of their time-out countdown, and shows short
// callbook messages on top of the other windows for ten seconds. Loaded by
// the callbook start-up and kept for the run; the operator's close only
// hides it.
class Callbook : public platform::forms::Form {
public:
    Callbook();

    platform::forms::Label Message{client()};
    platform::forms::Timer MessageDisplayTimer{0, false};
    platform::forms::Timer TimeoutTimer{0, false};
    platform::net::InetControl CallbookInet;
    // The route finder's answer to a callbook request (its item
    // "CallbookResult", linked while a lookup through it waits) and the
    // one-second countdown of that wait.
    platform::forms::TextBox WickmereCallbookResult{client()};
    platform::forms::Timer InternetCallbookTimer{0, false};

    // Shows the message on top for ten seconds and returns at once; a second
    // message while one is shown replaces it.
    void DisplayMessage(const QString& message);

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void MessageDisplayTimer_Timer();
    void TimeoutTimer_Timer();
    void CallbookInet_StateChanged(int state);
    void InternetCallbookTimer_Timer();
    // Seconds left of the route finder's wait.
    int InternetCallbookCountdown = 0;
};

// The window's one instance.
Callbook& callbook();
