#include "reports/AddUnconfirmed.h"

namespace CorvelModule {

void GenerateMaidenheadFieldReport(const QString& pathname) { (void)pathname; }

} // namespace CorvelModule
