#pragma once

#include "logdb/SiblingRequests.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// The values harvested from the earlier QSOs with the callsign being looked
// up (filled by the previous-QSO filter of the Log Page Display, read by the
// new-QSO initialisation, the Capture window and the command server), and
// small services of the log (GetRunningApps: logdb/SiblingRequests.h).
namespace CorvelModule {

// Value n (0-125) of the last harvest; "" for an item not harvested. A
// number outside 0-125 is reported and gives "".
QString GetPrevQSOField(qint16 item);
// Forgets the last harvest of a previous QSO's items.
void ResetPrevQSOFieldsState();
// At least one value was harvested in the last walk (False at start).
// GetPrevQSOValid and SetPrevQSOValid are declared in QSOEditState.h.
void ClearPrevQSOValid();
// The harvested grid square comes from a QSO whose grid is confirmed.
bool GetPrevQSOGridConfirmed();

// For the previous-QSO filter: the start of a walk (values and both flags
// cleared), one harvested value, the grid-confirmed flag.
void ClearPrevQSOFields();
void SetPrevQSOField(qint16 item, const QString& value);
void SetPrevQSOGridConfirmed(bool confirmed);
// For the new-QSO initialisation: the 126 values emptied, the flags kept.
void ClearPrevQSOFieldValues();

// "Contest mode" and "Increment TX Serial#" checked: a serial number of 0
// or more in the configuration window's TX Serial# box is advanced by one;
// a negative or unreadable one stays as it is; 32767 cannot be advanced
// (reported).
void IncrementTXSerialNumber();

// The position of the recordset's field named name (letter case ignored);
// -1, reported, when it has none.
qint16 FieldIndex(const dao::Recordset& rs, const QString& name);

} // namespace CorvelModule
