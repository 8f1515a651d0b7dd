#include "adif/RecordImport.h"

#include "adif/ImportState.h"
#include "common/ErrorLog.h"

namespace ADIF {

// The record import's checks, completion and storing come with its pipeline;
// until then a record that reaches it is only noted in the debug log.
void ImportRecord(dao::Recordset& /*rs*/, bool /*fromFile*/, bool /*checkDuplicates*/, bool /*external*/) {
    importState().AddNewDone = false;
    importState().RecordImported = false;
    Common::DebugLog(QStringLiteral("ADIF.ImportRecord: not stored: ") + importedRecord().RecordText);
}

void SelectImportedRecord() {
    Common::DebugLog(QStringLiteral("ADIF.SelectImportedRecord: ") + importedRecord().RecordText);
}

} // namespace ADIF
