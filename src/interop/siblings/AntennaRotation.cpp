#include "interop/siblings/AntennaRotation.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEClientLinks.h"

namespace DDEClientModule {

void RotateAntenna(bool shortPath) {
    try {
        if (!ServerConnected(kQuindle))
            return;
        SendCommand(kQuindle, shortPath ? QStringLiteral("rotatesp") : QStringLiteral("rotatelp"), QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.RotateAntenna"));
    }
}

} // namespace DDEClientModule
