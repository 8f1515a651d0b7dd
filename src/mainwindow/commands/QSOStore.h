#pragma once

#include "logdb/Items.h"
#include "logdb/QSORowStore.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// Normalising the current QSO's item boxes before they are stored. The
// current QSO is stored with UpdateLogPositionRecordset (QSOEditState.h);
// any other row of a recordset over QSOs that its caller put into edit or add
// mode with UpdateQSORecordset (logdb/QSORowStore.h).
namespace CorvelModule {

// The callsign items stored in capitals: Call, QSL_Rcvd, Operator,
// STATION_CALLSIGN, OWNER_CALLSIGN.
inline constexpr int kCapitalizedItems[] = {Item::Call, Item::QSL_Rcvd, Item::Operator, Item::STATION_CALLSIGN,
                                            Item::OWNER_CALLSIGN};

// The current QSO's item boxes: the dated items' empty-date rule, the
// capitals, and numbers that do not read replaced (a Double or Single by
// "0", a Long by "-1"). A readable text is left as typed.
void NormalizeFieldboxes();
void NormalizeFieldboxDate(int item);
void CapitalizeFieldBoxes();
void CapitalizeFieldBox(int item);

} // namespace CorvelModule
