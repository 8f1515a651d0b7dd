/*
 * Logs and shows a fatal message, then ends the process; a dialog that throws is reported and the
 * end still follows.
 */
#include "common/ProgramEnd.h"

#include "common/ErrorLog.h"
#include "common/SettingsBatch.h"
#include "platform/ui/Dialogs.h"

#include <cstdio>
#include <cstdlib>

namespace Common {

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
} // namespace

void TerminateProgram(const QString& message) {
    WriteErrorLog(message);
    try {
        platform::Dialogs::current().msgBox(message, platform::vbOKOnly);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.TerminateProgram"));
    }
    EndProgram();
}

void EndProgram() {
    // The settings still held for a deferred write, before the process may go.
    StopDeferringSettingsWrites();
    if (handler()) {
        handler()();
        return;
    }
    // std::_Exit runs no destructors or atexit handlers and need not flush C streams, so their
    // pending output is written out first.
    std::fflush(nullptr);
    std::_Exit(1);
}

void SetEndProgramHandler(std::function<void()> h) { handler() = std::move(h); }

} // namespace Common
