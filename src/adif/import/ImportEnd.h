#pragma once

#include "adif/import/ImportState.h"
#include "platform/dao/WriteBatch.h"

#include <QString>

#include <functional>
#include <optional>

// What the end of a file import and of an import by command share: the
// award displays positioned on the current QSO, the summary debug lines, the
// award progress report with its summary, and the refreshes of the displays.
namespace ADIF {

// An import that reads a file starts: no Abort pending and the Abort button
// enabled, the import-in-progress flag set with the operation's name, the
// report limit not reached.
void MarkImportInProgress(const QString& operationName);

// The time slice, in ms, of a loop that writes in a batch (an import's read
// loop, an export that marks what it wrote): pending events run (and what was
// written is committed) every 90 ms, so that Abort acts within 100 ms; at
// every turn where the default slice is 0 (tests).
int BatchYieldSliceMs();

// The spacing, in ms, of an import's commits at its yields (the write batch's
// spacedCommitMs): once a second, the read loop showing its counts only
// before a yield that commits; at every turn where the default slice is 0
// (tests).
int ImportCommitSpacingMs();

// The same for the read loop of a file import and of an import by command,
// which add rows to the log: every 2 s, their checkpoints every 8 s (the
// write batch's checkpointSpacingMs). In a large log each row lands on a
// page of its own of several indexes, so the pages a commit writes grow
// with the rows it holds only until most of those pages are changed: 2 s
// commits write some 40 % fewer pages than 1 s commits, and the wider
// checkpoints copy a page changed by several commits once. The counts the
// loop shows stay those on disk, and move every 2 s. At every turn where
// the default slice is 0 (tests), the checkpoint spacing then the batch's
// own.
int FileImportCommitSpacingMs();
int FileImportCheckpointSpacingMs();
// The page cache of that read loop's batch, in KiB (256 MiB at most, filled
// only as far as the loop reads and writes pages, and let go at the end).
// Each commit changes pages all over the log's indexes (some 470 MB of them
// in a log of a million QSOs): with a smaller cache the pages a transaction
// changed are written out to the write-ahead log before its commit, written
// again when changed again, and read back at the next row that lands on
// them; a larger one would take an import of a million records past 400 MB
// of memory.
int FileImportPageCacheKiB();

// The end of the read loop: a record still open at the end of the input (no
// <eor>) is reported, the record emptied, the input file closed and what was
// written committed (CommitBatch).
void EndImportRead(ImportContext& ctx, dao::WriteBatch& batch);

// What the batch holds committed; a failure of the commit is raised to the
// caller, unless it lost writes: that is StopOnFailedWrites's.
void CommitBatch(dao::WriteBatch& batch);

// The QSOs of the open log (-1 when they cannot be counted).
qint64 LogQSOCount();

// An operation that writes the log through a write batch (an import, the
// record loop of a synchronisation), as StopOnFailedWrites tells of it once
// a lost write stopped it.
struct LogWritingOperation {
    // The operation as the box and the error line name it ("The import from
    // " + the file).
    QString name;
    // What the log's QSOs that the operation wrote came of, after "n of them"
    // ("imported from this file").
    QString keptAs;
    // After the batch ended: the operation's counts set to what the log holds
    // (inLog QSOs, -1 when they cannot be counted); returns how many of them
    // the operation wrote.
    std::function<qint64(qint64 inLog)> countKept;
    // The operation's own window and report told, before the box: stop is
    // " stopped at record n: the log could not be written: " + why; noRoom
    // for want of room (a full disk, the file-size limit).
    std::function<void(const QString& stop, bool noRoom)> showStop;
    // The box's sentence on what the stop left undone after the QSOs it
    // counts (" The date of the last synchronization was not advanced ...");
    // may be empty.
    QString undone;
    // What the operator does once room is made ("import the rest of the
    // file").
    QString again;
};

// A synchronisation's record loop, which updates the log's QSOs: name and
// keptAs as the stop says them; askedAgain what the next synchronisation
// asks for again ("LoTW for these QSLs"), as its stamp was not advanced ("":
// the operation moves no stamp). Once room is made, the operator
// synchronises again.
LogWritingOperation SynchronizationWriting(const QString& name, const QString& keptAs, const QString& askedAgain);
// The operation's loop counts in updates the QSOs it updates through the
// batch: the stop sets updates to the count when the batch's last commit
// ended (what the log holds), and puts why it stopped into lostWrite. The
// batch's setAfterCommit is taken.
void CountCommittedUpdates(LogWritingOperation& operation, dao::WriteBatch& batch, qint32& updates,
                           QString& lostWrite);

// After each turn of a loop that writes the log in a batch, and at its end:
// false while the batch's writes stand (WriteBatch::failed). Once a write to
// the log failed (a full disk, the file-size limit, a disk error) the
// operation stops at once: the batch is ended (what it holds committed when
// it can be, else the log stays as its last commit left it), the input file
// closed and the record being read emptied, the operation's counts become what the log
// holds (countKept), its window says why (showStop), one line goes into the
// error log, and the operator is told once which log, how many QSOs it holds
// and how many came from the operation; true.
bool StopOnFailedWrites(std::optional<dao::WriteBatch>& batch, QSORecord& record, const LogWritingOperation& operation);
// The same for a file import: the imported count becomes the QSOs the import
// added to the log (the log's count against logQSOsBefore), and the progress
// window says why.
bool StopOnFailedWrites(std::optional<dao::WriteBatch>& batch, QSORecord& record, qint64 logQSOsBefore,
                        const QString& source);

// Every way out of an import that reads a file: the write batch committed and
// ended (a failure is reported under trace), the input file closed, the error
// file closed (and removed when no error went into it), the award progress
// report and the DXBase prefix database closed and the import's recordset
// closed.
void CommitAndCloseImportInput(std::optional<dao::WriteBatch>& batch, const QString& trace);

// The import ends: the import-in-progress flag and the operation's name
// cleared, no Abort pending and the Abort button disabled, the duplicate
// pre-check no longer taken as seeded, the progress window no longer on top.
void ClearImportInProgress();

// Positions every award progress display on the Log Page Display's current
// QSO; with no QSO shown (or no DXCC prefix) the DXCC display's data control
// is refreshed instead (when a log bound it).
void PositionAwardDisplaysOnCurrentQSO();

// The eight debug lines of an import's end, each prefix + a label padded to
// 27 characters + " = " + its value.
void WriteImportEndDebugLines(const QString& prefix);

// The award progress report beside the imported file ("_results.txt"),
// opened (empty) when "Display award progress report" is checked; the record
// import's award notes append to it while it is open.
void OpenAwardProgressReport(const QString& importPathname);
bool AwardProgressReportOpen();
// Appends a line and CR LF while the report is open.
void AppendAwardProgressReportLine(const QString& line);
// The summary of importState().ImportAwardProgressCounts: "Summary" and one
// block per award note slot whose award display is on (DXCC always), in the
// order DXCC, IOTA, Marathon, VUCC, WAS, WAZ, WPX; each line ends with CR LF.
QString AwardProgressSummary();
// Closes the report; returns its pathname ("" when none was open).
QString CloseAwardProgressReport();

// The award progress filters applied again, each only when its award's
// realtime display is on, in the order WAZ (with its detail grid), Marathon,
// IOTA, VUCC, WAS, WPX.
void RefreshAwardProgressFilters();
// The myQTH table sorted by myQTH ID and its boxes enabled, after an import
// made a new myQTH.
void ResortMyQTHsAfterImport();

} // namespace ADIF
