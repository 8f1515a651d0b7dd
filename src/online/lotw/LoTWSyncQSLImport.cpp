// The LoTW confirmation report import: the report checked, its records
// applied one by one, the results file closed with its summary, the
// last-QSL stamp advanced when the report was applied whole, and the Log
// Page Display left showing what the synchronisation did.
#include "online/lotw/LoTWSync.h"

#include "adif/ImportEnd.h"
#include "adif/ImportReport.h"
#include "adif/ImportState.h"
#include "awards/ProgressNotices.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WebShell.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/ItemBoxesLink.h"
#include "logdb/CheckProgressLink.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSLTabLink.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/SetupWindowLink.h"
#include "logdb/LogSession.h"
#include "logdb/ShellLink.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"
#include "reference/EntityDatabase.h"

#include <QFile>

namespace ADIF {

namespace {

constexpr int kLoTWTab = 7;
const QString kConfirmedFilter = QStringLiteral(
    "(APP_VARNOKE_LOTW_QSL_RCVD='Y') or (APP_VARNOKE_LOTW_QSL_RCVD='S') or (APP_VARNOKE_LOTW_QSL_RCVD='V')");

// What the import changed that every way out puts back.
struct QSLImportRun {
    qint16 kind = 3;
    bool syncAll = false;
    bool searchOpen = false;
    dao::Recordset search;
    bool modeKept = false;
    qint16 keptMode = 0;
    bool displaySet = false;
};

void closeInput() {
    ImportState& s = importState();
    if (s.InputFile)
        s.InputFile->close();
}

void clearImportFlags() {
    importState().ImportInProgress = false;
    importState().OperationName.clear();
}

// The end of the command: pointers, progress window, command lock.
void endCommand() {
    LoTWReport::RestorePointers();
    syncWindow().Unload();
    logSession().SetCommandInProgress(false);
}

// Every way out after a failure or a refusal.
void cleanUp(QSLImportRun& run) {
    LoTWReport::RestorePointers();
    syncWindow().Unload();
    logSession().SetCommandInProgress(false);
    clearImportFlags();
    if (run.displaySet) {
        Link<LogDisplayLink>::current().IgnoreLogReposition(false);
        Link<LogDisplayLink>::current().RowChangeLookupTimer_Timer();
    }
    try {
        closeInput();
    } catch (const std::exception&) {
    }
    if (!run.syncAll)
        CloseSyncResultsFile();
    if (run.searchOpen)
        CorvelModule::CloseQuietly(run.search);
    run.searchOpen = false;
    Link<ShellLink>::current().SetReportFilterOnTabSelect(true);
    Link<CurrentQSOLink>::current().SetValidityCheckingEnabled(true);
    if (run.modeKept) {
        SetLotWQSLMismatchMode(run.keptMode);
        run.modeKept = false;
    }
    SetLotWConfirmationImportRunning(false);
}

void importMessage(const QString& text, const QString& title = QString()) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly,
                                        title.isEmpty() ? CorvelModule::GetProgramName() : title);
}

QString noResponseText(const char* what) {
    return QStringLiteral("LotW did not respond to the request for QSLs (") + QLatin1String(what) +
           QStringLiteral("); verify that ") + LoTWWebSite() +
           QStringLiteral(" is responsive, and check your LotW username and password setting");
}

// Why the last-QSL stamp stays where it is; "" when it may advance.
QString stampHeldReason(const LoTWReport::Run& r, qint32 processed) {
    if (!r.lostWrite.isEmpty())
        return QStringLiteral("the synchronization") + r.lostWrite;
    if (r.aborted)
        return QStringLiteral("the operation was aborted");
    if (!r.countGiven)
        return QStringLiteral("LoTW's report did not say how many QSLs it holds");
    if (r.promised != processed)
        return QStringLiteral("LoTW reported ") + QString::number(r.promised) + QStringLiteral(" and ") +
               QString::number(processed) + QStringLiteral(" were received");
    if (r.programErrors > 0)
        return QString::number(r.programErrors) + QStringLiteral(" QSL") +
               LoTWReport::Plural(r.programErrors, "", "s") + QStringLiteral(" ended in a program error");
    if (r.unmatched > 0 && r.displayFiltered)
        return QString::number(r.unmatched) + QStringLiteral(" QSL") + LoTWReport::Plural(r.unmatched, "", "s") +
               QStringLiteral(" matched no QSO of the filtered Log Page Display");
    if (r.lastQSL.trimmed().isEmpty())
        return QStringLiteral("LoTW's report did not give the time of its last QSL");
    return QString();
}

