#pragma once

#include "logdb/Items.h"
#include "logdb/qso/QSOStorePath.h"
#include "platform/dao/Recordset.h"

// Normalising and storing rows of a recordset over QSOs that their caller
// put into edit or add mode, through the store path of QSOStorePath.h. (The
// main window stores its current QSO itself; the lower areas ask it through
// CurrentQSOLink::UpdateLogPositionRecordset, CurrentQSOLink.h.)
namespace CorvelModule {

// The row's dated items (kNormalizedDateItems, QSONormalize.h), or one of
// them: Null or blank becomes "4000-01-01".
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
