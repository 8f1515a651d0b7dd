#include "reports/credits/DXCCCreditReports.h"

namespace CorvelModule {

void RunDXCCCreditUpdate(int) {}

} // namespace CorvelModule
