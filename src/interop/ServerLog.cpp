#include "interop/ServerLog.h"

#include "common/ErrorLog.h"
#include "common/Utc.h"
#include "platform/core/OleDate.h"

namespace {

struct ServerLogState {
    QStringList entries;
    bool visible = false;
};
ServerLogState serverLog;

} // namespace

namespace ServerLog {

void AppendEntry(const QString& text) {
    serverLog.entries << platform::ole::isoDateTime(UTC::CurrentTime()) + QLatin1Char(' ') + text;
    Common::DebugLog(QStringLiteral("ServerLog: ") + text);
}

void MakeVisible() { serverLog.visible = true; }
bool Visible() { return serverLog.visible; }
QStringList Entries() { return serverLog.entries; }
void ResetServerLog() { serverLog = ServerLogState(); }

} // namespace ServerLog
