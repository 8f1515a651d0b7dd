/*
 * Puts the user interface back to idle after a failed LoTW download: first the progress window if
 * there is one, then the update form's abort button, and last the main window, which is released
 * whether or not the other two exist.
 */
#include "awards/LotWUpdateForm.h"
#include "common/ErrorLog.h"
#include "logdb/ShellLink.h"
#include "online/LotWReportImport.h"
#include "online/OnlineQSLSync.h"
#include "platform/forms/DefaultInstance.h"

namespace ADIF {

void GetLotWReportFailed() {
    try {
        Common::DebugLog(QStringLiteral("ADIF.GetLotWReportFailed"));
        // Checked first so that the accessor is used only for a window that already exists.
        if (platform::forms::hasDefaultInstance<OnlineQSLSync>()) {
            OnlineQSLSync& window = onlineQSLSync();
            window.SetMousePointer(ShellLink::vbDefault);
            window.ClearCancelHandle();
            window.unload();
        }
        if (LotWUpdateFormShown())
            lotWUpdateForm().AbortCmd.setEnabled(false);
        ShellLink& shell = Link<ShellLink>::current();
        shell.SetMousePointer(ShellLink::vbDefault);
        shell.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.GetLotWReportFailed"));
    }
}

} // namespace ADIF
