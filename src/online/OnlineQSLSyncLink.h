#pragma once

#include "common/Link.h"

#include <QString>

#include <functional>

// The progress window of an online synchronisation (OnlineQSLSync) as the
// synchronisations drive it: its progress bar, its Abort button (the abort
// request is the button being disabled), the cancel handle of a running
// transfer; shown without blocking, brought to the front
// once, unloaded at the end. Every service drives the window through it; what
// it shows besides (its caption, info lines, buttons shown, mouse pointer) it is told
// through SyncWindowNotices.h. The window installs itself while it exists;
// until then the neutral bodies keep the values, so that they can be read
// back, and Abort is never requested.
class OnlineQSLSyncLink {
public:
    virtual ~OnlineQSLSyncLink() = default;

    virtual void SetProgressRange(int minimum, int maximum) {
        progressMin = minimum;
        progressMax = maximum;
    }
    virtual int ProgressMax() { return progressMax; }
    virtual void SetProgressValue(int value) { progressValue = value; }
    virtual void SetAbortEnabled(bool enabled) { abortEnabled = enabled; }
    virtual bool AbortEnabled() { return abortEnabled; }
    // Shown without blocking and brought to the front: made topmost, pending
    // events run, then back among the ordinary windows when normalAfter.
    virtual void ShowInFront(bool normalAfter) {
        (void)normalAfter;
        shown = true;
    }
    virtual void Unload() {
        shown = false;
        ++unloads;
    }
    // Made ready for an operation (loaded, not yet shown); whether it is.
    virtual void Load() { loaded = true; }
    virtual bool Loaded() { return loaded; }
    // Shown for an operation, in front once, with the hourglass.
    virtual void BringUp() { shown = true; }
    virtual void Hide() { shown = false; }
    // What an Abort click stops at once (the running transfer).
    virtual void SetCancelHandle(std::function<void()> cancel) { cancelHandle = std::move(cancel); }
    virtual void ClearCancelHandle() { cancelHandle = nullptr; }

    int progressMin = 0;
    int progressMax = 1000;
    int progressValue = 0;
    bool abortEnabled = true;
    bool shown = false;
    int unloads = 0;
    bool loaded = false;
    std::function<void()> cancelHandle;
};
