/*
 * Ends an import that reads a file: commits what the read loop wrote, closes what the import held
 * open, and tells the operator when the log could not be written. The steps share importState(),
 * one award progress report kept as static state, and a write batch the caller owns. That batch
 * travels as an optional: once a step has ended and emptied it, later steps skip it.
 * ClearImportInProgress belongs after CommitAndCloseImportInput, because it gives freed memory
 * back to the system and the batch's pages are let go there. The rest fills the end-of-import
 * reports and refreshes the award displays.
 */
#include "adif/import/ImportEnd.h"

#include "adif/import/FileImport.h"
#include "adif/import/ImportNotices.h"

#include "adif/import/ImportProgress.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "platform/dao/Memory.h"
#include "platform/dao/Errors.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

#include <memory>

namespace ADIF {

namespace {

// A null file means no report is open; opening, appending and closing all go by this one pointer.
struct AwardReportState {
    std::unique_ptr<QFile> file;
};

AwardReportState& awardReport() {
    static AwardReportState state;
    return state;
}

void refreshDXCCProgressPosition() {
    platform::forms::DataControl& position = AwardDisplays::ProgressPosition(AwardDisplays::DXCC);
    // Only a data control a log bound has anything to read again.
    if (!position.databaseName().isEmpty())
        position.refresh();
}

// slot is the second index into ImportAwardProgressCounts, so a title and its number must be
// changed together.
struct SummarySlot {
    int slot;
    const char* title;
};

} // namespace

int BatchYieldSliceMs() { return platform::forms::TimeSlicedYield::defaultSliceMs() == 0 ? 0 : 90; }

int ImportCommitSpacingMs() { return platform::forms::TimeSlicedYield::defaultSliceMs() == 0 ? 0 : 1000; }

int FileImportCommitSpacingMs() { return platform::forms::TimeSlicedYield::defaultSliceMs() == 0 ? 0 : 2000; }

int FileImportCheckpointSpacingMs() { return platform::forms::TimeSlicedYield::defaultSliceMs() == 0 ? 0 : 8000; }

int FileImportPageCacheKiB() { return 262144; }

// A pending Abort is dropped before the button is enabled, so a press from then on counts for this
// import and one left from an earlier import cannot stop it.
void MarkImportInProgress(const QString& operationName) {
    ImportState& s = importState();
    ResetImportAbort();
    emit importNotices().abortEnabledChanged(true);
    s.ImportInProgress = true;
    s.OperationName = operationName;
    s.ReportLimitReached = false;
}

void EndImportRead(ImportContext& ctx, dao::WriteBatch& batch) {
    ImportState& s = ctx.state;
    QSORecord& r = ctx.record;
    // Text left after the last record counts as an unfinished record only when it holds a '<', the
    // start of a tag; trailing blanks or line ends are passed over. After an Abort a half-read
    // record is expected and is not reported. The report needs the record's text, so it comes
    // before ClearRecord.
    if (!ImportAbortRequested() && r.import().ImportedRecordText.contains(QLatin1Char('<')))
        ImportReport(QStringLiteral("the last record is not ended by <eor> and was not imported: ") +
                         r.import().ImportedRecordText,
                     true);
    ClearRecord(r);
    if (s.InputFile)
        s.InputFile->close();
    // The commit comes last because it can raise: by then the record is emptied and the input file
    // closed.
    CommitBatch(batch);
}

void CommitBatch(dao::WriteBatch& batch) {
    try {
        batch.commit();
    } catch (const std::exception&) {
        // Lost writes are swallowed here and stay recorded in the batch, so a caller must ask
        // StopOnFailedWrites afterwards or the loss goes untold. Any other failure goes on to the
        // caller.
        if (!batch.failed())
            throw;
    }
}

qint64 LogQSOCount() {
    try {
        return CorvelModule::GetLogDatabase().tableDef(QStringLiteral("QSOs")).recordCount();
    } catch (const std::exception&) {
        // -1 keeps a log that cannot be counted apart from an empty one, which gives 0.
        return -1;
    }
}

// The first call after a failed write does the whole stop and empties the batch, so a second call
// returns false and the box appears once. On true the caller must leave its loop, since there is
// no batch left to write through.
bool StopOnFailedWrites(std::optional<dao::WriteBatch>& batch, QSORecord& record, const LogWritingOperation& operation) {
    if (!batch || !batch->failed())
        return false;
    ImportState& s = importState();
    // The number is taken before the batch is ended, because end() may raise an error of its own;
    // that later number is used only when failure() gave 0.
    int number = batch->failure();
    // What the batch still holds is committed when it can be; otherwise the
    // log is as its last commit left it.
    try {
        batch->end();
    } catch (const std::exception& e) {
        if (number == 0)
            number = Common::ErrorNumber(e);
    }
    // The batch is gone before the checkpoint and the count below, so both see the log as the stop
    // leaves it.
    batch.reset();
    CorvelModule::CheckpointLog();
    ClearRecord(record);
    if (s.InputFile)
        s.InputFile->close();

    const qint64 inLog = LogQSOCount();
    // Runs before the texts are built and before showStop, because it also corrects the
    // operation's own counts, which its window then shows. An operation without countKept is told
    // as having kept 0.
    const qint64 kept = operation.countKept ? operation.countKept(inLog) : 0;
    // Want of room gets its own wording and, at the end of the box, the advice to make room; other
    // errors show the description of their number.
    const bool noRoom = number == dao::err::OutOfResources;
    const QString why = noRoom ? QStringLiteral("the disk holding it is full, or the log has reached the largest file "
                                                "this system allows")
                               : dao::err::description(number);
    const QString logPath = CorvelModule::GetLogPathname();
    const QString where = QStringLiteral(" stopped at record ") + QString::number(s.ProcessedCount);
    const QString ofThem = QString::number(kept) + QStringLiteral(" of them ") + operation.keptAs;
    Common::WriteErrorLog(operation.name + where + QStringLiteral(": error ") + QString::number(number) +
                          QStringLiteral(" writing the log ") + logPath + QStringLiteral("; it holds ") +
                          QString::number(inLog) + QStringLiteral(" QSOs, ") + ofThem);
    // The window is told before the box opens, so it already gives the reason while the box waits
    // for an answer.
    if (operation.showStop)
        operation.showStop(where + QStringLiteral(": the log could not be written: ") + why, noRoom);
    platform::Dialogs::current().msgBox(
        operation.name + where + QStringLiteral(": the log ") + logPath + QStringLiteral(" could not be written: ") +
            why + QStringLiteral("\r\n\r\nThe log holds ") + QString::number(inLog) + QStringLiteral(" QSOs, ") +
            ofThem + QStringLiteral("; nothing of the records after them went into the log.") + operation.undone +
            (noRoom ? QStringLiteral(" Make room on the disk before you ") + operation.again + QLatin1Char('.')
                    : QString()),
        platform::vbOKOnly | platform::vbExclamation, CorvelModule::GetProgramName());
    return true;
}

// Describes a file import as a LogWritingOperation and leaves the stop itself to the general
// function above.
bool StopOnFailedWrites(std::optional<dao::WriteBatch>& batch, QSORecord& record, qint64 logQSOsBefore,
                        const QString& source) {
    if (!batch || !batch->failed()) // (asked at every line: the description is made only for a stop)
        return false;
    LogWritingOperation fileImport;
    fileImport.name = QStringLiteral("The import from ") + source;
    fileImport.keptAs = QStringLiteral("imported from this file");
    fileImport.countKept = [logQSOsBefore](qint64 inLog) {
        // With 1000 QSOs before and 1250 now, 250 were imported. If either count is -1, or the log
        // now holds fewer than before, the result is 0 rather than a negative or inflated number.
        const qint64 imported = logQSOsBefore >= 0 && inLog >= logQSOsBefore ? inLog - logQSOsBefore : 0;
        importState().ImportedCount = static_cast<int>(imported);
        return imported;
    };
    // The window is touched only if it exists. ShowCounts comes after countKept has set
    // ImportedCount, so it shows the corrected number. stop begins with a blank, which gives a
    // line such as "import stopped at record 57: ...".
    fileImport.showStop = [](const QString& stop, bool noRoom) {
        if (!importProgressExists())
            return;
        ImportProgress& window = importProgress();
        window.ShowCounts();
        window.ImportCompleteTime.setCaption(noRoom ? QStringLiteral("disk full") : QStringLiteral("disk error"));
        window.AppendReportLine(QStringLiteral("import") + stop);
    };
    fileImport.again = QStringLiteral("import the rest of the file");
    return StopOnFailedWrites(batch, record, fileImport);
}

// Fills the texts only. countKept and showStop stay empty until CountCommittedUpdates sets them;
// without it a stop would tell of 0 QSOs kept.
LogWritingOperation SynchronizationWriting(const QString& name, const QString& keptAs, const QString& askedAgain) {
    LogWritingOperation writing;
    writing.name = name;
    writing.keptAs = keptAs;
    if (!askedAgain.isEmpty())
        writing.undone = QStringLiteral(" The date of the last synchronization was not advanced, so the next one "
                                        "asks ") +
                         askedAgain + QStringLiteral(" again.");
    writing.again = QStringLiteral("synchronize again");
    return writing;
}

// The callbacks hold updates and lostWrite by reference, so both variables must outlive the batch
// and the operation. The committed count sits in a shared_ptr because the batch's callback and
// countKept both need it after this function returns.
void CountCommittedUpdates(LogWritingOperation& operation, dao::WriteBatch& batch, qint32& updates,
                           QString& lostWrite) {
    const auto committed = std::make_shared<qint32>(updates);
    // If the last commit came at 40 updates and a write fails at 47, committed is still 40 and the
    // stop sets updates back to 40. The value at the time of this call counts as committed.
    batch.setAfterCommit([committed, &updates] { *committed = updates; });
    operation.countKept = [committed, &updates](qint64) {
        updates = *committed;
        return qint64(updates);
    };
    operation.showStop = [&lostWrite](const QString& stop, bool) { lostWrite = stop; };
}

// Can follow StopOnFailedWrites: an empty batch and a closed input file are accepted. A failure of
// end() is reported and not raised, so the closing steps below still run.
void CommitAndCloseImportInput(std::optional<dao::WriteBatch>& batch, const QString& trace) {
    ImportState& s = importState();
    if (batch) {
        try {
            batch->end();
        } catch (const std::exception& e) {
            Common::ReportError(e, trace);
        }
        batch.reset();
        // The batch left its last pages in the write-ahead file: they are
        // folded into the log once the program is idle.
        CorvelModule::CheckpointLog();
    }
    if (s.InputFile)
        s.InputFile->close();
    s.InputFile.reset();
    if (s.ErrorFile) {
        // The name is taken while the error file is still held, as it is needed after the close to
        // remove a file that got no errors.
        const QString name = s.ErrorFile->fileName();
        CloseImportErrorFile();
        if (s.ErrorCount == 0)
            QFile::remove(name);
    }
    // The pathname returned is dropped here, so a caller that wants it, or wants to append the
    // summary, must do so before this function runs.
    CloseAwardProgressReport();
    CloseDXBDatabase();
    CloseImportRecordset();
}

// Resets the flags and the stored starts but leaves the counts, such as ProcessedCount and
// ErrorCount, as the import left them.
void ClearImportInProgress() {
    ImportState& s = importState();
    s.ImportInProgress = false;
    s.OperationName.clear();
    s.DupCheckTableSeeded = false;
    s.StoredStartsComplete = false;
    // Emptied before the memory is given back, so that what it held is part of it.
    s.StoredStarts = {};
    // What the import let go (its notes, its rows' buffers, the batch's
    // pages) goes back to the system: the program holds after an import what
    // it held before.
    dao::giveBackFreedMemory();
    ResetImportAbort();
    emit importNotices().abortEnabledChanged(false);
    if (importProgressExists())
        importProgress().setTopmost(false);
}

void PositionAwardDisplaysOnCurrentQSO() {
    dao::Recordset shown = logSession().display().displayRecordset();
    bool holdsQSO = false;
    try {
        // A display recordset that raises while being asked is treated like one with no QSO.
        holdsQSO = shown.isOpen() && shown.recordCount() > 0 && !shown.eof() && !shown.bof();
    } catch (const std::exception&) {
        holdsQSO = false;
    }
    if (!holdsQSO) {
        refreshDXCCProgressPosition();
        return;
    }
    auto item = [&shown](int i) { return CorvelModule::GetQSOField(shown, i); };
    QString dxccPrefix = item(Item::DXCCPrefix);
    QString dxccId = item(Item::DXCCID);
    // Without a prefix the entity ID is cleared too, so no entity is passed on, but the function
    // goes on: the other awards are still positioned from the QSO's zone, IOTA group, grid, state
    // and prefix.
    if (dxccPrefix.isEmpty()) {
        refreshDXCCProgressPosition();
        dxccId.clear();
    }
    CorvelModule::UpdateProgressDisplays(item(Item::Call), dxccId, dxccPrefix, item(Item::CQZ),
                                         item(Item::APP_Varnoke_REGION), item(Item::IOTA), item(Item::GRIDSQUARE),
                                         item(Item::State), item(Item::PFX));
}

// Call it while the import's recordset is still open and the progress window still holds the final
// captions; a count that raises is written as "?".
void WriteImportEndDebugLines(const QString& prefix) {
    if (!Common::GetDebug()) // (the count would read every rowid of the log)
        return;
    ImportProgress& window = importProgress();
    QString recordCount;
    try {
        recordCount = QString::number(importState().ImportRecordset.recordCount());
    } catch (const std::exception&) {
        recordCount = QStringLiteral("?");
    }
    const std::pair<const char*, QString> lines[] = {
        {"ImportStartTime", window.ImportStartTime.caption()},
        {"ImportRecordsProcessed", window.ImportRecordsProcessed.caption()},
        {"ImportTruncatedFields", window.ImportTruncatedFields.caption()},
        {"ImportDuplicatesIgnored", window.ImportDuplicatesIgnored.caption()},
        {"ImportIllegalsIgnored", window.ImportIllegalsIgnored.caption()},
        {"ImportRecordsImported", window.ImportRecordsImported.caption()},
        {"ImportRecordset.RecordCount", recordCount},
        {"ImportCompleteTime", window.ImportCompleteTime.caption()}};
    // 27 is the length of the longest label, ImportRecordset.RecordCount. leftJustified does not
    // cut, so a longer label would push its equals sign out of line.
    for (const auto& [label, value] : lines)
        Common::DebugLog(prefix + QString::fromLatin1(label).leftJustified(27) + QStringLiteral(" = ") + value);
}

// An earlier report is closed first. The new file becomes the open report only once it could be
// created; on a failure the function raises and no report is open.
void OpenAwardProgressReport(const QString& importPathname) {
    CloseAwardProgressReport();
    auto file = std::make_unique<QFile>(ImportReportingFilename(importPathname, QStringLiteral("_progress.txt")));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot create the award progress report " + file->fileName().toStdString() +
                                 ": " + file->errorString().toStdString());
    awardReport().file = std::move(file);
}

