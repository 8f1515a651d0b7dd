#pragma once

#include "common/Link.h"

// What the Recompute command asks of the main window about the current QSO's
// items before it starts: each item's check and marks, and the entry panel
// an item lies on. The main window installs its own while it exists; the
// neutral bodies find every item valid and unmarked.
class RecomputeItemsLink {
public:
    virtual ~RecomputeItemsLink() = default;
    // One item's rule; sets or clears its error mark.
    virtual bool ValidField(int item) {
        (void)item;
        return true;
    }
    // The item's error mark (on a valid item: a warning).
    virtual bool FieldError(int item) {
        (void)item;
        return false;
    }
    // Set: the warning mark, the label enabled and blue. Cleared: the
    // warning mark forgotten.
    virtual void SetNonCriticalFieldError(int item, bool warning) {
        (void)item;
        (void)warning;
    }
    // The entry panel the item lies on made visible (the further grid
    // squares' panel laid out again); the panel's number, -1 for an item of
    // no entry panel.
    virtual int ShowFieldPanel(int item) {
        (void)item;
        return -1;
    }
};
