#pragma once

#include "common/Link.h"
#include "logdb/ShellLink.h"

// What a sibling application's command asks of the main window. The hidden
// DDE server window receives the siblings' commands and passes each on
// through this link; the main window implements it. Until it is installed a
// command does nothing.
class SiblingCommandLink {
public:
    virtual ~SiblingCommandLink() = default;
    // The starter sibling's "shutdown": the program counts as terminating at
    // once and closes when the main window's shutdown timer fires, 5 seconds
    // later.
    virtual void Shutdown() {}

    // A sibling's "commandinprogress": takes the command-in-progress lock for
    // the sibling; false when the lock is held already.
    virtual bool TakeCommandLock() {
        ShellLink& shell = Link<ShellLink>::current();
        if (shell.MainCommandInProgress())
            return false;
        shell.SetCommandInProgress(true);
        siblingHoldsLock = true;
        return true;
    }
    // A sibling's "commandcomplete", or the end of the conversation of the
    // sibling that took the lock: gives back the lock only when a sibling
    // holds it, never an operation of the program's own; true when it did.
    virtual bool ReleaseCommandLock() {
        if (!siblingHoldsLock)
            return false;
        siblingHoldsLock = false;
        Link<ShellLink>::current().SetCommandInProgress(false);
        return true;
    }
    virtual bool SiblingHoldsCommandLock() { return siblingHoldsLock; }

    bool siblingHoldsLock = false;
};
