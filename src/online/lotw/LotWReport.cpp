#include "online/lotw/LotWReport.h"

#include "awards/LotWUpdateForm.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/MessageWindows.h"
#include "common/ServiceAddresses.h"
#include "common/WebShell.h"
#include "logdb/LogSession.h"
#include "online/LOTWMessages.h"
#include "online/SyncRun.h"
#include "online/lotw/LoTWSync.h"
#include "online/OnlineQSLSync.h"
#include "online/OnlineServices.h"
#include "online/LoTWSyncResults.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/net/InetControl.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

namespace {

// What the LoTW client keeps of the download under way.
struct LotWReportState {
    qint16 action = 0;
    QString reportFile;
    QString resultsFile;
    QString url;
    // The access check: 0 waiting, 1 response completed, 2 error.
    qint16 downloadState = 0;
    // Between the start of an access check's request and the first look at
    // its response code: a failure then is told by the one who looks.
    bool immediatePhase = false;
    // The check's request has gone out (state 6); a failure before that is
    // a failure to connect, told by the waiting download in its own words.
    bool requestSent = false;
    QString connectFailure;
    int passMs = 250;
};

LotWReportState& lotwReport() {
    static LotWReportState state;
    return state;
}

const QString kProductName = QStringLiteral("Varnoke");
constexpr int kAccessWaitSeconds = 60;

platform::net::InetControl& inet() {
    platform::net::InetControl& control = LOTW::LotWInet();
    if (!control.onStateChanged)
        control.onStateChanged = [](int state) {
            Common::DebugLog(QStringLiteral("QSLSetup.LotWInet_StateChanged, state = ") + QString::number(state));
            LOTW::HandleInetStateChange(static_cast<qint16>(state));
        };
    return control;
}

int reportMessage(const QString& text, const QString& title = kProductName) {
    return platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

// Starts the HEAD request of an access check and lets it run once.
void startAccessCheck(const QString& url) {
    platform::net::InetControl& control = inet();
    control.Cancel();
    lotwReport().requestSent = false;
    lotwReport().connectFailure.clear();
    lotwReport().immediatePhase = true;
    control.Execute(url, QStringLiteral("HEAD"));
    platform::forms::doEvents();
    lotwReport().immediatePhase = false;
}

QString connectFailureText(qint32 code) {
    return code == platform::net::InetCode::CannotConnect
               ? QStringLiteral("Unable to connect to LotW")
               : QStringLiteral("Unable to connect to LotW: ") + inet().ResponseInfo() + QStringLiteral(" (") +
                     QString::number(code) + QLatin1Char(')');
}

// The reason an access check failed at once, "" when it did not.
QString immediateFailure(const QString& trace) {
    const qint32 code = inet().FailureCode();
    if (code == 0)
        return QString();
    const QString reason = connectFailureText(code);
    Common::DebugLog(trace + reason);
    return reason;
}

bool abortRequested(qint16 action) {
    if (action == LOTW::LotWAction::UpdateEach)
        return LotWUpdateFormShown() && !lotWUpdateForm().AbortCmd.enabled();
    return !onlineQSLSync().AbortCmd.enabled();
}

void hideAbort(qint16 action) {
    if (action != LOTW::LotWAction::UpdateEach)
        onlineQSLSync().AbortCmd.setVisible(false);
}

// Deletes a file before the download; false (after telling the operator)
// when it is there and cannot be deleted.
bool clearFile(const QString& pathname) {
    if (pathname.isEmpty() || !platform::sys::fileExists(pathname))
        return true;
    try {
        platform::sys::deleteFile(pathname);
    } catch (const platform::Error& e) {
        if (e.number() != 70 && e.number() != 75)
            return true;
    }
    if (!platform::sys::fileExists(pathname))
        return true;
    reportMessage(QStringLiteral("Varnoke cannot delete the file ") + pathname +
                QStringLiteral("; terminate any other application that has opened this file and try again"),
            QStringLiteral("Varnoke LotW Synchronization"));
    return false;
}

} // namespace

namespace LOTW {

void SetWaitPassMs(int passMs) { lotwReport().passMs = passMs > 0 ? passMs : 250; }

void ResetLotWReportState() {
    const int pass = lotwReport().passMs;
    lotwReport() = LotWReportState();
    lotwReport().passMs = pass;
}

QString GetLotWURL() {
    try {
        const QString base = LoTWBaseURL();
        if (!Common::ServiceMayCarryCredentials(base, QStringLiteral("Varnoke LoTW")))
            return QString();
        return base + QStringLiteral("/lotwuser/lotwreport.adi?login=") +
               Common::HTTP_Escape(Options::LotWName().trimmed()) + QStringLiteral("&password=") +
               Common::HTTP_Escape(Options::LotWPassword().trimmed());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotW.GetLotWURL"));
        return QString();
    }
}

void GetLotWReport(QString& query, const QString& reportFile, const QString& resultsFile, qint16 lotwAction,
                   bool firstOfSeries) {
    int state = 0;
    LotWReportState& s = lotwReport();
    OnlineQSLSync& window = onlineQSLSync();
    try {
        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport, Query = ") + query + QStringLiteral(", LotWAction = ") +
                         QString::number(lotwAction) + QStringLiteral(", Filename = ") + reportFile);
        window.setCaption(lotwAction == LotWAction::SyncQSOs ? QStringLiteral("Varnoke Online QSO Synchronization")
                                                             : QStringLiteral("Varnoke Online QSL Synchronization"));
        window.Info2.setCaption(QStringLiteral("Attempting to access LotW"));
        window.SetCancelHandle([] { LotWInet().Cancel(); });
        s.action = lotwAction;
        if (!query.startsWith(QLatin1Char('&')))
            query.prepend(QLatin1Char('&'));
        const QString reportURL = GetLotWURL();
        state = 1;
        if (reportURL.isEmpty()) {
            reportMessage(QStringLiteral("Unable to connect to LotW: the address in the setting Services\\LoTWBaseURL (") +
                    LoTWBaseURL() + QStringLiteral(") must begin with https://"));
            ADIF::GetLotWReportFailed();
            return;
        }
        s.url = reportURL + query;
        const QString masked = Common::MaskURLCredentials(s.url);

        state = 2;
        if (lotwAction != LotWAction::UpdateEach) {
            if (!clearFile(reportFile)) {
                ADIF::GetLotWReportFailed();
                return;
            }
            if (!SyncAll::InProgress() && !clearFile(resultsFile)) {
                ADIF::GetLotWReportFailed();
                return;
            }
        }
        state = 3;
        s.reportFile = reportFile;
        s.resultsFile = resultsFile;
        platform::forms::doEvents();

        if (lotwAction != LotWAction::UpdateEach || firstOfSeries) {
            state = 4;
            Common::DebugLog(QStringLiteral("LOTW.GetLotWReport:checking to see if LoTW is accessible"));
            Common::DebugLog(QStringLiteral("   URL = ") + masked);
            s.downloadState = 0;
            startAccessCheck(s.url);
            state = 5;
            const QString reason = immediateFailure(QStringLiteral("LOTW.GetLotWReport: "));
            if (!reason.isEmpty()) {
                reportMessage(reason);
                ADIF::GetLotWReportFailed();
                return;
            }
            state = 6;
            if (lotwAction != LotWAction::UpdateEach) {
                window.AbortCmd.setEnabled(true);
                window.AbortCmd.setVisible(true);
                window.SetMousePointer(0);
            }
            double remaining = kAccessWaitSeconds;
            for (;;) {
                state = 7;
                if (abortRequested(lotwAction)) {
                    inet().Cancel();
                    Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: user clicked abort"));
                    hideAbort(lotwAction);
                    ADIF::GetLotWReportFailed();
                    return;
                }
                state = 8;
                if (remaining <= 0) {
                    inet().Cancel();
                    const QString text = QStringLiteral("Unable to download from LotW: no response from LotW after ") +
                                         QString::number(kAccessWaitSeconds) + QStringLiteral(" seconds");
                    Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: ") + text);
                    reportMessage(text);
                    ADIF::GetLotWReportFailed();
                    return;
                }
                state = 9;
                platform::forms::doEventsWait(s.passMs);
                if (s.downloadState == 1)
                    break;
                if (s.downloadState == 2) {
                    inet().Cancel();
                    Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: error while connecting to LotW"));
                    if (!s.connectFailure.isEmpty()) {
                        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: ") + s.connectFailure);
                        reportMessage(s.connectFailure);
                    }
                    hideAbort(lotwAction);
                    ADIF::GetLotWReportFailed();
                    return;
                }
                state = 10;
                remaining -= 0.25;
                if (lotwAction != LotWAction::UpdateEach)
                    window.Info2.setCaption(QStringLiteral("Attempting to access LotW (") +
                                            QString::number(static_cast<qint64>(std::nearbyint(remaining))) +
                                            QStringLiteral(" seconds remaining)"));
                platform::forms::doEvents();
            }
            inet().Cancel();
            hideAbort(lotwAction);
            if (lotwAction != LotWAction::UpdateEach) {
                window.SetMousePointer(11);
                window.Info2.setCaption(QStringLiteral("LotW is accessible"));
            }
        }

        state = 20;
        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: initiating download from ") + masked);
        window.Info2.setCaption(QStringLiteral("LotW is accessible; downloading QSO information"));
        if (lotwAction == LotWAction::UpdateEach && firstOfSeries) {
            state = 21;
            ADIF::CloseSyncResultsFile();
            if (ADIF::OpenSyncResultsFile(resultsFile, true))
                ADIF::GenerateResultsHeader(true);
        }
        int retries = 0;
        for (;;) {
            state = 23;
            const QString failure = Common::GetFileFromURL(s.url, reportFile, QString());
            if (failure.isEmpty())
                break;
            state = 26;
            Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: download failed: ") + failure +
                             QStringLiteral(", Retries = ") + QString::number(retries));
            if (failure == u"invalid request") {
                reportMessage(QStringLiteral("Your actions have triggered LoTW's Download Abuse Detector\r\n\r\n"
                                       "Terminating a Sync LoTW QSOs, Sync LoTW QSLs, or Update from LoTW operation, "
                                       "terminating that operation before it completes, and then initiating another "
                                       "of these operations triggers LoTW's Download Abuse Detector\r\n\r\n"
                                       "Wait 15 minutes to try again - and allow the operation to run to completion"),
                        QStringLiteral("Varnoke Sync LoTW QSLs"));
                ADIF::GetLotWReportFailed();
                return;
            }
            if (Common::DownloadErrorOccurred()) {
                state = 27;
                // LoTW's own page, saved by the download, without the request's
                // credentials going to the browser.
                Common::ShowLastDownloadErrorPage(
                    platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("LotWError.htm")));
                MessageModule::DisplayMessageBox(
                    QStringLiteral("Unable to download from LoTW; see the error message displayed in your web browser"),
                    0, QStringLiteral("Varnoke Sync LoTW QSLs"), true);
                ADIF::GetLotWReportFailed();
                return;
            }
            state = 28;
            if (s.action == LotWAction::UpdateEach && retries < 3) {
                ++retries;
                continue;
            }
            reportMessage(QStringLiteral("Unable to download from LotW: ") + failure, QString());
            ADIF::GetLotWReportFailed();
            return;
        }
        if (!platform::sys::fileExists(reportFile)) {
            Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: no file downloaded"));
            reportMessage(QStringLiteral("No file downloaded from LotW"));
            ADIF::GetLotWReportFailed();
            return;
        }
        dao::Recordset display = logSession().displayRecordset();
        if (lotwAction == LotWAction::SyncQSOs) {
            state = 24;
            window.Info2.setCaption(QStringLiteral("Processing reported QSOs"));
            ADIF::ImportLotWQSOs(display, reportFile);
        } else if (lotwAction >= LotWAction::SyncQSLs && lotwAction <= LotWAction::UpdateEach) {
            state = 25;
            window.Info2.setCaption(QStringLiteral("Processing reported QSLs"));
            ADIF::ImportLotWQSLs(display, reportFile, resultsFile, lotwAction);
        }
        state = 29;
        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotW.GetLotWReport State = ") + QString::number(state));
        hideAbort(lotwAction);
        ADIF::GetLotWReportFailed();
    }
}

