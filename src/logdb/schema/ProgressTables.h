#pragma once

#include "platform/dao/Database.h"

#include <QString>

// The DXCC progress table Progress (one row per entity of the entity
// database) and the DXCC credit table DXCCCredit.
namespace CorvelModule {

// Creates Progress with its unique index CountryCode and fills it.
void CreateProgressTable(dao::Database& db);
// Replaces the rows of Progress by one row per entity of the entity database.
void InitializeProgressTable(dao::Database& db);
// On the open log: fills an empty Progress table, creates a missing one with
// field 17 named after the digital mode (or "PSK"); false (after a message
// box) when the table cannot be referenced.
bool CreateProgressTableIfMissing(const QString& digiMode);
// Closes the DXCC progress recordset and its two display recordsets.
void CloseProgressRecordsets();

void CreateDXCCCreditTable(dao::Database& db);
bool CreateDXCCCreditTableIfMissing();

} // namespace CorvelModule
