#include "interop/siblings/AntennaRotation.h"

#include "interop/dde/DDEClientLinks.h"

namespace DDEClientModule {

void RotateAntenna(bool shortPath) {
    try {
        if (!ServerConnected(kQuindle))
            return;
        SendCommand(kQuindle, shortPath ? QStringLiteral("rotatesp") : QStringLiteral("rotatelp"), QString());
    } catch (const std::exception&) {
        // A command that does not go through counts as the sibling's link lost.
        HandleQuindleDDEError();
    }
}

} // namespace DDEClientModule
