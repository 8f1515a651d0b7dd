#pragma once

#include "common/Link.h"
#include "online/SyncWindowNotices.h"

#include <QString>

// The progress window of an online synchronisation (OnlineQSLSync) as the
// synchronisations ask it: its progress bar's maximum, whether Abort is still
// usable (the abort request is the button being disabled), made ready,
// brought up and unloaded. What it shows (its caption, info lines, bar, Abort
// button, cancel handle, buttons shown, mouse pointer, shown in front or
// hidden) it is told through SyncWindowNotices.h. The window installs itself
// while it exists; until then the neutral bodies answer what the notices
// keep, keep what they are given, so that it can be read back, and Abort is
// never requested.
class OnlineQSLSyncLink {
public:
    virtual ~OnlineQSLSyncLink() = default;

    virtual int ProgressMax() { return Online::syncWindowNotices().progressMax(); }
    virtual bool AbortEnabled() { return Online::syncWindowNotices().abortEnabled(); }
    virtual void Unload() {
        shown = false;
        ++unloads;
    }
    // Made ready for an operation (loaded, not yet shown); whether it is.
    virtual void Load() { loaded = true; }
    virtual bool Loaded() { return loaded; }
    // Shown for an operation, in front once, with the hourglass.
    virtual void BringUp() { shown = true; }

    bool shown = false;
    int unloads = 0;
    bool loaded = false;
};
