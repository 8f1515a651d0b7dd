#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <functional>

// The SWL confirmation window "Varnoke SWL Confirmation": a short-wave
// listener's callsign and the QSL message of the card that confirms the
// listener's report of the current QSO. It is opened with the command lock
// held and the main window disabled; OK queues the card (an empty callsign
// queues nothing), Cancel and the close box queue nothing, and each of them
// hides the window, clears the lock and calls onClosed, which gives the main
// window back. A callsign longer than the queue's field keeps the window
// open. The window keeps its placement from run to run.
class SWL : public platform::forms::Form {
public:
    SWL();

    platform::forms::TextBox Callsign{client()};
    platform::forms::Label CallsignLabel{client(), QStringLiteral("SWL Callsign")};
    platform::forms::TextBox Message{client()};
    platform::forms::Label MessageLabel{client(), QStringLiteral("QSL Message")};
    platform::forms::CommandButton OKCmd{client(), QStringLiteral("OK")};
    platform::forms::CommandButton CancelCmd{client(), QStringLiteral("Cancel")};

    // Opens the window with empty boxes, not modal.
    void Open();
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void OKCmd_Click();
    void CancelCmd_Click();
    std::function<void()> onClosed;

private:
    void leave();
};

// The window's one instance.
SWL& swlWindow();
