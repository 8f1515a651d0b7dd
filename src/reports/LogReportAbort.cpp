#include "reports/LogReportAbort.h"

namespace {
bool abortLogReport = false;
}

namespace CorvelModule {

void ClearAbortLogReport() { abortLogReport = false; }
void SetAbortLogReport() { abortLogReport = true; }
bool GetAbortLogReport() { return abortLogReport; }

} // namespace CorvelModule
