#pragma once

#include "platform/dao/Recordset.h"

// The kit's part that applies a downloaded confirmation to the logged QSO it
// matched: every service's record import edits the matched row by its own
// rules, then stores it here, the one way a confirmation reaches the log.
namespace Online {

// Stores the matched QSO's row (in its edit mode, holding what the
// confirmation changed) through the log's store path (its dated items and
// zones in the row's form). A failure is thrown with the row left in its
// edit mode: the record's work ends there, and the run's write batch, when
// one is open, holds what was stored before. The run arms the log's
// checkpoint once at its end, not per QSO.
void StoreConfirmedQSO(dao::Recordset& row);

} // namespace Online
