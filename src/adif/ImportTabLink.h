#pragma once

#include "common/Link.h"

// What the ADIF importer asks of the Import QSOs tab. The main window
// installs its tab; while none is installed nothing is changed.
class ImportTabLink {
public:
    virtual ~ImportTabLink() = default;
    // Deselects the Writelog import style (its prefix table is missing or
    // unsorted).
    virtual void DeselectWritelogImportStyle() {}
};
