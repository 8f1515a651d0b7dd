/*
 * Sets up the Callsign Progress window and, through CallsignProgressLink, has it filled again when
 * it is visible for the callsign concerned.
 */
#include "awards/CallsignProgressUI.h"

#include "awards/CallsignProgressLink.h"
#include "common/Link.h"
#include "platform/forms/DefaultInstance.h"

CallsignProgressUI::CallsignProgressUI() : Form(QStringLiteral("CallsignProgressUI")) {
    setCaption(QStringLiteral("Varnoke: Callsign Progress"));
    Callsign.setVisible(false);
    StatusString.setVisible(false);
}

CallsignProgressUI& callsignProgressUI() { return platform::forms::defaultInstance<CallsignProgressUI>(); }

void RefreshCallsignProgressFor(const QString& callsign) {
    // Asks whether the window exists without fetching it, so the refresh ends here while there is
    // no instance.
    if (!platform::forms::hasDefaultInstance<CallsignProgressUI>())
        return;
    CallsignProgressUI& window = callsignProgressUI();
    if (window.visible() && window.Callsign.text() == callsign)
        Link<CallsignProgressLink>::current().FillCallsignProgress(callsign);
}
