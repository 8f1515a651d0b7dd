#pragma once

// The callsign override database, opened by the lookups that use it and
// closed at shutdown.
namespace OverrideModule {

bool OverrideDatabaseOpen();
// Closes the override database and its recordsets; nothing when it is closed.
void CloseOverrideDatabase();

} // namespace OverrideModule
