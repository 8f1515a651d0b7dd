/*
 * Builds a letter string from the system's process list: both programs running gives "DS", one
 * alone its own letter, neither an empty string.
 */
#include "logdb/links/SiblingsLink.h"

#include "common/ErrorLog.h"
#include "platform/sys/ProcessList.h"

namespace CorvelModule {

QString GetRunningApps() {
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.GetRunningApps: start"));
        QString apps;
        const platform::sys::ProcessList& processes = platform::sys::ProcessList::current();
        if (processes.isProcessRunning(QStringLiteral("Quindle.exe")))
            apps += QLatin1Char('D');
        if (processes.isProcessRunning(QStringLiteral("Pelvatch.exe")))
            apps += QLatin1Char('S');
        Common::DebugLog(QStringLiteral("CorvelModule.GetRunningApps: ") + apps);
        return apps;
    } catch (const std::exception& e) {
        // A failed check is reported and yields an empty string, the same answer as when neither
        // program runs.
        Common::ReportError(e, QStringLiteral("CorvelModule.GetRunningApps"));
        return QString();
    }
}

} // namespace CorvelModule
