#pragma once

#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// Normalising the current QSO's item boxes before they are stored. The
// current QSO is stored with StoreCurrentQSO (QSOEditWindow.h); any other row
// of a recordset over QSOs that its caller put into edit or add mode with
// UpdateQSORecordset (logdb/qso/QSORowStore.h).
namespace CorvelModule {

// The current QSO as the main window's item boxes show it (items without a
// box stay empty).
QSORecord QSOFromCurrentItemBoxes();

// The current QSO's item boxes normalised as a typed QSO (the rules of
// NormalizeFor::Boxes, logdb/qso/QSONormalize.h): the boxes show the normalised
// texts, which are returned as the QSO. A failure is reported and the boxes
// are written to the error log.
QSORecord NormalizeFieldboxes();
// Only the callsign items' capitals.
void CapitalizeFieldBoxes();

} // namespace CorvelModule
