// Sync All: the online services ticked for it run one after the other into
// one results file, which opens at the end; afterwards the Log Page Display
// shows every QSO again, sorted as before, on its newest QSO.
#include "qsl/online/QSLSyncAll.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/ClubLogQRZSync.h"
#include "online/ClubLogQRZUploads.h"
#include "online/lotw/LoTWSync.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineQSLSync.h"
#include "online/eqsl/eQSLClient.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/QSLTab.h"

#include <QFile>
#include <optional>

namespace {

constexpr int kEQSL = 0;
constexpr int kLotW = 1;
constexpr int kUploads = 2;
constexpr int kClubLog = 3;
constexpr int kQRZ = 4;
constexpr qint16 kCtrlAlone = 2;
constexpr int kClubLogDestination = 9;
constexpr int kQRZDestination = 10;

const QString kTitle = QStringLiteral("Varnoke Sync All");

struct SyncAllState {
    bool servicesSet = false;
    SyncAll::Services services;
};
SyncAllState syncAllState;

// The step's service writes into the run's file, opened anew for appending:
// a service may have closed it at the end of its import.
void reopenResults() {
    ADIF::CloseSyncResultsFile();
    ADIF::OpenSyncResultsFile(SyncAll::ResultsFilename(), true);
}

// The run's hold on the window, taken again before each step: several
// services release it when they finish or refuse, and no step runs without
// it.
void holdWindow() {
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    logSession().lock().SetCommandInProgress(true);
}

} // namespace

namespace SyncAll {

Services DefaultServices() {
    Services services;
    services.downloadeQSLInbox = [] { return eQSL::DownloadInbox(false); };
    services.checkLotWQSOs = [] { ADIF::CheckLotWQSOs(false, false); };
    services.checkLotWQSLs = [] {
        QString query;
        ADIF::CheckLotWQSLs(false, query);
    };
    services.uploadToClubLog = [] { ClubLogModule::ClubLogUploadCmd(); };
    services.uploadToQRZ = [] { QRZModule::QRZUploadCmd(); };
    services.checkClubLogQSLs = [] {
        QString query;
        ADIF::CheckClubLogQSLs(false, query);
    };
    services.checkQRZQSLs = [] { ADIF::CheckQRZQSOsOrQSLs(false, 0); };
    services.resultsFilename = DefaultResultsFilename;
    return services;
}

void SetServices(const Services& services) {
    syncAllState.services = services;
    syncAllState.servicesSet = true;
}


void ResetSyncAllState() {
    syncAllState = SyncAllState();
    ResetSyncRunState();
}

} // namespace SyncAll

void QSLTab::SyncAllCmd_MouseDown(int, int, int shift, double, double) { SyncAllShift = static_cast<qint16>(shift); }

