#include "awards/credits/DXCCCreditRepair.h"

namespace CorvelModule {

bool RepairDXCCCredits(DXCCCreditRun&) { return false; }
bool UnlinkDXCCCredits(DXCCCreditRun&) { return false; }
bool DeleteDXCCCredits(DXCCCreditRun&) { return false; }

} // namespace CorvelModule
