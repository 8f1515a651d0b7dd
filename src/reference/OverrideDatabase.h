#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The callsign override database, opened by the lookups that use it and
// closed at shutdown.
namespace OverrideModule {

bool OverrideDatabaseOpen();
// The same (the name the importer's override cache uses).
bool GetOverrideDatabaseOpen();
// Opens the entity-lookup sibling's override database (an empty pathname:
// the one opened last) and its table Overrides as a table recordset on the
// index OverrideIndex; a database that cannot be opened stays closed and
// only a debug line says why.
void OpenOverrideDatabase(const QString& pathname);
// The open Overrides recordset (3420 while none is open).
dao::Recordset& OverrideRecordset();
// Closes the override database and its recordsets; nothing when it is closed.
void CloseOverrideDatabase();

// True when the open override table carries POTA and SOTA references (its
// POTA and SOTA fields); False when it does not or no override database is
// open. The opening of the override database sets it from the table's
// fields; closing clears it.
bool GetOverridePOTASOTA();
void SetOverridePOTASOTA(bool carried);

} // namespace OverrideModule
