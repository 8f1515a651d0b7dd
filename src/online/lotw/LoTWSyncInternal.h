#pragma once

#include "adif/import/ImportEnd.h"
#include "common/ProcedureScope.h"
#include "platform/dao/Recordset.h"

#include <QSet>
#include <functional>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogDisplayLink;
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
// The operator's answer (vbYes, vbNo or vbCancel) to whether the Log Page
// Display's filter is to go so that every QSO can be synchronised.
int AskToRemoveLogFilter();

// What the two report imports share.
namespace LoTWReport {

// The report being applied: its header, the LoTW times it gives, whether
// it promised a record count, and what went wrong with its records.
struct Run {
    // The running import's name for its debug lines ("ADIF.ImportLotWQSLs: ").
    QString trace;
    QString header;
    QString lastQSL;
    QString lastQSORx;
    bool countGiven = false;
    qint32 promised = 0;
    qint32 updates = 0;
    qint32 programErrors = 0;
    qint32 unmatched = 0;
    bool aborted = false;
    // The operator aborted while the confirmed callsigns were being made
    // LoTW members: some of them are not.
    bool membersAborted = false;
    bool displayFiltered = false;
    // The award displays were filtered again after the run's updates.
    bool progressFiltered = false;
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
// The main window's award displays filtered again once the run has updated
// QSOs; once a run.
void FilterAwardDisplaysAgain();

// The current QSO made safe to leave before a report changes the log: its
// QSO_End set when empty, its items checked (a QSO with invalid items gives
// the "flashing red labels" message naming the operation and false), its
// changes written. Nothing when the main window shows no QSO.
// debugLine, when given, is written before a modified QSO is saved.
bool PrepareCurrentQSO(const QString& operationName, const QString& callerText, const QString& debugLine = QString());
// The promised count of a header ("APP_LotW_NUMREC", its leading number
// rounded to the nearest whole number); countGiven false when the item is
// missing or no number.
qint32 PromisedCount(const QString& header, bool& countGiven);
// Feeds the open input file to the tokenizer one tag per pass (the records
// read going to the import of the mode's kind), yielding to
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


// One run of a report import: what the driver changed that every way out
// puts back.
struct ImportRun {
    bool syncAll = false;
    dao::Recordset search;
    bool searchOpen = false;
    bool modeKept = false;
    qint16 keptMode = 0;
    bool displaySet = false;
    // The file the run writes its account into (outside Sync All).
    QString output;
};

// What sets LoTW's two reports apart (the confirmations, the accepted QSOs)
// for the one driver that applies them, ImportReport.
class ImportRules {
public:
    virtual ~ImportRules() = default;
    // The procedure the traces and error reports name ("ImportLotWQSLs").
    virtual const char* Procedure() const = 0;
    // The step number an error report names for a step of the shared
    // driver (the driver counts 1-27 as the confirmation import does).
    virtual int State(int step) const { return step; }
    // The text an error report gives: the trace name and the step reached.
    virtual QString ErrorTrace(const Common::ProcedureScope& scope) const { return scope.reportText(); }
    // What the report holds, one of it: "QSL", "QSO".
    virtual QString Noun() const = 0;
    // The command the current QSO is saved for ("Sync LotW QSLs") and the
    // import's operation name ("Import LoTW QSLs").
    virtual QString Command() const = 0;
    virtual QString OperationName() const = 0;
    // Confirmations: the mismatch mode is kept and put back, and the
    // confirmation import is marked running.
    virtual bool AppliesConfirmations() const = 0;
    // The account file outside Sync All, whether it is appended to, whether
    // it goes when nothing is to be read in it, and whether the run closes
    // the open results file on its ways out during Sync All too.
    virtual QString OutputFile(const QString& reportFile) const = 0;
    virtual bool AppendsOutput() const = 0;
    virtual bool RemovesEmptyOutput() const = 0;
    virtual bool ClosesOutputInSyncAll() const = 0;
    // Before anything else and after the current QSO was saved.
    virtual void Begin(const QString& trace) = 0;
    virtual void AfterPrepare(LogDisplayLink& display) = 0;
    // The results file's title for the report's header; the header's stamp
    // into the run.
    virtual QString ResultsTitle(const QString& header) const = 0;
    virtual void ReadStamp(Run& r, const QString& header) const = 0;
    // The lines and questions before the records, once their count is known.
    virtual void Announce(Run& r, ImportRun& run) = 0;
    // The progress window while the records are applied: whether it shows,
    // its caption and what it says it does.
    virtual bool ShowsProgress() const = 0;
    virtual QString ProgressCaption() const = 0;
    virtual QString ProgressInfo(qint32 promised) const = 0;
    virtual bool ShowsAbort() const = 0;
    // The record loop's arguments.
    virtual qint16 ImportMode() const = 0;
    virtual bool ChecksAbort() const = 0;
    virtual LogWritingOperation Writing() const = 0;
    // After a loop that ran.
    virtual void AfterLoop(Run& r, ImportRun& run) = 0;
    // The end of a report applied: stamp, summary, files and display; the
    // input file is closed. step marks the steps the error report names.
    virtual void Finish(Run& r, ImportRun& run, const QString& trace, const std::function<void(int)>& step) = 0;
};

// Applies the report file to the log as the rules say: the current QSO
// saved, the file and its header checked, the account file opened, the
// records applied (RecordLoop), then the rules' Finish; every failure and
// refusal told and put back.
void ImportReport(dao::Recordset& logRecordset, const QString& theFilename, ImportRules& rules);

// What the ends of the two reports share.
void EndCommand();
void ClearImportFlags();
void CloseInput();
void CloseSearch(ImportRun& run);
// A message in the message box titled the program's name unless title is given.
void Message(const QString& text, const QString& title = QString());
// "<prefix>n QSLs processed, m log entries updated, e errors".
QString SummaryCaption(const QString& prefix, const char* one, const char* many);
// The seven import counters to the debug log, one a line, after trace.
void WriteCounters(const QString& trace);
// Why the report's stamp stays where it is ("" when it may advance).
QString StampHeldReason(const Run& r, qint32 processed, const QString& stamp, const QString& noun);
// "LotW indicated it would report n QSLs, but m were received" when the
// report's count and the records received differ (a lost write is told
// alone).
void TellCountMismatch(const Run& r, qint32 processed, const char* one, const char* many);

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
