// The one driver of LoTW's two report imports: the current QSO saved, the
// report and its header checked, the account file opened, the records
// applied one by one (RecordLoop: the write batch, its committing yields
// and the progress it shows), then the report's own end; every failure and
// refusal told and what the run changed put back.
#include "online/lotw/LoTWSync.h"

#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "common/WindowPlacement.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/QSLSetupNotices.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/SyncRun.h"
#include "online/SyncWindowNotices.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace ADIF::LoTWReport {

namespace {

// Carries one LoTW report from a file on disk into the log, with an ImportRules object supplying
// what differs between the kinds of report. ImportReport checks the log, the current QSO, the
// files and the header in that order, and only then has RecordLoop apply the records and the rules
// finish the run. What the run has opened or changed is noted in an ImportRun, whose flags tell
// cleanUp what to undo. Counts and outcome live in the shared Run behind current() and in
// importState(), where the caption, counter and stamp helpers find them.
constexpr int kLoTWTab = 7;

QString noResponseText(const QString& noun, const char* what) {
    return QStringLiteral("LotW did not respond to the request for ") + noun + QStringLiteral("s (") +
           QLatin1String(what) + QStringLiteral("); verify that ") + LoTWWebSite() +
           QStringLiteral(" is responsive, and check your LotW username and password setting");
}

// Every way out after a failure or a refusal.
void cleanUp(ImportRun& run, const ImportRules& rules) {
    // The run had begun on its records (its counts are this run's).
    const bool recordsBegun = run.searchOpen;
    EndCommand();
    ClearImportFlags();
    if (run.displaySet) {
        logSession().display().ignoreDisplayReposition(false);
        logSession().display().settleRowChanges();
    }
    // A reader that fails to close must not stop the rest of the restoring below, so its error is
    // dropped.
    try {
        CloseInput();
    } catch (const std::exception&) {
    }
    if (!run.syncAll || rules.ClosesOutputInSyncAll())
        CloseSyncResultsFile();
    CloseSearch(run);
    shellNotices().setReportFilterOnTabSelect(true);
    logSession().display().setValidityChecking(true);
    // modeKept is set only once keptMode has been read, and the normal restore clears it, so a
    // failure in Finish does not put the mode back a second time.
    if (run.modeKept) {
        SetLotWQSLMismatchMode(run.keptMode);
        run.modeKept = false;
    }
    if (rules.AppliesConfirmations()) {
        SetLotWConfirmationImportRunning(false);
        // Confirmations applied before the failure show in the award displays.
        if (recordsBegun)
            FilterAwardDisplaysAgain();
    }
}

// The account file goes when the run opened it and has nothing to say.
void removeOutput(const ImportRun& run, const ImportRules& rules) {
    // An empty name means the run ended before an output was chosen, and in a sync-all the file
    // was not opened by this run. Callers close the file first, because Windows does not normally
    // delete a file that is still open.
    if (rules.RemovesEmptyOutput() && !run.syncAll && !run.output.isEmpty())
        QFile::remove(run.output);
}

void showProgress(const ImportRules& rules, qint32 promised) {
    Online::syncWindowNotices().setCaption(rules.ProgressCaption());
    Online::syncWindowNotices().setInfo1(rules.ProgressInfo(promised));
    Online::syncWindowNotices().setInfo2Visible(false);
    Online::syncWindowNotices().setProgressRange(0, 1000);
    Online::syncWindowNotices().setProgressValue(0);
    Online::syncWindowNotices().setProgressVisible(true);
    Online::syncWindowNotices().setAbortEnabled(true);
    if (rules.ShowsAbort())
        Online::syncWindowNotices().setAbortVisible(true);
    Online::syncWindowNotices().showInFront(true);
    Common::KeepCaptureOnTop();
}

} // namespace

// Filters at most once a run, and only when the log was updated. The flag is set before the call,
// so if the filtering throws, cleanUp's own call does not try it again.
void FilterAwardDisplaysAgain() {
    Run& r = current();
    if (r.updates <= 0 || r.progressFiltered)
        return;
    r.progressFiltered = true;
    Link<CheckProgressLink>::current().UpdateProgressFilters();
}

void EndCommand() {
    RestorePointers();
    syncWindow().Unload();
    logSession().lock().SetCommandInProgress(false);
}

