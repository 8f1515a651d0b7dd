// The import of a file a sibling names with the "import" command.
#include "adif/import/CommandImports.h"

#include "adif/import/UserItemTags.h"
#include "adif/AdifParse.h"
#include "adif/import/RecordImport.h"
#include "adif/import/FileImport.h"
#include "adif/import/ImportEnd.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/dxcc/ProgressNotices.h"
#include "awards/recompute/RecomputeProgress.h"
#include "adif/import/RecordSteps.h"
#include "common/ErrorLog.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "common/WindowPlacement.h"
#include "common/PanelFormats.h"
#include "common/Utc.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace ADIF {

namespace {

// True when the recordset is open and holds at least one QSO. isOpen is asked first, so a closed
// recordset is not asked for its count, and a recordset that throws counts as showing none.
bool showsQSOs(dao::Recordset rs) {
    try {
        return rs.isOpen() && rs.recordCount() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Picks where the error file goes: beside the imported file when no file has that name yet,
// otherwise the same file name in the Databases folder under the program folder. The second name
// is not checked for an existing file, and the import opens what it gets with Truncate, so an
// earlier error file in Databases is replaced.
QString CommandImportErrorFilename(const QString& path) {
    const QString beside = ImportReportingFilename(path, QStringLiteral("_error.txt"));
    if (!QFileInfo::exists(beside))
        return beside;
    const QString folder = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases"));
    QDir().mkpath(folder);
    return platform::sys::joinPath(folder, QFileInfo(beside).fileName());
}

// Runs the import from start to end on the calling thread. A refusal before the work begins shows
// a message and returns; later failures go through finish or the catch block, so the command lock,
// the hourglass and the import mark do not outlast the call.
void ExecuteDDEImport(const QString& path) {
    ImportContext context;
    ImportState& s = context.state;
    // The step reached, kept outside the try block so that the catch block can report it: a
    // failure to open the import recordset reads "state = 6", a failed read of a line "state =
    // 12". The values rise through the method but have gaps.
    int state = 0;
    // Empty until the read loop is about to start. It is declared outside the try block so that
    // finish can still commit and close it after an exception.
    std::optional<dao::WriteBatch> batch;
    const QString refusal = QStringLiteral("Cannot import from file ") + path +
                            QStringLiteral("as directed: invalid entries must be corrected first");
    // The early ends and the failure end.
    auto finish = [&] {
        // batch is captured by reference, so this sees it as it is when finish runs: still empty
        // when the error file or the input file could not be opened, filled once reading has
        // begun.
        CommitAndCloseImportInput(batch, QStringLiteral("ADIF.ExecuteDDEImport, commit"));
        ClearImportInProgress();
        logSession().lock().SetMousePointer(0);
        logSession().lock().SetCommandInProgress(false);
    };
    try {
        Common::DebugLog(QStringLiteral("ADIF.ExecuteDDEImport: start"));
        CurrentQSOLink& current = Link<CurrentQSOLink>::current();
        // Checked before the lock is taken, so this refusal has nothing to give back and returns
        // without finish.
        if (!current.ValidFields(false)) {
            shellNotices().showTab(0);
            platform::Dialogs::current().msgBox(refusal, platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        state = 1;
        // From here on each way out has to release the command lock.
        logSession().lock().SetCommandInProgress(true);
        dao::Recordset shown = logSession().display().displayRecordset();
        if (showsQSOs(shown))
            CorvelModule::FillEmptyQSOEnd();
        // The fields are checked a second time because FillEmptyQSOEnd has run since the first
        // check.
        if (showsQSOs(shown) && !current.ValidFields(false)) {
            shellNotices().showTab(0);
            platform::Dialogs::current().msgBox(refusal, platform::vbOKOnly, CorvelModule::GetProgramName());
            // The refusal gives back the lock it took.
            logSession().lock().SetCommandInProgress(false);
            return;
        }
        state = 2;
        Common::DebugLog(QStringLiteral("ADIF.ExecuteDDEImport: current QSO cleaned"));
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        // Settles the QSO being edited before the import adds others: a modified one is saved, and
        // an edit begun without changes is dropped, so that the display recordset is not left in
        // the middle of an edit.
        if (showsQSOs(shown)) {
            if (CorvelModule::RecordModified()) {
                // DAO takes a field value while the row is being edited or added, so an edit is
                // started unless one is already under way; starting a second one would reload the
                // row and lose values already set.
                if (shown.editMode() == dao::EditMode::None)
                    shown.edit();
                shown.setValue(CorvelModule::QSOFieldName(Item::BROKEN), QString());
                current.UpdateLogPositionRecordset(QStringLiteral("ADIF.ExecuteDDEImport: Save current QSO"), nullptr);
            } else if (shown.editMode() != dao::EditMode::None) {
                shown.cancelUpdate();
            }
        }
        state = 3;
        Common::DebugLog(QStringLiteral("ADIF.ExecuteDDEImport: current QSO saved"));
        if (Link<ImportTabLink>::current().ImportOptionValues().SaveImportErrors) {
            // An error file left open by an earlier import is closed before its successor is named
            // and opened.
            CloseImportErrorFile();
            const QString name = CommandImportErrorFilename(path);
            auto file = std::make_unique<QFile>(name);
            if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                platform::Dialogs::current().msgBox(QStringLiteral("Unable to create error file ") + name +
                                                        QStringLiteral(" for import as directed  - ") +
                                                        file->errorString(),
                                                    platform::vbOKOnly, CorvelModule::GetProgramName());
                finish();
                return;
            }
            // Handed to the import state after the open succeeded, so a file that failed to open
            // does not get there.
            s.ErrorFile = std::move(file);
        }
        state = 4;
        ImportProgress& window = importProgress();
        window.ensureLoaded();
        window.setCaption(QStringLiteral("Varnoke Import Progress: from ") + path);
        window.ResetCounts();
        window.ImportStartTime.setCaption(ImportTimeText(UTC::CurrentTime(), false));
        ResetImportCounters();
        s.NewMyQTHDefined = false;

        state = 6;
        // The import writes through this recordset and not through the displayed one, which is why
        // the log is requeried at the end.
        s.ImportRecordset = CorvelModule::LogRecordset().openRecordset();
        s.ImportRecordsetOpen = true;
        state = 7;
        // The count serves the debug log alone, so a failure to read it is noted and the import
        // goes on.
        try {
            Common::DebugLog(QStringLiteral("ADIF.ExecuteDDEImport: ImportRecordset.RecordCount = ") +
                             QString::number(s.ImportRecordset.recordCount()));
        } catch (const std::exception&) {
            Common::DebugLog(QStringLiteral("ADIF.ExecuteDDEImport: reference to ImportRecordset.RecordCount failed"));
        }
        MarkImportInProgress(QStringLiteral("Import Received QSO"));

        state = 8;
        s.InputFile = std::make_unique<platform::sys::LineReader>();
        try {
            s.InputFile->open(path);
        } catch (const std::exception& e) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to open file ") + path +
                                                    QStringLiteral(" for import as directed - ") +
                                                    Common::ErrorDescription(e),
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            finish();
            return;
        }
        state = 9;
        Common::DebugLog(QStringLiteral("ADIF.ExecuteDDEImport: ImportFilename = ") + path);
        // An empty buffer makes the first turn of the loop read a line.
        s.InputBuffer.clear();
        window.ImportReport.setText(GetHeader());
        window.show();
        window.setTopmost(true);
        // A Capture window kept on top stays above the progress window.
        Common::KeepCaptureOnTop();
        shellNotices().showTab(4);
        ClearRecord(context.record);
        SetImportUDFADIFFlag();

        state = 10;
        // Taken before the batch exists, so that it is the count from before the import's first
        // record; both checks for failed writes are given this same number.
        const qint64 logQSOsBefore = LogQSOCount();
        batch.emplace(CorvelModule::GetLogDatabase(), FileImportCommitSpacingMs(), FileImportCheckpointSpacingMs(),
                      FileImportPageCacheKiB());
        batch->leaveFinalFoldToCaller();
        // The counts are shown as each commit ends, so that what they count
        // is on disk.
        batch->setAfterCommit([&window] { window.ShowCounts(); });
        // The QSO counter is kept in memory meanwhile, written with each commit.
        RecordSteps::QSOCounterHold counterHold(*batch);
        platform::forms::TimeSlicedYield yield(BatchYieldSliceMs());
        bool stopped = false;
        // Each turn lets events run first, so a request to abort made in the window is seen in the
        // same turn, before more text is parsed. The loop ends on failed writes, an abort or the
        // end of the file; failed writes alone set stopped.
        for (;;) {
            yield.yield();
            if (StopOnFailedWrites(batch, context.record, logQSOsBefore, path)) {
                stopped = true;
                break;
            }
            if (ImportAbortRequested())
                break;
            // A new line is read once the buffer is empty. Text still in it after Parse is parsed
            // again on the next turn, with the checks above made in between.
            if (s.InputBuffer.isEmpty()) {
                state = 12;
                QString line;
                try {
                    if (!s.InputFile->readLine(line))
                        break;
                } catch (const std::exception&) {
                    Common::WriteErrorLog(QStringLiteral("ADIF.ExecuteDDEImport: Input error reading ") +
                                          s.InputBuffer);
                    // Passed on to the outer handler, which reports it with state 12 and ends the
                    // import through finish.
                    throw;
                }
                s.InputBuffer = line;
                if (Common::GetDebug())
                    Common::DebugLog(QStringLiteral("ADIF.ExecuteDDEImport processing [") + line + QLatin1Char(']'));
            }
            state = 14;
            // context lives through the whole loop, so what one line leaves in it is still there
            // when the next is parsed.
            Parse(context, s.InputBuffer, s.ImportRecordset, true, true, ImportMode::Record, false,
                  RecordImporter{context, true, true, false});
        }

        state = 15;
        // An aborted import comes through here too, like one that reached the end of the file. The
        // writes are checked once more afterwards, since EndImportRead works with the batch and
        // its failures would come after the loop's last check.
        if (!stopped) {
            EndImportRead(context, *batch);
            stopped = StopOnFailedWrites(batch, context.record, logQSOsBefore, path);
        }
        if (showsQSOs(s.ImportRecordset)) {
            CorvelModule::EnableLogActions(true, QString(), false);
            currentQSONotices().enableItemBoxes(true);
        }
        state = 16;
        PositionAwardDisplaysOnCurrentQSO();
        state = 21;
        CorvelModule::UpdateCaption(QString());
        window.ShowCounts();
        // After failed writes no completion time is shown; an abort does get one.
        if (!stopped)
            window.ImportCompleteTime.setCaption(ImportTimeText(UTC::CurrentTime(), false));
        WriteImportEndDebugLines(QStringLiteral("ADIF.ExecuteDDEImport: "));
        state = 22;
        CorvelModule::UpdateQuindleProgress();
        state = 24;
        // Committed before the log is requeried below, so that the fresh rows include the last
        // ones imported. This end repeats the steps of finish but keeps the command lock until the
        // displays are rebuilt.
        CommitAndCloseImportInput(batch, QStringLiteral("ADIF.ExecuteDDEImport, commit"));
        ClearImportInProgress();
        logSession().lock().SetMousePointer(0);
        state = 25;
        CorvelModule::RefreshProgress();
        CorvelModule::FormatProgressGrid();
        // The import wrote through a recordset of its own: the log's rows are
        // taken afresh and the Log Page Display opened on them again, its
        // filter and sort kept (also when it showed no QSO before), so that
        // it shows them; the title counts what it shows.
        CorvelModule::LogRecordset().requery();
        CorvelModule::ReOpenLogRecordset();
        logDisplayNotices().formatLogGrid();
        CorvelModule::UpdateCaption(QString());
        // Cleared before the read began, so it tells of myQTHs this import added, and the sort is
        // skipped when there were none.
        if (s.NewMyQTHDefined) {
            state = 26;
            ResortMyQTHsAfterImport();
        }
        state = 27;
        // Released last, so that no other command starts while the displays are still being
        // refreshed.
        logSession().lock().SetCommandInProgress(false);
        Common::DebugLog(QStringLiteral("ADIF.ExecuteDDEImport: complete"));
    } catch (const std::exception& e) {
        // A failure in the early steps can come before the progress window exists, so that is
        // asked before its caption is set.
        if (importProgressExists())
            importProgress().ImportCompleteTime.setCaption(QStringLiteral("program error"));
        Common::ReportError(e, QStringLiteral("ADIF.ExecuteDDEImport, state = ") + QString::number(state));
        finish();
    }
}

} // namespace ADIF
