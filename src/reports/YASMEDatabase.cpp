/*
 * Places the YASME database in the databases folder under the program's own folder.
 */
#include "reports/YASMEDatabase.h"

#include "platform/sys/Paths.h"

namespace CorvelModule {

QString GetYASMEDatabasePathname() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("databases/YASME.mdb"));
}

} // namespace CorvelModule
