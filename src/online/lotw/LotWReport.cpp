/*
 * Fetches a LoTW report and hands it to the QSO or QSL import. GetLotWReport prepares the window
 * and the query, and ReportDownloader::FetchSince clears old files, tests access with a HEAD
 * request, waits for its outcome and downloads the report. The wait and the network control meet
 * in one shared state: the control's state changes set downloadState, which the waiting loop polls
 * while events run. CheckLoTWAccess uses the same control and state for a shorter test, so only
 * one access check can be under way at a time.
 */
#include "online/lotw/LotWReport.h"

#include "awards/LotWUpdateForm.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/MessageWindows.h"
#include "common/ServiceAddresses.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogSession.h"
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
    // Kept from the start of a fetch and read again in the download loop to decide on silent
    // retries.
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
    // Filled by the state handler when the request never went out, and shown by the waiting loop
    // in FetchSince.
    QString connectFailure;
    // Length of one pass of the waiting loop in milliseconds; a reset of the state keeps it.
    int passMs = 250;
};

// One instance serves the whole program, because the control's callback has no other way to reach
// the fetch it belongs to.
LotWReportState& lotwReport() {
    static LotWReportState state;
    return state;
}

const QString kProductName = QStringLiteral("Varnoke");
constexpr int kAccessWaitSeconds = 60;

platform::net::InetControl& inet() {
    platform::net::InetControl& control = LOTW::LotWInet();
    // The handler is installed on first use and then kept. Exceptions stop inside it, so that they
    // do not pass into the control that calls it.
    if (!control.onStateChanged)
        control.onStateChanged = [](int state) {
            try {
                Common::DebugLog(QStringLiteral("QSLSetup.LotWInet_StateChanged, state = ") + QString::number(state));
                LOTW::HandleInetStateChange(static_cast<qint16>(state));
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("QSLSetup.LotWInet_StateChanged"));
            }
        };
    return control;
}

