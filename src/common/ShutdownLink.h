#pragma once

#include "common/Link.h"

// Whether the program is shutting down: the main window's shutdown sequence,
// or a sibling's shutdown command, marks it, and the windows and the sibling
// links then hold back work that would outlive the program (laying a window
// out, loading the configuration, retrying a link). The main window
// installs its link; until then the program is not shutting down.
class ShutdownLink {
public:
    virtual ~ShutdownLink() = default;
    virtual bool Terminating() { return false; }
};
