#pragma once

#include "common/Link.h"

#include <QString>

namespace platform::forms {
class TextBox;
}

// The Capture window's items as the digital-mode sibling drives them
// (DDEClientModule::SetCaptureTirroletSlavery): the Capture window installs
// it. Until it is installed, or for an item the window does not have, there
// is no item to link.
class CaptureSlavingLink {
public:
    virtual ~CaptureSlavingLink() = default;
    // The Capture item of that control name ("Callsign", "Frequency",
    // "ModeText", ...); nullptr when the window has none.
    virtual platform::forms::TextBox* CaptureItem(const QString& name) {
        (void)name;
        return nullptr;
    }
    // The values that arrived with new links reach the visible selectors and
    // check boxes: the change handlers of the hidden items run.
    virtual void TakeLinkedValues() {}
    // (The sibling's QSL request reaches the "QSL requested" box through
    // InteropNotices::captureQSLRequestedSet.)
    // The Capture window's mode selector shows no mode.
    virtual bool CaptureModeEmpty() { return false; }
};
