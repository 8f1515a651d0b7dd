#pragma once

#include "adif/import/ImportOptions.h"
#include "common/Link.h"

#include <QString>
#include <QtGlobal>

// What the ADIF importer asks of the Import QSOs tab. The main window
// installs its tab; while none is installed the options are the defaults.
// (What the import tells the tab goes through adif/import/ImportNotices.h.)
class ImportTabLink {
public:
    virtual ~ImportTabLink() = default;
    // The name of the tag whose value recovers a state or province in a file
    // import (the text of RecoverStateProvinceCombo); empty for none.
    virtual QString RecoverStateProvinceTag() { return {}; }
    // The import options as the tab's controls hold them now.
    virtual ADIF::ImportOptions ImportOptionValues() { return {}; }
    // Substitution box `index` (ImportDefaultCheckbox 0-8) with this caption
    // and tool tip, enabled or not.
    virtual void SetImportDefault(int index, const QString& caption, const QString& toolTip, bool enabled) {
        (void)index;
        (void)caption;
        (void)toolTip;
        (void)enabled;
    }
};
