#include "reports/credits/DXCCCreditReports.h"

namespace CorvelModule {

void RunDXCCCreditReport() {}

} // namespace CorvelModule
