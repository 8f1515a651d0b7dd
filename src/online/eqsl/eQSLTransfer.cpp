// The eQSL transfer control's requests and their events: the upload of one
// QSO, the access check and the inbox file's reception.
#include "online/eqsl/eQSLClient.h"

#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/ServiceAddresses.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogSession.h"
#include "online/LOTWMessages.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineModules.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/OnlineServices.h"
#include "online/RequestChannel.h"
#include "online/SyncWindowNotices.h"
#include "online/eqsl/eQSLState.h"
#include "online/SyncRun.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Timer.h"
#include "platform/net/InetControl.h"

#include <QUrl>

namespace eQSL::detail {

// Runs requests over one shared eQSL transfer control: the upload of a QSO, the check whether the
// site answers, and the reception of the inbox file. The operation number in the shared state
// tells HandleInetStateChange whose events are arriving, so it must be set before a request
// starts. An upload waits inside its request channel, the access check polls a state value that
// the handler sets, and the inbox is driven by events alone until inboxComplete or inboxFailureEnd
// closes it.
eQSLState& eqslState() {
    static eQSLState state;
    return state;
}

// Connects the control and its abort timer to this code on the first call. Later calls find the
// handlers in place and leave them, so it can be called wherever the control is needed.
platform::net::InetControl& inet() {
    platform::net::InetControl& control = eQSLInet();
    if (!control.onStateChanged)
        control.onStateChanged = [](int state) {
            try {
                HandleInetStateChange(static_cast<qint16>(state));
            } catch (...) {
                // A failure of the handler never reaches the control.
            }
        };
    platform::forms::Timer& timer = eQSLAbortTimer();
    if (!timer.onTimer)
        timer.onTimer = [] {
            // Switched off first, so that one expiry leads to one abort.
            eQSLAbortTimer().setEnabled(false);
            // Uploads and downloads share this timer. A busy channel means that the expiry belongs
            // to an upload, which then ends as timed out; otherwise the download is aborted.
            if (uploadChannel().Busy())
                uploadChannel().TimedOut();
            else
                AbortDownload();
        };
    return control;
}

Online::RequestChannel& uploadChannel() {
    // Created at the first call and kept for the whole run. It takes the bare control, so the
    // event handler still has to be connected through inet() before a request is sent.
    static Online::RequestChannel channel(eQSLInet(), eQSLAbortTimer(), QStringLiteral("eQSL.SendEQSL"));
    // A static initializer runs once, so the name is set a single time; the comma expression
    // merely supplies a value to store.
    static const bool named = (channel.SetRequestName(QStringLiteral("upload")), true);
    (void)named;
    return channel;
}

QString masked(const QString& text) { return Online::MaskCredentials(text); }

void endInboxOperation() {
    // The cancel handle is withdrawn first, so the window can no longer cancel a transfer that has
    // already ended.
    Online::syncWindowNotices().clearCancelHandle();
    Online::syncWindowNotices().operationComplete();
    if (SyncAll::InProgress())
        SyncAll::SetOperationComplete();
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    logSession().lock().SetCommandInProgress(false);
}

} // namespace eQSL::detail

