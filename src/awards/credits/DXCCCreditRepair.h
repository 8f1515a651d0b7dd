#pragma once

#include "awards/credits/DXCCCreditRun.h"

// Repair, unlinking and deletion of DXCC credits.
namespace CorvelModule {

// Inspects every linked credit against its QSO again; its account goes to
// `run`. True when it reached its end without an abort.
bool RepairDXCCCredits(DXCCCreditRun& run);
// Removes every credit-QSO link.
bool UnlinkDXCCCredits(DXCCCreditRun& run);
// Deletes every downloaded credit and every QSO's credit number.
bool DeleteDXCCCredits(DXCCCreditRun& run);

} // namespace CorvelModule
