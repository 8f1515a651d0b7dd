#pragma once

#include "adif/ImportEnd.h"
#include "platform/dao/Recordset.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class OnlineQSLSyncLink;

// What the files of the LoTW synchronisation share among themselves.
namespace ADIF {

// The report drivers' state (the last report's header, promised count and
// LoTW times) back to its start.
void ResetLoTWReportState();
// The valid-zone table empty and not loaded.
void ResetValidZones();
// The requests' and updates' state (the selection flag, the update filter
// and status) back to its start.
void ResetLoTWRequestState();

// The progress window of the online synchronisations.
OnlineQSLSyncLink& syncWindow();
// The address of LoTW's web site, as the messages name it.
QString LoTWWebSite();
// The Capture window made topmost again when "Capture always on top" is set.
void KeepCaptureOnTop();
// The operator's answer (vbYes, vbNo or vbCancel) to whether the Log Page
// Display's filter is to go so that every QSO can be synchronised.
int AskToRemoveLogFilter();

// What the two report imports share.
namespace LoTWReport {

// The report being applied: its header, the LoTW times it gives, whether
// it promised a record count, and what went wrong with its records.
struct Run {
    QString header;
    QString lastQSL;
    QString lastQSORx;
    bool countGiven = false;
    qint32 promised = 0;
    qint32 updates = 0;
    qint32 programErrors = 0;
    qint32 unmatched = 0;
    bool aborted = false;
    bool displayFiltered = false;
    // Why a lost write stopped the record loop (" stopped at record n: the
    // log could not be written: ..."); "" while none did. The counts are
    // then those of the log (updates: the ones committed).
    QString lostWrite;
    // The callsigns (upper case) whose QSOs this run made LoTW members.
    QSet<QString> markedMembers;
    // While the record loop runs: the callsigns to be made members at its
    // end (MarkPendingLoTWMembers), in the order they came.
    bool deferMembers = false;
    QStringList pendingMembers;
};
Run& current();

// The current QSO made safe to leave before a report changes the log: its
// QSO_End set when empty, its items checked (a QSO with invalid items gives
// the "flashing red labels" message naming the operation and false), its
// changes written. Nothing when the main window shows no QSO.
bool PrepareCurrentQSO(const QString& operationName, const QString& callerText);
// The promised count of a header ("APP_LotW_NUMREC", its leading number
// rounded to the nearest whole number); countGiven false when the item is
// missing or no number.
qint32 PromisedCount(const QString& header, bool& countGiven);
// Feeds the open input file to the tokenizer one tag per pass, yielding to
// pending events between passes, with what was written committed at each
// pause. checkAbort: ends when the progress window's Abort was clicked
// (current().aborted is then set). A lost write stops it at once
// (ADIF::StopOnFailedWrites, the operation as writing names it, its counts
// the run's committed updates): current().lostWrite says why, and the
// callsigns confirmed are not made members (the report, read again, does).
void RecordLoop(dao::Recordset& search, qint16 importMode, bool checkAbort, LogWritingOperation writing);
// The mouse pointers of the main window and the progress window back to normal.
void RestorePointers();
// The text "QSL", "QSLs" (or "QSO", "QSOs") for a count.
QString Plural(qint32 count, const char* one, const char* many);

} // namespace LoTWReport

// The elements of the "Realtime Award Progress" boxes of the awards.
inline constexpr int kIOTARealtime = 0;
inline constexpr int kVUCCRealtime = 1;
inline constexpr int kWASRealtime = 2;
inline constexpr int kWPXRealtime = 3;

// The service the LoTW synchronisation's notes name.
inline QString LoTWService() { return QStringLiteral("LoTW"); }
// An item of the row in edit set to a text.
void SetItem(dao::Recordset& rs, int item, const QString& value);
// The Club Log and QRZ upload statuses "Y" become "M" (uploaded, then
// modified); any other value stays.
void MarkUploadsModified(dao::Recordset& rs);

// The QSO's start as the questions show it: "dd-mmm-yyyy hh:nn:ss", the
// month in the user's language.
QString QuestionBegin(const dao::Recordset& rs);

// What a record import tells the report import about its record.
void NoteLogEntryUpdated();
void NoteRecordProgramError();
void NoteUnmatchedRecord();

} // namespace ADIF
