/*
 * Imports a file the user picks, from the file dialog to the refreshed log display. ImportQSOs
 * settles the current QSO, opens the error file, the progress window and the input, then loops: a
 * turn reads a line if the buffer is empty and hands the buffer to the parser of the chosen style,
 * and the rows go out in one batch with commits along the way. Buffer, counters and open files
 * live in the shared ImportState. Once the import is marked as in progress, each way out has to
 * pass through endFileImport.
 */
#include "adif/import/FileImport.h"

#include "adif/import/CommandImports.h"
#include "adif/import/UserItemTags.h"
#include "adif/AdifParse.h"
#include "adif/import/ImportEnd.h"
#include "adif/import/ImportOptions.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "adif/otherloggers/OtherLoggers.h"
#include "adif/import/RecordImport.h"
#include "adif/import/StripBinary.h"
#include "adif/otherloggers/TabDelimited.h"
#include "adif/import/Overrides.h"
#include "adif/import/RecordSteps.h"
#include "common/ErrorLog.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "common/PanelFormats.h"
#include "common/WindowPlacement.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/FileNames.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/dxcc/ProgressNotices.h"
#include "awards/recompute/RecomputeProgress.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/SiblingRequests.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/core/OleDate.h"
#include "reference/entities/CallsignLookup.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <iterator>
#include <optional>

