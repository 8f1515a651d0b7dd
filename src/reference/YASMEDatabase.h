#pragma once

#include <QString>

namespace CorvelModule {

// The YASME award database: databases/YASME.mdb in the program's folder (the
// folder name in lower case, as the award reports have always looked for it).
QString GetYASMEDatabasePathname();

} // namespace CorvelModule
