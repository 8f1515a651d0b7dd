#pragma once

#include "common/Link.h"

// What the command server asks of the program's windows as a whole when a
// sibling's command reaches them and wants an answer: minimise them
// (restoring them, resetting their places and showing the configuration
// window go through InteropNotices). The main window installs its own;
// until then nothing is minimised and it answers false.
class WindowCommandLink {
public:
    virtual ~WindowCommandLink() = default;

    // Whether the Capture window is not minimised; then every loaded
    // window minimised.
    virtual bool Iconify() { return false; }
};
