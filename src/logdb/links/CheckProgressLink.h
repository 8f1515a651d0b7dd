#pragma once

#include "common/Link.h"

#include <vector>

// What the log's code and the award window ask of the main window's Check
// Progress tab; what its progress label, bar and Recompute button show is
// told through checkProgressNotices() (logdb/CheckProgressNotices.h). The
// main window installs its own while it exists; until then the neutral
// bodies keep the values so that they can be read back.
class CheckProgressLink {
public:
    virtual ~CheckProgressLink() = default;

    // Selects the Check Progress tab and runs the recompute at once, without
    // its question: in its plain variant, or, once the operator has agreed to
    // it elsewhere, in the variant of the last mouse press on the Recompute
    // button (Ctrl the WPX prefixes, Alt the corrections).
    virtual void RunRecomputeNow(bool inLastVariant = false) {
        (void)inLastVariant;
        ++recomputeRuns;
    }
    // The tab's Recompute command as its button runs it (its question, the
    // Ctrl and Alt variants of shift), with the Check Progress tab shown
    // meanwhile and the tab shown before put back after it.
    virtual void RunRecomputeCommand(int shift) { recomputeCommandShifts.push_back(shift); }
    // Every shown award display filtered again, after QSOs changed.
    virtual void UpdateProgressFilters() { ++progressFilterUpdates; }

    int recomputeRuns = 0;
    std::vector<int> recomputeCommandShifts;
    int progressFilterUpdates = 0;
};
