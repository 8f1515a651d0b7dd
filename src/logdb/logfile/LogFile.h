#pragma once

#include "platform/dao/Database.h"

#include <QString>

// The open log and its recordsets, as the log opener keeps them (one object,
// OpenLogFile.h, reached through the functions below), and the per-log
// settings store over its Settings table. The schema code works through
// these values too: the log opener opens them, the schema steps close and
// re-point them while they work. Then the procedures of the
// log file's life cycle: opening (file checks, schema upgrade, award progress
// tables, recordsets, the Log Page Display and the per-log start state),
// closing or abandoning, the log actions of the main window, the myQTH
// recordsets, and the backup, recovery and compaction of the log file.
namespace CorvelModule {

// The module's log database: the open log's connection, or the connection a
// schema step opened for its own use.
dao::Database GetLogDatabase();
void SetLogDatabase(const dao::Database& db);
// Closes the module's log database when it is open; errors are ignored.
void CloseLogDatabase();
// Opens a log file for the program's work on it: held against every other
// program for as long as a handle on it is open here (another program, a
// second Varnoke included, is refused with 3051). Backup and compaction work
// through the holding connection.
dao::Database OpenLogDatabaseFile(const QString& pathname);
// Folds what the open log stored into its main file (a passive checkpoint,
// which never waits), so that the file alone holds every stored QSO, as a
// copy of it or a sync tool needs. Called after each stored or deleted QSO
// and each committed batch, it only arms the checkpoint: it runs once the
// program has gone a second without another store (a burst costs one), and
// the log's close folds everything in anyway. A committed QSO needs no
// checkpoint to be safe: the write-ahead file holds it, and the layer reads
// it back when the program was killed before the fold. A failure is logged
// and passed over.
void CheckpointLog();
// The checkpoint at once (the armed one is disarmed).
void CheckpointLogNow();
// True while a checkpoint is armed and has not run.
bool CheckpointLogPending();

// The pathname given to the most recent log opening (kept after the log is
// closed; a schema step working on a file before it is opened sets it too).
QString GetLogPathname();
void SetLogPathname(const QString& pathname);

// The open log's dynaset over QSOs, carrying the Log Page Display's filter and sort.
dao::Recordset& LogRecordset();
// The recordset of the Log Page Display, opened from LogRecordset after each
// filter or sort change.
dao::Recordset& LogDisplayRecordset();
// The myQTH dynaset over QTHs (FindQTHID positions it) and its sorted copy,
// which the myQTH grid shows.
dao::Recordset& QTHRecordset();
dao::Recordset& QTHSortedRecordset();
// The Settings recordset through which the settings store works.
dao::Recordset& SettingsRecordset();

// The DXCC progress dynaset over Progress and the two recordsets opened from
// it (0: the award window's display, 1: the second copy).
dao::Recordset GetProgressRecordset();
void SetProgressRecordset(const dao::Recordset& rs);
dao::Recordset& ProgressDisplayRecordset(int which);

// The log-open flag: the QSO recordsets of a log are open. The opening flag:
// OpenLog is in its first phase (file checks, schema upgrade, award tables).
// Never both are set.
bool LogOpen();
bool LogOpening();
void SetLogOpen(bool open);
void SetLogOpening(bool opening);
// OpenLog is running, in either phase (its second phase lets window events
// run after the log-open flag is set).
bool OpenLogRunning();

// The user-defined items bound to the NPOTA, MY_SOTA_REF, POTA and WWFF
// reference items: the item index of each, -1 when none is bound.
enum UserItemBinding { NPOTABinding = 0, MySOTARefBinding = 1, POTABinding = 2, WWFFBinding = 3 };
inline constexpr int kUserItemBindingCount = 4;
qint16 GetUserItemBinding(int which);
void SetUserItemBinding(int which, qint16 item);
// The user-defined item (Item::FirstUserDefined to Item::LastUserDefined)
// bound to POTA (NPOTA) references; -1 when none is bound.
qint16 GetPOTAField();
qint16 GetNPOTAField();

// Set by the settings loading when the entity database changed since the
// log's progress tables were computed and they no longer agree with it.
bool GetDXCCRecomputeFlag();
void SetDXCCRecomputeFlag(bool flag);

// Back to no log without the closing's steps: every recordset and the
// connection closed quietly and unset, the flags cleared, the bindings and
// the deleted-entity filter text reset; the pathname is kept (tests).
void ResetOpenLog();

// ---- The per-log settings store --------------------------------------
// Rows of the open log's Settings table (Name, Value), reached by name
// without regard to letter case through the Settings recordset. A missing
// row, an empty value and a Null value read as the empty text. Nothing here
// fails toward the caller.

// The value of row name, "" when there is none or the search fails.
QString GetLogSetting(const QString& name);
// Adds row name with the default when there is none; an existing row keeps its value.
void InitializeLogSetting(const QString& name, const QString& defaultValue);
// Replaces the value of an existing row; a missing row is not created.
// False when the row could not be written (its reason in failure, when
// given); a missing row is no failure.
bool UpdateLogSetting(const QString& name, const QString& value, QString* failure = nullptr);
// Replaces the value of row name, adding the row when missing.
void CreateUpdateLogSetting(const QString& name, const QString& value);

// The QRZ logbook settings exist once per QRZ station callsign, in rows
// "<station callsign>_<name>". The station callsign is the text of the QSL
// configuration window's QRZ station-callsign selector.
QString GetQRZLogSetting(const QString& name);
void UpdateQRZLogSetting(const QString& name, const QString& value);
// Initialises the row of the selected station callsign, or, with none
// selected, of the operator's callsign; with neither nothing is done.
void InitializeQRZLogSetting(const QString& name, const QString& defaultValue);

// While no log is open: opens the file of the log pathname, updates one
// existing row and closes it again.
void UpdateClosedLogSetting(const QString& name, const QString& value);

// Rows that hold credentials (a name holding "Password", the QRZ logbook
// keys): stored in protected form, read back in clear, masked in the debug
// log. One an older log kept in clear text is stored protected when it is
// first read.
bool IsCredentialLogSetting(const QString& name);
// Reads, and so protects, every credential row the log keeps in clear text
// (at the opening of its settings, whether the program uses the row or not).
void ProtectCredentialLogSettings();

// ---- Shared helpers --------------------------------------------------

// Criteria text comparing a field with a text literal (quotes doubled).
QString CriteriaEquals(const QString& field, const QString& value);
// The same appended to `out` (for criteria built term by term).
void AppendCriteriaEquals(QString& out, const QString& field, const QString& value);

// Closes a recordset and leaves it unset; errors are ignored.
void CloseQuietly(dao::Recordset& rs);


// ==== The log file's life cycle ==========================================


// ---- Opening -----------------------------------------------------------

// Makes the file the program's open log. A missing file is passed over (a
// log that is open stays open). The outcome is LogOpen(): every message is
// shown here or by the operations called; the caller adds at most its own
// "unable to open log database: " + pathname. createQSOWhenEmpty starts a
// new QSO in an empty log; notifySiblings tells the entity-lookup and spot
// collector siblings about the log; digiMode names the user digital mode
// column of a DXCC progress table that has to be created ("" for "PSK").
void OpenLog(const QString& pathname, bool createQSOWhenEmpty, bool notifySiblings, const QString& digiMode);

// The per-log settings loading of an opening: opens the Settings recordset,
// creates the keys every log holds and loads the values into the windows.
void OpenSettingsRecordset();

// The user-defined item bindings that an opening resets, bound again when
// the log's user-defined items are loaded.
void ResetUserItemBindings();

// ---- A damaged log -----------------------------------------------------

// Checks the open log's pages in the background from this point of its
// opening on (dao::Database::checkIntegrityInBackground): its commits wait
// for the verdict, and a log found damaged is abandoned unchanged once no
// command or opening runs, and the operator told as the opening tells a
// damaged file (TellDamagedLog).
void WatchLogIntegrity(const QString& pathname);
// One error-log line and the message that the log is damaged, left as it is,
// and that Recover restores it from a backup; the backup names itself as
// what did not happen (backup true).
void TellDamagedLog(const QString& pathname, const QString& problem, bool backup = false);

// ---- Closing and state -------------------------------------------------

// Closes the open log, if any: saves the grid orders and carried-over values,
// detaches and closes every recordset, closes the database and puts the main
// window in its "no log is open" state. Never fails.
void CloseLog();
// Abandons a log whose opening failed: nothing is saved. Never fails.
void AbortLog();
// Opens a new Log Page Display recordset from LogRecordset and binds it.
void ReOpenLogRecordset();
// The record count of LogRecordset (0, reported, with no log open).
qint32 LogSize();
// Sets the main window's log actions: enabled with a reason for refusals;
// keepQSLViaFrame leaves the "QSL via" frame as it is when the log has QSOs.
void EnableLogActions(bool enabled, const QString& reason, bool keepQSLViaFrame);

// ---- myQTHs and progress ----------------------------------------------

// Opens the myQTH dynaset and its sorted copy, binds the copy to the main
// window's myQTH display and fills the myQTH cache.
void OpenQTHRecordset(const QString& pathname);
// Fills the myQTH cache afresh from the QTHs table of db, as the opening
// does (rows without an ID left out): what a walk over the whole log checks
// its QSOs' myQTH IDs against. A log without the table leaves the cache
// empty; other failures are thrown.
void ReloadMyQTHCache(dao::Database& db);
void CloseQTHRecordset();
// The one flag of unsaved changes of the my QTHs tab's myQTH (the opening
// clears it); its Save button follows it, never for a myQTH without an ID.
void SetQTHModified(bool modified);
bool QTHModified();
// Re-sorts the myQTH display and selects the myQTH with the ID (none for "").
void SortQTHRecordset(const QString& sortText, const QString& myQTHID);
// The filter text of the QSOs of the log's deleted DXCC entities: "DXCCID in
// ('4','7')"; built from the DXCC progress dynaset at each opening.
void BuildDeletedEntityExpression();
QString GetDeletedEntityExpression();
// Makes the first myQTH whose MYQTHID equals the ID the myQTH dynaset's
// current record; false for an empty ID, when not found, or when the myQTH
// dynaset is closed.
bool FindQTHID(const QString& myQTHID);

// ---- Backup, recovery, compaction -------------------------------------

// Stores a text of the configuration in the registry's "Configuration"
// section (the log's pathname, the backup folder); a failure is reported
// under the procedure's name and goes no further.
void SaveConfigurationText(const QString& key, const QString& value, const QString& procedure);

// Copies the log file to a time-stamped file in the backup folder. closeLog:
// the log is open and is closed around the copy and opened again (False: the
// log is being opened and is not open in the program). interactive: the
// operator confirms the file in a save dialog and is told the result. True
// when the copy was written.
bool BackupLog(bool closeLog, bool interactive);

// The backup file name for a log file name at a UTC time:
// "<name less its last four characters>_YYYY-MM-DD_HH-NN-SS.mdb".
QString BackupFileName(const QString& logFileName, double utc);

// Replaces the open log's contents with a backup the operator picks; the
// log's former contents stay beside it in an "_Abandoned_" copy.
void RecoverLog();
// "<log less extension>_Abandoned_YYYY_MMM_DD_HH_NN_SS_<n>.mdb": the first
// counter from 0 whose file does not exist (1000 at most).
QString AbandonedPathname(const QString& logPathname, double utc);

// Compacts the log file; the log as it was stays in UncompactedLogPathname().
void CompactDatabase();
// "<program folder>/Databases/UncompactedLog.mdb".
QString UncompactedLogPathname();

// A settings date shown through the locale's short date (with the time
// after two blanks when withTime), also the stamps a new log starts with
// ("1945-01-01", "1900-01-01"); "" for an empty value, the text itself when
// it is not a date.
QString SettingDateText(const QString& value, bool withTime);
// The QSL tab's labels of the current destination's synchronisation stamps
// (and the OQRS stamp) from the log's settings.
void LoadSynchronisationDates();

} // namespace CorvelModule
