/*
 * Passes a fixed relative path to readablePath and returns the result.
 */
#include "reference/YASMEDatabase.h"

#include "platform/sys/Paths.h"

namespace CorvelModule {

QString GetYASMEDatabasePathname() {
    return platform::sys::readablePath(QStringLiteral("Databases/YASME.mdb"));
}

} // namespace CorvelModule
