#pragma once

#include "common/Link.h"

// What the command server asks of the program's windows as a whole when a
// sibling's command reaches them: minimise, restore, reset their places,
// show the configuration window. The main window installs its own; until
// then every body does nothing and answers false.
class WindowCommandLink {
public:
    virtual ~WindowCommandLink() = default;

    // Whether the Capture window is not minimised; then every loaded
    // window minimised.
    virtual bool Iconify() { return false; }
    // The main window (then the Capture window, when restoreCapture)
    // restored and brought to the front.
    virtual void Activate(bool restoreCapture) { (void)restoreCapture; }
    // Every window shown in its normal state at position (twips), 25 apart.
    virtual void ResetWindows(int position) { (void)position; }
    // Shows the configuration window on tab 0-7.
    virtual void ShowConfigTab(int tab) { (void)tab; }
};