QString CheckLoTWAccess(const QString& url) {
    QString result = QStringLiteral("Program Error");
    try {
        Common::DebugLog(QStringLiteral("LOTW.CheckLoTWAccess:checking to see if LoTW file is accessible"));
        Common::DebugLog(QStringLiteral("   URL = ") + Common::MaskURLCredentials(url));
        startAccessCheck(url);
        result = immediateFailure(QStringLiteral("LOTW.CheckLoTWAccess: "));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotW.CheckLoTWAccess"));
    }
    return result;
}

void HandleInetStateChange(qint16 state) {
    try {
        HandleInetDownloadStateChange(state);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotW.HandleInetStateChange"));
    }
}

void HandleInetDownloadStateChange(qint16 state) {
    LotWReportState& s = lotwReport();
    try {
        Common::DebugLog(QStringLiteral("LotW.HandleInetDownloadStateChange, theState = ") + MSInetStateName(state) +
                         QStringLiteral(" (") + QString::number(state) + QLatin1Char(')'));
        if (state >= 1 && state <= 10) {
            if (state == platform::net::InetState::RequestSent)
                s.requestSent = true;
        } else if (state == platform::net::InetState::ResponseCompleted) {
            inet().Cancel();
            s.downloadState = 1;
        } else if (state == platform::net::InetState::Error) {
            Common::DebugLog(QStringLiteral("LotW.HandleInetDownloadStateChange: error"));
            s.downloadState = 2;
            if (!s.requestSent)
                s.connectFailure = connectFailureText(inet().ResponseCode());
            else if (!s.immediatePhase)
                LotWDownloadReportFailed(QStringLiteral("Attempt to connect to LotW failed: ResponseInfo = ") +
                                         inet().ResponseInfo() + QStringLiteral(" (") +
                                         QString::number(inet().ResponseCode()) + QLatin1Char(')'));
        } else {
            Common::DebugLog(QStringLiteral("LotW.HandleInetDownloadStateChange: unhandled state"));
        }
        Common::DebugLog(QStringLiteral("LotW.HandleInetDownloadStateChange: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotW.HandleInetDownloadStateChange"));
        s.downloadState = 2;
        LotWInet().Cancel();
    }
}

void LotWDownloadReportFailed(const QString& prompt) {
    try {
        inet().Cancel();
        Common::DebugLog(QStringLiteral("LOTW.LotWDownloadReportFailed: ") + prompt);
        reportMessage(prompt);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotW.LotWDownloadReportFailed"));
    }
    ADIF::GetLotWReportFailed();
}

} // namespace LOTW
