#pragma once

#include "common/Link.h"

// What the Check Progress tab's First QSOs asks of the Log Page Display's
// batch selection and Select filter, which the main window keeps. The main
// window installs its own; until then the neutral bodies count the calls.
class BatchSelectionLink {
public:
    virtual ~BatchSelectionLink() = default;
    // Stores the current QSO (when it has unsaved changes), as a reset of
    // the selection does first; false when it could not be stored. First
    // QSOs then writes every QSO's Select item itself.
    virtual bool StoreCurrentQSO() {
        ++currentQSOStores;
        return storeSucceeds;
    }
    // Filters the Log Page Display to the QSOs whose Select item is "Y".
    virtual void FilterSelect() { ++selectFilters; }
    int currentQSOStores = 0;
    int selectFilters = 0;
    bool storeSucceeds = true;
};
