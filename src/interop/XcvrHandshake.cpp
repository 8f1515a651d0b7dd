#include "interop/XcvrHandshake.h"

#include "common/ErrorLog.h"
#include "interop/DDEClientLinks.h"

namespace DDEClientModule {

void SyncIcom() {
    try {
        if (!ServerConnected(kHaldrick))
            return;
        // The sibling's items cannot be read without a sibling transport:
        // the handshake ends as it does on a time-out.
        Common::DebugLog(QStringLiteral("DDEClientModule.SyncIcom: SyncIcomFlag not readable, handshake skipped"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.SyncIcom"));
    }
}

} // namespace DDEClientModule
