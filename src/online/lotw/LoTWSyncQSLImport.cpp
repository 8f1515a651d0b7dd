// The LoTW confirmation report import: the report checked, its records
// applied one by one, the results file closed with its summary, the
// last-QSL stamp advanced when the report was applied whole, and the Log
// Page Display left showing what the synchronisation did.
#include "online/lotw/LoTWSync.h"

#include "adif/import/ImportEnd.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "awards/dxcc/ProgressNotices.h"
#include "common/ErrorLog.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/links/LogGridLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/links/ShellLink.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"
#include "online/ServiceNotices.h"


namespace ADIF {

namespace {

// Applies a LoTW confirmation report by handing the shared LoTWReport::ImportReport a rules object
// that answers its questions and supplies the steps peculiar to this import. ImportLotWQSLs builds
// that object from the import kind and the results file. The Run carries the report's promised
// count, its stamp and any lost write, while the ImportRun carries the settings of the run, such
// as syncAll. Finish reads both to decide on the stamp, then writes the summary, closes or leaves
// open the results file, clears the import flags and restores the display, in that order.
const QString kConfirmedFilter = QStringLiteral(
    "(APP_VARNOKE_LOTW_QSL_RCVD='Y') or (APP_VARNOKE_LOTW_QSL_RCVD='S') or (APP_VARNOKE_LOTW_QSL_RCVD='V')");

using LoTWReport::Plural;

// The confirmations of LoTW's QSL report (kind 3; 4 and 5 the updates from
// LoTW that only mark what LoTW holds).
class QSLRules final : public LoTWReport::ImportRules {
public:
    QSLRules(qint16 kind, QString resultsFile) : kind_(kind), resultsFile_(std::move(resultsFile)) {}

    const char* Procedure() const override { return "ImportLotWQSLs"; }
    // The header is read with the files (4-8).
    int State(int step) const override { return step == 9 || step == 10 ? 8 : step; }
    // This import's error reports name the step after a blank alone.
    QString ErrorTrace(const Common::ProcedureScope& scope) const override {
        // A scope that has reached no step yet is reported as State = 0.
        return scope.name() + QStringLiteral(" State = ") + QString::number(scope.reached().value_or(0));
    }
    QString Noun() const override { return QStringLiteral("QSL"); }
    QString Command() const override { return QStringLiteral("Sync LotW QSLs"); }
    QString OperationName() const override { return QStringLiteral("Import LoTW QSLs"); }
    bool AppliesConfirmations() const override { return true; }
    // The report file's name is ignored, because the caller has already chosen where the results
    // go.
    QString OutputFile(const QString&) const override { return resultsFile_; }
    // Kind 5 adds to what the file already holds, so ResultsTitle gives it an empty title and
    // Announce writes no header for it.
    bool AppendsOutput() const override { return kind_ == 5; }
    // The file is kept even when no record wrote to it, since Finish still puts the summary in it.
    bool RemovesEmptyOutput() const override { return false; }
    // In a Sync All run the file stays open for whoever writes next; Finish follows the same rule
    // and closes it only in a run of its own.
    bool ClosesOutputInSyncAll() const override { return false; }