bool AwardProgressReportOpen() { return awardReport().file != nullptr; }

// The file is opened without text translation, so the CR LF is written out here; the text goes out
// as UTF-8.
void AppendAwardProgressReportLine(const QString& line) {
    if (QFile* file = awardReport().file.get())
        file->write((line + QStringLiteral("\r\n")).toUtf8());
}

// The slot numbers run from 0 to 22 without gaps but not in the order printed: WAZ has 3 to 6,
// Marathon 7 to 12, IOTA 13 and 14.
QString AwardProgressSummary() {
    static const SummarySlot dxcc[] = {
        {0, "   DXCC Entities"}, {1, "   DXCC Entity-Bands"}, {2, "   DXCC Entity-Modes"}};
    static const SummarySlot iota[] = {{13, "   IOTA Groups"}, {14, "   IOTA Group-Band Categories"}};
    static const SummarySlot marathon[] = {
        {7, "   Marathon Countries"}, {8, "   Marathon Country-Bands"}, {9, "   Marathon Country-Modes"},
        {10, "   Marathon Zones"},     {11, "   Marathon Zone-Bands"},   {12, "   Marathon Zone-Modes"}};
    static const SummarySlot vucc[] = {{15, "   VUCC Grids"}, {16, "   VUCC Grid-Bands"}};
    static const SummarySlot was[] = {{17, "   WAS States"}, {18, "   WAS State-Bands"}, {19, "   WAS State-Modes"}};
    static const SummarySlot waz[] = {
        {3, "   WAZ Zones"}, {4, "   WAZ Zone-Bands"}, {5, "   WAZ Zone-Modes"}, {6, "   WAZ Zone-Band-Modes"}};
    static const SummarySlot wpx[] = {
        {20, "   WPX Prefixes"}, {21, "   WPX Prefix-Bands"}, {22, "   WPX Prefix-Modes"}};

    const auto& counts = importState().ImportAwardProgressCounts;
    const QString eol = QStringLiteral("\r\n");
    QString out = eol + eol + QStringLiteral("Summary") + eol;
    // The first index of counts is the kind of note: 0 first QSOs, 1 confirmations, 2
    // verifications. With counts[0][13] at 4, the IOTA Groups block says 4 first QSOs. Marathon
    // passes firstQSOsOnly, so its blocks have that one line.
    auto blocks = [&](const auto& group, bool shown, bool firstQSOsOnly) {
        if (!shown)
            return;
        for (const SummarySlot& s : group) {
            out += eol + QString::fromLatin1(s.title) + eol + eol;
            out += QStringLiteral("      first QSOs         : ") + QString::number(counts[0][s.slot]) + eol;
            if (!firstQSOsOnly) {
                out += QStringLiteral("      first confirmations: ") + QString::number(counts[1][s.slot]) + eol;
                out += QStringLiteral("      first verifications: ") + QString::number(counts[2][s.slot]) + eol;
            }
            out += eol;
        }
    };
    blocks(dxcc, true, false);
    blocks(iota, Options::RealtimeProgressDisplayCheck(0), false);
    blocks(marathon, Options::MarathonProgressDisplayCheck(), true);
    blocks(vucc, Options::RealtimeProgressDisplayCheck(1), false);
    blocks(was, Options::RealtimeProgressDisplayCheck(2), false);
    blocks(waz, Options::WAZProgressDisplayCheck(), false);
    blocks(wpx, Options::RealtimeProgressDisplayCheck(3), false);
    return out;
}

