#pragma once

// The callsign override database, opened by the lookups that use it and
// closed at shutdown.
namespace OverrideModule {

bool OverrideDatabaseOpen();
// Closes the override database and its recordsets; nothing when it is closed.
void CloseOverrideDatabase();

// True when the open override table carries POTA and SOTA references (its
// POTA and SOTA fields); False when it does not or no override database is
// open. The opening of the override database sets it from the table's
// fields; closing clears it.
bool GetOverridePOTASOTA();
void SetOverridePOTASOTA(bool carried);

} // namespace OverrideModule