    void Begin(const QString& trace) override {
        SetLotWImportKind(kind_);
        Common::DebugLog(trace + QStringLiteral("LotWImportKind = ") + QString::number(kind_));
    }
    void AfterPrepare(LogDisplayLink&) override {
        Link<LogDisplayFilterLink>::current().LogLastCmd_Click();
        LoadValidZoneArray();
    }
    QString ResultsTitle(const QString& header) const override {
        return kind_ == 5 ? QString() : header;
    }
    void ReadStamp(LoTWReport::Run& r, const QString& header) const override {
        // The stamp is kept as the header's text. Finish converts it to a date only after finding
        // no reason to hold it back.
        r.lastQSL = Extract(header, QStringLiteral("APP_LoTW_LASTQSL"));
    }
    void Announce(LoTWReport::Run& r, LoTWReport::ImportRun& run) override {
        // Nothing promised, the count missing included.
        if (r.promised == 0) {
            // Sync All gets a plain line for any kind, whereas a run of its own gets the report's
            // header as the explanation, and kind 5 gets nothing.
            if (run.syncAll)
                WriteSyncResultsLine(QStringLiteral("LotW Sync QSLs: no QSLs reported"));
            else if (kind_ != 5)
                WriteSyncResultsLine(r.header);
        }
        // The question comes up only above 20 confirmations and only when the kept mode is 2: a
        // report promising 20 goes on unasked, one promising 21 asks. Yes switches the mismatch
        // mode to 3 before the records are applied; No leaves it alone.
        if (r.promised > 20 && run.keptMode == 2 &&
            platform::Dialogs::current().msgBox(
                QStringLiteral("LoTW has reported ") + QString::number(r.promised) +
                    QStringLiteral(" confirmations, and you have Varnoke configured to ask you to resolve each "
                                   "inconsistency between LoTW and log data; should this be temporarily changed "
                                   "to resolve inconsistencies by preserving log data and displaying all "
                                   "inconsistencies in a report at the end of the operation?"),
                platform::vbYesNo, QStringLiteral("Varnoke Sync LoTW QSLs")) == platform::vbYes)
            SetLotWQSLMismatchMode(3);
    }
    bool ShowsProgress() const override { return kind_ != 5; }
    QString ProgressCaption() const override { return QStringLiteral("Varnoke Online QSL Synchronization"); }
    QString ProgressInfo(qint32 promised) const override {
        return QStringLiteral("Inspecting ") + QString::number(promised) +
               (kind_ == 4 ? QStringLiteral(" LotW QSLs, and updating LoTW Sent and LotW Rcvd as appropriate")
                           : QStringLiteral(" LotW QSLs, and setting LotW Rcvd to 'Y'"));
    }
    bool ShowsAbort() const override { return true; }
    // The kind number serves directly as the import mode, so the two numberings have to stay
    // aligned.
    qint16 ImportMode() const override { return kind_; }
    bool ChecksAbort() const override { return kind_ != 5; }
    LogWritingOperation Writing() const override { return writingOperation(kind_); }
    void AfterLoop(LoTWReport::Run&, LoTWReport::ImportRun&) override {}
    void Finish(LoTWReport::Run& r, LoTWReport::ImportRun& run, const QString& trace,
                const std::function<void(int)>& step) override;

private:
    // The report's record loop as a lost write's stop names it.
    static LogWritingOperation writingOperation(qint16 kind) {
        const QString keptAs = QStringLiteral("updated from LoTW's report");
        // Kind 3 names LoTW as the place to ask again. The other kinds pass an empty text there
        // and then set the whole phrase for repeating the operation themselves.
        if (kind == 3)
            return SynchronizationWriting(QStringLiteral("The LoTW QSL synchronization"), keptAs,
                                          QStringLiteral("LoTW for these QSLs"));
        LogWritingOperation writing = SynchronizationWriting(QStringLiteral("The update from LoTW"), keptAs, QString());
        writing.again = QStringLiteral("update from LoTW again");
        return writing;
    }

