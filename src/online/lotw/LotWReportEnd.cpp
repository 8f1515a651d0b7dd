// The end of a synchronisation whose LoTW report download failed.
#include "common/ErrorLog.h"
#include "logdb/ShellLink.h"
#include "online/lotw/LoTWSync.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/OnlineQSLSyncLink.h"

namespace ADIF {

void GetLotWReportFailed() {
    try {
        Common::DebugLog(QStringLiteral("ADIF.GetLotWReportFailed"));
        OnlineQSLSyncLink& window = syncWindow();
        window.SetMousePointer(ShellLink::vbDefault);
        window.Unload();
        if (window.LotWUpdateFormVisible())
            window.DisableLotWUpdateAbort();
        ShellLink& shell = Link<ShellLink>::current();
        shell.SetMousePointer(ShellLink::vbDefault);
        shell.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.GetLotWReportFailed"));
    }
}

} // namespace ADIF
