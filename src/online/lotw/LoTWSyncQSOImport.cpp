// LoTW's report of the QSOs it accepted applied to the log: each matched QSO
// marked as sent to LoTW, the errors in the report's "_error.txt" file
// (removed when there are none), the last-QSO stamp advanced when the
// report was applied whole.
#include "online/lotw/LoTWSync.h"

#include "adif/AdifParse.h"
#include "adif/import/ImportEnd.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/links/ShellLink.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"
#include "online/ServiceNotices.h"

#include <QFile>

namespace ADIF {

namespace {

using LoTWReport::Plural;

// LoTW's report of the QSOs it accepted: each matched QSO marked as sent.
class QSORules final : public LoTWReport::ImportRules {
public:
    const char* Procedure() const override { return "ImportLotWQSOs"; }
    // Entry and the current QSO 0-6, files 7-9, header and set-up 20-29,
    // the record loop 40-42.
    int State(int step) const override {
        // Translates the shared import's step numbers into this procedure's own, so error reports
        // carry the latter. Steps 4 and 5 both become 7, and 26 becomes 40; a step not listed,
        // such as 22, passes through unchanged.
        switch (step) {
        case 4:
        case 5: return 7;
        case 6:
        case 7: return 8;
        case 8: return 9;
        case 9:
        case 10: return 20;
        case 20: return 21;
        case 21: return 22;
        case 23: return 24;
        case 26: return 40;
        case 27: return 42;
        default: return step;
        }
    }
    QString Noun() const override { return QStringLiteral("QSO"); }
    QString Command() const override { return QStringLiteral("Sync LotW QSOs"); }
    QString OperationName() const override { return QStringLiteral("Import LoTW QSOs"); }
    bool AppliesConfirmations() const override { return false; }
    QString OutputFile(const QString& reportFile) const override {
        return ImportReportingFilename(reportFile, QStringLiteral("_error.txt"));
    }
    bool AppendsOutput() const override { return false; }
    // Fits the deletion in Finish: an error file without errors has nothing to tell.
    bool RemovesEmptyOutput() const override { return true; }
    // Every way out after a failure closes the open output in a Sync All
    // run too.
    bool ClosesOutputInSyncAll() const override { return true; }

