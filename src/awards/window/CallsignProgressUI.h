#pragma once

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

// The Callsign Progress window: a callsign's band and mode progress, as a
// 44-letter status string (the layout of an entity's band-mode progress)
// painted into a band-by-mode grid. The previous-QSO display fills and
// shows it; a click on a cell filters the Log Page Display to the callsign's
// QSOs there. The operator's close hides it.
class CallsignProgressUI : public platform::forms::Form {
public:
    CallsignProgressUI();

    platform::forms::FlexGrid DetailGrid{client()};
    // Hidden: the callsign shown and its status string (a new string is
    // painted into the grid at once).
    platform::forms::TextBox Callsign{client()};
    platform::forms::TextBox StatusString{client()};

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void DetailGrid_Click();
};

// The window's one instance.
CallsignProgressUI& callsignProgressUI();

// When the window is shown for exactly this callsign (same case), fills it
// again from the log (after a QSO of the callsign was stored or changed).
void RefreshCallsignProgressFor(const QString& callsign);

// The Callsign Need window: one line, the awards a QSO still needs confirmed.
class CallsignNeedUI : public platform::forms::Form {
public:
    CallsignNeedUI();

    platform::forms::TextBox NeedDisplay{client()};

    // Fills and shows the window for a QSO: its tip names the QSO, its
    // caption adds the time (UTC, "YYYY-MM-DD HH:NN").
    void ShowNeed(const QString& callsign, const QString& band, const QString& mode, const QString& needs);

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
};

CallsignNeedUI& callsignNeedUI();
