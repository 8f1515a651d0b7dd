#include "reports/credits/DXCCCreditReports.h"

namespace CorvelModule {

void RunDXCCCreditDownload() {}

} // namespace CorvelModule
