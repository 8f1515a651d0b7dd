#pragma once

#include "platform/dao/Database.h"

#include <QString>

// The open log and its recordsets, as the log opener keeps them, and the
// per-log settings kept in its Settings table. The schema code works through
// these module values: the log opener opens them, the schema steps close and
// re-point them while they work.
namespace CorvelModule {

// The module's open-log database (the variable the log opener opens and the
// field upgrade reuses for the connection of each step).
dao::Database GetLogDatabase();
void SetLogDatabase(const dao::Database& db);
// Closes the module's log database when it is open; errors are ignored.
void CloseLogDatabase();

// The pathname of the open log, or of the last log opened when none is open.
QString GetLogPathname();
void SetLogPathname(const QString& pathname);

// The open log's dynaset over QSOs, carrying the Log Page Display's filter and sort.
dao::Recordset& LogRecordset();
// The open log's dynaset over QTHs.
dao::Recordset& QTHRecordset();
// Opens QTHRecordset on the module's log database.
void OpenQTHRecordset();
// The module's Settings recordset, through which the per-log settings work.
dao::Recordset& SettingsRecordset();

// The recordset of the Log Page Display, opened from LogRecordset after each
// filter or sort change.
dao::Recordset& LogDisplayRecordset();

// The DXCC progress recordset and the two display recordsets derived from it.
dao::Recordset GetProgressRecordset();
void SetProgressRecordset(const dao::Recordset& rs);
dao::Recordset& ProgressDisplayRecordset(int which); // 0 or 1

// Per-log settings: the Value of the Settings row whose Name is name (names
// compare without regard to case); "" when there is no such row, when the
// search fails or when the value is empty.
QString GetLogSetting(const QString& name);
// Sets the Value of an existing row; a missing row is not created.
void UpdateLogSetting(const QString& name, const QString& value);
// Adds the row Name = name, Value = defaultValue when there is none.
void InitializeLogSetting(const QString& name, const QString& defaultValue);

// Makes the first QTHs row whose MYQTHID equals the ID current; false for an
// empty ID, when not found, or when the search fails (reported).
bool FindQTHID(const QString& myQTHID);

// Copies the log file into the backup folder. Interactive: the operator
// chooses the file in a save dialog proposing "<log>_YYYY-MM-DD_HH-NN-SS.mdb"
// and is told "<path> created". True when the copy was made.
bool BackupLog(bool closeLog, bool interactive);

// Criteria text comparing a field with a text literal (quotes doubled).
QString CriteriaEquals(const QString& field, const QString& value);

// Closes a recordset and leaves it unset; errors are ignored.
void CloseQuietly(dao::Recordset& rs);

} // namespace CorvelModule
