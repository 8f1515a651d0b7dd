// LoTW's report of the QSOs it accepted applied to the log: each matched QSO
// marked as sent to LoTW, the errors in the report's "_error.txt" file
// (removed when there are none), the last-QSO stamp advanced when the
// report was applied whole.
#include "online/lotw/LoTWSync.h"

#include "adif/AdifParse.h"
#include "adif/ImportEnd.h"
#include "adif/ImportReport.h"
#include "adif/ImportState.h"
#include "common/ErrorLog.h"
#include "common/WebShell.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSLTabLink.h"
#include "logdb/QSOEditState.h"
#include "logdb/SetupWindowLink.h"
#include "logdb/LogSession.h"
#include "logdb/ShellLink.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace ADIF {

namespace {

struct QSOImportRun {
    bool syncAll = false;
    dao::Recordset search;
    bool displaySet = false;
    QString errorFile;
};

void qsoMessage(const QString& text, const QString& title = QString()) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly,
                                        title.isEmpty() ? CorvelModule::GetProgramName() : title);
}

QString qsoNoResponse(const char* what) {
    return QStringLiteral("LotW did not respond to the request for QSOs (") + QLatin1String(what) +
           QStringLiteral("); verify that ") + LoTWWebSite() +
           QStringLiteral(" is responsive, and check your LotW username and password setting");
}

void endQSOCommand() {
    LoTWReport::RestorePointers();
    syncWindow().Unload();
    logSession().SetCommandInProgress(false);
}

void closeQSOInput() {
    ImportState& s = importState();
    if (s.InputFile)
        s.InputFile->close();
}

// Every way out after a failure: the open output is closed here in a Sync
// All run too.
void qsoCleanUp(QSOImportRun& run) {
    endQSOCommand();
    importState().ImportInProgress = false;
    importState().OperationName.clear();
    if (run.displaySet) {
        Link<LogDisplayLink>::current().IgnoreLogReposition(false);
        Link<LogDisplayLink>::current().RowChangeLookupTimer_Timer();
    }
    try {
        closeQSOInput();
    } catch (const std::exception&) {
    }
    CloseSyncResultsFile();
    CorvelModule::CloseQuietly(run.search);
    Link<ShellLink>::current().SetReportFilterOnTabSelect(true);
    Link<CurrentQSOLink>::current().SetValidityCheckingEnabled(true);
}

void removeErrorFile(const QSOImportRun& run) {
    if (!run.syncAll && !run.errorFile.isEmpty())
        QFile::remove(run.errorFile);
}

} // namespace

