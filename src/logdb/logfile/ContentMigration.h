#pragma once

#include <QString>

// Brings the contents of an open log whose content state is below 27 up to
// state 27 in one pass over its myQTHs and its QSOs.
namespace CorvelModule {

// Called by the log opener with the log, its recordsets and the main window
// open. The pass runs in one transaction: a run that fails changes nothing
// and the next opening runs it again from the same contents.
void UpdateLog();

// Gives every Progress row with an empty BANDMODES a fresh status string and
// leaves the DXCC progress recordset on its first row.
void NormalizeProgressTable();

// The content state read from the Settings row "State": 0 when missing,
// empty or not a 16-bit number.
qint16 GetLogContentState();

} // namespace CorvelModule
