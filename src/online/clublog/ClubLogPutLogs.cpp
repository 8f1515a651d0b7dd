// One Club Log upload file on its way: the multipart request and the reply.
#include "online/clublog/ClubLogUpload.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Settings.h"
#include "common/Options.h"
#include "online/RequestChannel.h"
#include "online/clublog/ClubLogClient.h"
#include "platform/net/InetControl.h"
#include "reports/LogReportAbort.h"

#include <QFile>
#include <QTimer>

namespace ClubLogModule {

namespace {

// Replaces the reply text when Club Log answers LOGIN REJECTED, so the operator is told where to
// correct the account instead of reading the raw page.
const QString kLoginRejected = QStringLiteral("Login rejected; check the email address and password specified in the "
                                              "Club Log panel on the QSL Configuration window's Club Log tab");

// What the control last reported, as the time-out tells it.
QString statusText(int state) {
    switch (state) {
    case platform::net::InetState::Connecting: return QStringLiteral("connecting to Club Log host");
    case platform::net::InetState::Connected: return QStringLiteral("connected to Club Log host");
    case platform::net::InetState::RequestSent: return QStringLiteral("successfully sent request to Club Log");
    case platform::net::InetState::ReceivingResponse: return QStringLiteral("receiving response from Club Log");
    case platform::net::InetState::ResponseReceived: return QStringLiteral("received response from Club Log");
    // A state outside the five above is shown by its number, so the time-out message can still
    // tell it.
    default: return QStringLiteral("unexpected state ") + QString::number(state);
    }
}

} // namespace

// Finds a boundary that occurs nowhere in the file's bytes, because a match inside the file would
// end its part early. If the file holds "01014032", the next candidate is "1014033", without the
// leading zero since number() writes plain digits. The loop ends because a file of finite size can
// hold only so many candidates.
QByteArray UploadBoundary(const QByteArray& file) {
    qulonglong n = 1014032;
    QByteArray boundary = "01014032";
    while (file.contains(boundary))
        boundary = QByteArray::number(++n);
    return boundary;
}

// Builds the multipart/form-data body. The boundary must be the one SendUploadFile names in the
// Content-Type header, or the server cannot split the parts.
QByteArray PutLogsBody(const QByteArray& file, const QString& fileName, const QByteArray& boundary) {
    QByteArray body;
    // Each part opens with two dashes and the boundary, and a blank line parts its headers from
    // the value. The CR LF after the value belongs to the next delimiter, not to the value, so the
    // file's bytes arrive unchanged.
    auto part = [&](const char* name, const QByteArray& value, bool isFile) {
        body += "--" + boundary + "\r\n";
        body += QByteArray("Content-Disposition: form-data; name=\"") + name + '"';
        if (isFile)
            body += "; filename=\"" + fileName.toLatin1() + "\"\r\nContent-Type: application/octet-stream";
        body += "\r\n\r\n" + value + "\r\n";
    };
    part("file", file, true);
    part("email", Windows1252(Options::ClubLogEmailAddress().trimmed()), false);
    // The password goes out untrimmed, unlike the email and callsign, so blanks at its ends are
    // sent as typed.
    part("password", Windows1252(Options::ClubLogPassword()), false);
    part("callsign", Windows1252(Options::ClubLogCallsign().trimmed().toUpper()), false);
    part("submit", "Submit", false);
    part("api", ApplicationKey().toLatin1(), false);
    // The two dashes after the boundary mark the end of the whole body.
    body += "--" + boundary + "--\r\n";
    return body;
}

// Returns 1 when the reply begins with the name of the uploaded file, in any case, otherwise 0.
// For "log.adi", a reply starting "LOG.ADI" gives 1 and an empty message. On 0 the message is the
// reply itself or the login text. The optional recognised turns false only for a reply that fits
// none of the known forms.
int ClassifyUploadReply(const QString& reply, const QString& fileName, QString& message, bool* recognised) {
    const QString upper = reply.toUpper();
    message = reply;
    if (recognised)
        *recognised = true;
    // Tested before the file name, so a test mode reply gives 0 even when it starts with that
    // name.
    if (upper.contains(u"[TEST MODE]"))
        return 0;
    if (!upper.startsWith(fileName.toUpper())) {
        if (upper.contains(u"LOGIN REJECTED"))
            message = kLoginRejected;
        else if (recognised)
            *recognised = false;
        return 0;
    }
    message.clear();
    return 1;
}

// Sends one file and waits for the outcome: above 0 is accepted, 0 refused or failed, -1 aborted
// or timed out. SendFile turns this sign into its UploadResult, so a new return value must keep to
// it.
int SendUploadFile(const QByteArray& file, const QString& fileName, QString& message) {
    Online::RequestChannel& channel = ClubLogChannel();
    // A non-empty text means the request may not be made; it becomes the message and nothing is
    // sent.
    message = RequestRefusal(QStringLiteral("Varnoke Club Log Upload"));
    if (!message.isEmpty())
        return 0;
    const QString url = ClubLogBaseURL() + QStringLiteral("/putlogs.php");
    const QByteArray boundary = UploadBoundary(file);
    Common::DebugLog(QStringLiteral("ClubLogModule.UploadFile: initiating upload, URL = ") + url + QStringLiteral(", email = ") +
                     Options::ClubLogEmailAddress().trimmed() + QStringLiteral(", password = ") +
                     Common::MaskCredential(Options::ClubLogPassword()) + QStringLiteral(", Callsign = ") +
                     Options::ClubLogCallsign().trimmed().toUpper());
    // The Abort button of the progress frame ends the wait.
    QTimer abortPoll;
    abortPoll.setInterval(50);
    QObject::connect(&abortPoll, &QTimer::timeout, [&channel] {
        if (CorvelModule::GetAbortLogReport())
            channel.Abort();
    });
    abortPoll.start();
    // The lambda limits the life of the named request object to the Send call, so it is gone
    // before the outcome is examined.
    const Online::RequestChannel::Outcome outcome = [&] {
        Online::RequestChannel::StartWords words;
        words.eachPass = QStringLiteral("OperationCompleted = false in upload completion loop");
        const NamedClubLogRequest named(QStringLiteral("ClubLogModule.UploadFile"), QStringLiteral("upload"), words);
        return channel.Send(url, QStringLiteral("POST"), PutLogsBody(file, fileName, boundary),
                            QStringLiteral("Content-Type: multipart/form-data; boundary=") +
                                QString::fromLatin1(boundary) + QStringLiteral("\r\n"));
    }();
    // Stopped as soon as Send returns, so that no later tick can abort the channel after this
    // upload has ended.
    abortPoll.stop();
    using End = Online::RequestChannel::End;
    switch (outcome.end) {
    case End::Aborted:
        message = QStringLiteral("aborted by user");
        Common::DebugLog(QStringLiteral("ClubLogModule.UploadFile: upload aborted bu user"));
        return -1;
    case End::TimedOut:
    case End::None:
        // Relies on the states being numbered in the order a request passes through them: anything
        // below Connected means the host was never reached, so the retries are told instead of the
        // last status.
        if (outcome.lastState < platform::net::InetState::Connected) {
            message = QStringLiteral("no response from ") + url + QStringLiteral(" after ") + QString::number(outcome.retries) +
                      QStringLiteral(" connection retries");
            Common::DebugLog(QStringLiteral("ClubLogModule.UploadFile: upload aborted after ") +
                             QString::number(outcome.retries) + QStringLiteral(" connection retries"));
        } else {
            message = QStringLiteral("timeout while uploading to ") + url + QStringLiteral(", last status = ") +
                      statusText(outcome.lastState);
            Common::DebugLog(QStringLiteral("ClubLogModule.UploadFile: timeout with LastStatus = ") +
                             statusText(outcome.lastState));
        }
        return -1;
    case End::Failed:
        // CannotConnect means no connection was made; other failure codes are told as a connection
        // lost during the upload.
        message = outcome.code == platform::net::InetCode::CannotConnect
                      ? QStringLiteral("error 12029: unable to connect to ") + url
                      : QStringLiteral("the connection with ClubLog terminated before the upload completed");
        Common::DebugLog(QStringLiteral("ClubLogModule.UploadFile: ") + message);
        return 0;
    case End::Completed: break;
    }
    if (outcome.handlerFailed) {
        // The state handler failed before the response completed.
        message = QStringLiteral("the connection with ClubLog terminated before the upload completed");
        Common::DebugLog(QStringLiteral("ClubLogModule.UploadFile: ") + message);
        return 0;
    }
    const QString reply = DecodeReply(outcome.reply);
    Common::DebugLog(QStringLiteral("ClubLogModule.UploadFile: upload complete, ClubLog Response = ") +
                     Online::MaskCredentials(reply));
    // A fault is only logged here; the outcome is still handed to the classification below, which
    // settles the result.
    if (const QString fault = Online::ReplyFault(outcome); !fault.isEmpty())
        Common::DebugLog(QStringLiteral("ClubLogModule.UploadFile: the reply is not taken: ") + fault);
    bool recognised = false;
    const int result = ClassifyReply(outcome, reply, ClassifyUploadReply(reply, fileName, message, &recognised), recognised,
                                     message);
    if (result == 0)
        Common::DebugLog(QStringLiteral("ClubLogModule.UploadFile: segment upload failed"));
    return result;
}

// All three account values must hold more than blanks. A password made of spaces alone counts as
// missing.
bool PutLogsUploader::Available() const {
    return !Options::ClubLogEmailAddress().trimmed().isEmpty() && !Options::ClubLogPassword().trimmed().isEmpty() &&
           !Options::ClubLogCallsign().trimmed().isEmpty();
}

// Returns false, with the reason in notSent_, only when the file cannot be opened, and then no
// Answer is given. True means an answer was given, not that Club Log accepted the file; that is in
// the reply's result.
bool PutLogsUploader::SendFile(const QString& path) {
    notSent_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        notSent_ = QStringLiteral("the upload file ") + path + QStringLiteral(" could not be read");
        return false;
    }
    const QByteArray text = file.readAll();
    file.close();
    Online::UploadReply reply;
    // The bare file name serves twice: as the filename in the request and as the text the reply
    // must begin with.
    const int sent = SendUploadFile(text, Common::SimpleName(path), reply.message);
    reply.result = sent > 0 ? Online::UploadResult::Accepted
                   : sent == 0 ? Online::UploadResult::Refused
                               : Online::UploadResult::NoReply;
    Answer(reply);
    return true;
}

} // namespace ClubLogModule
