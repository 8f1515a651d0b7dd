#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The doors through which the command server imports.
namespace ADIF {

// Logs the QSO(s) that a sibling's log command sent as ADIF text through rs
// (the Log Page Display's recordset). No dialog, no progress window, no
// counts: the outcome is AddNewDone, RecordImported and LastIllegalReason of
// importState(), describing the last record. A pending edit of an invalid
// current QSO is discarded first. external: the "externallog" command,
// whose flags replace five import options.
void Process(const QString& text, dao::Recordset& rs, bool external);

} // namespace ADIF
