#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <functional>

// The SWL confirmation window: a short-wave listener's callsign and the QSL
// message of the card that confirms the listener's report of the current
// QSO. OK queues the card (an empty callsign queues nothing) and closes the
// window; onClosed then gives the main window back.
class SWL : public platform::forms::Form {
public:
    SWL();

    platform::forms::Label SWLCallsignLabel{client(), QStringLiteral("SWL Callsign")};
    platform::forms::TextBox SWLCallsign{client()};
    platform::forms::Label QSLMessageLabel{client(), QStringLiteral("QSL Message")};
    platform::forms::TextBox QSLMessage{client()};
    platform::forms::CommandButton OKCmd{client(), QStringLiteral("OK")};

    // Opens the window with empty boxes.
    void Open();
    void OKCmd_Click();
    std::function<void()> onClosed;
};

// The window's one instance.
SWL& swlWindow();