QString summaryCaption(const char* prefix, const char* one, const char* many) {
    const ImportState& s = importState();
    const qint32 updates = LoTWReport::current().updates;
    QString caption = QLatin1String(prefix) + QString::number(s.ProcessedCount) +
                      LoTWReport::Plural(s.ProcessedCount, one, many) + QStringLiteral(" processed, ") +
                      QString::number(updates) + LoTWReport::Plural(updates, " log entry", " log entries");
    if (s.ErrorCount == 0)
        caption += QStringLiteral(" updated, 0 errors");
    else if (s.ErrorCount == 1)
        caption += QStringLiteral(" updated, 1 error");
    else
        caption += QStringLiteral(" updated, ") + QString::number(s.ErrorCount) + QStringLiteral(" errors");
    return caption;
}

void writeCounters(const QString& prefix) {
    const ImportState& s = importState();
    Common::DebugLog(prefix + QStringLiteral("ImportRecordCount = ") + QString::number(s.ProcessedCount));
    Common::DebugLog(prefix + QStringLiteral("ImportUpdateCount = ") + QString::number(LoTWReport::current().updates));
    Common::DebugLog(prefix + QStringLiteral("ImportDuplicateCount = ") + QString::number(s.DuplicateCount));
    Common::DebugLog(prefix + QStringLiteral("ImportTruncatedCount = ") + QString::number(s.TruncatedCount));
    Common::DebugLog(prefix + QStringLiteral("ImportIllegalCount = ") + QString::number(s.IllegalCount));
    Common::DebugLog(prefix + QStringLiteral("ImportAddedCount = ") + QString::number(s.ImportedCount));
    Common::DebugLog(prefix + QStringLiteral("ImportErrorCount = ") + QString::number(s.ErrorCount));
}

// The header says once that IOTA's candidates cannot be judged without the
// IOTA database.
QString iotaDatabaseNote() {
    if (!Options::RealtimeProgressDisplayCheck(kIOTARealtime) || QFile::exists(CorvelModule::GetIOTADatabasePathname()))
        return QString();
    return QStringLiteral("\r\nIOTA database ") + CorvelModule::GetIOTADatabasePathname() +
           QStringLiteral(" is not installed: the IOTA candidate checks were skipped");
}

// The report's record loop as a lost write's stop names it.
LogWritingOperation writingOperation(qint16 kind) {
    const QString keptAs = QStringLiteral("updated from LoTW's report");
    if (kind == 3)
        return SynchronizationWriting(QStringLiteral("The LoTW QSL synchronization"), keptAs,
                                      QStringLiteral("LoTW for these QSLs"));
    LogWritingOperation writing = SynchronizationWriting(QStringLiteral("The update from LoTW"), keptAs, QString());
    writing.again = QStringLiteral("update from LoTW again");
    return writing;
}

} // namespace

