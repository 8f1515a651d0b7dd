#pragma once

#include "common/Link.h"

// What a sibling application's command asks of the main window. The hidden
// DDE server window receives the siblings' commands and passes each on
// through this link; the main window implements it. Until it is installed a
// command does nothing. A sibling's "commandinprogress" and
// "commandcomplete" take and give back the log session's command lock
// (logdb/logfile/LogSession.h).
class SiblingCommandLink {
public:
    virtual ~SiblingCommandLink() = default;
    // The starter sibling's "shutdown": the program counts as terminating at
    // once and closes when the main window's shutdown timer fires, 5 seconds
    // later.
    virtual void Shutdown() {}
};
