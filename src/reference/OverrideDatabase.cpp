#include "reference/OverrideDatabase.h"

namespace {
// No lookup opens the override database in this build; closing it brings
// back these start values.
struct OverrideDatabaseState {
    bool overrideDatabaseOpen = false;
    bool overridePOTASOTA = false;
};

OverrideDatabaseState overrideDatabase;
} // namespace

namespace OverrideModule {

bool OverrideDatabaseOpen() { return overrideDatabase.overrideDatabaseOpen; }

void CloseOverrideDatabase() { overrideDatabase = OverrideDatabaseState{}; }

bool GetOverridePOTASOTA() { return overrideDatabase.overridePOTASOTA; }

void SetOverridePOTASOTA(bool carried) { overrideDatabase.overridePOTASOTA = carried; }

} // namespace OverrideModule
