#pragma once

#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// The results file of an online confirmation synchronisation: the account
// of what the LoTW, eQSL, Club Log and QRZ synchronisations did with each
// downloaded record. The drivers open and close it, reset its counts and set
// its title; the record imports write its lines through the writers below,
// which describe the record they are given (the record being imported). While a
// Sync All run is in progress every service writes into the run's one file
// in a free format that names the service.
namespace ADIF {

// The one results file: opened for writing anew or for appending (any file
// open before is closed first). False, with the reason in failure, when it
// cannot be opened.
bool OpenSyncResultsFile(const QString& pathname, bool append, QString* failure = nullptr);
// Closes it; failures are ignored. Nothing when none is open.
void CloseSyncResultsFile();
// Writes out the lines not yet in the file (the lines are buffered: a run
// flushes them whenever it lets events in, and closing flushes them).
void FlushSyncResultsFile();
bool SyncResultsFileOpen();
QString SyncResultsFilename();
// Appends a line and CR LF to the open file; nothing when none is open.
void WriteSyncResultsLine(const QString& line);

// The title line of the header.
QString GetResultsTitle();
void SetResultsTitle(const QString& title);

// The error (importState().ErrorCount), confirmation and note lines written,
// all back to 0 when a driver starts.
void ResetSyncResultsCounts();
qint32 GetImportConfirmationCount();
qint32 GetImportNoteCount();

// The kind of the last LoTW confirmation import (3 Sync LoTW QSLs, 4 Update
// from LoTW of one QSO, 5 of each QSO of the Log Page Display); it stays
// after the import ends.
void SetLotWImportKind(qint16 kind);
qint16 GetLotWImportKind();
// Set while a LoTW confirmation import runs. An update of each QSO of the
// Log Page Display writes its header once, when its first download starts:
// while an import of that kind runs the writers add none of their own.
void SetLotWConfirmationImportRunning(bool running);
bool LotWConfirmationImportRunning();

// The header: an empty line, the title, two empty lines, the column captions
// and an empty line. newTitle makes the title "Update from LoTW  " and the
// current UTC time. Without newTitle nothing is written while an update of
// each QSO of the Log Page Display is being imported.
void GenerateResultsHeader(bool newTitle);
// One error line for the record: "Error: " + message.
void LotWImportError(const QSORecord& record, const QString& message);
// One confirmation line; bandText (when not empty) is shown in place of the
// record's band.
void RecordConfirmation(const QSORecord& record, const QString& message, const QString& bandText);
// One note line; service ("LoTW", "eQSL", "Club Log", "QRZ") names the
// service in the Sync All file.
void RecordNote(const QSORecord& record, const QString& message, const QString& service);

// The note that a confirmed QSO's Marathon risks were set low, in the
// shared note layout with the QSO's own date, time, call, band, mode,
// submode and station callsign, under the title "Update from <service>  "
// with the time and " UTC" when it is the run's first line. Given the
// service's own record, its call, band and mode are shown instead (and no
// submode), with the QSO's date, time and station callsign.
void NoteMarathonLowRisk(const dao::Recordset& qso, const QString& service, const QString& message,
                         const QSORecord* serviceRecord = nullptr);

// The results-file state back to its start (tests).
void ResetSyncResultsState();

} // namespace ADIF
