#pragma once

#include "adif/import/ImportOptions.h"
#include "common/Link.h"

#include <QString>
#include <QtGlobal>

// What the ADIF importer asks of the Import QSOs tab. The main window
// installs its tab; while none is installed the options are the defaults.
// (What the import and the configuration tell the tab goes through
// adif/import/ImportNotices.h.)
class ImportTabLink {
public:
    virtual ~ImportTabLink() = default;
    // The name of the tag whose value recovers a state or province in a file
    // import (the text of RecoverStateProvinceCombo); empty for none.
    virtual QString RecoverStateProvinceTag() { return {}; }
    // The import options as the tab's controls hold them now.
    virtual ADIF::ImportOptions ImportOptionValues() { return {}; }
};
