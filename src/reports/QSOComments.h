#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

// The QSO Comments window: the comments of the previous QSOs with the
// callsign being looked up, oldest first (the previous-QSO display fills,
// shows and hides it). Closing it hides it.
class QSOComments : public platform::forms::Form {
public:
    QSOComments();

    platform::forms::TextBox Display{client(), true};

private:
    void Form_QueryUnload(int& cancel, int unloadMode);

    bool resizing_ = false;
};

// The window's one instance.
QSOComments& qsoComments();

namespace CorvelModule {

// The letter of a confirmation level in a callsign's band and mode status:
// W 1 (worked), R 2 (card requested), F 3 (confirmed), E 4, B 5, M 6 (card
// credit for the entity and no band, band, or mode), V 7 (verified); "" for
// any other number.
QString GetCallsignStatusChar(int level);

} // namespace CorvelModule
