#include "reports/credits/DXCCCreditReports.h"

namespace CorvelModule {

void RunDXCCVerificationReport(int) {}

} // namespace CorvelModule
