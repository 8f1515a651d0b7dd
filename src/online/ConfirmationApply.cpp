// The kit's store of a confirmed QSO.
#include "online/ConfirmationApply.h"

#include "logdb/qso/QSORowStore.h"

namespace Online {

void StoreConfirmedQSO(dao::Recordset& row) {
    CorvelModule::StoreQSORecordset(row);
}

} // namespace Online