void QSLTab::SyncAllCmd_Click(int) {
    // A run waiting for a service, or any other command, is not joined by a second.
    if (SyncAll::InProgress() || logSession().lock().commandInProgress())
        return;
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    platform::Dialogs& dialogs = platform::Dialogs::current();
    const SyncAll::Services services = syncAllState.servicesSet ? syncAllState.services : SyncAll::DefaultServices();
    bool moveFirst = false;
    QString sort;
    bool done = false;
    // The run's hold of the lock, given back once the display is put back.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        sort = filters.CurrentSort(moveFirst);
        bool ticked[5];
        for (int index = 0; index < 5; ++index)
            ticked[index] = Options::SyncAllService(index);
        // The uploads are offered only while Club Log or QRZ is ticked.
        ticked[kUploads] = ticked[kUploads] && (ticked[kClubLog] || ticked[kQRZ]);
        const QString breaks = QStringLiteral("\r\n\r\n");
        QString actions;
        if (ticked[kEQSL])
            actions += QStringLiteral(" - sync QSLs with eQSL") + breaks;
        if (ticked[kLotW])
            actions += QStringLiteral(" - sync QSOs and QSLs with LoTW") + breaks;
        if (ticked[kUploads]) {
            if (ticked[kClubLog])
                actions += QStringLiteral(" - upload QSOs to Club Log") + breaks;
            if (ticked[kQRZ])
                actions += QStringLiteral(" - upload QSOs to QRZ") + breaks;
        }
        if (ticked[kClubLog])
            actions += QStringLiteral(" - sync QSLs with Club Log") + breaks;
        if (ticked[kQRZ])
            actions += QStringLiteral(" - sync QSLs with QRZ") + breaks;
        if (actions.isEmpty()) {
            dialogs.msgBox(QStringLiteral("No actions enabled for Sync All operations"), platform::vbOKOnly, kTitle);
            return;
        }
        if (SyncAllShift != kCtrlAlone &&
            dialogs.msgBox(QStringLiteral("Clear the Log Page Display filter and then perform these actions: ") + breaks +
                               actions,
                           platform::vbYesNo, kTitle) != platform::vbYes)
            return;

        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        QSLModeFrame.setEnabled(false);
        SyncAll::SetInProgress(true);
        filters.FilterClear(false);

        const QString results = services.resultsFilename();
        SyncAll::SetResultsFilename(results);
        QFile::remove(results);
        reopenResults();

        if (ticked[kEQSL]) {
            if (Options::ManualeQSLDownloadCheck())
                Options::SetManualeQSLDownloadCheck(false);
            SyncAll::ClearOperationComplete();
            // The eQSL client says when a download it started has ended,
            // however it ended.
            if (services.downloadeQSLInbox())
                SyncAll::WaitForOperationComplete();
        }
        holdWindow();
        if (ticked[kLotW]) {
            if (Options::ManualQueryCheck())
                Options::SetManualQueryCheck(false);
            reopenResults();
            services.checkLotWQSOs();
            holdWindow();
            reopenResults();
            services.checkLotWQSLs();
        }
        holdWindow();
        if (ticked[kUploads]) {
            // The uploads choose their QSOs by the print button's latest
            // key state, not by Sync All's.
            if (ticked[kClubLog]) {
                reopenResults();
                DXQSLModule::SetQSLMode(kClubLogDestination);
                services.uploadToClubLog();
            }
            if (ticked[kQRZ]) {
                holdWindow();
                reopenResults();
                DXQSLModule::SetQSLMode(kQRZDestination);
                services.uploadToQRZ();
            }
            holdWindow();
        }
        filters.FilterClear(false);
        if (ticked[kClubLog]) {
            reopenResults();
            services.checkClubLogQSLs();
        }
        holdWindow();
        if (ticked[kQRZ]) {
            reopenResults();
            services.checkQRZQSLs();
        }
        holdWindow();
        ADIF::CloseSyncResultsFile();
        Common::RunShellExecute(QStringLiteral("Open"), results, QString(), QString(), 1);
        SyncAll::SetInProgress(false);

        // Every QSO again, in the sort of before, on the newest QSO, the QSL
        // tab of the destination. The focus stays where the operator left it.
        filters.FilterSortDisplay(QString(), QStringLiteral("Filter: None "), sort, QStringLiteral("Sort"), moveFirst,
                                  true);
        dao::Recordset shown = logSession().display().displayRecordset();
        if (shown.isOpen() && shown.recordCount() > 0) {
            try {
                shown.moveLast();
                logSession().display().announceQSOsChanged();
            } catch (const std::exception&) {
            }
            // The grid follows its current row, so the newest QSO is in view.
            if (Options::ChronOrder() == 1)
                shown.moveFirst();
            else
                shown.moveLast();
        }
        shellNotices().showTab(1);
        platform::forms::doEvents();
        shellNotices().setReportFilterOnTabSelect(true);
        // The main window came forward; a Capture window kept on top goes back
        // above it.
        Common::KeepCaptureOnTop();
        done = true;
    } catch (const std::exception& e) {
        // The run ends where it failed: no results shown, the display and
        // the tab as they are.
        Common::ReportError(e, QStringLiteral("SyncAllCmd_Click"));
        SyncAll::SetInProgress(false);
        ADIF::CloseSyncResultsFile();
    }
    if (!lock)
        return;
    if (done) {
        try {
            if (DXQSLModule::GetCurrentQSLMode() >= 0)
                Do_QSLMode_Click(DXQSLModule::GetCurrentQSLMode());
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("SyncAllCmd_Click"));
        }
    }
    try {
        onlineQSLSync().OperationComplete();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SyncAllCmd_Click"));
    }
    QSLModeFrame.setEnabled(true);
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    lock.reset();
}
