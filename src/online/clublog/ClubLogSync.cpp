// The Club Log confirmation synchronisation: the checks, the download of the
// matches, their import, the stamp and the display of what Club Log confirmed.
#include "online/ClubLogQRZSync.h"

#include "awards/ProgressNotices.h"
#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/ProcedureScope.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/ItemBoxesLink.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/LogFile.h"
#include "logdb/LogGridLink.h"
#include "logdb/LogSession.h"
#include "logdb/QSLTabLink.h"
#include "logdb/QSOTableDefinitions.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncRun.h"
#include "online/clublog/ClubLogClient.h"
#include "online/clublog/ClubLogConfirmations.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/ReferenceFiles.h"
#include "online/ServiceNotices.h"

#include <QFile>

namespace ADIF {

namespace {

const QString kTitle = QStringLiteral("Varnoke Sync Club Log QSLs");
const QString kSyncTitle = QStringLiteral("Varnoke ClubLog Synchronization");

void refuse(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, kTitle);
    logSession().SetCommandInProgress(false);
}

// The end of a run that downloaded nothing to import.
void downloadFailed(const QString& text, const QString& title) {
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    if (SyncAll::InProgress() && SyncResultsFileOpen()) {
        WriteSyncResultsLine(QString());
        WriteSyncResultsLine(QStringLiteral("Club Log Sync QSLs: ") + text);
    } else {
        MessageModule::DisplayMessageBox(text, 0, title, true);
    }
    window.SetMousePointer(LogSession::kDefaultPointer);
    window.Unload();
    logSession().SetMousePointer(LogSession::kDefaultPointer);
    logSession().SetCommandInProgress(false);
}

// The Log Page Display on the QSOs Club Log confirmed, newest received
// first in the operator's order, its newest shown on the Log QSOs tab.
void showConfirmed() {
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    LogDisplayLink& display = Link<LogDisplayLink>::current();
    dao::Recordset refreshed = logSession().displayRecordset();
    if (refreshed.isOpen())
        refreshed.requery();
    display.FormatLogGrid();
    filters.FilterDisplay(QStringLiteral("(APP_Varnoke_ClubLog_QSL_Rcvd='Y') "),
                          QStringLiteral("Filter: confirmed via Club Log"), false);
    filters.SortDisplay(CorvelModule::QSOFieldName(Item::APP_Varnoke_ClubLog_QSLRDate) +
                            (logSession().chronOrderDescending() ? QStringLiteral(" Desc") : QString()),
                        true);
    display.SetSortCaption(QStringLiteral("Sort: Club Date Rcvd"));
    filters.SetLastFilter(32);
    const dao::Recordset shown = logSession().displayRecordset();
    try {
        if (shown.isOpen() && shown.recordCount() > 0)
            filters.LogLastCmd_Click();
    } catch (const std::exception&) {
    }
    CorvelModule::ShowNewestOnLogQSOsTab();
    display.ClearSortButtons();
}

QString summary(const ClubLogModule::MatchesRun& run) {
    return QStringLiteral("Club Log Sync QSLs: ") + QString::number(run.records) +
           (run.records == 1 ? QStringLiteral(" QSL") : QStringLiteral(" QSLs")) + QStringLiteral(" processed, ") +
           QString::number(run.updated) + (run.updated == 1 ? QStringLiteral(" log entry") : QStringLiteral(" log entries")) +
           QStringLiteral(" updated, ") + QString::number(run.errors) +
           (run.errors == 1 ? QStringLiteral(" error") : QStringLiteral(" errors"));
}

} // namespace

