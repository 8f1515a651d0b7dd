/*
 * Tells the operator that a service is missing from the build, in the results file during Sync All
 * and otherwise in a message window, then frees the windows for the next command.
 */
#include "online/ServiceNotAvailable.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "logdb/QSLTabLink.h"
#include "logdb/ShellLink.h"

#include <QFile>

namespace OnlineServices {

void ReportServiceNotAvailable(const QString& service) {
    QSLTabLink& tab = Link<QSLTabLink>::current();
    try {
        const QString line = service + QStringLiteral(": not available in this build");
        Common::DebugLog(line);
        if (tab.GetSyncAllInProgress()) {
            QFile results(tab.GetSyncAllResultsFilename());
            // If the file does not open, the line is left to the debug log alone.
            if (results.open(QIODevice::WriteOnly | QIODevice::Append))
                results.write((QStringLiteral("\r\n") + line + QStringLiteral("\r\n")).toLatin1());
        } else {
            MessageModule::DisplayMessageBox(line, 0, QStringLiteral("Varnoke ") + service, false);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineServices.ReportServiceNotAvailable"));
    }
    // Outside the try, so a std::exception reported above does not keep the frame disabled or the
    // command lock held.
    tab.SetQSLModeFrameEnabled(true);
    Link<ShellLink>::current().SetCommandInProgress(false);
}

} // namespace OnlineServices
