#include "reference/OverrideDatabase.h"

namespace {
// No lookup opens the override database in this build.
bool overrideDatabaseOpen = false;
} // namespace

namespace OverrideModule {

bool OverrideDatabaseOpen() { return overrideDatabaseOpen; }

void CloseOverrideDatabase() { overrideDatabaseOpen = false; }

} // namespace OverrideModule
