#include "reference/YASMEDatabase.h"

#include "platform/sys/Paths.h"

namespace CorvelModule {

QString GetYASMEDatabasePathname() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/YASME.mdb"));
}

} // namespace CorvelModule