namespace ADIF {

namespace {

// One flag for the program, so that a handler running while the loop yields can raise it. Reading
// does not clear it; it stays raised until ResetImportAbort.
bool& importAbortFlag() {
    static bool flag = false;
    return flag;
}

// What the debug log says is imported, by style; empty where it says nothing.
const char* importedKind(int style) {
    // The style number is the index, so the order is fixed and a style without a text keeps its
    // null place: 12 gives "Ham Log", while 10 and a number past the end, such as 16, give null.
    static const char* const kinds[] = {
        nullptr,   "a TDF file", "DX4WIN v7", "DXBase5",  "DXBase",   "Logger", "Logic", "MMTTY", "Turbolog",
        "WinLog32", nullptr,     "SwissLog",  "Ham Log",  "DX4WIN v8",
        "an ADIF file whose records may contain non-compliant fields", "WriteLog"};
    return style >= 0 && style < static_cast<int>(std::size(kinds)) ? kinds[style] : nullptr;
}

// Every way out of a file import.
void endFileImport(std::optional<dao::WriteBatch>& batch) {
    // The batch may still be empty, as when the input cannot be opened. The call can also come a
    // second time, when the refresh after a finished import throws. The steps here have to bear
    // both.
    importState().KeepFileQSONumbers = false;
    importState().KeptQSONumbers.clear();
    CommitAndCloseImportInput(batch, QStringLiteral("ADIF.ImportQSOs, commit"));
    ClearImportInProgress();
}

} // namespace

void RequestImportAbort() { importAbortFlag() = true; }
bool ImportAbortRequested() { return importAbortFlag(); }
void ResetImportAbort() { importAbortFlag() = false; }

void ImportQSOs(dao::Recordset& logRecordset) {
    ImportContext context;
    ImportState& s = context.state;
    Common::ProcedureScope scope("ADIF", "ImportQSOs");
    // The step numbers mark how far the import got, for the report in the catch block. A step
    // added between two others needs a number of its own to be told apart.
    scope.step(1);
    // Declared outside the try block, so that the catch block can still hand it to endFileImport.
    std::optional<dao::WriteBatch> batch;
    bool restorePointer = false;
    // Runs on each way out, exceptions included, but does nothing until restorePointer is set. The
    // return for an invalid current QSO therefore leaves the pointer alone.
    const auto pointerBack = qScopeGuard([&restorePointer] {
        if (restorePointer)
            logSession().lock().SetMousePointer(0);
    });
    try {
        Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: start"));
        const bool logHoldsQSOs = !logRecordset.isEmpty();
        // Comes before ValidFields, so that the QSO is judged with its end filled in. An empty log
        // has no current QSO to settle, and both steps are skipped.
        if (logHoldsQSOs)
            CorvelModule::FillEmptyQSOEnd();
        // Where the command imports discard the edit of an invalid QSO, this one sends the user
        // back to correct it. Nothing is opened or marked yet, so a plain return is enough.
        if (logHoldsQSOs && !Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            platform::Dialogs::current().msgBox(
                QStringLiteral("You must correct the items with flashing red labels in the current QSO before "
                               "performing an Import operation"),
                platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: current QSO cleaned"));
        scope.step(2);
        // The hourglass from here to every way out, the cancelled dialog's
        // included.
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        restorePointer = true;
        // The current QSO's unsaved changes are stored before the log grows
        // under it; an edit without changes is given up.
        if (logHoldsQSOs) {
            dao::Recordset shown = logSession().display().displayRecordset();
            if (CorvelModule::RecordModified()) {
                // A field can be set only while the recordset is being edited. An edit that is
                // already open is carried on and not started again, since it holds the changes to
                // be stored.
                if (shown.editMode() == dao::EditMode::None)
                    shown.edit();
                shown.setValue(CorvelModule::QSOFieldName(Item::BROKEN), QString());
                Link<CurrentQSOLink>::current().UpdateLogPositionRecordset(
                    QStringLiteral("ADIF.ImportQSOs save current QSO"), nullptr);
            } else if (shown.isOpen() && shown.editMode() != dao::EditMode::None) {
                shown.cancelUpdate();
            }
        }
        scope.step(3);
        Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: current QSO saved"));

        // Taken once for the whole run. The style decides the dialog, the binary stripping, the
        // header and the parser, and these must agree: a style read anew halfway could send the
        // rest of a file to another parser.
        const ImportOptions options = CurrentImportOptions();
        const int style = options.ImportStyle;
        platform::FileRequest request;
        request.title = QStringLiteral("ADIF Import");
        request.initDir = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("ADIF"),
                                                   QStringLiteral("ImportDirectory"), platform::sys::programFolder());
        request.fileMustExist = true;
        if (options.ImportStyle == 1) {
            request.defaultExt = QStringLiteral(".txt");
            request.filter = QStringLiteral("Tab-delimited text (*.txt)|*.txt");
        } else {
            request.defaultExt = QStringLiteral(".adi");
            request.filter = QStringLiteral("ADIF (*.adi or *.adf or *.adif or *.txt)|*.adi;*.adf;*.adif;*.txt");
        }
        scope.step(4);
        const QString chosen = platform::Dialogs::current().openFile(request);
        if (chosen.isEmpty())
            return; // cancelled: nothing is said
        scope.step(5);
        // Stored before the import can fail, so the next dialog opens in this folder even if this
        // file comes to nothing.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("ADIF"), QStringLiteral("ImportDirectory"),
                            Common::ContainingDirectory(chosen));

        if (options.SaveImportErrors) {
            scope.step(6);
            const QString why = OpenImportErrorFile(chosen);
            const QString name = ImportReportingFilename(chosen, QStringLiteral("_error.txt"));
            // Success is told by ErrorFile; the returned text only gives the reason of a failure.
            // The user asked for the errors to be saved, so the import does not go on without the
            // file.
            if (!s.ErrorFile) {
                scope.step(7);
                const QString text = QStringLiteral("Cannot create import error file ") + name +
                                     QStringLiteral(" - ") + why;
                Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: ") + text);
                platform::Dialogs::current().msgBox(text, platform::vbOKOnly, CorvelModule::GetProgramName());
                return;
            }
            Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: ErrorFilename = ") + name);
        }
        scope.step(8);
        ImportProgress& window = importProgress();
        window.ensureLoaded();
        window.setCaption(QStringLiteral("Varnoke Import Progress: from ") + chosen);
        window.ResetCounts();
        window.ImportStartTime.setCaption(ImportTimeText(UTC::CurrentTime(), true));
        scope.step(9);
        if (options.CreateImportProgressReport) {
            scope.step(10);
            OpenAwardProgressReport(chosen);
        }
        scope.step(11);
        // The shared state still carries the last import's values, so counters and flags are reset
        // before the first record. NewMyQTHDefined is asked again at the end, to decide whether
        // the list is sorted.
        ResetImportCounters();
        s.ImportAwardProgressCounts = {};
        scope.step(12);
        s.ProgressHeaderWritten = false;
        s.NewMyQTHDefined = false;
        if (const char* kind = importedKind(options.ImportStyle))
            Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: importing from ") + QLatin1String(kind));
        if (style == Style::DXBase)
            OpenDXBDatabase();
        scope.step(13);
        // The parsers get a recordset opened from logRecordset, not the caller's own, and
        // ImportRecordsetOpen is set along with it.
        s.ImportRecordset = logRecordset.openRecordset();
        s.ImportRecordsetOpen = true;
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: ImportRecordset.RecordCount = ") +
                             QString::number(s.ImportRecordset.recordCount()));
        // From here on a return must call endFileImport first, or the import would stay marked as
        // in progress after it has ended.
        MarkImportInProgress(QStringLiteral("Import QSOs"));

        // A copy without the tags that carry binary data, read in place of
        // the file (never for tab-delimited files).
        scope.step(15);
        QString readPath = chosen;
        // Logic files take this way even with the binary data option off. Only readPath changes:
        // the message for a file that cannot be opened still names chosen, the file the user
        // knows.
        if (style != Style::TabDelimited && (options.ImportBinaryData || style == Style::Logic)) {
            scope.step(16);
            // A copy that failed midway is read as far as it got (the error
            // log names the failure); an abort or an empty copy ends the
            // import without a word.
            if (StripBinary(chosen, TemporaryBinaryImportPath()) == StripResult::Aborted) {
                scope.step(17);
                endFileImport(batch);
                return;
            }
            scope.step(18);
            readPath = TemporaryBinaryImportPath();
            if (QFileInfo(readPath).size() == 0) {
                scope.step(19);
                endFileImport(batch);
                return;
            }
        }
        // These two parsers keep state between calls, such as what TDFStopped answers, so it is
        // reset before the first line is read.
        ResetTDFState();
        ResetHamLogState();

        scope.step(30);
        s.InputFile = std::make_unique<platform::sys::LineReader>();
        // A try block of its own, so that a file that cannot be opened is named in a message box
        // and does not end as a program error.
        try {
            s.InputFile->open(readPath);
        } catch (const std::exception& e) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to open file ") + chosen + QStringLiteral(" - ") +
                                                    Common::ErrorDescription(e),
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            endFileImport(batch);
            return;
        }
        Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: CorvelMain.FileSelector.Filename = ") + chosen);
        scope.step(31);
        s.PreviousQSOBegin = platform::ole::fromParts(1900, 1, 1);
        // Asked before the first row is written, as the count would no longer be 0 after it. In a
        // log that already holds QSOs a number from the file could be taken, so the file's numbers
        // are kept only for an empty one. endFileImport switches this off again.
        s.KeepFileQSONumbers = CorvelModule::GetLogDatabase().tableDef(QStringLiteral("QSOs")).recordCount() == 0;
        s.KeptQSONumbers.clear();
        // The loop reads a line only when the buffer is empty, so text left over from an aborted
        // import would be parsed as the start of this file.
        s.InputBuffer.clear();

