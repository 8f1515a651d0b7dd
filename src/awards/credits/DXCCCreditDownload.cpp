#include "awards/credits/DXCCCreditDownload.h"

namespace CorvelModule {

bool DownloadDXCCCredit(DXCCCreditRun&) { return false; }

} // namespace CorvelModule
