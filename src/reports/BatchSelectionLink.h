#pragma once

#include "common/Link.h"

// What the Check Progress tab's First QSOs asks of the Log Page Display's
// batch selection and Select filter, which the main window keeps. The main
// window installs its own; until then the neutral bodies count the calls.
class BatchSelectionLink {
public:
    virtual ~BatchSelectionLink() = default;
    // Stores the current QSO (when it has unsaved changes) and sets the
    // Select item of every QSO the Log Page Display shows to "N"; false when
    // the current QSO could not be stored.
    virtual bool ResetLogSelection() {
        ++selectionResets;
        return resetSucceeds;
    }
    // Filters the Log Page Display to the QSOs whose Select item is "Y".
    virtual void FilterSelect() { ++selectFilters; }
    int selectionResets = 0;
    int selectFilters = 0;
    bool resetSucceeds = true;
};
