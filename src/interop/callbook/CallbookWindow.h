#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"
#include "platform/net/InetControl.h"

#include <QString>

// The hidden callbook window: it hosts the web callbooks' transfer control
// and the one-second tick of their time-out countdown, and shows short
// callbook messages on top of the other windows for ten seconds, and a web
// callbook's long wait with its Abort. Loaded by the callbook start-up and
// kept for the run; the operator's close only hides it.
class Callbook : public platform::forms::Form {
public:
    Callbook();

    platform::forms::Label Message{client()};
    platform::forms::CommandButton AbortCmd{client(), QStringLiteral("Abort")};
    platform::forms::Timer MessageDisplayTimer{0, false};
    platform::forms::Timer TimeoutTimer{0, false};
    platform::net::InetControl CallbookInet;

    // Shows the message on top for ten seconds and returns at once; a second
    // message while one is shown replaces it.
    void DisplayMessage(const QString& message);
    // A web callbook's wait: the text shown on top with Abort beside it
    // until WithdrawAbort, which hides the window again unless a message
    // came meanwhile.
    void OfferAbort(const QString& text);
    void WithdrawAbort();

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void MessageDisplayTimer_Timer();
    void TimeoutTimer_Timer();
    void AbortCmd_Click();
    void CallbookInet_StateChanged(int state);
};

// The window's one instance.
Callbook& callbook();
