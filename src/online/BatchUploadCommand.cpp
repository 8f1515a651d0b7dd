/*
 * Puts the same steps before and after whichever service's upload is passed in as run, and shows
 * tab 0 instead when the current QSO is refused.
 */
#include "online/ServiceNotices.h"
#include "online/BatchUploadCommand.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/ShellNotices.h"
#include "online/lotw/LoTWSyncInternal.h"

namespace Online {

bool RunBatchUploadCommand(const QString& operation, const QString& saveCaller, const QString& trace,
                           const std::function<bool()>& run) {
    bool uploaded = false;
    try {
        if (ADIF::LoTWReport::PrepareCurrentQSO(operation, saveCaller, trace + QStringLiteral(": saving modified record")))
            uploaded = run();
        else
            shellNotices().showTab(0);
    } catch (const std::exception& e) {
        // An exception from run leaves the result false, and control still reaches the two
        // releases below.
        Common::ReportError(e, trace);
    }
    Online::serviceNotices().setDestinationsEnabled(true);
    logSession().lock().SetCommandInProgress(false);
    return uploaded;
}

} // namespace Online