int reportMessage(const QString& text, const QString& title = kProductName) {
    return platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

// Starts the HEAD request of an access check and lets it run once.
void startAccessCheck(const QString& url) {
    platform::net::InetControl& control = inet();
    // An earlier request is cancelled before the flags are cleared, so its state is not mixed with
    // that of the new one.
    control.Cancel();
    lotwReport().requestSent = false;
    lotwReport().connectFailure.clear();
    // Set before Execute because state changes can arrive during that call and the event pass
    // after it. A failure in this span is left to the caller, who asks for the failure code next,
    // so the operator is not told twice.
    lotwReport().immediatePhase = true;
    control.Execute(url, QStringLiteral("HEAD"));
    platform::forms::doEvents();
    lotwReport().immediatePhase = false;
}

// CannotConnect gets the short text alone; other codes add the control's own information and the
// number.
QString connectFailureText(qint32 code) {
    return code == platform::net::InetCode::CannotConnect
               ? QStringLiteral("Unable to connect to LotW")
               : QStringLiteral("Unable to connect to LotW: ") + inet().ResponseInfo() + QStringLiteral(" (") +
                     QString::number(code) + QLatin1Char(')');
}

// The reason an access check failed at once, "" when it did not.
QString immediateFailure(const QString& trace) {
    // A failure code of 0 means that nothing has failed so far, not that LoTW has answered.
    const qint32 code = inet().FailureCode();
    if (code == 0)
        return QString();
    const QString reason = connectFailureText(code);
    Common::DebugLog(trace + reason);
    return reason;
}

// A disabled Abort button is the sign that it was pressed. The update form's button counts for
// UpdateEach, the sync window's for the other actions, and a form that is not shown counts as no
// request.
bool abortRequested(qint16 action) {
    if (action == LOTW::LotWAction::UpdateEach)
        return LotWUpdateFormShown() && !lotWUpdateForm().AbortCmd.enabled();
    return !onlineQSLSync().AbortCmd.enabled();
}

void hideAbort(qint16 action) {
    // UpdateEach does not use the sync window's button, so there is nothing to hide.
    if (action != LOTW::LotWAction::UpdateEach)
        onlineQSLSync().AbortCmd.setVisible(false);
}

// Deletes a file before the download; false (after telling the operator)
// when it is there and cannot be deleted.
bool clearFile(const QString& pathname) {
    // An empty path or a file that does not exist counts as cleared.
    if (pathname.isEmpty() || !platform::sys::fileExists(pathname))
        return true;
    try {
        platform::sys::deleteFile(pathname);
    } catch (const platform::Error& e) {
        // Only errors 70 and 75 go on to the second look at the file, which decides whether the
        // operator is told. Another platform error returns true, and the download goes ahead.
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

// The download's failures carry its step as "LotW.GetLotWReport State = n".
void reportGetLotWReportError(const std::exception& e, const Common::ProcedureScope& scope) {
    QString trace = QStringLiteral("LotW.GetLotWReport");
    // The step is added only when one was reached, so a failure before the first step is reported
    // without a number.
    if (scope.reached())
        trace += QStringLiteral(" State = ") + QString::number(*scope.reached());
    Common::ReportError(e, trace);
}

} // namespace

namespace LOTW {

// Zero or a negative length falls back to 250 milliseconds, so the waiting loop does not spin
// without a pause.
void SetWaitPassMs(int passMs) { lotwReport().passMs = passMs > 0 ? passMs : 250; }

void ResetLotWReportState() {
    // The pass length is a setting rather than part of a download, so it is carried over the
    // reset.
    const int pass = lotwReport().passMs;
    lotwReport() = LotWReportState();
    lotwReport().passMs = pass;
}

QString GetLotWURL() {
    const Common::ProcedureScope scope("LotW");
    return scope.guard(
        [] {
            const QString base = LoTWBaseURL();
            // The address is checked before the login and password are added to it. An address
            // that may not carry them gives an empty URL, which FetchSince treats as a failure, so
            // no request is made.
            if (!Common::ServiceMayCarryCredentials(base, QStringLiteral("Varnoke LoTW")))
                return QString();
            // Name and password are trimmed and escaped, so that a character such as "&" in a
            // password does not start a new parameter.
            return base + QStringLiteral("/lotwuser/lotwreport.adi?login=") +
                   Common::HTTP_Escape(Options::LotWName().trimmed()) + QStringLiteral("&password=") +
                   Common::HTTP_Escape(Options::LotWPassword().trimmed());
        },
        QString());
}

// Returns the report's path with an empty failure on success. The path is set on failure as well,
// so the caller must look at the failure text first. Most failures are told to the operator here,
// and the caller need not repeat them.
Online::FetchResult ReportDownloader::FetchSince(const QString& query, const Online::AbortSignal& aborted) {
    Common::ProcedureScope scope("LotW", "GetLotWReport");
    LotWReportState& s = lotwReport();
    OnlineQSLSync& window = onlineQSLSync();
    const qint16 lotwAction = action_;
    const QString& reportFile = reportFile_;
    const QString& resultsFile = resultsFile_;
    Online::FetchResult result;
    result.file = reportFile;
    // Every way out of a fetch that did not bring the report.
    auto failed = [&result](const QString& why) {
        result.failure = why;
        return result;
    };
    try {
        s.action = lotwAction;
        const QString reportURL = GetLotWURL();
        scope.step(1);
        if (reportURL.isEmpty()) {
            reportMessage(QStringLiteral("Unable to connect to LotW: the address in the setting Services\\LoTWBaseURL (") +
                    LoTWBaseURL() + QStringLiteral(") must begin with https://"));
            return failed(QStringLiteral("no address"));
        }
        // The query is appended after the password parameter, so it has to start with "&";
        // GetLotWReport sees to that.
        s.url = reportURL + query;
        // The full URL contains the login and password, so the debug lines use this masked copy.
        const QString masked = Common::MaskURLCredentials(s.url);

        scope.step(2);
        // UpdateEach fetches one report after another and skips this clearing. During a Sync All
        // the results file is left in place as well, and only the report file is cleared.
        if (lotwAction != LotWAction::UpdateEach) {
            if (!clearFile(reportFile) || (!SyncAll::InProgress() && !clearFile(resultsFile)))
                return failed(QStringLiteral("file not deleted"));
        }
        scope.step(3);
        s.reportFile = reportFile;
        s.resultsFile = resultsFile;
        platform::forms::doEvents();

        // In a series of UpdateEach fetches only the first tests access; the later ones go
        // straight to the download.
        if (lotwAction != LotWAction::UpdateEach || firstOfSeries_) {
            scope.step(4);
            Common::DebugLog(QStringLiteral("LOTW.GetLotWReport:checking to see if LoTW is accessible"));
            Common::DebugLog(QStringLiteral("   URL = ") + masked);
            // Cleared before the request starts, because the handler may already set it while
            // startAccessCheck runs. Clearing it afterwards could lose the answer and leave the
            // loop waiting until its time is up.
            s.downloadState = 0;
            startAccessCheck(s.url);
            scope.step(5);
            const QString reason = immediateFailure(QStringLiteral("LOTW.GetLotWReport: "));
            if (!reason.isEmpty()) {
                reportMessage(reason);
                return failed(reason);
            }
            scope.step(6);
            if (lotwAction != LotWAction::UpdateEach) {
                // Enabling the button also clears an earlier press, since abortRequested reads a
                // disabled button as an abort.
                window.AbortCmd.setEnabled(true);
                window.AbortCmd.setVisible(true);
                window.SetMousePointer(0);
            }
            // The time is counted in passes, not by a clock: each pass takes off 0.25, so 60
            // allows 240 passes, which is about 60 seconds at 250 milliseconds each. Another pass
            // length changes the real wait but not the countdown.
            double remaining = kAccessWaitSeconds;
            for (;;) {
                scope.step(7);
                // The signal may be an empty function, in which case the wait cannot be aborted
                // this way.
                if (aborted && aborted()) {
                    inet().Cancel();
                    Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: user clicked abort"));
                    hideAbort(lotwAction);
                    return failed(QStringLiteral("aborted"));
                }
                scope.step(8);
                if (remaining <= 0) {
                    inet().Cancel();
                    const QString text = QStringLiteral("Unable to download from LotW: no response from LotW after ") +
                                         QString::number(kAccessWaitSeconds) + QStringLiteral(" seconds");
                    Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: ") + text);
                    reportMessage(text);
                    return failed(text);
                }
                scope.step(9);
                // The control's state changes are delivered while events run here, and that is how
                // downloadState gets its new value.
                platform::forms::doEventsWait(s.passMs);
                if (s.downloadState == 1)
                    break;
                if (s.downloadState == 2) {
                    inet().Cancel();
                    Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: error while connecting to LotW"));
                    // The text is there only when the connection failed before the request went
                    // out. After that point the state handler may have shown its own message, and
                    // a second one here would repeat it.
                    if (!s.connectFailure.isEmpty()) {
                        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: ") + s.connectFailure);
                        reportMessage(s.connectFailure);
                    }
                    hideAbort(lotwAction);
                    return failed(QStringLiteral("error while connecting to LotW"));
                }
                scope.step(10);
                remaining -= 0.25;
                // The number shown is rounded, so 59.75 left after the first pass still reads 60.
                if (lotwAction != LotWAction::UpdateEach)
                    window.Info2.setCaption(QStringLiteral("Attempting to access LotW (") +
                                            QString::number(static_cast<qint64>(std::nearbyint(remaining))) +
                                            QStringLiteral(" seconds remaining)"));
                platform::forms::doEvents();
            }
            // The access check is ended before the real download, which goes through
            // GetFileFromURL instead of this control.
            inet().Cancel();
            hideAbort(lotwAction);
            if (lotwAction != LotWAction::UpdateEach) {
                window.SetMousePointer(11);
                window.Info2.setCaption(QStringLiteral("LotW is accessible"));
            }
        }

        scope.step(20);
        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: initiating download from ") + masked);
        window.Info2.setCaption(QStringLiteral("LotW is accessible; downloading QSO information"));
        // Only the first fetch of a series opens the results file and writes its header, so the
        // entries of the whole series can follow one heading. The header is skipped when the file
        // cannot be opened.
        if (lotwAction == LotWAction::UpdateEach && firstOfSeries_) {
            scope.step(21);
            ADIF::CloseSyncResultsFile();
            if (ADIF::OpenSyncResultsFile(resultsFile, true))
                ADIF::GenerateResultsHeader(true);
        }
        int retries = 0;
        for (;;) {
            scope.step(23);
            // Once LoTW has answered, its report is waited for to the end.
            const QString failure = Common::GetFileFromURL(s.url, reportFile, QString());
            if (failure.isEmpty())
                break;
            scope.step(26);
            Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: download failed: ") + failure +
                             QStringLiteral(", Retries = ") + QString::number(retries));
            // This answer is tested first and ends the fetch at once, even for UpdateEach, because
            // asking again would only keep LoTW's limit in force.
            if (failure == u"invalid request") {
                reportMessage(QStringLiteral("Your actions have triggered LoTW's Download Abuse Detector\r\n\r\n"
                                       "Terminating a Sync LoTW QSOs, Sync LoTW QSLs, or Update from LoTW operation, "
                                       "terminating that operation before it completes, and then initiating another "
                                       "of these operations triggers LoTW's Download Abuse Detector\r\n\r\n"
                                       "Wait 15 minutes to try again - and allow the operation to run to completion"),
                        QStringLiteral("Varnoke Sync LoTW QSLs"));
                return failed(failure);
            }
            // When LoTW sent a page of its own as the error, that page is shown and the fetch ends
            // without a retry.
            if (Common::DownloadErrorOccurred()) {
                scope.step(27);
                // LoTW's own page, saved by the download, without the request's
                // credentials going to the browser.
                Common::ShowLastDownloadErrorPage(
                    platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("LotWError.htm")));
                MessageModule::DisplayMessageBox(
                    QStringLiteral("Unable to download from LoTW; see the error message displayed in your web browser"),
                    0, QStringLiteral("Varnoke Sync LoTW QSLs"), true);
                return failed(failure);
            }
            scope.step(28);
            // Only UpdateEach tries again by itself: three retries after the first attempt make
            // four downloads before the operator is told. For the other actions the first failure
            // is final.
            if (s.action == LotWAction::UpdateEach && retries < 3) {
                ++retries;
                continue;
            }
            reportMessage(QStringLiteral("Unable to download from LotW: ") + failure, QString());
            return failed(failure);
        }
        // A download without a reported failure must still have left a file, since the import
        // opens it by name.
        if (!platform::sys::fileExists(reportFile)) {
            Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: no file downloaded"));
            reportMessage(QStringLiteral("No file downloaded from LotW"));
            return failed(QStringLiteral("no file downloaded"));
        }
    } catch (const std::exception& e) {
        // The last step reached goes into the error text and shows where in the fetch the
        // exception arose. The exception ends here and becomes an ordinary failed result.
        reportGetLotWReportError(e, scope);
        hideAbort(lotwAction);
        return failed(Common::ErrorDescription(e));
    }
    return result;
}

// Runs one whole operation, from the window's captions through the fetch to the import. The query
// is taken by reference and may come back to the caller with "&" in front.
void GetLotWReport(QString& query, const QString& reportFile, const QString& resultsFile, qint16 lotwAction,
                   bool firstOfSeries) {
    Common::ProcedureScope scope("LotW");
    OnlineQSLSync& window = onlineQSLSync();
    try {
        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport, Query = ") + query + QStringLiteral(", LotWAction = ") +
                         QString::number(lotwAction) + QStringLiteral(", Filename = ") + reportFile);
        window.setCaption(lotwAction == LotWAction::SyncQSOs ? QStringLiteral("Varnoke Online QSO Synchronization")
                                                             : QStringLiteral("Varnoke Online QSL Synchronization"));
        window.Info2.setCaption(QStringLiteral("Attempting to access LotW"));
        // Lets the window stop the request under way through the same control that the access
        // check uses.
        window.SetCancelHandle([] { LotWInet().Cancel(); });
        if (!query.startsWith(QLatin1Char('&')))
            query.prepend(QLatin1Char('&'));
        ReportDownloader downloader(reportFile, resultsFile, lotwAction, firstOfSeries);
        // The fetch gets the abort test as a function, so that it asks anew on each pass instead
        // of using a value taken at the start.
        const Online::FetchResult fetched =
            downloader.FetchSince(query, [lotwAction] { return abortRequested(lotwAction); });
        // The import must not run after a failure, because the report file may be missing or
        // incomplete. GetLotWReportFailed is told instead, so that the operation is brought to an
        // end.
        if (!fetched.failure.isEmpty()) {
            ADIF::GetLotWReportFailed();
            return;
        }
        dao::Recordset display = logSession().display().displayRecordset();
        if (lotwAction == LotWAction::SyncQSOs) {
            scope.step(24);
            window.Info2.setCaption(QStringLiteral("Processing reported QSOs"));
            ADIF::ImportLotWQSOs(display, fetched.file);
        } else if (lotwAction >= LotWAction::SyncQSLs && lotwAction <= LotWAction::UpdateEach) {
            // The range test relies on the numbers from SyncQSLs to UpdateEach lying next to each
            // other. A new action placed between them would be imported as QSLs.
            scope.step(25);
            window.Info2.setCaption(QStringLiteral("Processing reported QSLs"));
            ADIF::ImportLotWQSLs(display, fetched.file, resultsFile, lotwAction);
        }
        scope.step(29);
        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: complete"));
    } catch (const std::exception& e) {
        reportGetLotWReportError(e, scope);
        // An exception can come while the Abort button is still showing, so it is hidden here as
        // well.
        hideAbort(lotwAction);
        ADIF::GetLotWReportFailed();
    }
}