        scope.step(32);
        // Tab-delimited and Hamlog files have no ADIF header. A Hamlog
        // import starts with an empty box and header: the last import's
        // report would otherwise read as this file's.
        window.ImportReport.setText(QString());
        if (style == Style::Hamlog) {
            s.ImportHeader.clear();
        } else {
            const QString header = style == Style::TabDelimited ? QString() : GetHeader();
            // What reading the header reported (a header without <eoh>) stays under it.
            const QString headerReport = window.ImportReport.text();
            // setText replaces what the box shows, which is why headerReport had to be taken
            // first. A file without a header gets a line saying so, and a tab-delimited one gets
            // its path instead.
            window.ImportReport.setText(style == Style::TabDelimited ? QStringLiteral("Imported from ") + readPath
                                        : header.isEmpty()            ? QStringLiteral("no Header present")
                                                                      : header);
            // Read back at this point, ImportHeader holds the header alone, without the line end
            // and the header's own errors that are added below.
            s.ImportHeader = window.ImportReport.text();
            if (s.ImportHeader.size() > 1 && !s.ImportHeader.endsWith(QLatin1String("\r\n")))
                window.AppendReportLine(QString());
            if (!headerReport.isEmpty())
                window.ImportReport.setText(window.ImportReport.text() + headerReport);
        }

