#pragma once

#include "platform/core/PauseHooks.h"

#include <QList>
#include <QMetaObject>
#include <QString>

// The options that steer the record import, as the Import QSOs tab holds
// them (its controls are their live store; the main module keeps them in
// section Configuration of the registry). Read at the moment a phase needs
// them, never copied at an import's start (a file import reads them once
// between two pauses: ImportOptionsHold).
namespace ADIF {

struct ImportOptions {
    // "Substitute ... for missing ..." (ImportDefaultCheckbox 0-8).
    bool DefaultImportCallsign = true;
    bool DefaultImportOperator = true;
    bool DefaultImportOwner = true;
    bool DefaultImportmyQTHID = true;
    QString ImportQTHID; // the myQTH ID substituted (ImportQTHIDCombo)
    bool DefaultImportTXPower = false;
    bool DefaultAntPath = false;
    bool DefaultImportProp = false;
    bool DefaultImportPropMode = false;
    bool DefaultImportUserItems = false;
    // Replacements (ReplaceItemCheck 0-5 with their texts).
    bool ReplaceStationCallsign = false;
    QString ReplaceStationCallsignValue;
    bool ReplaceOperatorCallsign = false;
    QString ReplaceOperatorCallsignValue;
    bool ReplaceOwnerCallsign = false;
    QString ReplaceOwnerCallsignValue;
    bool ReplaceContestID = false;
    QString ReplaceContestIDValue;
    bool RecoverStateProvince = false;
    QString RecoverStateProvinceTag = QStringLiteral("QTH");
    bool AppendComment = false;
    QString AppendCommentValue;

    bool GuaranteeUniqueStart = false;
    bool SetSelectOnImport = false;
    bool ImportOverride = false;
    bool ImportQueryCallbook = false;
    bool ImportAnalyzeEntityPAS = true;
    bool ImportQueryLotW = false;
    bool ImportQueryeQSL = false;
    bool DefaultImportSendViaBureau = false;
    bool CreateMobileMyQTH = false;
    bool ImportDuplicates = false;
    QString DupCheckRange = QStringLiteral("0"); // minutes
    bool ImportDuplicatesCheckSubdivisions = false;
    bool ImportDuplicateCheckGridsquares = false;
    bool ImportDuplicateCheckMerge = false;
    bool CreateImportProgressReport = false;
    bool ImportBinaryData = false; // "Ignore tags with binary data"
    bool SaveImportErrors = false;
    // 0-14 the ADIF styles, 15 Writelog, -1 none.
    int ImportStyle = 0;

    bool operator==(const ImportOptions&) const = default;

    // The deduction of missing items runs when either box is checked.
    bool deduceMissingItems() const { return ImportAnalyzeEntityPAS || ImportQueryCallbook; }
};

// The flags an "externallog" command carries; for such a record they take
// the place of the five options they name.
struct ExternalLogParams {
    bool CheckOverrides = false;
    bool QueryCallbook = false;
    bool DeduceMissing = false;
    bool UpdateLoTW = false;
    bool UpdateeQSL = false;
};

// The options as the Import QSOs tab holds them now (the initial values
// while no tab is there).
ImportOptions CurrentImportOptions();
// The tag that recovers a state or province in a file import, as the tab
// holds it now (empty for none, and while no tab is there).
QString CurrentRecoverStateProvinceTag();

// A file import's hold on the tab's options: from one turn of its read loop
// (turn()) to the next pause (a yield to pending events, a box or a dialog,
// when the operator may change them) the options and the recovery tag are
// read from the tab once, and read again after anything the import tells the
// tab (ImportNotices). During a pause, and where no hold is, every read asks
// the tab.
class ImportOptionsHold {
public:
    ImportOptionsHold();
    ~ImportOptionsHold();
    ImportOptionsHold(const ImportOptionsHold&) = delete;
    ImportOptionsHold& operator=(const ImportOptionsHold&) = delete;
    // A turn of the read loop begins (the pause before it, if any, is over).
    void turn();

private:
    platform::PauseHold hold_;
    QList<QMetaObject::Connection> notices_; // (each a change that drops what was read)
};
// The options for one record: for a record of an "externallog" command
// (external) the command's flags replace the five options they name.
ImportOptions RecordImportOptions(bool external);

// The flags of the "externallog" command being served (the command server
// sets them before it imports the command's record).
void SetExternalLogParams(const ExternalLogParams& params);
ExternalLogParams GetExternalLogParams();

} // namespace ADIF
