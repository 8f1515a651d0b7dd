#include "reference/OverrideDatabase.h"

namespace {
// No lookup opens the override database in this build.
bool overrideDatabaseOpen = false;
bool overridePOTASOTA = false;
} // namespace

namespace OverrideModule {

bool OverrideDatabaseOpen() { return overrideDatabaseOpen; }

void CloseOverrideDatabase() {
    overrideDatabaseOpen = false;
    overridePOTASOTA = false;
}

bool GetOverridePOTASOTA() { return overridePOTASOTA; }

void SetOverridePOTASOTA(bool carried) { overridePOTASOTA = carried; }

} // namespace OverrideModule