        scope.step(33);
        if (options.ImportOverride && GetOverridesModified())
            UpdateQuindleOverrides();
        window.show();
        window.setTopmost(true);
        // A Capture window kept on top stays above the progress window.
        Common::KeepCaptureOnTop();
        scope.step(34);
        ClearRecord(context.record);
        if (options.ImportDuplicates) {
            scope.step(35);
            // Has to come before the first record: a triple that the pre-check does not know
            // counts as new, and a QSO already in the log would then pass without a search.
            SeedDuplicatePreCheck(context);
        }
        SetImportUDFADIFFlag();

        // The read loop, its rows written in one batch committed at each pause.
        scope.step(36);
        // Counted before the batch exists, so it is the size of the log without this import's
        // rows, against which StopOnFailedWrites can work.
        const qint64 logQSOsBefore = LogQSOCount();
        batch.emplace(CorvelModule::GetLogDatabase(), FileImportCommitSpacingMs(), FileImportCheckpointSpacingMs(),
                      FileImportPageCacheKiB());
        batch->leaveFinalFoldToCaller();
        // The counts are shown as each commit ends, so that what they count
        // is on disk.
        batch->setAfterCommit([&window] { window.ShowCounts(); });
        // The QSO counter is kept in memory meanwhile, written with each commit.
        RecordSteps::QSOCounterHold counterHold(*batch);
        const int yieldSliceMs = BatchYieldSliceMs();
        platform::forms::TimeSlicedYield yield(yieldSliceMs);
        // A turn of the loop reads one tag: the clock is looked at every
        // eighth turn (a slice holds thousands), at every turn where slices
        // are 0 ms long.
        unsigned turn = 0;
        // Set only by failed writes. An abort leaves it false and so ends like the end of the
        // file: EndImportRead still runs and the completion time is shown.
        bool stopped = false;
        // The tab's options read once from one pause to the next.
        ImportOptionsHold optionsHold;
        // The records' entity lookups reach the lookup result's boxes at
        // each pause, with the last record's result.
        CorvelModule::LookupResultHold lookupHold;
        // The configuration's options each record's steps read (the award
        // updates', the defaults'), read once from one pause to the next.
        Options::ReadHold optionReads;
        // A line with ten tags takes about ten turns, because a new line is read only when the
        // parser has emptied the buffer.
        for (;;) {
            scope.step(40);
            // With slices longer than 0 ms the yield is called on turns 8, 16, 24 and so on. An
            // abort raised during the yield is seen further down in the same turn.
            if (yieldSliceMs <= 0 || (++turn & 7u) == 0)
                yield.yield();
            // The three holds are turned after the yield, so that an option changed during the
            // pause counts from the next tag on.
            optionsHold.turn();
            lookupHold.turn();
            optionReads.turn();
            // Looked at before another tag is parsed, so that no further record is taken in once
            // the writes have failed.
            if (StopOnFailedWrites(batch, context.record, logQSOsBefore, chosen)) {
                stopped = true;
                break;
            }
            if (importAbortFlag())
                break;
            if (s.InputBuffer.isEmpty()) {
                scope.step(41);
                QString line;
                try {
                    // Only a false from readLine means the end of the file. A blank line leaves
                    // the buffer empty, and the next turn simply reads on.
                    if (!s.InputFile->readLine(line))
                        break;
                } catch (const std::exception& e) {
                    scope.step(99);
                    // The failure is first noted as an illegal record, then thrown on to the outer
                    // catch block, which ends the import.
                    IllegalRecord(context.record, QStringLiteral("Error while reading ") + s.InputBuffer + QStringLiteral(" - ") +
                                      Common::ErrorDescription(e),
                                  true);
                    throw;
                }
                scope.step(42);
                s.InputBuffer = line;
                if (Common::GetDebug())
                    Common::DebugLog(QStringLiteral("ADIF.ImportQSOs processing [") + line + QLatin1Char(']'));
            }
            scope.step(45);
            if (style == Style::TabDelimited) {
                // No buffer is passed to this parser or to the Ham Log one. They must empty
                // s.InputBuffer themselves, because the loop reads the next line only then.
                ParseTDF(context, s.ImportRecordset);
                if (TDFStopped())
                    break;
            } else if (style == Style::Hamlog) {
                ParseHamLog(context, s.ImportRecordset);
            } else {
                // One call may leave part of the line in the buffer, for the next turn to go on
                // with. The RecordImporter refers to the context, so it shares the record that
                // Parse fills.
                Parse(context, s.InputBuffer, s.ImportRecordset, true, true, ImportMode::Record, false,
                      RecordImporter{context, true, true, false});
            }
        }

