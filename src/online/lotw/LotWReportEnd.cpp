// The end of a synchronisation whose LoTW report download failed.
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/LogSession.h"
#include "online/lotw/LoTWSync.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/OnlineQSLSyncLink.h"

namespace ADIF {

void GetLotWReportFailed() {
    try {
        Common::DebugLog(QStringLiteral("ADIF.GetLotWReportFailed"));
        OnlineQSLSyncLink& window = syncWindow();
        window.SetMousePointer(LogSession::kDefaultPointer);
        window.Unload();
        if (window.LotWUpdateFormVisible())
            window.DisableLotWUpdateAbort();
        logSession().SetMousePointer(LogSession::kDefaultPointer);
        logSession().SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Common::ProcedureScope("ADIF").report(e);
    }
}

} // namespace ADIF