void ClearImportFlags() {
    importState().ImportInProgress = false;
    importState().OperationName.clear();
}

void CloseInput() {
    ImportState& s = importState();
    if (s.InputFile)
        s.InputFile->close();
}

// The flag makes a second call do nothing and keeps CloseQuietly away from a recordset that was
// never cloned.
void CloseSearch(ImportRun& run) {
    if (run.searchOpen)
        CorvelModule::CloseQuietly(run.search);
    run.searchOpen = false;
}

void Message(const QString& text, const QString& title) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly,
                                        title.isEmpty() ? CorvelModule::GetProgramName() : title);
}

// The words for one and many bring their own leading space, because the number stands directly
// before them. With 12 processed, 1 update and no errors, " QSO" and " QSOs" give "12 QSOs
// processed, 1 log entry updated, 0 errors" after the prefix.
QString SummaryCaption(const QString& prefix, const char* one, const char* many) {
    const ImportState& s = importState();
    const qint32 updates = current().updates;
    QString caption = prefix + QString::number(s.ProcessedCount) + Plural(s.ProcessedCount, one, many) +
                      QStringLiteral(" processed, ") + QString::number(updates) +
                      Plural(updates, " log entry", " log entries");
    if (s.ErrorCount == 0)
        caption += QStringLiteral(" updated, 0 errors");
    else if (s.ErrorCount == 1)
        caption += QStringLiteral(" updated, 1 error");
    else
        caption += QStringLiteral(" updated, ") + QString::number(s.ErrorCount) + QStringLiteral(" errors");
    return caption;
}

void WriteCounters(const QString& prefix) {
    const ImportState& s = importState();
    Common::DebugLog(prefix + QStringLiteral("ImportRecordCount = ") + QString::number(s.ProcessedCount));
    Common::DebugLog(prefix + QStringLiteral("ImportUpdateCount = ") + QString::number(current().updates));
    Common::DebugLog(prefix + QStringLiteral("ImportDuplicateCount = ") + QString::number(s.DuplicateCount));
    Common::DebugLog(prefix + QStringLiteral("ImportTruncatedCount = ") + QString::number(s.TruncatedCount));
    Common::DebugLog(prefix + QStringLiteral("ImportIllegalCount = ") + QString::number(s.IllegalCount));
    Common::DebugLog(prefix + QStringLiteral("ImportAddedCount = ") + QString::number(s.ImportedCount));
    Common::DebugLog(prefix + QStringLiteral("ImportErrorCount = ") + QString::number(s.ErrorCount));
}

// Returns why the stamp of the last synchronisation must be held, or an empty string when nothing
// speaks against moving it. The first reason that applies wins: with 50 promised, 48 processed and
// an abort, the abort is named and not the difference.
QString StampHeldReason(const Run& r, qint32 processed, const QString& stamp, const QString& noun) {
    if (!r.lostWrite.isEmpty())
        return QStringLiteral("the synchronization") + r.lostWrite;
    // An abort after the last record leaves nothing unread.
    if (r.aborted && (r.membersAborted || r.promised != processed))
        return QStringLiteral("the operation was aborted");
    // A report without a count is read whole; when it held records, whether
    // it held all it had cannot be told.
    if (!r.countGiven && processed > 0)
        return QStringLiteral("LoTW's report did not say how many ") + noun + QStringLiteral("s it holds");
    // Without a count this is reached only when no record was processed, and promised must then be
    // 0 for the report to pass.
    if (r.promised != processed)
        return QStringLiteral("LoTW reported ") + QString::number(r.promised) + QStringLiteral(" and ") +
               QString::number(processed) + QStringLiteral(" were received");
    if (r.programErrors > 0)
        return QString::number(r.programErrors) + QLatin1Char(' ') + noun + Plural(r.programErrors, "", "s") +
               QStringLiteral(" ended in a program error");
    // An unmatched record holds the stamp only under a display filter, because its QSO may be in
    // the log but outside the filtered display. With no filter, the same record does not count
    // against the stamp.
    if (r.unmatched > 0 && r.displayFiltered)
        return QString::number(r.unmatched) + QLatin1Char(' ') + noun + Plural(r.unmatched, "", "s") +
               QStringLiteral(" matched no QSO of the filtered Log Page Display");
    if (stamp.trimmed().isEmpty())
        return QStringLiteral("LoTW's report did not give the time of its last ") + noun;
    return QString();
}

