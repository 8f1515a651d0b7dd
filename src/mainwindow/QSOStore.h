#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// Normalising and storing QSO rows. The current QSO is stored with
// UpdateLogPositionRecordset (QSOEditState.h); any other row of a recordset
// over QSOs that its caller put into edit or add mode with
// UpdateQSORecordset.
namespace CorvelModule {

// The QSL and service date items that hold "4000-01-01" when they have no date.
inline constexpr int kNormalizedDateItems[] = {16, 17, 43, 44, 47, 48, 107, 120, 122, 124};
// The callsign items stored in capitals: Call, QSL_Rcvd, Operator,
// STATION_CALLSIGN, OWNER_CALLSIGN.
inline constexpr int kCapitalizedItems[] = {1, 8, 7, 50, 51};

// The current QSO's item boxes: the dated items' empty-date rule, the
// capitals, and numbers that do not read replaced (a Double or Single by
// "0", a Long by "-1"). A readable text is left as typed.
void NormalizeFieldboxes();
void NormalizeFieldboxDate(int item);
void CapitalizeFieldBoxes();
void CapitalizeFieldBox(int item);

// The row's dated items: Null or blank becomes "4000-01-01".
void NormalizeRecordsetDates(dao::Recordset& qsoRecordset);
void NormalizeRecordsetDate(dao::Recordset& qsoRecordset, int item);

// Normalises the row's dated items and the zones CQZ and ITUZ (a whole
// number without leading zeros; 0 becomes empty; an empty zone stays) and
// stores the row. True when it was stored. A failure is reported to the
// error log and the row stays in its edit mode, not stored; nothing is shown.
bool UpdateQSORecordset(dao::Recordset& qsoRecordset);
// The same, throwing the failure instead of reporting it.
void StoreQSORecordset(dao::Recordset& qsoRecordset);

} // namespace CorvelModule