namespace eQSL {
namespace {
// Declared ahead because the abort below needs it, while its definition stands further down with
// the other endings.
void inboxFailureEnd();
} // namespace

void detail::abortInboxDownload() {
    // Without a running download there is nothing to end, and the failure end would otherwise
    // release a main window that another command may hold.
    if (!eqslState().inboxRunning)
        return;
    // The transfer is stopped before inboxFailureEnd closes the file that its data goes to.
    inet().Cancel();
    Online::syncWindowNotices().setInfo1(QStringLiteral("eQSL inbox synchronization has been aborted"));
    inboxFailureEnd();
}


using detail::eqslState;
using detail::inet;
using detail::uploadChannel;
namespace Op = detail::InetOperation;

namespace {

// May be called more than once: after the first call the pointer is empty and nothing happens.
void closeInbox() {
    detail::eQSLState& s = eqslState();
    if (s.inbox) {
        s.inbox->close();
        s.inbox.reset();
    }
}

// The failure end of the inbox download (and of any operation whose event
// handler failed).
void inboxFailureEnd() {
    // Cleared before anything else, so that an event arriving during or after the clean-up is
    // ignored by handleInbox.
    eqslState().inboxRunning = false;
    closeInbox();
    detail::endInboxOperation();
}

// The inbox file received whole: its header checked, the file imported, the
// operation ended.
void inboxComplete() {
    detail::eQSLState& s = eqslState();
    // Closed before the import, which opens the file by name and needs all buffered data to be on
    // disk.
    closeInbox();
    // From here on the download counts as ended, so a late event or timer can't treat the import
    // as a running transfer.
    s.inboxRunning = false;
    Online::syncWindowNotices().clearCancelHandle();
    const QString name = eQSLServiceName();
    Online::syncWindowNotices().setInfo1(name + QStringLiteral(" inbox downloaded"));
    Common::DebugLog(QStringLiteral("eQSL.HandleInetStateChange: eQSL Inbox download complete"));
    const QString user = s.eQSLSyncUsername;
    // Header, program ID and user are all compared in lower case, so differences in capitals don't
    // reject the file.
    const QString header = QString::fromLatin1(s.eQSLInboxHeader).toLower();
    const bool programID = header.contains(QStringLiteral("<programid:21>") + eQSLInboxProgramID().toLower());
    const bool owner = header.contains(QStringLiteral("received eqsls for ") + user.toLower());
    // Both marks must be present before anything is imported: the file has to be an inbox for the
    // expected user and carry the expected program ID.
    if (programID && owner) {
        dao::Recordset display = logSession().display().displayRecordset();
        ADIF::ImporteQSLQSOs(user, s.eQSLInboxFile, display, s.eQSLSyncTimestamp, s.eQSLExpectedRecords);
    } else if (!s.eQSLInboxHeaderComplete) {
        // Without the end marker, the header text holds everything received, so the missing marker
        // is given as the reason ahead of the other two.
        ReportDownloadError(
            QStringLiteral("downloaded eQSL inbox did not contain a valid ADIF header; synchronization cannot be accomplished"));
    } else {
        // If the program ID was right, the user must be what failed. If both failed, the PROGRAMID
        // message is the one shown.
        ReportDownloadError(programID ? QStringLiteral("downloaded eQSL inbox did not contain QSOs for ") + user +
                                            QStringLiteral("; synchronization cannot be accomplished")
                                      : QStringLiteral("downloaded eQSL inbox lacks correct PROGRAMID tag; "
                                                       "synchronization cannot be accomplished"));
        Common::DebugLog(QStringLiteral("Downloaded ") + name + QStringLiteral(" header: ") +
                         QString::fromLatin1(s.eQSLInboxHeader));
    }
    // Within a Sync All run only this step is finished. The pointer and the command lock are not
    // released here, as the run goes on to hold them.
    if (SyncAll::InProgress()) {
        SyncAll::SetOperationComplete();
        return;
    }
    if (Link<OnlineQSLSyncLink>::current().Loaded())
        Online::syncWindowNotices().operationComplete();
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    logSession().lock().SetCommandInProgress(false);
}

// Takes the inbox download's events. Completion reads the whole response, an error reports and
// ends the download, and other states are passed over.
void handleInbox(qint16 state) {
    detail::eQSLState& s = eqslState();
    // An event after the download's end finds nothing to do.
    if (!s.inboxRunning)
        return;
    // A disabled abort button is how this code recognises that the operator has asked to stop; it
    // is looked at only if the window is loaded.
    if (Link<OnlineQSLSyncLink>::current().Loaded() &&
        !Link<OnlineQSLSyncLink>::current().AbortEnabled()) {
        inet().Cancel();
        Online::syncWindowNotices().setInfo1(QStringLiteral("eQSL inbox synchronization has been aborted"));
        inboxFailureEnd();
        return;
    }
    if (state == platform::net::InetState::ResponseCompleted) {
        // The response is drained in pieces of 1024 until an empty one comes. Each piece goes to
        // the file in full, header included; only a copy of the header is collected in memory.
        for (QByteArray chunk = inet().GetChunk(1024); !chunk.isEmpty(); chunk = inet().GetChunk(1024)) {
            if (!s.eQSLInboxHeaderComplete) {
                // The end of the header is sought in all of it received so
                // far, so that it may be split between two chunks.
                const qsizetype searchFrom = std::max<qsizetype>(0, s.eQSLInboxHeader.size() - 4);
                // The start of the search is worked out before the chunk is added. The marker has
                // five characters, so at most four of them can end the earlier data: with 1024
                // bytes held, the search begins at 1020.
                s.eQSLInboxHeader += chunk;
                const qsizetype end = s.eQSLInboxHeader.indexOf("<EOH>", searchFrom);
                if (end >= 0) {
                    // The copy ends just before the marker, and later chunks skip this block, so
                    // the checks in inboxComplete see header text only.
                    s.eQSLInboxHeader.truncate(end);
                    s.eQSLInboxHeaderComplete = true;
                }
            }
            // Kept: a file that cannot be written is no inbox to import.
            if (!s.inbox || s.inbox->write(chunk) != chunk.size()) {
                // A missing file and a short write are treated alike: the download ends at once
                // instead of importing part of an inbox.
                ReportDownloadError(QStringLiteral("eQSL inbox synchronization failure: the inbox file ") +
                                    s.eQSLInboxFile + QStringLiteral(" could not be written"));
                inboxFailureEnd();
                return;
            }
        }
        // Also reached when the response was empty. The header is then incomplete and
        // inboxComplete reports that instead of importing.
        inboxComplete();
        return;
    }
    if (state == platform::net::InetState::Error) {
        const qint32 code = inet().ResponseCode();
        Common::DebugLog(QStringLiteral("eQSL.HandleInetStateChange: error ") + QString::number(code) +
                         QStringLiteral(", ") + inet().ResponseInfo());
        const QString name = eQSLServiceName();
        // A failed connection gets its own plain message; any other code is shown with its number
        // and text.
        ReportDownloadError(code == platform::net::InetCode::CannotConnect
                                ? QStringLiteral("unable to connect to ") + name +
                                      QStringLiteral(";  synchronization cannot be accomplished")
                                : QStringLiteral("Error while downloading from ") + name + QStringLiteral(": ") +
                                      QString::number(code) + QStringLiteral(", ") + inet().ResponseInfo() +
                                      QStringLiteral("; synchronization cannot be accomplished"));
        inboxFailureEnd();
    }
}

} // namespace

// Uploads one QSO and waits for the answer. Returns 1 if it was added or was already there, 0 if
// it was refused or an error occurred, and -1 if no response came; the reply carries the text for
// the operator.
qint16 SendeQSL(const QString& uploadText, const QString& user, const QString& password, QString& reply) {
    detail::eQSLState& s = eqslState();
    qint16 result = 0;
    const Common::ProcedureScope scope("eQSL");
    try {
        Common::DebugLog(QStringLiteral("eQSL.SendEQSL: begin"));
        const QString base = eQSLBaseURL();
        const QString endpoint = base + QStringLiteral("/qslcard/ImportADIF.cfm");
        // The body holds the user's password, so the address is checked before the request is put
        // together. A refused address returns 0 with nothing sent.
        if (!Common::ServiceMayCarryCredentials(base, QStringLiteral("Varnoke eQSL"))) {
            reply = QStringLiteral("the address in the setting Services\\eQSLBaseURL (") + base +
                    QStringLiteral(") must begin with https://");
            return 0;
        }
        const QString body = QStringLiteral("ADIFData=") + Common::HTTP_Escape(uploadText) + QStringLiteral("&EQSL_USER=") +
                             Common::Complete_HTTP_Escape(user) + QStringLiteral("&EQSL_PSWD=") +
                             Common::Complete_HTTP_Escape(password) + QLatin1Char('&');
        const QString headers = QStringLiteral("Accept: text/html, */*\r\nConnection: keep-alive\r\n"
                                               "Content-Type: application/x-www-form-urlencoded\r\n");
        // One limit for the whole upload, no retries.
        Online::RequestChannel& channel = uploadChannel();
        channel.SetTiming({s.uploadLimitMs, s.uploadLimitMs, s.uploadLimitMs, 0, false, 5});
        // Called for its effect, not its result: it connects the event handler, without which the
        // control's events would not reach the waiting channel.
        inet();
        // Must be set before Send, because the handler passes events on to the channel only under
        // this operation.
        s.eQSLInetOperation = Op::UploadReply;
        const Online::RequestChannel::Outcome outcome = channel.Send(endpoint, QStringLiteral("POST"), Common::Cp1252::encode(body), headers);
        const QString name = eQSLServiceName();
        using End = Online::RequestChannel::End;
        // Kept apart from a refusal: -1 tells the caller that the fate of the upload is unknown,
        // whereas 0 means it did not succeed.
        if (outcome.end == End::TimedOut || outcome.end == End::Aborted) {
            reply = QStringLiteral("no response from ") + name + QStringLiteral(" after 60 seconds");
            Common::DebugLog(QStringLiteral("eQSL.SendeQSL: no response from ") + name +
                             QStringLiteral(" after 60 seconds"));
            return -1;
        }
        if (outcome.end == End::Failed)
            reply = outcome.code == platform::net::InetCode::CannotConnect
                        ? QStringLiteral("unable to connect to ") + QUrl(eQSLBaseURL()).host()
                        : QStringLiteral("Varnoke error in eQSL.HandleInetStateChange: ") +
                              QString::number(outcome.code) + QStringLiteral(", ") + outcome.info;
        else if (!outcome.Succeeded())
            // A failed status or a reply cut short adds nothing, whatever it says.
            reply = Online::UnreadableReply(name, outcome, QString::fromLatin1(outcome.reply));
        else
            reply = QString::fromLatin1(outcome.reply);
        // The service's text decides the result. The error texts set above also pass through here,
        // contain none of these phrases, and so end as a rejection with 0.
        if (reply.contains(QLatin1String("Result: 1 out of 1 records added"))) {
            result = 1;
            Common::DebugLog(QStringLiteral("eQSL.SendEQSL: upload accepted"));
        } else if (reply.contains(QLatin1String("Bad record: Duplicate"))) {
            // A duplicate counts as success because the service already has the QSO.
            result = 1;
            Common::DebugLog(QStringLiteral("eQSL.SendEQSL: upload was a duplicate"));
        } else if (reply.contains(QLatin1String("JRun Servlet Error"))) {
            Common::DebugLog(QStringLiteral("eQSL.SendEQSL: upload rejected due to JRunServlet Error"));
        } else {
            Common::DebugLog(QStringLiteral("eQSL.SendEQSL: upload rejected - ") + reply);
        }
    } catch (const std::exception& e) {
        scope.report(e);
        Common::WriteErrorLog(QStringLiteral("eQSL.SendeQSL error hander, response code = ") +
                              QString::number(inet().ResponseCode()) + QStringLiteral(", response info = ") +
                              inet().ResponseInfo());
        // The failure may have come while the timer was running; left on, it would later abort
        // whatever transfer was then active.
        eQSLAbortTimer().setEnabled(false);
        reply = QStringLiteral("Varnoke error in eQSL.SendeQSL: ") + Common::ErrorDescription(e);
    }
    return result;
}

void HandleInetStateChange(qint16 state) {
    detail::eQSLState& s = eqslState();
    // Marks how far the handler got: 1 before the dispatch, 2 in the inbox branch, 3 in the access
    // check. The error report prints this number as its state.
    int step = 0;
    try {
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("eQSL.HandleInetStateChange: ") + LOTW::MSInetStateName(state));
        step = 1;
        switch (s.eQSLInetOperation) {
        case Op::UploadReply:
            if (state == platform::net::InetState::ResponseReceived)
                Common::DebugLog(QStringLiteral("eQSL.HandleInetStateChange: icResponseReceived"));
            else if (state == platform::net::InetState::ResponseCompleted)
                Common::DebugLog(QStringLiteral("eQSL.HandleInetStateChange: icResponseCompleted"));
            else if (state == platform::net::InetState::Error) {
                Common::DebugLog(QStringLiteral("eQSL.HandleInetStateChange: icError"));
                Common::DebugLog(QStringLiteral("eQSL.HandleInetStateChange: error ") +
                                 QString::number(inet().ResponseCode()));
            }
            // The channel is what SendeQSL waits on, so it has to see the upload's events, errors
            // included.
            uploadChannel().StateChanged(state);
            if (state == platform::net::InetState::ResponseCompleted)
                Common::DebugLog(QStringLiteral("eQSL.HandleInetStateChange: upload complete"));
            break;
        case Op::InboxDownload: step = 2; handleInbox(state); break;
        case Op::AccessCheck:
            step = 3;
            if (state == platform::net::InetState::ResponseCompleted) {
                // Only the first 1024 bytes are looked at. A page title starting with 4 or 5, such
                // as "404 Not Found", means an error page and gives 2; any other page gives 1.
                const QString page = QString::fromLatin1(inet().GetChunk(1024)).toUpper();
                s.eQSLAccessState = page.contains(QLatin1String("<TITLE>4")) || page.contains(QLatin1String("<TITLE>5"))
                                        ? 2
                                        : 1;
            } else if (state == platform::net::InetState::Error) {
                s.eQSLAccessState = 2;
            }
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("eQSL.HandleInetStateChange, state = ") + QString::number(step));
        // Gives an access check that is still polling a failed answer, so that its loop ends on
        // the next pass.
        s.eQSLAccessState = 2;
        const QString text = QStringLiteral("Varnoke error in eQSL.HandleInetStateChange: ") + Common::ErrorDescription(e);
        ReportDownloadError(text);
        // Written directly as well, since ReportDownloadError sends its text only to the results
        // during a Sync All run.
        Online::syncWindowNotices().setInfo1(text);
        inboxFailureEnd();
        // Ends an upload that may be waiting, which would otherwise go on until its time limit.
        uploadChannel().Abort();
    }
}

