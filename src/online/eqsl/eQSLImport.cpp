// The eQSL inbox import: the inbox file fed to the ADIF parser record by
// record, its results and SWL report files, the stamp of the last
// synchronisation and the Log Page Display's final view.
#include "online/eqsl/eQSLClient.h"

#include "adif/AdifParse.h"
#include "adif/import/ImportEnd.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogGridLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/OnlineServices.h"
#include "online/SyncWindowNotices.h"
#include "online/eqsl/eQSLImportState.h"
#include "online/SyncRun.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/LineReader.h"
#include "online/ServiceNotices.h"

#include <optional>

namespace eQSL::detail {

// The single run state shared by the report functions and the import loop. It is built on first
// use and lives until the program ends, so counts and the SWL file of one import stay in it until
// ImporteQSLQSOs assigns a fresh eQSLImportRun at the start of the next.
eQSLImportRun& importRun() {
    static eQSLImportRun run;
    return run;
}

} // namespace eQSL::detail

namespace ADIF {

using eQSL::detail::importRun;

namespace {

// Right-aligns text in exactly width characters, cutting longer text from the right, so columns
// never shift. padColumn("20M", 6) gives three blanks and "20M"; a 20-character submode in a width
// of 18 loses its last two characters. Because of the cut, the blank count cannot go below zero
// for the positive widths used here.
QString padColumn(const QString& text, int width) {
    const QString s = text.left(width);
    return QString(width - s.size(), u' ') + s;
}

// Selects between two ways of reporting. A stand-alone import opens and shows its own results and
// SWL files; under Sync All, everything goes out as prefixed single lines through
// WriteSyncResultsLine, and this code opens no file.
bool syncAll() { return SyncAll::InProgress(); }

// Adds CR LF itself because the file is opened without text translation, so callers pass the line
// without an ending. With no open SWL file, as under Sync All, the line is dropped silently.
void writeSWL(const QString& line) {
    eQSL::detail::eQSLImportRun& run = importRun();
    if (run.swl && run.swl->isOpen())
        run.swl->write((line + QStringLiteral("\r\n")).toUtf8());
}

void closeFiles() {
    eQSL::detail::eQSLImportRun& run = importRun();
    CloseSyncResultsFile();
    // Only a stand-alone import creates the SWL file, so the pointer may be null. Resetting it
    // lets the error path call closeFiles even after the normal path has already closed the file.
    if (run.swl) {
        run.swl->close();
        run.swl.reset();
    }
}

// Builds the closing sentence from the shared counts, so it is meaningful only after the last
// batch has been committed. With 12 processed, 1 SWL report, 1 updated QSO and no errors it reads
// "12 QSLs (1 SWL QSL) processed for <owner>, 1 log entry updated, 0 errors". Without SWL reports
// the bracketed part is left out.
QString summary(const QString& owner) {
    const eQSL::detail::eQSLImportRun& run = importRun();
    const qint32 processed = importState().ProcessedCount;
    const qint32 errors = importState().ErrorCount;
    QString text = QString::number(processed) + (processed == 1 ? QStringLiteral(" QSL") : QStringLiteral(" QSLs"));
    if (run.swlReports == 1)
        text += QStringLiteral(" (1 SWL QSL)");
    else if (run.swlReports > 1)
        text += QStringLiteral(" (") + QString::number(run.swlReports) + QStringLiteral(" SWL QSLs)");
    text += QStringLiteral(" processed for ") + owner + QStringLiteral(", ");
    text += QString::number(run.updatedQSOs) +
            (run.updatedQSOs == 1 ? QStringLiteral(" log entry") : QStringLiteral(" log entries"));
    if (errors == 0)
        text += QStringLiteral(" updated, 0 errors");
    else if (errors == 1)
        text += QStringLiteral(" updated, 1 error");
    else
        text += QStringLiteral(" updated, ") + QString::number(errors) + QStringLiteral(" errors");
    return text;
}

// The import flag and operation name cleared and the import's Abort button
// disabled, as every import ends.
void endImportState() {
    ClearImportInProgress();
    // Destroys the line reader as well, so the shared import state does not hold on to this inbox
    // file after the run, including runs that ended before the explicit close.
    importState().InputFile.reset();
}

} // namespace

// Turns bare LF into CR LF and leaves existing CR LF pairs alone: "A\nB\r\n" becomes "A\r\nB\r\n".
// A lone CR is copied as it is. On an exception the result is an empty string, so the results file
// merely lacks its header text.
QString FormateQSLHeader(const QString& text) {
    const Common::ProcedureScope scope("ADIF");
    try {
        QString out;
        out.reserve(text.size() + 16);
        QChar previous;
        for (QChar c : text) {
            if (c == u'\n' && previous != u'\r')
                out += QStringLiteral("\r\n");
            else
                out += c;
            // Remembers the input character, not what was written. Two LFs in a row therefore each
            // become CR LF, and an LF at the very start is converted too, since previous begins as
            // a null character.
            previous = c;
        }
        return out;
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}

void eQSLImportError(const QSORecord& r, const QString& message) {
    const Common::ProcedureScope scope("ADIF");
    try {
        const QString date = ImportedDateText(r.import().ImportedQSODate.text);
        const QString& call = r[Item::Call];
        const QString& band = r[Item::Band];
        const QString& mode = r[Item::Mode];
        const QString& submode = r[Item::APP_Varnoke_SUBMODE];
        const QString& rst = r[Item::RST_Sent];
        if (Common::GetDebug())
            Common::WriteErrorLog(QStringLiteral("ADIF.eQSLImportError, Date = ") + date + QStringLiteral(", Time = ") +
                                  ImportedTimeText(r.import().ImportedTimeOn.text, false) + QStringLiteral(", Call    = ") + call +
                                  QStringLiteral(", Band    = ") + band + QStringLiteral(", Mode    = ") + mode +
                                  QStringLiteral(", SubMode = ") + submode + QStringLiteral(", Message = ") + message);
        ImportState& s = importState();
        // Under Sync All the message takes one unaligned line with the service name in front, and
        // no column headings. The submode is added only when present, which avoids a double blank.
        // The error is counted here because this branch returns before the count further down.
        if (syncAll()) {
            ++s.ErrorCount;
            QString line = eQSL::eQSLServiceName() + QStringLiteral(" Sync QSLs: ") + message + u' ' + date + u' ' +
                           ImportedTimeText(r.import().ImportedTimeOn.text, false) + u' ' + call + u' ' + band + u' ' + mode + u' ';
            if (!submode.isEmpty())
                line += submode + u' ';
            line += rst + u' ';
            WriteSyncResultsLine(line);
            return;
        }
        // Two more than the field's size keeps at least two blanks before a value that fills its
        // field: a size of 10 gives a column of 12. Headings and rows share these widths, so both
        // must be changed together.
        const int callWidth = CorvelModule::QSOFieldSize(Item::Call) + 2;
        const int bandWidth = CorvelModule::QSOFieldSize(Item::Band) + 2;
        const int modeWidth = CorvelModule::QSOFieldSize(Item::Mode) + 2;
        const int rstWidth = CorvelModule::QSOFieldSize(Item::RST_Sent) + 6;
        // Headings go out once, ahead of the first entry. Errors, confirmations and notes are all
        // tested, so an error that follows a confirmation or note does not repeat them. The test
        // must come before ErrorCount is raised below, or the headings would never be written.
        if (s.ErrorCount == 0 && GetImportConfirmationCount() == 0 && GetImportNoteCount() == 0) {
            WriteSyncResultsLine(FormateQSLHeader(s.ImportHeader));
            WriteSyncResultsLine(QString());
            WriteSyncResultsLine(padColumn(QStringLiteral("Date"), 12) + padColumn(QStringLiteral("Time"), 10) +
                                 padColumn(QStringLiteral("Call"), callWidth) + padColumn(QStringLiteral("Band"), bandWidth) +
                                 padColumn(QStringLiteral("Mode"), modeWidth) + padColumn(QStringLiteral("Submode"), 18) +
                                 padColumn(QStringLiteral("RST"), rstWidth) + QStringLiteral("    ") +
                                 padColumn(QStringLiteral("Error"), 5));
            WriteSyncResultsLine(QString());
        }
        ++s.ErrorCount;
        WriteSyncResultsLine(padColumn(date, 12) + padColumn(ImportedTimeText(r.import().ImportedTimeOn.text, true), 10) +
                             padColumn(call, callWidth) + padColumn(band, bandWidth) + padColumn(mode, modeWidth) +
                             padColumn(submode, 18) + padColumn(rst, rstWidth) + QStringLiteral("    Error: ") + message);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void eQSLSWLReport(const QSORecord& r, const QString& message) {
    const Common::ProcedureScope scope("ADIF");
    try {
        eQSL::detail::eQSLImportRun& run = importRun();
        if (Common::GetDebug())
            Common::WriteErrorLog(QStringLiteral("ADIF.eQSLSWLReport, Date = ") + ImportedDateText(r.import().ImportedQSODate.text) +
                                  QStringLiteral(", Time = ") + ImportedTimeText(r.import().ImportedTimeOn.text, false) +
                                  QStringLiteral(", Call = ") + r[Item::Call] + QStringLiteral(", Band = ") +
                                  r[Item::Band] + QStringLiteral(", Mode = ") +
                                  r[Item::Mode] + QStringLiteral(", Message = ") + message);
        const bool all = syncAll();
        // The title is written with the first report, so it depends on swlReports still being
        // zero; the increment has to stay after this test. Reports are then numbered from 1,
        // right-aligned in six places.
        if (!all && run.swlReports == 0) {
            writeSWL(eQSL::eQSLServiceName() + QStringLiteral(" SWL Reports"));
            writeSWL(QString());
        }
        ++run.swlReports;
        if (all)
            WriteSyncResultsLine(eQSL::eQSLServiceName() + QStringLiteral(" Sync QSLs: ") + message);
        else
            writeSWL(padColumn(QString::number(run.swlReports), 6) + QStringLiteral(". ") + message);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Runs one inbox import from start to finish. Lines are read into the shared InputBuffer, Parse
// builds the record in context from them and is given ImporteQSLRecord as its record handler, and
// updates are committed in batches. Afterwards the function decides whether the synchronisation
// date may move, writes the summary and, outside Sync All, refilters the log display. Exceptions
// are reported here and not passed on, so the caller gets no direct sign of failure. An
// expectedRecords of -1 means the count is unknown.
void ImporteQSLQSOs(const QString& inboxOwner, const QString& filename, dao::Recordset& displayRecordset,
                    const QString& timestamp, qint32 expectedRecords) {
    eQSL::detail::eQSLImportRun& run = importRun();
    ImportState& s = importState();
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    const QString name = eQSL::eQSLServiceName();
    dao::Recordset working;
    bool reading = false;
    // The run reads its records into its own context's record.
    ImportContext context;
    QSORecord& record = context.record;
    const Common::ProcedureScope scope("ADIF");
    try {
        Common::DebugLog(QStringLiteral("ADIF.ImporteQSLQSOs: start"));
        displayRecordset.moveLast();
        double stamp = 0;
        Common::DebugLog(QStringLiteral("ADIF.ImporteQSLQSOs: Filename = ") + filename +
                         QStringLiteral(", ExpectedRecords = ") + QString::number(expectedRecords) +
                         QStringLiteral(", Timestamp = ") +
                         (Common::IsDate(timestamp) && platform::ole::parse(timestamp, stamp)
                              ? platform::ole::isoDate(stamp)
                              : timestamp));
        Online::syncWindowNotices().setInfo1(expectedRecords == -1 ? QStringLiteral("Inspecting eQSLs and setting eQSL Rcvd to 'Y'")
                                : expectedRecords == 1
                                    ? QStringLiteral("Inspecting 1 eQSL and setting eQSL Rcvd to 'Y'")
                                    : QStringLiteral("Inspecting ") + QString::number(expectedRecords) +
                                          QStringLiteral(" eQSLs and setting eQSL Rcvd to 'Y'"));
        // Clears the counters of the previous run and releases any SWL file it still held. This
        // must precede the creation of run.swl below, which the assignment would otherwise
        // discard.
        run = eQSL::detail::eQSLImportRun();
        run.expectedRecords = expectedRecords;
        Online::syncWindowNotices().setProgressRange(0, 1000);
        Online::syncWindowNotices().setProgressValue(0);
        // A count of 0 still shows the bar; only a negative, unknown count hides it.
        Online::syncWindowNotices().setProgressVisible(expectedRecords >= 0);
        // Abort is seen by the loop below.
        Online::syncWindowNotices().setCancelHandle([] {});

        if (!syncAll()) {
            OpenSyncResultsFile(ImportReportingFilename(filename, QStringLiteral("_results.txt")), false);
            run.swl = std::make_unique<QFile>(ImportReportingFilename(filename, QStringLiteral("_SWL.txt")));
            run.swl->open(QIODevice::WriteOnly | QIODevice::Truncate);
        }
        // The counts must be zero before the first record is handled: eQSLImportError uses them to
        // decide on its headings, and the summary and the closing lines are derived from them.
        ResetImportCounters();
        ResetSyncResultsCounts();
        // The import moves through its own clone, so looking up QSOs does not shift the current
        // row of the recordset behind the display. The clone has to be closed on each way out of
        // this function.
        working = displayRecordset.clone();
        s.ImportInProgress = true;
        s.OperationName = QStringLiteral("Import eQSL QSLs");
        s.ReportLimitReached = false;

        s.InputFile = std::make_unique<platform::sys::LineReader>();
        try {
            s.InputFile->open(filename);
        } catch (const std::exception& e) {
            // An inbox file that cannot be opened is shown in the window and ends the run here.
            // Since the return skips the normal ending, the cursor, command lock, import state,
            // files and clone are all released by hand. Display repositioning has not been
            // suspended yet and needs no undoing.
            Online::syncWindowNotices().setInfo1(QStringLiteral("Unable to open file ") + filename + QStringLiteral(" - ") +
                                    Common::ErrorDescription(e));
            Online::syncWindowNotices().clearCancelHandle();
            Online::syncWindowNotices().operationComplete();
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
            logSession().lock().SetCommandInProgress(false);
            endImportState();
            closeFiles();
            working.close();
            return;
        }
        reading = true;
        // Text left over from an earlier import would otherwise be taken as the beginning of this
        // inbox.
        s.InputBuffer.clear();
        s.ImportHeader = GetHeader();
        SetResultsTitle(s.ImportHeader);
        ClearRecord(record);
        record.import().ImportedeQSLSWLReportFlag = false;
        record.import().ImportedeQSLAGFlag = false;
        // Holds the display still while rows are being updated. Both the normal ending and the
        // exception handler switch it back, and a new early return after this point would have to
        // do so too.
        logSession().display().ignoreDisplayReposition(true);

        bool aborted = false;
        bool toTheEnd = false;
        // Why a lost write stopped the loop; "" while none did.
        QString lostWrite;
        {
            // The block bounds the lifetime of the writing operation and the batch: the batch is
            // destroyed first, then the operation, and only then does CheckpointLog run. The
            // aborted, toTheEnd and lostWrite results are declared outside because the stamp
            // decision needs them afterwards.
            LogWritingOperation writing = SynchronizationWriting(
                QStringLiteral("The ") + name + QStringLiteral(" synchronization"),
                QStringLiteral("updated from the ") + name + QStringLiteral(" inbox"),
                name + QStringLiteral(" for these QSLs"));
            std::optional<dao::WriteBatch> batch;
            const dao::Database db = CorvelModule::GetLogDatabase();
            if (db.isOpen()) {
                batch.emplace(db);
                // Ties run.updatedQSOs and lostWrite to the batch's commits, so the summary
                // reports updates that were committed rather than merely attempted. Nothing else
                // in this function sets lostWrite. Without an open database there is no batch, and
                // this step is skipped.
                CountCommittedUpdates(writing, *batch, run.updatedQSOs, lostWrite);
            }
            platform::forms::TimeSlicedYield yield(BatchYieldSliceMs());
            for (;;) {
                // Lets the window handle events during the loop, in time slices. A click on Abort
                // can take effect only through this, as the loop learns of it by asking
                // AbortEnabled.
                yield.yield();
                // Failed writes are checked before Abort and before more input is parsed, so no
                // further record is applied after a loss. The break leaves both aborted and
                // toTheEnd false; lostWrite carries the reason.
                if (StopOnFailedWrites(batch, context.record, writing))
                    break;
                // A disabled Abort button is the signal that the operator has pressed it. Stopping
                // this way does not undo anything: the final commit below still runs, so records
                // already applied are kept.
                if (!window.AbortEnabled()) {
                    Online::syncWindowNotices().setInfo1(QStringLiteral("eQSL inbox synchronization has been aborted"));
                    Online::syncWindowNotices().operationComplete();
                    aborted = true;
                    break;
                }
                // A new line is read only once the buffer is empty. Parse must therefore consume
                // text from InputBuffer on each call, or the loop would not advance. An empty line
                // simply leads to the next read.
                if (!s.InputBuffer.isEmpty()) {
                    Parse(context, s.InputBuffer, working, true, true, ImportMode::eQSL, false,
                          [](QSORecord& rec, dao::Recordset& rows) { ImporteQSLRecord(rec, rows); });
                    continue;
                }
                if (!s.InputFile || !s.InputFile->isOpen() || s.InputFile->atEnd()) {
                    // The end counts as reached only if the reader still exists and is open. If it
                    // was closed or released while events were handled, toTheEnd stays false and
                    // the synchronisation date is kept.
                    toTheEnd = s.InputFile && s.InputFile->isOpen();
                    break;
                }
                QString line;
                try {
                    s.InputFile->readLine(line);
                } catch (const std::exception&) {
                    Common::WriteErrorLog(QStringLiteral("Input error reading ") + s.InputBuffer);
                    // Passes on to the outer handler, which skips the stamp logic altogether, so a
                    // read error cannot advance the synchronisation date.
                    throw;
                }
                s.InputBuffer = line;
            }
            // Commits the updates still waiting since the last commit. This commit can fail as
            // well, so the check is repeated; it must happen before the stamp decision, which
            // looks at lostWrite. The batch is ended only when nothing was lost.
            if (batch && lostWrite.isEmpty()) {
                CommitBatch(*batch);
                if (!StopOnFailedWrites(batch, context.record, writing))
                    batch->end();
            }
        }
        CorvelModule::CheckpointLog();
        if (s.InputFile)
            s.InputFile->close();
        reading = false;
        Common::DebugLog(QStringLiteral("ADIF.ImporteQSLQSOs: Parsing complete, ImportErrorCount = ") +
                         QString::number(s.ErrorCount));

        // The stamp moves only when every record of the whole inbox was
        // applied or reported; otherwise the next synchronisation asks for
        // the same records again.
        const bool partialRecord = !record[Item::Call].isEmpty() || record.import().ImportedQSODate.given;
        QString keptBecause;
        // The first reason that applies is the one reported, so a lost write outranks an abort,
        // and an abort outranks a file not read to its end. Unmatched records hold the date back
        // only when a log filter is active, because the QSO may exist outside the filter; without
        // one, the search result stands. Three failed records give "3 records could not be
        // processed (see errorlog.txt)".
        if (!lostWrite.isEmpty())
            keptBecause = QStringLiteral("the synchronization") + lostWrite;
        else if (aborted)
            keptBecause = QStringLiteral("the synchronization was aborted");
        else if (!toTheEnd)
            keptBecause = QStringLiteral("the inbox file could not be read to its end");
        else if (partialRecord)
            keptBecause = QStringLiteral("the inbox file ends inside a record");
        else if (run.recordFailures > 0)
            keptBecause = QString::number(run.recordFailures) +
                          QStringLiteral(" records could not be processed (see errorlog.txt)");
        else if (run.unmatchedRecords > 0 && !filters.GetLogFilter().isEmpty())
            keptBecause = QStringLiteral("QSOs were searched only among the QSOs the Log Page Display's filter shows, "
                                         "and some records found none");
        // A timestamp that is not a date leaves the stored one unchanged, without a line in the
        // results.
        if (keptBecause.isEmpty() && Common::IsDate(timestamp)) {
            double when = 0;
            // The locale's reading is only a fallback for text the first parser rejects. The date
            // is shown on the QSL tab in display format but stored in ISO form, which does not
            // depend on regional settings.
            if (platform::ole::parse(timestamp, when) || Common::LocaleTextToDate(timestamp, when)) {
                qslTabNotices().setQSLDates(
                    PanelFormat::FormatDate(when, QStringLiteral("ddddd  hh:nn:ss")), QString(), true);
                CorvelModule::UpdateLogSetting(QStringLiteral("eQSLGetQSLDate"), platform::ole::isoDateTime(when));
            }
        }

        const QString text = summary(inboxOwner);
        const QString caption = name + QStringLiteral(" Sync QSLs: ") + text;
        Online::serviceNotices().setOperationCaption(caption);
        // The blank line separates the summary from entries above it and is omitted when there are
        // none.
        if (s.ErrorCount > 0 || GetImportConfirmationCount() > 0 || GetImportNoteCount() > 0)
            WriteSyncResultsLine(QString());
        WriteSyncResultsLine(caption);
        if (!keptBecause.isEmpty())
            WriteSyncResultsLine(name + QStringLiteral(" Sync QSLs: the date of the last synchronization was not "
                                                       "advanced because ") +
                                 keptBecause);
        if (GetImportConfirmationCount() == 0) {
            WriteSyncResultsLine(QString());
            WriteSyncResultsLine(name +
                                 QStringLiteral(" Sync QSLs: no new confirmations of anything needed and previously "
                                                "unconfirmed"));
        }
        // Both files are closed before being opened for the operator, so that buffered lines are
        // on disk when the viewer reads them. The SWL file is created in each stand-alone run but
        // shown only if it holds at least one report.
        if (!syncAll()) {
            const QString resultsFile = SyncResultsFilename();
            CloseSyncResultsFile();
            Common::RunShellExecute(QStringLiteral("Open"), resultsFile, QString(), QString(), 1);
            if (run.swl) {
                const QString swlFile = run.swl->fileName();
                run.swl->close();
                run.swl.reset();
                if (run.swlReports > 0)
                    Common::RunShellExecute(QStringLiteral("Open"), swlFile, QString(), QString(), 1);
            }
        }

        logSession().display().ignoreDisplayReposition(false);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        Online::syncWindowNotices().setInfo1(text);
        Online::syncWindowNotices().clearCancelHandle();
        Online::syncWindowNotices().operationComplete();
        Online::syncWindowNotices().setProgressVisible(false);
        window.Unload();
        endImportState();
        working.close();
        // Under Sync All the function stops here, leaving the operator's filter, sort order and
        // selected tab as they were. The import state is already cleared and the clone closed
        // before the display is rebuilt below.
        if (syncAll())
            return;

        logSession().display().announceQSOsChanged();
        logDisplayNotices().formatLogGrid();
        filters.FilterDisplay(QStringLiteral("(APP_VARNOKE_eQSL_QSL_RCVD='Y') or (APP_VARNOKE_eQSL_QSL_RCVD='S') or "
                                             "(APP_VARNOKE_eQSL_QSL_RCVD='V')"),
                              QStringLiteral("Filter: confirmed via ") + name, false);
        // Newest received first in the operator's chronological order, the
        // newest shown on the Log QSOs tab before the QSL tab comes back.
        filters.SortDisplay(CorvelModule::QSOFieldName(Item::APP_Varnoke_EQSL_QSLRDATE) +
                                (logSession().display().chronOrderDescending() ? QStringLiteral(" Desc") : QString()),
                            false);
        logDisplayNotices().setSortCaption(QStringLiteral("Sort: ") + name + QStringLiteral(" Date Rcvd"));
        logSession().display().setLastFilter(29);
        CorvelModule::ShowNewestOnLogQSOsTab();
        logDisplayNotices().clearSortButtons();
        logDisplayNotices().focusFilterBox();
    } catch (const std::exception& e) {
        // An exception can arrive at any stage, so the handler restores everything the run may
        // have changed, whether or not that point was reached. The message goes to the window
        // before the report is made.
        Online::syncWindowNotices().setInfo1(QStringLiteral("Varnoke error: ") + Common::ErrorDescription(e));
        scope.report(e);
        Online::syncWindowNotices().clearCancelHandle();
        Online::syncWindowNotices().operationComplete();
        Online::syncWindowNotices().setProgressVisible(false);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        logSession().lock().SetCommandInProgress(false);
        endImportState();
        logSession().display().ignoreDisplayReposition(false);
        logSession().display().settleRowChanges();
        // Closing can itself throw, and an exception leaving this handler would reach the caller;
        // it is therefore swallowed, the original error having been reported already.
        try {
            (void)reading;
            closeFiles();
            // The clone may not exist yet, or may already be closed if the failure came while the
            // display was being refiltered.
            if (working.isOpen())
                working.close();
        } catch (...) {
        }
    }
}

} // namespace ADIF
