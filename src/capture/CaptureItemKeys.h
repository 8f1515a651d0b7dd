#pragma once

// What the Capture window's items share in their key handling.
#include "platform/forms/Control.h"

#include <functional>
#include <vector>

namespace CaptureItemKeys {

// Gives the focus to the first of the items that is shown.
inline void FocusFirstShown(const std::vector<platform::forms::Control*>& items) {
    for (platform::forms::Control* c : items)
        if (c->visible()) {
            c->setFocus();
            return;
        }
}

// A key that was a keyboard command (navigated) or Enter is consumed, and
// Enter runs enter; true when it was either.
inline bool TakeCommandOrEnter(bool navigated, int& keyAscii, const std::function<void()>& enter) {
    if (navigated) {
        keyAscii = 0;
        return true;
    }
    if (keyAscii != 13)
        return false;
    keyAscii = 0;
    enter();
    return true;
}

} // namespace CaptureItemKeys
