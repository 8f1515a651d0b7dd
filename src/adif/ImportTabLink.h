#pragma once

#include "adif/ImportOptions.h"
#include "common/Link.h"

#include <QString>
#include <QtGlobal>

// What the ADIF importer asks of the Import QSOs tab. The main window
// installs its tab; while none is installed nothing is changed.
class ImportTabLink {
public:
    virtual ~ImportTabLink() = default;
    // Deselects the Writelog import style (its prefix table is missing or
    // unsorted).
    virtual void DeselectWritelogImportStyle() {}
    // The name of the tag whose value recovers a state or province in a file
    // import (the text of RecoverStateProvinceCombo); empty for none.
    virtual QString RecoverStateProvinceTag() { return {}; }
    // The tab's Abort button, enabled while a file import runs.
    virtual void SetAbortImportEnabled(bool enabled) { (void)enabled; }
    // The import options as the tab's controls hold them now.
    virtual ADIF::ImportOptions ImportOptionValues() { return {}; }
    // The tab's binary-stripping progress line, in the place of its Clear
    // Select button: shown as a copy without binary tags starts, with the
    // file's kilobytes; the kilobytes read as it goes; hidden, the button
    // shown again, when the copy ends in any way.
    virtual void ShowStripProgress(qint64 totalKilobytes) { (void)totalKilobytes; }
    virtual void SetStripProgress(qint64 doneKilobytes) { (void)doneKilobytes; }
    virtual void HideStripProgress() {}
    // Adds an entry to the list of the replacement contest ID selector.
    virtual void AddImportContestID(const QString& contestID) { (void)contestID; }
};
