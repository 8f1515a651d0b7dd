#pragma once

#include "common/Link.h"

// What the Recompute command asks of the main window about the current QSO's
// items before it starts: each item's check and marks (the marks it sets and
// the panels it shows are told through RecomputeItemNotices.h). The main
// window installs its own while it exists; the neutral bodies find every item
// valid and unmarked.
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
};
