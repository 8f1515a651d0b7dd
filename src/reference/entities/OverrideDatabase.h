#pragma once

#include "platform/dao/Recordset.h"
#include "platform/dao/Value.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// The layout of the entity-lookup sibling's override table Overrides: its
// 19 fields in their binding order, read by position (older files end after
// Valid, without POTA and SOTA).
namespace OverrideDefinitions {

inline constexpr int kOverrideFieldCount = 19;

struct OverrideDefinition {
    QString FieldName;
    dao::FieldType FieldType = dao::FieldType::Text;
    qint16 FieldSize = 0;
};

// Fills the 19 definitions (each opening does it again).
void Initialize();
// The definition of position 0-18 (an empty one outside).
OverrideDefinition Definition(int position);

} // namespace OverrideDefinitions

// The callsign override database, opened by the lookups that use it and
// closed at shutdown.
namespace OverrideModule {

bool OverrideDatabaseOpen();
// The same (the name the importer's override cache uses).
bool GetOverrideDatabaseOpen();
// Opens the entity-lookup sibling's override database (an empty pathname:
// the one used last; a new one is remembered even when the opening fails) and
// its table Overrides as a table recordset on the index OverrideIndex. The
// file is opened read only, as every reference database is; a file that
// cannot be opened is tried 11 times, 200 ms apart, with a debug line per
// failed try, and then stays closed; a missing table or index is reported.
// A database open before is not closed: a reopen closes it first.
void OpenOverrideDatabase(const QString& pathname);
// The open Overrides recordset (3420 while none is open).
dao::Recordset& OverrideRecordset();
// Field `position` of the current override, trimmed and cut to its
// definition's size; empty for a position the table lacks or a Null.
QString OverrideFieldText(int position);
// Closes the override database and its recordset; nothing unless an opening
// completed.
void CloseOverrideDatabase();
// The sibling's notice that its overrides changed: an open database is
// opened again from its pathname; nothing while none is open.
void UpdateOverrides();

// True when the open override table carries POTA and SOTA references (19
// fields or more); False when it does not or no override database is open.
bool GetOverridePOTASOTA();
void SetOverridePOTASOTA(bool carried);

// The wait between two tries of an opening (tests replace it; an empty
// function brings back the blocking wait).
void SetOpenRetryWait(std::function<void(int milliseconds)> wait);

} // namespace OverrideModule
