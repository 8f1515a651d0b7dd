#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

// The Callsign Progress window: a callsign's band and mode progress, as a
// 44-letter status string (the layout of an entity's band-mode progress).
// The previous-QSO display fills and shows it.
class CallsignProgressUI : public platform::forms::Form {
public:
    CallsignProgressUI();

    // Hidden: the callsign shown and its status string.
    platform::forms::TextBox Callsign{client()};
    platform::forms::TextBox StatusString{client()};
};

// The window's one instance.
CallsignProgressUI& callsignProgressUI();

// When the window is shown for exactly this callsign (same case), fills it
// again from the log (after a QSO of the callsign was stored or changed).
void RefreshCallsignProgressFor(const QString& callsign);
