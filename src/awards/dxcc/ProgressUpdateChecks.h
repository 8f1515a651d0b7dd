#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The QSO checks and repairs of a DXCC progress update made with
// flagBroken: a begin after the end, a missing band, a TX or RX frequency
// outside its band, and the grid square, latitude and longitude (repaired
// from one another where one is missing or invalid and the other is valid,
// else marked broken). Each finding is reported to the Recompute Actions
// report; a stale lower-case BROKEN flag on a QSO that passes is cleared.
namespace CorvelModule {

// Marks the recordset's QSO broken: BROKEN "Y" saved without a
// spot-collector notice, the report text (when not empty) reported.
void MarkQSOBroken(dao::Recordset& qsos, const QString& debugText, int state, const QString& reportText);
// Saves the QSO in edit with the spot collector's notices off meanwhile.
void SaveQSOQuietly(dao::Recordset& qsos);

// Runs the checks on the recordset's QSO; begin is its parsed QSO_Begin,
// band its Band in upper case, wasBroken whether BROKEN held exactly "Y"
// before the update. state follows the checks for the caller's error text.
void CheckUpdatedQSO(dao::Recordset& qsos, double begin, const QString& band, bool wasBroken, int& state);

} // namespace CorvelModule
