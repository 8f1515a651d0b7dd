#include "reports/LogReportAbort.h"

namespace {

// The operator asked the running long operation to stop.
struct LogReportAbortState {
    bool abort = false;
};

LogReportAbortState& abortState() {
    static LogReportAbortState state;
    return state;
}

} // namespace

namespace CorvelModule {

void ClearAbortLogReport() { abortState().abort = false; }
void SetAbortLogReport() { abortState().abort = true; }
bool GetAbortLogReport() { return abortState().abort; }

} // namespace CorvelModule
