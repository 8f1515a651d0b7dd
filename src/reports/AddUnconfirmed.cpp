#include "reports/AddUnconfirmed.h"

namespace {
QString addUnconfirmedFilename;
} // namespace

namespace CorvelModule {

void SetAddUnconfirmedFilename(const QString& pathname) { addUnconfirmedFilename = pathname; }
QString GetAddUnconfirmedFilename() { return addUnconfirmedFilename; }

} // namespace CorvelModule