// Stops the control whatever it is doing. An inbox download is closed as a failure, and an upload
// in the channel is aborted.
void AbortDownload() {
    Common::ProcedureScope("eQSL").guard([] {
        inet().Cancel();
        Common::DebugLog(QStringLiteral("eQSL.AbortDownload"));
        // A running inbox download that the timer stops ends as a failure.
        if (eqslState().eQSLInetOperation == Op::InboxDownload && eqslState().inboxRunning)
            inboxFailureEnd();
    });
    uploadChannel().Abort();
}

void ReportDownloadError(const QString& text) {
    Common::ProcedureScope("eQSL").guard([&] {
        // In a Sync All run the text goes to the results, followed by an empty line to set it
        // apart, and the window is left untouched.
        if (SyncAll::InProgress()) {
            ADIF::WriteSyncResultsLine(QStringLiteral("Sync eQSL QSLs: ") + text);
            ADIF::WriteSyncResultsLine(QString());
            return;
        }
        Online::syncWindowNotices().setInfo1(text);
    });
}

// Asks for the given address and waits until a page, an error, an abort or the time limit decides.
// An empty result means that eQSL is accessible; otherwise it holds the reason.
QString CheckeQSLAccess(const QString& address) {
    detail::eQSLState& s = eqslState();
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    QString result;
    const Common::ProcedureScope scope("eQSL");
    try {
        Common::DebugLog(QStringLiteral("eQSL.CheckeQSLAccess URL = ") + address);
        // 0 means no answer yet, 1 accessible and 2 failed. It is reset before the request so that
        // an earlier answer can't end the loop.
        s.eQSLAccessState = 0;
        s.eQSLInetOperation = Op::AccessCheck;
        Online::syncWindowNotices().setCancelHandle([] { inet().Cancel(); });
        // Stops whatever the control was still doing, so that the new request starts on an idle
        // control.
        inet().Cancel();
        inet().Execute(address, QStringLiteral("GET"));
        // Lets events of an immediate failure come through before the failure code is read.
        platform::forms::doEvents();
        const qint32 code = inet().FailureCode();
        if (code == platform::net::InetCode::CannotConnect) {
            result = QStringLiteral("Unable to connect to eQSL");
        } else if (code != 0) {
            result = QStringLiteral("Unable to connect to eQSL: ") + inet().ResponseInfo() + QStringLiteral(" (") +
                     QString::number(code) + QLatin1Char(')');
        } else {
            // Must come before the loop, which takes a disabled abort button for a click.
            Online::syncWindowNotices().setAbortEnabled(true);
            Online::syncWindowNotices().setAbortVisible(true);
            Online::syncWindowNotices().setMousePointer(CommandLock::kDefaultPointer);
            Online::syncWindowNotices().setInfo2Visible(true);
            double remaining = 60;
            for (;;) {
                if (!window.AbortEnabled()) {
                    inet().Cancel();
                    result = QStringLiteral("user clicked abort");
                    break;
                }
                if (remaining <= 0) {
                    inet().Cancel();
                    result = QStringLiteral("no response from eQSL after 60 seconds");
                    break;
                }
                // Events are handled during this wait, and that is where the handler sets the
                // access state tested next.
                platform::forms::doEventsWait(s.passMs);
                if (s.eQSLAccessState == 0) {
                    // One pass counts as a quarter second, matching the default of 250 ms. After
                    // 240 passes without an answer, 60 has come down to exactly 0 and the next
                    // pass reports that there was no response.
                    remaining -= 0.25;
                    Online::syncWindowNotices().setInfo2(QStringLiteral("Attempting to access eQSL (") +
                                            QString::number(static_cast<qint64>(std::nearbyint(remaining))) +
                                            QStringLiteral(" seconds remaining)"));
                    if (remaining < 0) {
                        inet().Cancel();
                        result = QStringLiteral("unable to connect to eQSL within 60 seconds");
                        break;
                    }
                    platform::forms::doEvents();
                } else if (s.eQSLAccessState == 1) {
                    // The page itself isn't needed any more, so the rest of the transfer is
                    // dropped.
                    inet().Cancel();
                    Online::syncWindowNotices().setAbortVisible(false);
                    Online::syncWindowNotices().setMousePointer(CommandLock::kHourglass);
                    Online::syncWindowNotices().setInfo2(QStringLiteral("eQSL is accessible"));
                    Common::DebugLog(QStringLiteral("eQSL.CheckeQSLAccess: true"));
                    break;
                } else {
                    inet().Cancel();
                    result = QStringLiteral("error while connecting to eQSL");
                    break;
                }
            }
        }
        if (!result.isEmpty())
            Common::DebugLog(QStringLiteral("eQSL.CheckeQSLAccess: ") + result);
    } catch (const std::exception& e) {
        scope.report(e);
        // The result must not stay empty here, because the caller would read that as success.
        result = QStringLiteral("failed");
    }
    // Every outcome above, an exception included, comes through here, so the window doesn't keep a
    // cancel handle for a finished check.
    Online::syncWindowNotices().clearCancelHandle();
    Online::syncWindowNotices().setAbortVisible(false);
    Online::syncWindowNotices().setInfo2Visible(false);
    return result;
}

QString GetPreviousQSLDateTimeStamp() { return GetPreviousSyncStamp(); }

// Zero or a negative value restores the default for this and the upload limit. The image pacing
// below also accepts 0, and goes back to its default only for negative values.
void SetWaitPassMs(int passMs) { eqslState().passMs = passMs > 0 ? passMs : 250; }
void SetUploadLimitMs(int ms) { eqslState().uploadLimitMs = ms > 0 ? ms : 60000; }
void SetImagePacingMs(int ms) { eqslState().imagePacingMs = ms >= 0 ? ms : 1000; }

// Puts the state back to its initial values but carries the three timing settings over, so a reset
// doesn't undo what the setters chose.
void ReseteQSLState() {
    detail::eQSLState& s = eqslState();
    const int pass = s.passMs, limit = s.uploadLimitMs, pacing = s.imagePacingMs;
    // Open files are closed explicitly before the assignment below destroys their objects.
    if (s.inbox)
        s.inbox->close();
    if (s.errors)
        s.errors->close();
    s = detail::eQSLState();
    s.passMs = pass;
    s.uploadLimitMs = limit;
    s.imagePacingMs = pacing;
}

} // namespace eQSL
