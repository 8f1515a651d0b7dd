#pragma once

#include <QString>
#include <QtGlobal>

// The results file of an online synchronisation (SyncResultsFile): the one
// text file the running synchronisation's driver opened, its title, the
// counts of its lines and the writers of its header, confirmation, note and
// error lines. During a Sync All run the shared Sync All file is this file
// and the line writers use their free format.
namespace SyncResults {

// Opens the results file for writing anew or for appending (closing one that
// is open); false when it cannot be opened.
bool Open(const QString& pathname, bool append);
void Close();
bool IsOpen();
QString Pathname();
// Appends the text, then a line end (CR LF); nothing while no file is open.
void WriteLine(const QString& text);
void Write(const QString& text);

// The header's title line (ResultsTitle).
QString Title();
void SetTitle(const QString& title);
// The three counts of the lines written (the import's error count, the
// confirmations and the notes), set to 0 by the driver when it starts.
void ResetCounts();
qint32 ConfirmationCount();
qint32 NoteCount();
// The kind of the last LoTW confirmation import (5: an update of every QSO of
// the Log Page Display, whose header is written once, at its first download).
void SetLotWImportKind(qint16 kind);
qint16 LotWImportKind();

// Closes the file and forgets title, counts and kind (tests).
void Reset();

} // namespace SyncResults

namespace ADIF {

// The header: an empty line, the title, two empty lines, the column
// captions and an empty line. With newTitle the title becomes "Update from
// LoTW  " and the current UTC time; without it nothing is written during a
// LoTW update of the Log Page Display (kind 5).
void GenerateResultsHeader(bool newTitle);
// One line for the record being imported (ADIF::importedRecord()): a
// confirmation (bandText, when not empty, in place of its band), a note
// (service names the service in the Sync All prefix: "LoTW", "eQSL", ...) or
// an error. Outside Sync All the columns are aligned and the header comes
// before the first line; in Sync All each line is free format.
void RecordConfirmation(const QString& message, const QString& bandText);
void RecordNote(const QString& message, const QString& service);
void LotWImportError(const QString& message);
// The record's QSO_DATE as "YYYY-MM-DD" and TIME_ON as "HH:MM" (four
// characters or fewer) or "HH:MM:SS".
QString ResultsDateText(const QString& qsoDate);
QString ResultsTimeText(const QString& timeOn);

} // namespace ADIF