    void Begin(const QString& trace) override { Common::DebugLog(trace + QStringLiteral("start")); }
    void AfterPrepare(LogDisplayLink&) override {
        dao::Recordset shown = logSession().display().displayRecordset();
        // Goes to the newest QSO, which is the first row in descending order and the last
        // otherwise. The count is tested first because a move on an empty recordset fails.
        if (shown.isOpen() && shown.recordCount() > 0) {
            if (logSession().display().chronOrderDescending())
                shown.moveFirst();
            else
                shown.moveLast();
        }
    }
    QString ResultsTitle(const QString& header) const override { return header; }
    void ReadStamp(LoTWReport::Run& r, const QString& header) const override {
        // The accepted-QSO report has a stamp tag of its own, kept in a separate field from the
        // QSL stamp so that neither import can advance the other's.
        r.lastQSORx = Extract(header, QStringLiteral("APP_LoTW_LASTQSORX"));
    }
    void Announce(LoTWReport::Run& r, LoTWReport::ImportRun& run) override {
        // A run by itself writes nothing here, because its output is an error file and any line
        // would make it look like one with errors.
        if (!run.syncAll)
            return;
        WriteSyncResultsLine(QString());
        // This line needs a count that was really given as 0. When the count is missing, AfterLoop
        // reports the number processed instead, so a Sync All run gets one of the two lines: 0
        // given is announced here, 12 promised is reported after the loop.
        if (r.promised == 0 && r.countGiven)
            WriteSyncResultsLine(QStringLiteral("LotW Sync QSOs: no QSOs reported accepted"));
    }
    bool ShowsProgress() const override { return true; }
    QString ProgressCaption() const override { return QStringLiteral("Varnoke Online QSO Synchronization"); }
    QString ProgressInfo(qint32 promised) const override {
        return QStringLiteral("Inspecting ") + QString::number(promised) +
               QStringLiteral(" LotW QSOs and setting LotW Sent to 'Y'");
    }
    bool ShowsAbort() const override { return false; }
    qint16 ImportMode() const override { return ImportMode::LotWQSO; }
    bool ChecksAbort() const override { return true; }
    LogWritingOperation Writing() const override {
        return SynchronizationWriting(QStringLiteral("The LoTW QSO synchronization"),
                                      QStringLiteral("updated from LoTW's report"), QStringLiteral("LoTW for these QSOs"));
    }
    void AfterLoop(LoTWReport::Run& r, LoTWReport::ImportRun& run) override {
        const qint32 processed = importState().ProcessedCount;
        if (run.syncAll && (r.promised > 0 || !r.countGiven))
            WriteSyncResultsLine(QStringLiteral("LotW Sync QSOs: ") + QString::number(processed) +
                                 Plural(processed, " QSO reported accepted", " QSOs reported accepted"));
    }
    void Finish(LoTWReport::Run& r, LoTWReport::ImportRun& run, const QString& trace,
                const std::function<void(int)>& step) override {
        ImportState& s = importState();
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        step(43);
        // Written before the file is closed below. The lost write also counts as an error, so the
        // file holding this line is neither deleted nor left unopened in a run by itself.
        if (!r.lostWrite.isEmpty())
            WriteSyncResultsLine(QStringLiteral("LotW Sync QSOs: stamp not advanced: the synchronization") +
                                 r.lostWrite);
        const bool hadErrors = s.ErrorCount > 0 || !r.lostWrite.isEmpty();
        // Closed in a Sync All run too, unlike the QSL import. The removal and the shell's opening
        // below both need the file closed.
        CloseSyncResultsFile();
        LoTWReport::WriteCounters(trace);
        // A run by itself ends in one of two ways: with no errors the file is deleted here, with
        // errors it is opened at step 61. Sync All does neither.
        if (!hadErrors && !run.syncAll)
            QFile::remove(run.output);
        step(44);
        const qint32 processed = s.ProcessedCount;
        LoTWReport::TellCountMismatch(r, processed, " QSO", " QSOs");
        double last = 0;
        // The order of the tests matters: the stamp is converted only if nothing holds it back,
        // and last is used only when that succeeds. An incomplete report or an unreadable stamp
        // leaves the stored setting unchanged, with a note in the debug log.
        if (LoTWReport::StampHeldReason(r, processed, r.lastQSORx, Noun()).isEmpty() &&
            StampToDate(r.lastQSORx, last)) {
            // The tab and the setting take the same converted value, the tab in the form meant for
            // display.
            qslTabNotices().setQSODate(CorvelModule::SettingDateText(StampText(last), true));
            CorvelModule::UpdateLogSetting(QStringLiteral("LotWGetQSODate"), StampText(last));
        } else {
            Common::DebugLog(trace + QStringLiteral("stamp not advanced"));
        }
        step(50);
        Online::serviceNotices().setOperationCaption(
            LoTWReport::SummaryCaption(QStringLiteral("LotW Sync QSOs: "), " QSO", " QSOs"));
        step(61);
        if (!run.syncAll && hadErrors)
            Common::RunShellExecute(QStringLiteral("Open"), run.output);
        step(62);
        // The import flags and the search are released in both kinds of run, before the display is
        // requeried.
        ClearImportInProgress();
        LoTWReport::ClearImportFlags();
        LoTWReport::CloseSearch(run);
        step(63);
        // The requery shows the new sent marks but loses the current row, so the sort is restored
        // first and the position after it, once the rows are in their final order. Sync All skips
        // all of this, the end of the command included.
        if (!run.syncAll) {
            dao::Recordset shown = logSession().display().displayRecordset();
            if (shown.isOpen())
                shown.requery();
            logDisplayNotices().formatLogGrid();
            filters.RestoreSort(false);
            filters.RestoreLogPosition();
            LoTWReport::EndCommand();
        }
        step(65);
        // Outside the test above, so validity checking and repositioning come back after a Sync
        // All run as well. Row changes are settled last, when repositioning is allowed again.
        logSession().display().setValidityChecking(true);
        logSession().display().ignoreDisplayReposition(false);
        logSession().display().settleRowChanges();
    }
};

} // namespace

// Takes no results file, unlike the QSL import: QSORules derives the error file's name from the
// report's own. The rules stay alive on this frame for the whole of ImportReport, which calls back
// into them.
void ImportLotWQSOs(dao::Recordset& logRecordset, const QString& theFilename) {
    QSORules rules;
    LoTWReport::ImportReport(logRecordset, theFilename, rules);
}

} // namespace ADIF
