#include "common/RunHeader.h"

#include "common/ErrorLog.h"
#include "common/ErrorLogInternal.h"
#include "common/Utc.h"

namespace {

std::function<QString()> interopCaptionHook;
std::function<void()> errorLogExistsHook;
int primaryWidth = 0;
int primaryHeight = 0;
bool dualMonitor = false;

} // namespace

namespace Common::errorlog {

void writeRunHeader() {
    State& s = state();
    writeRawLine(QString());
    s.headerWritten = true;
    s.logHasContent = true;
    if (errorLogExistsHook)
        errorLogExistsHook();
}

} // namespace Common::errorlog

namespace Common {

void Initialize(const QString& logPathname) {
    errorlog::State& s = errorlog::state();
    s.headerWritten = false;
    s.debug = false;
    s.logHasContent = false;
    s.pathname = logPathname.isEmpty() ? errorlog::defaultPathname() : logPathname;
    s.startTime = UTC::CurrentTime();
    InitializeMonths();
}

void Terminate() {
    if (errorlog::state().headerWritten)
        WriteErrorLog(QStringLiteral("Common.Terminate: Varnoke shutdown"));
}

void LogMonitorInfo() {}

void SetInteropCaptionHook(std::function<QString()> hook) { interopCaptionHook = std::move(hook); }
void SetErrorLogExistsHook(std::function<void()> hook) { errorLogExistsHook = std::move(hook); }
int GetPrimaryScreenWidth() { return primaryWidth; }
int GetPrimaryScreenHeight() { return primaryHeight; }
bool GetDualMonitor() { return dualMonitor; }

} // namespace Common
