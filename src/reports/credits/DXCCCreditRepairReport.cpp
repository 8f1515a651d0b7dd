#include "reports/credits/DXCCCreditReports.h"

namespace CorvelModule {

void RunDXCCCreditRepair(int) {}

} // namespace CorvelModule
