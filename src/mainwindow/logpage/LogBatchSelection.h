#pragma once

#include <QString>

// Batch writes of the Select mark over the Log Page Display's QSOs.
namespace CorvelModule {

// Stores the current QSO (when it has unsaved changes), writes the value
// into the Select item of every QSO the Log Page Display shows, and stays on
// the same filter and QSO. False when the current QSO could not be stored.
bool SetLogPageDisplaySelection(const QString& value);
// The Select item of every QSO the Log Page Display shows set to "N".
bool ResetLogSelection();
// Stores the current QSO when it has unsaved changes (the first step of a
// reset); false when it could not be stored.
bool StoreLogSelectionEdits();
// Every QSO the Log Page Display shows gets its Needed item: "Y" when an
// award still needs it confirmed, else "N", and the display then shows the
// needed ones; with clear, the item is emptied in every QSO shown.
bool SetNeededInNeededQSOs(bool clear);
// The station's last upload in the LoTW membership database, as its text;
// "" when the callsign is not there or the database is not open.
QString LastLotWUploadLotW(const QString& callsign);

} // namespace CorvelModule
