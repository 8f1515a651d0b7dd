#pragma once

#include "platform/dao/Recordset.h"

namespace ADIF {

// The record import: checks, completes and stores importedRecord() in the
// log through rs (import mode 0 of the tokenizer).
void ImportRecord(dao::Recordset& rs, bool fromFile, bool checkDuplicates, bool external);

// Import mode 7: makes the logged QSO that importedRecord() describes the
// found QSO of the find door.
void SelectImportedRecord();

} // namespace ADIF
