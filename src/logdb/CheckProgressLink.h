#pragma once

#include "common/Link.h"

// What the log's code and the award window ask of the main window's Check
// Progress tab. The main window installs its own while it exists; until then
// the neutral bodies keep the values so that they can be read back.
class CheckProgressLink {
public:
    virtual ~CheckProgressLink() = default;

    // Selects the Check Progress tab and runs the recompute at once, without
    // its question, in its plain variant.
    virtual void RunRecomputeNow() { ++recomputeRuns; }
    // While set (the award window's "All" commands reset their boxes), the
    // award window's status boxes do not filter its displays again.
    virtual bool GetIgnoreProgressFilterFlag() { return ignoreProgressFilter; }
    virtual void SetIgnoreProgressFilterFlag(bool ignore) { ignoreProgressFilter = ignore; }
    // The tab's progress label: "Recomputing" shown while a recompute of a
    // log with QSOs runs, hidden otherwise.
    virtual void ShowRecomputeLabel(bool visible) { recomputeLabelShown = visible; }
    // Every shown award display filtered again, after QSOs changed.
    virtual void UpdateProgressFilters() { ++progressFilterUpdates; }

    int recomputeRuns = 0;
    int progressFilterUpdates = 0;
    bool recomputeLabelShown = false;
    bool ignoreProgressFilter = false;
};