void ImportLotWQSOs(dao::Recordset& logRecordset, const QString& theFilename) {
    const QString trace = QStringLiteral("ADIF.ImportLotWQSOs: ");
    ImportState& s = importState();
    LogDisplayLink& display = Link<LogDisplayLink>::current();
    OnlineQSLSyncLink& window = syncWindow();
    QSOImportRun run;
    int state = 0;
    try {
        Common::DebugLog(trace + QStringLiteral("start"));
        run.syncAll = Link<QSLTabLink>::current().GetSyncAllInProgress();
        if (!logRecordset.isOpen() || logRecordset.recordCount() == 0) {
            endQSOCommand();
            return;
        }
        state = 2;
        if (!LoTWReport::PrepareCurrentQSO(QStringLiteral("Sync LotW QSOs"),
                                           QStringLiteral("ADIF.ImportLotWQSOs: save current QSO"))) {
            endQSOCommand();
            return;
        }
        dao::Recordset shown = display.LogPositionRecordset();
        if (shown.isOpen() && shown.recordCount() > 0) {
            if (display.ChronOrderDescending())
                shown.moveFirst();
            else
                shown.moveLast();
        }
        Common::DebugLog(trace + QStringLiteral("current QSO cleaned and saved"));

        state = 4;
        if (!platform::sys::fileExists(theFilename)) {
            Common::DebugLog(trace + QStringLiteral("no file ") + theFilename);
            s.ImportInProgress = false;
            s.OperationName.clear();
            endQSOCommand();
            qsoMessage(qsoNoResponse("no file"));
            return;
        }
        state = 5;
        run.errorFile = ImportReportingFilename(theFilename, QStringLiteral("_error.txt"));
        if (!run.syncAll) {
            QString failure;
            if (!OpenSyncResultsFile(run.errorFile, false, &failure)) {
                qsoCleanUp(run);
                qsoMessage(QStringLiteral("Unable to open file ") + run.errorFile + QStringLiteral(" - ") + failure);
                return;
            }
        }
        state = 6;
        ResetImportCounters();
        ResetSyncResultsCounts();
        LoTWReport::current() = LoTWReport::Run();
        LoTWReport::current().displayFiltered = !display.GetLogFilter().isEmpty();
        run.search = logRecordset.clone();
        s.ImportInProgress = true;
        s.OperationName = QStringLiteral("Import LoTW QSOs");
        s.ReportLimitReached = false;

        state = 7;
        s.InputFile = std::make_unique<platform::sys::LineReader>();
        try {
            s.InputFile->open(theFilename);
        } catch (const std::exception& e) {
            qsoCleanUp(run);
            removeErrorFile(run);
            qsoMessage(QStringLiteral("Unable to open file ") + theFilename + QStringLiteral(" - ") +
                       Common::ErrorDescription(e));
            return;
        }
        state = 8;
        if (s.InputFile->size() == 0) {
            Common::DebugLog(trace + QStringLiteral("empty file ") + theFilename);
            closeQSOInput();
            CloseSyncResultsFile();
            removeErrorFile(run);
            CorvelModule::CloseQuietly(run.search);
            s.ImportInProgress = false;
            s.OperationName.clear();
            endQSOCommand();
            qsoMessage(qsoNoResponse("empty file"));
            return;
        }
        Common::DebugLog(trace + QStringLiteral("processing ") + theFilename);

        state = 9;
        s.InputBuffer.clear();
        const HeaderOrError header = GetHeaderOrError();
        LoTWReport::Run& r = LoTWReport::current();
        r.header = header.Header;
        SetResultsTitle(header.Header);
        Common::DebugLog(trace + QStringLiteral("header = ") + header.Header);
        if (header.Header.isEmpty()) {
            closeQSOInput();
            CloseSyncResultsFile();
            removeErrorFile(run);
            qsoCleanUp(run);
            qsoMessage(header.Error.isEmpty()
                           ? QStringLiteral("LotW responded, but not with QSO data")
                           : QStringLiteral("LotW response: ") + header.Error + QStringLiteral("\r\n\r\n") +
                                 QStringLiteral("specify your LoTW Web Account username and password on the QSL "
                                                "Configuration window's LoTW tab"));
            Link<QSLSetupLink>::current().ShowConfigSetupTab(7);
            return;
        }

        state = 20;
        r.lastQSORx = Extract(header.Header, QStringLiteral("APP_LoTW_LASTQSORX"));
        r.promised = LoTWReport::PromisedCount(header.Header, r.countGiven);
        display.IgnoreLogReposition(true);
        Link<CurrentQSOLink>::current().SetValidityCheckingEnabled(false);
        run.displaySet = true;
        if (run.syncAll)
            WriteSyncResultsLine(QString());
        SetExpectedRecordCount(r.promised);
        if (r.promised == 0 && r.countGiven && run.syncAll)
            WriteSyncResultsLine(QStringLiteral("LotW Sync QSOs: no QSOs reported accepted"));
        if (r.promised > 0) {
            state = 22;
            window.SetCaption(QStringLiteral("Varnoke Online QSO Synchronization"));
            window.SetInfo1(QStringLiteral("Inspecting ") + QString::number(r.promised) +
                            QStringLiteral(" LotW QSOs and setting LotW Sent to 'Y'"));
            window.SetInfo2Visible(false);
            window.SetProgressRange(0, 1000);
            window.SetProgressValue(0);
            window.SetProgressVisible(true);
            window.SetAbortEnabled(true);
            window.ShowInFront(true);
            KeepCaptureOnTop();
        }
        // A report without a record count still has its records applied.
        state = 40;
        ClearRecord();
        if (r.promised >= 0) {
            LoTWReport::RecordLoop(run.search, ImportMode::LotWQSO, true,
                                   SynchronizationWriting(QStringLiteral("The LoTW QSO synchronization"),
                                                          QStringLiteral("updated from LoTW's report"),
                                                          QStringLiteral("LoTW for these QSOs")));
            if (run.syncAll && (r.promised > 0 || !r.countGiven))
                WriteSyncResultsLine(QStringLiteral("LotW Sync QSOs: ") + QString::number(s.ProcessedCount) +
                                     LoTWReport::Plural(s.ProcessedCount, " QSO reported accepted",
                                                        " QSOs reported accepted"));
        }

        state = 43;
        closeQSOInput();
        if (!r.lostWrite.isEmpty())
            WriteSyncResultsLine(QStringLiteral("LotW Sync QSOs: stamp not advanced: the synchronization") +
                                 r.lostWrite);
        const bool hadErrors = s.ErrorCount > 0 || !r.lostWrite.isEmpty();
        CloseSyncResultsFile();
        Common::DebugLog(trace + QStringLiteral("ImportRecordCount = ") + QString::number(s.ProcessedCount));
        Common::DebugLog(trace + QStringLiteral("ImportUpdateCount = ") + QString::number(r.updates));
        Common::DebugLog(trace + QStringLiteral("ImportErrorCount = ") + QString::number(s.ErrorCount));
        if (!hadErrors)
            removeErrorFile(run);
        state = 44;
        const qint32 processed = s.ProcessedCount;
        // (A lost write was told alone.)
        if (r.countGiven && r.promised != processed && r.lostWrite.isEmpty())
            qsoMessage(QStringLiteral("LotW indicated it would report ") + QString::number(r.promised) +
                           LoTWReport::Plural(r.promised, " QSO", " QSOs") + QStringLiteral(", but ") +
                           QString::number(processed) + LoTWReport::Plural(processed, " was", " were") +
                           QStringLiteral(" received"),
                       QStringLiteral("Varnoke: LotW Synchronization Error"));
        double last = 0;
        const bool applied = r.lostWrite.isEmpty() && !r.aborted && r.countGiven && r.promised == processed &&
                             r.programErrors == 0 && !(r.unmatched > 0 && r.displayFiltered);
        if (applied && StampToDate(r.lastQSORx, last)) {
            Link<QSLTabLink>::current().SetQSODate(CorvelModule::SettingDateText(StampText(last), true));
            CorvelModule::UpdateLogSetting(QStringLiteral("LotWGetQSODate"), StampText(last));
        } else {
            Common::DebugLog(trace + QStringLiteral("stamp not advanced"));
        }
        state = 50;
        QString caption = QStringLiteral("LotW Sync QSOs: ") + QString::number(processed) +
                          LoTWReport::Plural(processed, " QSO", " QSOs") + QStringLiteral(" processed, ") +
                          QString::number(r.updates) + LoTWReport::Plural(r.updates, " log entry", " log entries");
        caption += s.ErrorCount == 0   ? QStringLiteral(" updated, 0 errors")
                   : s.ErrorCount == 1 ? QStringLiteral(" updated, 1 error")
                                       : QStringLiteral(" updated, ") + QString::number(s.ErrorCount) +
                                             QStringLiteral(" errors");
        Link<QSLTabLink>::current().SetProcessFrameCaption(caption);
        state = 61;
        if (!run.syncAll && hadErrors)
            Common::RunShellExecute(QStringLiteral("Open"), run.errorFile);
        state = 62;
        ClearImportInProgress();
        s.ImportInProgress = false;
        s.OperationName.clear();
        CorvelModule::CloseQuietly(run.search);
        state = 63;
        if (!run.syncAll) {
            shown = display.LogPositionRecordset();
            if (shown.isOpen())
                shown.requery();
            display.FormatLogGrid();
            display.RestoreSort(false);
            display.RestoreLogPosition();
            endQSOCommand();
        }
        state = 65;
        Link<CurrentQSOLink>::current().SetValidityCheckingEnabled(true);
        display.IgnoreLogReposition(false);
        display.RowChangeLookupTimer_Timer();
        Common::DebugLog(trace + QStringLiteral("complete"));
    } catch (const std::exception& e) {
        if (Common::ErrorNumber(e) != platform::kCancelError)
            Common::ReportError(e, QStringLiteral("ADIF.ImportLotWQSOs, State = ") + QString::number(state));
        qsoCleanUp(run);
    }
}

} // namespace ADIF