    qint16 kind_;
    QString resultsFile_;
};

// The summary of the confirmations applied, in the frame and the results file.
void writeSummary() {
    // One caption serves both the frame and the file, so the two agree. With a confirmation count
    // of zero the file gets an additional line saying that nothing needed was newly confirmed.
    const QString caption = LoTWReport::SummaryCaption(QStringLiteral("LotW Sync QSLs: "), " QSL", " QSLs");
    Online::serviceNotices().setOperationCaption(caption);
    WriteSyncResultsLine(QString());
    WriteSyncResultsLine(caption);
    if (GetImportConfirmationCount() == 0) {
        WriteSyncResultsLine(QString());
        WriteSyncResultsLine(
            QStringLiteral("LotW Sync QSLs: no new confirmations of anything needed And previously unconfirmed"));
    }
}

void QSLRules::Finish(LoTWReport::Run& r, LoTWReport::ImportRun& run, const QString& trace,
                      const std::function<void(int)>& step) {
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    // The count is taken once, so the messages and the stamp decision below rest on the same
    // number.
    const qint32 processed = importState().ProcessedCount;
    if (kind_ == 3) {
        // An aborted run is explained only if the report gave a count that differs from what was
        // processed and no write was lost. With 120 promised and 45 processed the message reads
        // "LotW reported 120 QSLs; 45 were processed before the operation was aborted".
        if (r.aborted && r.countGiven && r.promised != processed && r.lostWrite.isEmpty()) {
            step(28);
            LoTWReport::Message(QStringLiteral("LotW reported ") + QString::number(r.promised) +
                                    Plural(r.promised, " QSL", " QSLs") + QStringLiteral("; ") +
                                    QString::number(processed) + Plural(processed, " was", " were") +
                                    QStringLiteral(" processed before the operation was aborted"),
                                QStringLiteral("Varnoke: Sync LoTW QSLs"));
        } else if (!r.aborted) {
            step(28);
            LoTWReport::TellCountMismatch(r, processed, " QSL", " QSLs");
        }
        step(29);
        // An empty reason means that the stamp may advance. Anything else leaves the stored
        // setting as it was, so the next synchronization still starts from the earlier stamp.
        QString held = LoTWReport::StampHeldReason(r, processed, r.lastQSL, Noun());
        double last = 0;
        // The conversion is tried only when nothing else holds the stamp, and its failure becomes
        // a reason of its own. The value in last is therefore used below only after a successful
        // conversion.
        if (held.isEmpty() && !StampToDate(r.lastQSL, last))
            held = QStringLiteral("the time of LoTW's last QSL, ") + r.lastQSL + QStringLiteral(", is no date");
        if (held.isEmpty()) {
            // The QSL tab and the stored setting are both written from the same converted value,
            // so what is shown matches what is saved.
            qslTabNotices().setQSLDates(CorvelModule::SettingDateText(StampText(last), true), QString(),
                                                    true);
            CorvelModule::UpdateLogSetting(QStringLiteral("LotWGetQSLDate"), StampText(last));
        } else {
            Common::DebugLog(trace + QStringLiteral("stamp not advanced: ") + held);
        }
        step(40);
        LoTWReport::WriteCounters(trace);
        writeSummary();
        // The reason goes into the results file as well as the debug log, and has to be written
        // before the file is closed at step 42.
        if (!held.isEmpty())
            WriteSyncResultsLine(QStringLiteral("LotW Sync QSLs: stamp not advanced: ") + held);
    } else {
        step(41);
        LoTWReport::WriteCounters(trace);
        // Kinds 4 and 5 leave the stamp alone, so a lost write is reported here simply as a line
        // of text.
        if (!r.lostWrite.isEmpty())
            WriteSyncResultsLine(QStringLiteral("Update from LotW") + r.lostWrite);
        if (kind_ == 5) {
            // ImportLotWQSLRecord empties the update status at the start of each record, so the
            // text read here is what the last record left.
            Online::serviceNotices().setOperationCaption(QStringLiteral("Update from LotW: ") +
                                                               GetLotWUpdateStatus());
            WriteSyncResultsLine(GetLotWUpdateStatus());
        } else {
            writeSummary();
        }
    }
    step(42);
    // The name is fetched before closing and the shell opens the file only afterwards, when the
    // summary has been written out. In a Sync All run neither happens here.
    if (!run.syncAll) {
        const QString results = SyncResultsFilename();
        CloseSyncResultsFile();
        if (kind_ != 5)
            Common::RunShellExecute(QStringLiteral("Open"), results);
    }
    step(43);
    // The award displays follow the confirmations once, after the last:
    // filtering them again after each one would cost the run milliseconds
    // per confirmation, more on a larger log.
    LoTWReport::FilterAwardDisplaysAgain();
    // The in-progress and import flags stay set until the award displays have been filtered again,
    // and are cleared before the log display is requeried.
    ClearImportInProgress();
    LoTWReport::ClearImportFlags();
    LoTWReport::CloseSearch(run);
    SetLotWConfirmationImportRunning(false);

    step(44);
    dao::Recordset shown = logSession().display().displayRecordset();
    // The requery makes the grid show the values the import wrote. Kind 5 skips both it and the
    // grid formatting, and a display with no open recordset is left alone.
    if (kind_ != 5) {
        if (shown.isOpen())
            shown.requery();
        logDisplayNotices().formatLogGrid();
    }
    step(45);
    // Only a QSL synchronization run by itself changes what the user sees to the confirmed QSOs,
    // sorted by LoTW receipt date in the log's own direction. In a Sync All run the filter and
    // sort stay as they are.
    if (kind_ == 3 && !run.syncAll) {
        filters.FilterDisplay(kConfirmedFilter, QStringLiteral("Filter: confirmed via LotW"), false);
        filters.SortDisplay(CorvelModule::QSOFieldName(Item::APP_Varnoke_LotW_QSLRDATE) +
                                (logSession().display().chronOrderDescending() ? QStringLiteral(" Desc") : QString()),
                            false);
        logDisplayNotices().setSortCaption(QStringLiteral("Sort: LotW Date Rcvd"));
        logSession().display().setLastFilter(29);
    } else if (kind_ == 4) {
        filters.FilterDisplay(GetLotWUpdateFilter(), QStringLiteral("Filter: LotW Update"), false);
    }
    step(60);
    // The recordset is fetched again because filtering and sorting have acted on the display since
    // step 44.
    shown = logSession().display().displayRecordset();
    // Moving to the last entry is a convenience. A failure is swallowed so that the steps below,
    // which switch display handling back on, still run.
    try {
        if (shown.isOpen() && shown.recordCount() > 0)
            filters.LogLastCmd_Click();
    } catch (const std::exception&) {
    }
    if (kind_ == 4) {
        step(61);
        filters.FilterClear(false);
    }
    step(62);
    auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
    // The box is looked up before it is indexed, as the entity's progress can be refreshed only
    // when its DXCCID box exists.
    if (boxes.exists(Item::DXCCID))
        CorvelModule::UpdateQuindleEntityProgress(boxes[Item::DXCCID].text());
    if (kind_ == 3) {
        step(63);
        CorvelModule::ShowNewestOnLogQSOsTab();
        if (!run.syncAll)
            logDisplayNotices().clearSortButtons();
    }
    step(64);
    if (kind_ != 5)
        LoTWReport::EndCommand();
    // Repositioning is allowed again before the pending row changes are settled, and validity
    // checking returns last. These calls stand outside the kind tests, so no kind leaves the
    // display suspended.
    logSession().display().ignoreDisplayReposition(false);
    logSession().display().settleRowChanges();
    logDisplayNotices().focusFilterBox();
    logSession().display().setValidityChecking(true);
}

} // namespace

void ImportLotWQSLs(dao::Recordset& logRecordset, const QString& theFilename, const QString& theResultsFilename,
                    qint16 lotwImportKind) {
    // The rules object lives on this stack frame and is passed by reference, so it is valid only
    // until ImportReport returns.
    QSLRules rules(lotwImportKind, theResultsFilename);
    LoTWReport::ImportReport(logRecordset, theFilename, rules);
}

} // namespace ADIF
