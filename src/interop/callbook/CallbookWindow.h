#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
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

    // Shows the message on top for ten seconds and returns at once; a second
    // message while one is shown replaces it.
    void DisplayMessage(const QString& message);

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void MessageDisplayTimer_Timer();
    void TimeoutTimer_Timer();
    void CallbookInet_StateChanged(int state);
};

// The window's one instance.
Callbook& callbook();
