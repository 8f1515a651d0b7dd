#pragma once

#include "common/Link.h"

// What the log's close asks of the main window's modules of procedures: to
// forget what they keep about the closed log and its QSOs (each module's
// Reset...State()). The main window installs its own; while none is
// installed there is nothing to forget.
class LogClosedLink {
public:
    virtual ~LogClosedLink() = default;
    virtual void ResetLogModuleStates() { ++resets; }

    int resets = 0;
};
