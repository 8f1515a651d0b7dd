#include "awards/CallsignProgressUI.h"

#include "platform/forms/DefaultInstance.h"

CallsignProgressUI::CallsignProgressUI() : Form(QStringLiteral("CallsignProgressUI")) {
    setCaption(QStringLiteral("Varnoke: Callsign Progress"));
    Callsign.setVisible(false);
    StatusString.setVisible(false);
}

CallsignProgressUI& callsignProgressUI() { return platform::forms::defaultInstance<CallsignProgressUI>(); }
