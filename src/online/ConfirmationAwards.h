#pragma once

#include "platform/dao/Recordset.h"

namespace Online {

// The awards a Club Log or QRZ confirmation can change (IOTA and the CQ DX
// Marathon) hear of the confirmed QSO at the row's position, stored: each
// raises its progress by its own rules, and the spot collector is told of
// both in one notification.
void TellAwardsOfConfirmation(dao::Recordset& row);

} // namespace Online
