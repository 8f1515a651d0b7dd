#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// What the log grid's pop-up QSL commands hand to the QSL area: the QSL text
// of a QSO for the clipboard, and the address of one QSO printed through a
// queue entry of its own.
namespace DXQSLModule {

// The QSL text of the QSO the recordset stands on: labels of 11 characters
// ("Callsign:  ", "Frequency: ", "Mode:      ", "Date:      ", "Time:      ",
// "RST:       " or, for the weak-signal modes, "SNR:       ", "Notes:     "),
// then an empty line and "   73 de " with the station callsign; every line
// ends with CR LF. The frequency has the configuration's frequency decimals
// (held to 3-6) and the locale's decimal separator; the QSL message has its
// tags expanded from the main window's current QSO. "" without a callsign.
QString QSLClipboardText(const dao::Recordset& qsos);

// Queues the QSO the recordset stands on, prints its address on the medium
// (0 an envelope, 3 a single label; the column labels print nothing) and
// takes the entry out of the queue again. Entries queued before are left as
// they were, their incidences and address marks included.
void PrintQSOAddress(const dao::Recordset& qsos, int medium);

} // namespace DXQSLModule
