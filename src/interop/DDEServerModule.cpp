#include "interop/DDEServerModule.h"

#include "common/ErrorLog.h"

namespace DDEServerModule {

void InformClient(const QString& application) {
    // No link to the suite's siblings exists yet, so no sibling can be
    // reached: the notice is passed over as for a sibling that is not running.
    Common::DebugLog(QStringLiteral("DDEServerModule.InformClient, Application = ") + application +
                     QStringLiteral(": not running"));
}

} // namespace DDEServerModule
