#include "reports/submission/DisplayChild.h"

namespace CorvelModule {

dao::Recordset OpenDisplayChild(const QString&, const QString&) { return {}; }

} // namespace CorvelModule