// Silent when no count was given, or when a lost write already accounts for the run. With 3
// promised and 1 processed the message ends in "but 1 was received".
void TellCountMismatch(const Run& r, qint32 processed, const char* one, const char* many) {
    if (!r.countGiven || r.promised == processed || !r.lostWrite.isEmpty())
        return;
    Message(QStringLiteral("LotW indicated it would report ") + QString::number(r.promised) +
                Plural(r.promised, one, many) + QStringLiteral(", but ") + QString::number(processed) +
                Plural(processed, " was", " were") + QStringLiteral(" received"),
            QStringLiteral("Varnoke: LotW Synchronization Error"));
}

// Needs an open recordset with at least one QSO; a closed or empty one ends the command without a
// message. Nothing is returned, so the outcome has to be read from current() and importState().
void ImportReport(dao::Recordset& logRecordset, const QString& theFilename, ImportRules& rules) {
    Common::ProcedureScope scope("ADIF", rules.Procedure());
    const QString trace = scope.name() + QStringLiteral(": ");
    ImportState& s = importState();
    LogDisplayLink& display = Link<LogDisplayLink>::current();
    ImportRun run;
    try {
        // rules.State turns the common step numbers used here into those of the particular import,
        // so an error names the step in that import's own numbering.
        scope.step(rules.State(1));
        rules.Begin(trace);
        run.syncAll = SyncAll::InProgress();
        if (!logRecordset.isOpen() || logRecordset.recordCount() == 0) {
            EndCommand();
            return;
        }
        scope.step(rules.State(2));
        if (!PrepareCurrentQSO(rules.Command(), trace + QStringLiteral("save current QSO"))) {
            EndCommand();
            return;
        }
        rules.AfterPrepare(display);
        Common::DebugLog(trace + QStringLiteral("current QSO cleaned and saved"));

        scope.step(rules.State(4));
        if (!platform::sys::fileExists(theFilename)) {
            Common::DebugLog(trace + QStringLiteral("no file ") + theFilename);
            ClearImportFlags();
            EndCommand();
            Message(noResponseText(rules.Noun(), "no file"));
            return;
        }
        scope.step(rules.State(5));
        run.output = rules.OutputFile(theFilename);
        if (!run.syncAll) {
            QString failure;
            // searchOpen is still false here, so cleanUp does not refresh the award displays from
            // the counts of an earlier run.
            if (!OpenSyncResultsFile(run.output, rules.AppendsOutput(), &failure)) {
                cleanUp(run, rules);
                Message(QStringLiteral("Unable to open file ") + run.output + QStringLiteral(" - ") + failure);
                return;
            }
        }
        scope.step(rules.State(6));
        ResetImportCounters();
        ResetSyncResultsCounts();
        // Has to come before searchOpen is set below, because cleanUp takes that flag as the sign
        // that the counts in current() belong to this run.
        current() = Run();
        current().trace = trace;
        current().displayFiltered = !Link<LogDisplayFilterLink>::current().GetLogFilter().isEmpty();
        // A clone has a current record of its own, so searching it does not move the recordset the
        // caller passed in.
        run.search = logRecordset.clone();
        run.searchOpen = true;
        s.ImportInProgress = true;
        s.OperationName = rules.OperationName();
        s.ReportLimitReached = false;
        if (rules.AppliesConfirmations())
            SetLotWConfirmationImportRunning(true);

        scope.step(rules.State(7));
        s.InputFile = std::make_unique<platform::sys::LineReader>();
        try {
            s.InputFile->open(theFilename);
        } catch (const std::exception& e) {
            // Told while the progress window still shows, then put back.
            Message(QStringLiteral("Unable to open file ") + theFilename + QStringLiteral(" - ") +
                    Common::ErrorDescription(e));
            cleanUp(run, rules);
            removeOutput(run, rules);
            return;
        }
        scope.step(rules.State(8));
        if (s.InputFile->size() == 0) {
            Common::DebugLog(trace + QStringLiteral("empty file ") + theFilename);
            CloseInput();
            CloseSearch(run);
            ClearImportFlags();
            if (rules.AppliesConfirmations())
                SetLotWConfirmationImportRunning(false);
            if (!run.syncAll || rules.ClosesOutputInSyncAll()) {
                CloseSyncResultsFile();
                removeOutput(run, rules);
                EndCommand();
            }
            Message(noResponseText(rules.Noun(), "empty file"));
            return;
        }
        Common::DebugLog(trace + QStringLiteral("processing ") + theFilename);

        scope.step(rules.State(9));
        // The buffer outlives a run in the shared import state; it starts empty so that nothing of
        // an earlier report can stand before this header.
        s.InputBuffer.clear();
        const HeaderOrError header = GetHeaderOrError();
        Run& r = current();
        r.header = header.Header;
        SetResultsTitle(rules.ResultsTitle(header.Header));
        Common::DebugLog(trace + QStringLiteral("header = ") + header.Header);
        scope.step(rules.State(10));
        // Without a header the file is no report: either LoTW's error text was found, which is
        // shown with advice on the account, or the data is something else. The output is closed
        // before it is removed, and the setup page opens after the message in both cases.
        if (header.Header.isEmpty()) {
            CloseInput();
            CloseSyncResultsFile();
            removeOutput(run, rules);
            cleanUp(run, rules);
            Message(header.Error.isEmpty()
                        ? QStringLiteral("LotW responded, but not with ") + rules.Noun() + QStringLiteral(" data")
                        : QStringLiteral("LotW response: ") + header.Error + QStringLiteral("\r\n\r\n") +
                              QStringLiteral("specify your LoTW Web Account username and password on the QSL "
                                             "Configuration window's LoTW tab"));
            qslSetupNotices().showPage(kLoTWTab);
            return;
        }

        scope.step(rules.State(20));
        logSession().display().ignoreDisplayReposition(true);
        logSession().display().setValidityChecking(false);
        run.displaySet = true;
        rules.ReadStamp(r, header.Header);
        r.promised = PromisedCount(header.Header, r.countGiven);
        Common::DebugLog(trace + QStringLiteral("APP_LotW_NUMREC = ") + QString::number(r.promised));

        scope.step(rules.State(21));
        SetExpectedRecordCount(r.promised);
        // Read before Announce and the record loop, so that a change of mode made for this run can
        // be undone.
        if (rules.AppliesConfirmations()) {
            run.keptMode = GetLotWQSLMismatchMode();
            run.modeKept = true;
        }
        rules.Announce(r, run);
        if (r.promised > 0 && rules.ShowsProgress()) {
            scope.step(rules.State(23));
            showProgress(rules, r.promised);
        }
        // A report without a record count still has its records applied;
        // only the stamp waits for a report that says what it holds.
        scope.step(rules.State(26));
        Common::DebugLog(trace + QStringLiteral("start parsing"));
        // A negative count skips both the loop and AfterLoop, but the run still goes on to Finish.
        // AfterLoop sees what the loop counted through r, which refers to the shared Run.
        if (r.promised >= 0) {
            RecordLoop(run.search, rules.ImportMode(), rules.ChecksAbort(), rules.Writing());
            rules.AfterLoop(r, run);
        }
        // Put back before Finish, so that the closing steps already run under the operator's own
        // mode.
        if (run.modeKept) {
            SetLotWQSLMismatchMode(run.keptMode);
            run.modeKept = false;
        }

        scope.step(rules.State(27));
        CloseInput();
        // Finish marks its steps through the callback, so an exception inside it is traced to the
        // step it had reached. The lambda holds scope by reference and must not be kept beyond
        // this call. On this path the function itself has closed only the input: it has not closed
        // the search clone, restored the display or ended the command.
        rules.Finish(r, run, trace, [&scope](int reached) { scope.step(reached); });
        Common::DebugLog(trace + QStringLiteral("complete"));
    } catch (const std::exception& e) {
        // A cancel is the operator's choice and is not reported as an error, but it is cleaned up
        // like one. removeOutput is not called here, so a results file keeps what was written
        // before the error.
        if (Common::ErrorNumber(e) != platform::kCancelError)
            Common::ReportError(e, rules.ErrorTrace(scope));
        cleanUp(run, rules);
    }
}

} // namespace ADIF::LoTWReport