QString CheckLoTWAccess(const QString& url) {
    const Common::ProcedureScope scope("LotW");
    return scope.guard(
        [&] {
            Common::DebugLog(QStringLiteral("LOTW.CheckLoTWAccess:checking to see if LoTW file is accessible"));
            Common::DebugLog(QStringLiteral("   URL = ") + Common::MaskURLCredentials(url));
            // Starts the request and lets events run once without waiting for an answer. An empty
            // result therefore means only that nothing failed at once, and an exception gives
            // "Program Error".
            startAccessCheck(url);
            return immediateFailure(QStringLiteral("LOTW.CheckLoTWAccess: "));
        },
        QStringLiteral("Program Error"));
}

void HandleInetStateChange(qint16 state) {
    Common::ProcedureScope("LotW").guard([&] { HandleInetDownloadStateChange(state); });
}

void HandleInetDownloadStateChange(qint16 state) {
    LotWReportState& s = lotwReport();
    const Common::ProcedureScope scope("LotW");
    try {
        Common::DebugLog(QStringLiteral("LotW.HandleInetDownloadStateChange, theState = ") + MSInetStateName(state) +
                         QStringLiteral(" (") + QString::number(state) + QLatin1Char(')'));
        // States 1 to 10 are stages on the way. Only RequestSent matters here, because it
        // separates a failure to connect from a failure while LoTW is being asked.
        if (state >= 1 && state <= 10) {
            if (state == platform::net::InetState::RequestSent)
                s.requestSent = true;
        } else if (state == platform::net::InetState::ResponseCompleted) {
            // A completed HEAD request is all the access check needs, so the request is closed
            // before the waiting loop is told.
            inet().Cancel();
            s.downloadState = 1;
        } else if (state == platform::net::InetState::Error) {
            Common::DebugLog(QStringLiteral("LotW.HandleInetDownloadStateChange: error"));
            s.downloadState = 2;
            // Who tells the operator depends on the moment. Before the request is sent the text is
            // stored for the waiting loop; in the immediate phase nothing is said, because the
            // caller is about to read the failure code; later the message is shown from here.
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
        scope.report(e);
        // Marking the check as failed lets the waiting loop end on its next pass instead of
        // running out its time.
        s.downloadState = 2;
        LotWInet().Cancel();
    }
}

void LotWDownloadReportFailed(const QString& prompt) {
    Common::ProcedureScope("LotW").guard([&] {
        inet().Cancel();
        Common::DebugLog(QStringLiteral("LOTW.LotWDownloadReportFailed: ") + prompt);
        reportMessage(prompt);
    });
    // Stands outside the guarded part, so the failure is passed on even when cancelling or showing
    // the message went wrong.
    ADIF::GetLotWReportFailed();
}

} // namespace LOTW