void CheckClubLogQSLs(bool full, QString& query) {
    const Common::ProcedureScope scope("ADIF");
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    try {
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs: begin"));
        const struct {
            QString value;
            const char* what;
        } account[] = {{Options::ClubLogEmailAddress(), "Email Address"},
                       {Options::ClubLogPassword(), "Password"},
                       {Options::ClubLogCallsign(), "Callsign"}};
        for (const auto& a : account)
            if (a.value.trimmed().isEmpty())
                return refuse(QStringLiteral("specify your ClubLog ") + QLatin1String(a.what) +
                              QStringLiteral(" in the QSL Configuration window's ClubLog tab"));
        const QString refusal = ClubLogModule::RequestRefusal(kTitle);
        if (!refusal.isEmpty())
            return downloadFailed(refusal, kTitle);
        const QString stampText = CorvelModule::GetLogSetting(QStringLiteral("ClubLogGetQSLDate"));
        SetPreviousClubLogQSLDateStamp(stampText);
        double stamp = 0;
        if (!full) {
            if (stampText.trimmed().isEmpty()) {
                Online::serviceNotices().askStamp(Online::ServiceNotices::Stamp::Confirmations);
                logSession().SetCommandInProgress(false);
                return;
            }
            if (!platform::ole::parse(stampText.trimmed(), stamp))
                return refuse(QStringLiteral("the date-and-time of last ClubLog QSL synchronization shown beneath the "
                                             "'Sync ClubLog QSLs' button is invalid; double-click the date-and-time to "
                                             "correct it"));
        }
        QString logForm = query;
        if (query.isEmpty())
            query = ClubLogModule::MatchesQuery(full, stamp, &logForm);
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs: theQuery = ") + logForm);
        const bool syncAll = SyncAll::InProgress();
        const QString matches = platform::sys::joinPath(CorvelModule::DatabasesFolder(), QStringLiteral("ClubLog_QSLs_JSON.txt"));
        const QString results = syncAll ? SyncAll::ResultsFilename()
                                        : matches.left(matches.lastIndexOf(u'.')) + QStringLiteral("_results.txt");

        window.SetProgressVisible(false);
        window.SetInfo1(QStringLiteral("Downloading QSL data from ClubLog"));
        window.SetInfo1Visible(true);
        window.SetInfo2Visible(false);
        window.SetCaption(QStringLiteral("Varnoke: Downloading ClubLog matches"));
        window.SetAbortEnabled(true);
        window.SetAbortVisible(false);
        window.ShowInFront(true);
        if (!syncAll) {
            logSession().SetMousePointer(LogSession::kHourglass);
            window.SetMousePointer(LogSession::kHourglass);
        }
        platform::forms::doEvents();

        QFile::remove(matches);
        if (!syncAll)
            QFile::remove(results);
        const QString base = ClubLogModule::ClubLogBaseURL() + QStringLiteral("/getmatches.php?");
        const QString failure = Common::GetFileFromURL(base + query, matches, base + logForm);
        if (!failure.isEmpty()) {
            Common::DebugLog(QStringLiteral("ClubLog.GetClubLogReport: download failed: ") + failure);
            const QByteArray page = Common::LastDownloadErrorPage();
            if (Common::DownloadErrorOccurred() && !syncAll)
                Common::ShowLastDownloadErrorPage(
                    platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("ClubLogError.htm")));
            return downloadFailed(QStringLiteral("Unable to download from ClubLog: ") +
                                      (page.isEmpty() ? failure : ClubLogModule::DecodeReply(page).trimmed()),
                                  kSyncTitle);
        }
        if (!QFile::exists(matches))
            return downloadFailed(QStringLiteral("No file downloaded from ClubLog"), CorvelModule::GetProgramName());

        // The import.
        const double began = UTC::CurrentTime();
        if (!syncAll) {
            QString why;
            if (!OpenSyncResultsFile(results, false, &why))
                return downloadFailed(QStringLiteral("Unable to open file ") + results + QStringLiteral(" - ") + why,
                                      CorvelModule::GetProgramName());
        }
        window.SetCaption(QStringLiteral("Varnoke Online QSL Synchronization"));
        window.SetInfo1(QStringLiteral("Downloading Club Log QSLs"));
        window.SetProgressVisible(false);
        window.SetAbortEnabled(true);
        window.SetAbortVisible(true);
        // The display moves only once the run has ended.
        logSession().ignoreDisplayReposition(true);
        const ClubLogModule::MatchesRun run =
            ClubLogModule::ImportMatches(matches, [&window] { return !window.AbortEnabled(); });
        if (run.complete) {
            const QString day = Common::ISODate(began);
            CorvelModule::UpdateLogSetting(QStringLiteral("ClubLogGetQSLDate"), day);
            SetPreviousClubLogQSLDateStamp(day);
            QSLTabLink& tab = Link<QSLTabLink>::current();
            if (tab.QSLModeIndex() == QSLTabLink::kQSLModeClubLog)
                tab.SetQSLDates(CorvelModule::SettingDateText(day, false), QString(), true);
        } else {
            WriteSyncResultsLine(QString());
            WriteSyncResultsLine(QStringLiteral("Club Log Sync QSLs: stamp not advanced: ") +
                                 (run.aborted      ? QStringLiteral("the run was aborted")
                                  : run.errors > 0 ? QStringLiteral("records ended in errors")
                                                   : QStringLiteral("the reply could not be read")));
        }
        WriteSyncResultsLine(QString());
        WriteSyncResultsLine(summary(run));
        if (run.confirmations == 0) {
            WriteSyncResultsLine(QString());
            WriteSyncResultsLine(QStringLiteral("Club Log Sync QSLs: no new confirmations of anything needed and "
                                                "previously unconfirmed"));
        }
        Online::serviceNotices().setOperationCaption(summary(run));
        if (!syncAll) {
            const QString shown = SyncResultsFilename();
            CloseSyncResultsFile();
            Common::RunShellExecute(QStringLiteral("Open"), shown);
            if (run.updated > 0)
                showConfirmed();
        }
        // The entity-lookup sibling hears of the current QSO's entity.
        auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
        if (boxes.exists(Item::DXCCID))
            CorvelModule::UpdateQuindleEntityProgress(boxes[Item::DXCCID].text());
        window.SetMousePointer(LogSession::kDefaultPointer);
        window.Unload();
        logSession().ignoreDisplayReposition(false);
        logSession().SetMousePointer(LogSession::kDefaultPointer);
        if (!syncAll)
            logSession().SetCommandInProgress(false);
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs: download and processing complete"));
    } catch (const std::exception& e) {
        scope.report(e);
        window.Unload();
        logSession().ignoreDisplayReposition(false);
        logSession().SetMousePointer(LogSession::kDefaultPointer);
        logSession().SetCommandInProgress(false);
    }
}

} // namespace ADIF