QString CloseAwardProgressReport() {
    // Moving the pointer out marks the report as closed at once; a second call finds nothing and
    // returns an empty name.
    std::unique_ptr<QFile> file = std::move(awardReport().file);
    if (!file)
        return {};
    const QString name = file->fileName();
    file->close();
    return name;
}

// Each module gets its own current filter back, so the choice in force is kept. The check numbers
// are those of the summary: 0 IOTA, 1 VUCC, 2 WAS, 3 WPX.
void RefreshAwardProgressFilters() {
    if (Options::WAZProgressDisplayCheck()) {
        WAZModule::UpdateWAZDetailGrid();
        WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
    }
    if (Options::MarathonProgressDisplayCheck())
        MarathonModule::FilterMarathonProgress(MarathonModule::GetMarathonProgressFilter());
    if (Options::RealtimeProgressDisplayCheck(0))
        IOTAModule::FilterIOTAProgress(IOTAModule::GetIOTAProgressFilter());
    if (Options::RealtimeProgressDisplayCheck(1))
        VUCCModule::FilterVUCCProgress(VUCCModule::GetVUCCProgressFilter());
    if (Options::RealtimeProgressDisplayCheck(2))
        WASModule::FilterWASProgress(WASModule::GetWASProgressFilter());
    if (Options::RealtimeProgressDisplayCheck(3))
        WPXModule::FilterWPXProgress(WPXModule::GetWPXProgressFilter());
}

void ResortMyQTHsAfterImport() {
    CorvelModule::SortQTHRecordset(QStringLiteral("MYQTHID"), QString());
    logSession().display().setMyQTHFieldsEnabled(true);
}

} // namespace ADIF