        // The end of the file.
        scope.step(50);
        if (!stopped) {
            // Finishing the read can itself bring writes that fail, hence the second check. After
            // writes that failed in the loop this step is left out.
            EndImportRead(context, *batch);
            stopped = StopOnFailedWrites(batch, context.record, logQSOsBefore, chosen);
        }
        scope.step(51);
        if (s.ImportRecordset.recordCount() > 0)
            currentQSONotices().enableItemBoxes(true);
        // Comes before the error file is closed below, so that the report can still reach it. An
        // import aborted before its first record gets this line too.
        if (s.ProcessedCount == 0)
            ImportReport(QStringLiteral("no valid ADIF records found"), true);
        scope.step(52);
        PositionAwardDisplaysOnCurrentQSO();
        scope.step(55);
        CorvelModule::UpdateCaption(QString());
        window.ShowCounts();
        // An import stopped by failed writes is not given a completion time here.
        if (!stopped)
            window.ImportCompleteTime.setCaption(ImportTimeText(UTC::CurrentTime(), true));
        WriteImportEndDebugLines(QStringLiteral("ADIF.ImportQSOs: "));
        scope.step(56);
        CorvelModule::UpdateQuindleProgress();
        siblingRequests().standalonePLFilteredRecompute(QString(), false);
        scope.step(58);
        if (s.ErrorFile) {
            // The name is taken while the file object is still there, and the file is closed
            // before it is opened for the user or removed. With no errors counted it is deleted,
            // so no useless file stays beside the import.
            const QString name = s.ErrorFile->fileName();
            CloseImportErrorFile();
            if (s.ErrorCount > 0)
                Common::RunShellExecute(QStringLiteral("Open"), name);
            else
                QFile::remove(name);
        }
        if (AwardProgressReportOpen()) {
            scope.step(70);
            AppendAwardProgressReportLine(AwardProgressSummary().chopped(2));
            scope.step(83);
            // Closing hands back the report's name. Only then is it opened, so that the user sees
            // it with the summary in it.
            const QString report = CloseAwardProgressReport();
            scope.step(84);
            Common::RunShellExecute(QStringLiteral("Open"), report);
        }
        scope.step(90);
        // The batch is committed before the refreshing below, so that progress and log display are
        // worked out from the stored rows.
        endFileImport(batch);
        scope.step(91);
        CorvelModule::RefreshProgress();
        CorvelModule::FormatProgressGrid();
        scope.step(93);
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        CorvelModule::UpdateCaption(QString());
        // The filter is taken off so that the new QSOs show whatever was filtered before; the sort
        // is restored on the display that results.
        filters.FilterDisplay(QString(), QStringLiteral("Filter: None "), false);
        filters.RestoreSort(false);
        scope.step(94);
        logDisplayNotices().updateLogGridRowStyle();
        logSession().display().announceQSOsChanged();
        scope.step(95);
        RefreshAwardProgressFilters();
        if (s.NewMyQTHDefined) {
            scope.step(96);
            // Sorted once at the end, however many records defined a myQTH.
            ResortMyQTHsAfterImport();
        }
        scope.step(98);
        Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: complete"));
    } catch (const std::exception& e) {
        // The exception may have come before the progress window was made, so its existence is
        // asked first.
        if (importProgressExists())
            importProgress().ImportCompleteTime.setCaption(QStringLiteral("program error"));
        scope.report(e);
        // Reached from anywhere in the try block, so possibly before the import was marked or
        // before a batch existed. Rows written before the error are committed by the same ending
        // as in a finished import.
        endFileImport(batch);
    }
}

} // namespace ADIF
