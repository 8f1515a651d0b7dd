// The end of a synchronisation whose LoTW report download failed.
#include "awards/LotWUpdateForm.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/logfile/LogSession.h"
#include "online/SyncWindowNotices.h"
#include "online/lotw/LoTWSync.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/OnlineQSLSyncLink.h"

namespace ADIF {

// Gives the program back to the operator when no report arrived: the synchronisation window is
// unloaded, an update form on screen loses its working Abort button, and the main window gets its
// normal pointer and is no longer marked busy. Exceptions are reported here, not passed on.
void GetLotWReportFailed() {
    try {
        Common::DebugLog(QStringLiteral("ADIF.GetLotWReportFailed"));
        OnlineQSLSyncLink& window = syncWindow();
        Online::syncWindowNotices().setMousePointer(CommandLock::kDefaultPointer);
        window.Unload();
        if (LotWUpdateFormShown())
            lotWUpdateForm().AbortCmd.setEnabled(false);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        logSession().lock().SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Common::ProcedureScope("ADIF").report(e);
    }
}

} // namespace ADIF
