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
