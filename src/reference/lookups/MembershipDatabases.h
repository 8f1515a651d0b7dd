#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The LoTW and eQSL Authenticity Guaranteed membership databases
// (Databases/LotW.mdb, Databases/eQSLAG.mdb, or where the entity-lookup
// sibling's settings name them): opened once at start-up when their files
// exist, closed at shutdown.
namespace CorvelModule {

QString GetLotWDatabasePathname();
QString GeteQSLDatabasePathname();

// Open the database when its file exists, with a table-type recordset on
// Callsigns (AGCallsigns) in PrimaryKey order. A missing file is no error;
// a file that cannot be opened is reported and leaves it closed, the
// database information window untouched; otherwise that window then shows
// the database.
void OpenLotWDatabase();
void OpeneQSLDatabase();
// The database information window's LotW (eQSL AG) frame: the pathname and
// the Settings row "LastUpdate" of the open database ("?" without one); a
// closed one shows "?" as its version and keeps its pathname label.
void DisplayLotWDatabaseSettings();
void DisplayeQSLDatabaseSettings();
bool LotWDatabaseOpen();
bool eQSLDatabaseOpen();
dao::Recordset GetLotWRecordset();
dao::Recordset GeteQSLRecordset();

// Close the database when it is open (the open flag is cleared first);
// failures are reported, never passed on.
void CloseLotWDatabase();
void CloseeQSLDatabase();

// Start values: both closed, the duplicate-check table not yet allocated.
void ResetMembershipDatabases();
bool DupCheckTableAllocated();

} // namespace CorvelModule