void ImportLotWQSLs(dao::Recordset& logRecordset, const QString& theFilename, const QString& theResultsFilename,
                    qint16 lotwImportKind) {
    const QString trace = QStringLiteral("ADIF.ImportLotWQSLs: ");
    ImportState& s = importState();
    ShellLink& shell = Link<ShellLink>::current();
    LogDisplayLink& display = Link<LogDisplayLink>::current();
    OnlineQSLSyncLink& window = syncWindow();
    QSLImportRun run;
    int state = 1;
    try {
        run.kind = lotwImportKind;
        run.syncAll = Link<QSLTabLink>::current().GetSyncAllInProgress();
        SetLotWImportKind(lotwImportKind);
        Common::DebugLog(trace + QStringLiteral("LotWImportKind = ") + QString::number(lotwImportKind));
        if (!logRecordset.isOpen() || logRecordset.recordCount() == 0) {
            endCommand();
            return;
        }
        state = 2;
        if (!LoTWReport::PrepareCurrentQSO(QStringLiteral("Sync LotW QSLs"),
                                           QStringLiteral("ADIF.ImportLotWQSLs: save current QSO"))) {
            endCommand();
            return;
        }
        display.LogLastCmd_Click();
        Common::DebugLog(trace + QStringLiteral("current QSO cleaned and saved"));
        state = 3;
        LoadValidZoneArray();

        state = 4;
        if (!platform::sys::fileExists(theFilename)) {
            Common::DebugLog(trace + QStringLiteral("no file ") + theFilename);
            clearImportFlags();
            endCommand();
            importMessage(noResponseText("no file"));
            return;
        }
        state = 5;
        if (!run.syncAll) {
            QString failure;
            if (!OpenSyncResultsFile(theResultsFilename, lotwImportKind == 5, &failure)) {
                cleanUp(run);
                importMessage(QStringLiteral("Unable to open file ") + theResultsFilename + QStringLiteral(" - ") + failure);
                return;
            }
        }
        state = 6;
        ResetImportCounters();
        ResetSyncResultsCounts();
        LoTWReport::current() = LoTWReport::Run();
        LoTWReport::current().displayFiltered = !display.GetLogFilter().isEmpty();
        run.search = logRecordset.clone();
        run.searchOpen = true;
        s.ImportInProgress = true;
        s.OperationName = QStringLiteral("Import LoTW QSLs");
        s.ReportLimitReached = false;
        SetLotWConfirmationImportRunning(true);

        state = 7;
        s.InputFile = std::make_unique<platform::sys::LineReader>();
        try {
            s.InputFile->open(theFilename);
        } catch (const std::exception& e) {
            cleanUp(run);
            importMessage(QStringLiteral("Unable to open file ") + theFilename + QStringLiteral(" - ") +
                    Common::ErrorDescription(e));
            return;
        }
        state = 8;
        if (s.InputFile->size() == 0) {
            Common::DebugLog(trace + QStringLiteral("empty file ") + theFilename);
            closeInput();
            CorvelModule::CloseQuietly(run.search);
            run.searchOpen = false;
            clearImportFlags();
            SetLotWConfirmationImportRunning(false);
            if (!run.syncAll) {
                CloseSyncResultsFile();
                endCommand();
            }
            importMessage(noResponseText("empty file"));
            return;
        }
        Common::DebugLog(trace + QStringLiteral("processing ") + theFilename);

        state = 9;
        s.InputBuffer.clear();
        const HeaderOrError header = GetHeaderOrError();
        LoTWReport::Run& r = LoTWReport::current();
        r.header = header.Header;
        SetResultsTitle(lotwImportKind == 5 ? QString() : header.Header + iotaDatabaseNote());
        Common::DebugLog(trace + QStringLiteral("header = ") + header.Header);
        state = 10;
        if (header.Header.isEmpty()) {
            closeInput();
            CloseSyncResultsFile();
            cleanUp(run);
            importMessage(header.Error.isEmpty()
                        ? QStringLiteral("LotW responded, but not with QSL data")
                        : QStringLiteral("LotW response: ") + header.Error + QStringLiteral("\r\n\r\n") +
                              QStringLiteral("specify your LoTW Web Account username and password on the QSL "
                                             "Configuration window's LoTW tab"));
            Link<QSLSetupLink>::current().ShowConfigSetupTab(kLoTWTab);
            return;
        }

        state = 20;
        display.IgnoreLogReposition(true);
        Link<CurrentQSOLink>::current().SetValidityCheckingEnabled(false);
        run.displaySet = true;
        r.lastQSL = Extract(header.Header, QStringLiteral("APP_LoTW_LASTQSL"));
        r.promised = LoTWReport::PromisedCount(header.Header, r.countGiven);
        Common::DebugLog(trace + QStringLiteral("APP_LotW_NUMREC = ") + QString::number(r.promised));

        state = 21;
        if (r.promised == 0 && r.countGiven) {
            if (run.syncAll)
                WriteSyncResultsLine(QStringLiteral("LotW Sync QSLs: no QSLs reported"));
            else if (lotwImportKind != 5)
                WriteSyncResultsLine(header.Header);
        }
        SetExpectedRecordCount(r.promised);
        run.keptMode = GetLotWQSLMismatchMode();
        run.modeKept = true;
        if (r.promised > 0) {
            state = 22;
            if (r.promised > 20 && run.keptMode == 2 &&
                platform::Dialogs::current().msgBox(
                    QStringLiteral("LoTW has reported ") + QString::number(r.promised) +
                        QStringLiteral(" confirmations, and you have Varnoke configured to ask you to resolve each "
                                       "inconsistency between LoTW and log data; should this be temporarily changed "
                                       "to resolve inconsistencies by preserving log data and displaying all "
                                       "inconsistencies in a report at the end of the operation?"),
                    platform::vbYesNo, QStringLiteral("Varnoke Sync LoTW QSLs")) == platform::vbYes)
                SetLotWQSLMismatchMode(3);
            if (lotwImportKind != 5) {
                state = 23;
                window.SetCaption(QStringLiteral("Varnoke Online QSL Synchronization"));
                window.SetInfo1(QStringLiteral("Inspecting ") + QString::number(r.promised) +
                                (lotwImportKind == 4
                                     ? QStringLiteral(" LotW QSLs, and updating LoTW Sent and LotW Rcvd as appropriate")
                                     : QStringLiteral(" LotW QSLs, and setting LotW Rcvd to 'Y'")));
                window.SetInfo2Visible(false);
                window.SetProgressRange(0, 1000);
                window.SetProgressValue(0);
                window.SetProgressVisible(true);
                window.SetAbortEnabled(true);
                window.SetAbortVisible(true);
                window.ShowInFront(true);
                KeepCaptureOnTop();
            }
        }
        // A report without a record count still has its records applied;
        // only the stamp waits for a report that says what it holds.
        state = 26;
        ClearRecord();
        Common::DebugLog(trace + QStringLiteral("start parsing"));
        if (r.promised >= 0)
            LoTWReport::RecordLoop(run.search, lotwImportKind, lotwImportKind != 5, writingOperation(lotwImportKind));
        SetLotWQSLMismatchMode(run.keptMode);
        run.modeKept = false;

        state = 27;
        closeInput();
        const qint32 processed = s.ProcessedCount;
        if (lotwImportKind == 3) {
            // (A lost write was told alone.)
            if (r.countGiven && r.promised != processed && r.lostWrite.isEmpty()) {
                state = 28;
                if (r.aborted)
                    importMessage(QStringLiteral("LotW reported ") + QString::number(r.promised) +
                                LoTWReport::Plural(r.promised, " QSL", " QSLs") + QStringLiteral("; ") +
                                QString::number(processed) + LoTWReport::Plural(processed, " was", " were") +
                                QStringLiteral(" processed before the operation was aborted"),
                            QStringLiteral("Varnoke: Sync LoTW QSLs"));
                else
                    importMessage(QStringLiteral("LotW indicated it would report ") + QString::number(r.promised) +
                                LoTWReport::Plural(r.promised, " QSL", " QSLs") + QStringLiteral(", but ") +
                                QString::number(processed) + LoTWReport::Plural(processed, " was", " were") +
                                QStringLiteral(" received"),
                            QStringLiteral("Varnoke: LotW Synchronization Error"));
            }
            state = 29;
            QString held = stampHeldReason(r, processed);
            double last = 0;
            if (held.isEmpty() && !StampToDate(r.lastQSL, last))
                held = QStringLiteral("the time of LoTW's last QSL, ") + r.lastQSL + QStringLiteral(", is no date");
            if (held.isEmpty()) {
                Link<QSLTabLink>::current().SetQSLDates(CorvelModule::SettingDateText(StampText(last), true), QString(),
                                                        true);
                CorvelModule::UpdateLogSetting(QStringLiteral("LotWGetQSLDate"), StampText(last));
            } else {
                Common::DebugLog(trace + QStringLiteral("stamp not advanced: ") + held);
            }
            state = 40;
            writeCounters(trace);
            const QString caption = summaryCaption("LotW Sync QSLs: ", " QSL", " QSLs");
            Link<QSLTabLink>::current().SetProcessFrameCaption(caption);
            WriteSyncResultsLine(QString());
            WriteSyncResultsLine(caption);
            if (GetImportConfirmationCount() == 0) {
                WriteSyncResultsLine(QString());
                WriteSyncResultsLine(QStringLiteral(
                    "LotW Sync QSLs: no new confirmations of anything needed And previously unconfirmed"));
            }
            if (!held.isEmpty())
                WriteSyncResultsLine(QStringLiteral("LotW Sync QSLs: stamp not advanced: ") + held);
        } else {
            state = 41;
            writeCounters(trace);
            if (!r.lostWrite.isEmpty())
                WriteSyncResultsLine(QStringLiteral("Update from LotW") + r.lostWrite);
            if (lotwImportKind == 5) {
                Link<QSLTabLink>::current().SetProcessFrameCaption(QStringLiteral("Update from LotW: ") +
                                                                   GetLotWUpdateStatus());
                WriteSyncResultsLine(GetLotWUpdateStatus());
            } else {
                const QString caption = summaryCaption("LotW Sync QSLs: ", " QSL", " QSLs");
                Link<QSLTabLink>::current().SetProcessFrameCaption(caption);
                WriteSyncResultsLine(QString());
                WriteSyncResultsLine(caption);
                if (GetImportConfirmationCount() == 0) {
                    WriteSyncResultsLine(QString());
                    WriteSyncResultsLine(QStringLiteral(
                        "LotW Sync QSLs: no new confirmations of anything needed And previously unconfirmed"));
                }
            }
        }
        state = 42;
        if (!run.syncAll) {
            const QString results = SyncResultsFilename();
            CloseSyncResultsFile();
            if (lotwImportKind != 5)
                Common::RunShellExecute(QStringLiteral("Open"), results);
        }
        state = 43;
        // The award displays follow the confirmations once, after the last.
        if (LoTWReport::current().updates > 0)
            Link<CheckProgressLink>::current().UpdateProgressFilters();
        ClearImportInProgress();
        clearImportFlags();
        CorvelModule::CloseQuietly(run.search);
        run.searchOpen = false;
        SetLotWConfirmationImportRunning(false);

        state = 60;
        dao::Recordset shown = display.LogPositionRecordset();
        if (lotwImportKind != 5) {
            if (shown.isOpen())
                shown.requery();
            display.FormatLogGrid();
        }
        state = 61;
        if (lotwImportKind == 3 && !run.syncAll) {
            display.FilterDisplay(kConfirmedFilter, QStringLiteral("Filter: confirmed via LotW"), false);
            display.SortDisplay(CorvelModule::QSOFieldName(Item::APP_Varnoke_LotW_QSLRDATE) +
                                    (display.ChronOrderDescending() ? QStringLiteral(" Desc") : QString()),
                                false);
            display.SetSortCaption(QStringLiteral("Sort: LotW Date Rcvd"));
            display.SetLastFilter(29);
        } else if (lotwImportKind == 4) {
            display.FilterDisplay(GetLotWUpdateFilter(), QStringLiteral("Filter: LotW Update"), false);
        }
        state = 62;
        shown = display.LogPositionRecordset();
        try {
            if (shown.isOpen() && shown.recordCount() > 0)
                display.LogLastCmd_Click();
        } catch (const std::exception&) {
        }
        if (lotwImportKind == 4)
            display.FilterClear(false);
        state = 63;
        auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
        if (boxes.exists(Item::DXCCID))
            CorvelModule::UpdateQuindleEntityProgress(boxes[Item::DXCCID].text());
        if (lotwImportKind == 3) {
            shell.SetReportFilterOnTabSelect(false);
            shell.SetTab(0);
            shown = display.LogPositionRecordset();
            if (shown.isOpen() && shown.recordCount() > 0) {
                if (display.ChronOrderDescending()) {
                    shown.moveFirst();
                } else {
                    shown.moveLast();
                    display.ScrollLogGrid(0, shown.recordCount() + 1);
                }
            }
            shell.SetTab(1);
            platform::forms::doEvents();
            shell.SetReportFilterOnTabSelect(true);
            if (!run.syncAll)
                display.ClearSortButtons();
        }
        state = 64;
        if (lotwImportKind != 5)
            endCommand();
        display.IgnoreLogReposition(false);
        display.RowChangeLookupTimer_Timer();
        display.SelectFilterTextbox();
        Link<CurrentQSOLink>::current().SetValidityCheckingEnabled(true);
        Common::DebugLog(trace + QStringLiteral("complete"));
    } catch (const std::exception& e) {
        if (Common::ErrorNumber(e) != platform::kCancelError)
            Common::ReportError(e, QStringLiteral("ADIF.ImportLotWQSLs State = ") + QString::number(state));
        cleanUp(run);
    }
}

} // namespace ADIF
