// The Club Log channel and its real-time request.
#include "online/clublog/ClubLogClient.h"

#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "online/AbortOffer.h"
#include "online/RequestChannel.h"
#include "platform/forms/Timer.h"
#include "platform/net/InetControl.h"

#include <QStringDecoder>

namespace ClubLogModule {

namespace {

// Members are built in the order they are declared, and the channel takes references to the
// control and the timer, so it has to stay below them. The handlers hold this object's address, so
// it must not be copied or moved.
struct Controls {
    platform::net::InetControl inet;
    platform::forms::Timer timer{15000, false};
    Online::RequestChannel channel{inet, timer, QStringLiteral("ClubLogModule.SendQSO")};
    Controls() {
        channel.SetTiming(ChannelTiming());
        channel.SetStateLog({QStringLiteral("ClubLogModule.HandleInetStateChange"), QStringLiteral("Club Log"), false});
        channel.SetTimeOutTrace(QStringLiteral("ClubLogModule.DownloadTimedOut"));
        // Each state change of the control is passed to the channel. An exception not derived from
        // std::exception is swallowed, so that none passes into the control's own code.
        inet.onStateChanged = [this](int state) {
            try {
                channel.StateChanged(state);
            } catch (const std::exception& e) {
                // A failure of the handler never reaches the control: it
                // ends the request waiting.
                channel.HandlerFailed(e);
            } catch (...) {
            }
        };
        timer.onTimer = [this] {
            // Stopped first, so one request gives one timeout even if the channel's handling lets
            // further events run.
            timer.setEnabled(false);
            Common::DebugLog(QStringLiteral("ClubLogModule.DownloadTimedOut"));
            channel.TimedOut();
        };
    }
};

Controls& controls() {
    // Kept to the end of the program: the control outlives every window.
    static Controls* made = new Controls;
    return *made;
}

const QString kRealtimePath = QStringLiteral("/realtime.php");

} // namespace

// The message SendQSO gives together with -1 when the operator stops the upload.
const QString kAbortedByUser = QStringLiteral("aborted by user");

Online::RequestChannel::Timing ChannelTiming() {
    Online::RequestChannel::Timing timing;
    // A real-time upload is one short answer: looked for every millisecond.
    timing.passMs = 1;
    return timing;
}

QString ClubLogBaseURL() {
    return Common::ServiceBaseURL(QStringLiteral("ClubLogBaseURL"), QStringLiteral("https://clublog.org"));
}

QString ApplicationKey() {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("ClubLogAPIKey"),
                                    QString());
}

// Takes exactly 40 characters out of 0-9 and a-f. Capitals are refused, and so is a key with a
// blank at either end, as nothing is trimmed.
bool IsApplicationKey(const QString& key) {
    if (key.size() != 40)
        return false;
    for (QChar c : key)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

// Returns an empty text when a request may go. Busy is asked first, so a second request started
// while one waits is turned away before the settings are looked at; it sends nothing itself.
QString RequestRefusal(const QString& title) {
    // The request under way keeps the channel and its outcome.
    if (ClubLogChannel().Busy())
        return QStringLiteral("a Club Log request is already in progress");
    if (!IsApplicationKey(ApplicationKey()))
        return QStringLiteral("Club Log needs its application key: set Services\\ClubLogAPIKey in the settings");
    const QString base = ClubLogBaseURL();
    // The form carries the operator's password and the application key, so the address, which a
    // setting can replace, is checked before any of it is put together.
    if (!Common::ServiceMayCarryCredentials(base, title))
        return QStringLiteral("the address in the setting Services\\ClubLogBaseURL (") + base +
               QStringLiteral(") must begin with https://");
    return QString();
}

platform::net::InetControl& ClubLogInet() { return controls().inet; }
platform::forms::Timer& ClubLogTimeoutTimer() { return controls().timer; }
Online::RequestChannel& ClubLogChannel() { return controls().channel; }

// Reads the channel's present names before setting its own, so the destructor can put them back on
// every way out of the scope, an exception included. Nested objects must end in reverse order.
NamedClubLogRequest::NamedClubLogRequest(const QString& trace, const QString& request,
                                         const Online::RequestChannel::StartWords& words)
    : trace_(ClubLogChannel().trace()), request_(ClubLogChannel().requestName()),
      words_(ClubLogChannel().startWords()) {
    ClubLogChannel().SetTrace(trace);
    ClubLogChannel().SetRequestName(request);
    ClubLogChannel().SetStartWords(words);
}

NamedClubLogRequest::~NamedClubLogRequest() {
    ClubLogChannel().SetTrace(trace_);
    ClubLogChannel().SetRequestName(request_);
    ClubLogChannel().SetStartWords(words_);
}

// Ends the waiting request first, then the transfer in the control, and last the timer, so that no
// timeout fires for a request that is already over.
void StopClubLogTransfers() {
    Controls& c = controls();
    c.channel.Abort();
    c.inet.Cancel();
    c.timer.setEnabled(false);
}

// Gives one byte for each UTF-16 unit, so a character outside the basic plane yields two bytes.
QByteArray Windows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes += static_cast<char>(Common::Cp1252::byteOf(c));
    return bytes;
}

// Values are turned into Windows-1252 first and then percent-encoded: "Café & co" becomes
// "Caf%E9%20%26%20co". Names are written as they are, so they must not contain "&", "=" or other
// characters that need encoding. The fields keep the order they are given in.
QByteArray FormBody(const std::vector<std::pair<QString, QString>>& fields, bool trailingAmpersand) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name.toLatin1() + '=' + Windows1252(value).toPercentEncoding();
    }
    if (trailingAmpersand)
        body += '&';
    return body;
}

// Tries the bytes as UTF-8 and takes them as Windows-1252 only if that fails. The bytes 43 61 66
// E9 are not valid UTF-8, so they are read again and give "Café". The stateless flag makes a
// sequence cut off at the end count as an error instead of being held for a next call.
QString DecodeReply(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QString latin;
    latin.reserve(bytes.size());
    for (char b : bytes)
        latin += Common::Cp1252::toUnicode(static_cast<unsigned char>(b));
    return latin;
}

// Returns 1 when the words say that the log has the QSO, otherwise 0, and looks at the words
// alone, not at the status. With "OK" and a line end, the control characters fall away and "OK" is
// left to compare. The recognised pointer may be null.
int ClassifyRealtimeReply(const QString& reply, QString& message, bool* recognised) {
    message = reply;
    // Trailing blanks go first, then every control character.
    qsizetype end = reply.size();
    while (end > 0 && reply.at(end - 1) == u' ')
        --end;
    QString cleaned;
    cleaned.reserve(end);
    for (qsizetype i = 0; i < end; ++i)
        if (reply.at(i).unicode() > 31)
            cleaned += reply.at(i);
    // Used for comparing only; a message shown to the operator keeps the reply's own capitals.
    const QString test = cleaned.toUpper();
    if (recognised)
        *recognised = true;
    // Tests the beginning only, so whatever follows "OK" does not matter. The message is emptied
    // because there is nothing to tell.
    if (test.startsWith(u"OK")) {
        message.clear();
        return 1;
    }
    // The QSO is already in the log or was changed there, so this counts as success; the message
    // keeps the reply as it came.
    if (test.startsWith(u"DUPE") || test.startsWith(u"MODIFIED") || test.startsWith(u"UPDATED QSO"))
        return 1;
    if (test.startsWith(u"UPLOAD DENIED")) {
        message = QStringLiteral("Login rejected; check the email address and password specified in the Club Log "
                                 "panel on the QSL Configuration window's Club Log tab");
        return 0;
    }
    if (test.startsWith(u"DROPPED QSO") || test.startsWith(u"REJECTED:")) {
        message = cleaned;
        return 0;
    }
    // A reply of no known form also gives 0; recognised is what lets ClassifyReply tell it from a
    // real refusal.
    if (recognised)
        *recognised = false;
    return 0;
}

// Weighs the words against how the request ended. "OK" with an error status has result 1 but no
// success, so it passes both tests, gets the unreadable-reply text as its message and returns 0.
int ClassifyReply(const Online::RequestChannel::Outcome& outcome, const QString& reply, int result, bool recognised,
                  QString& message) {
    const bool succeeded = outcome.Succeeded();
    // Only a whole answer of a success status is taken.
    if (result == 1 && succeeded)
        return 1;
    // A refusal in Club Log's words is told in them, whatever the status;
    // a reply of no known form as it came, when it is plain text of a
    // success status.
    if ((result == 0 && recognised && !message.trimmed().isEmpty()) || (succeeded && Online::IsPlainReply(reply)))
        return 0;
    message = Online::UnreadableReply(QStringLiteral("Club Log"), outcome, reply);
    return 0;
}

namespace {

// Returns 1 when the QSO was taken, 0 when it was refused or the request failed, and -1 when the
// operator aborted or no answer came. The message says why for 0 and -1; after 1 it may be empty
// or hold the reply.
int sendQSO(const QString& callsign, const QString& adif, QString& message) {
    Common::DebugLog(QStringLiteral("ClubLogModule.SendQSO: begin"));
    Online::RequestChannel& channel = ClubLogChannel();
    // Checked before anything is sent; a refusal returns 0 and leaves the channel alone.
    message = RequestRefusal(QStringLiteral("Varnoke Club Log"));
    if (!message.isEmpty())
        return 0;
    const QString url = ClubLogBaseURL() + kRealtimePath;
    // The email address is trimmed but the password goes as it is stored, since a blank may belong
    // to it. The last argument puts an "&" after the last field.
    const QByteArray body = FormBody({{QStringLiteral("email"), Options::ClubLogEmailAddress().trimmed()},
                                      {QStringLiteral("password"), Options::ClubLogPassword()},
                                      {QStringLiteral("callsign"), callsign},
                                      {QStringLiteral("api"), ApplicationKey()},
                                      {QStringLiteral("adif"), adif}},
                                     true);
    const QString headers = QStringLiteral("Accept: text/html, */*\r\nConnection: keep-alive\r\n"
                                           "Content-Type: application/x-www-form-urlencoded\r\n");
    using End = Online::RequestChannel::End;
    // A wait of more than a moment offers the progress window's Abort.
    const Online::RequestChannel::Outcome outcome = [&] {
        // Both objects live for this one Send. Leaving the lambda withdraws the offer of Abort
        // first and then restores the channel's names, before the outcome is looked at.
        const NamedClubLogRequest named(QStringLiteral("ClubLogModule.SendQSO"), QStringLiteral("upload"));
        const Online::AbortOffer offer(QStringLiteral("Varnoke Club Log"), QStringLiteral("Waiting for Club Log's answer"),
                                       [&channel] { channel.Abort(); });
        return channel.Send(url, QStringLiteral("POST"), body, headers);
    }();
    int result = 0;
    switch (outcome.end) {
    case End::Aborted:
        message = kAbortedByUser;
        Common::DebugLog(QStringLiteral("ClubLogModule.SendQSO: upload aborted by user"));
        return -1;
    // Both ends mean that no answer came, so the QSO's fate at the service is not known; that is
    // why this gives -1 and not the 0 of a refusal.
    case End::TimedOut:
    case End::None:
        message = QStringLiteral("no response from ") + url + QStringLiteral(" after ") + QString::number(outcome.retries) +
                  QStringLiteral(" connection retries");
        Common::DebugLog(QStringLiteral("ClubLogModule.SendQSO: upload aborted after ") +
                         QString::number(outcome.retries) + QStringLiteral(" connection retries"));
        return -1;
    case End::Failed:
        // Why nothing, or not all of the answer, arrived: what did arrive
        // is no answer to go by.
        message = outcome.code == platform::net::InetCode::CannotConnect
                      ? QStringLiteral("error 12029: unable to connect to ") + url
                      : QStringLiteral("error ") + QString::number(outcome.code) + QStringLiteral(": ") + outcome.info;
        result = 0;
        break;
    case End::Completed: {
        const QString reply = DecodeReply(outcome.reply);
        // The reply then holds the text of a failure on this side and not the service's words, so
        // it must not go through the classifiers.
        if (outcome.handlerFailed) {
            // The handler's own failure, told as it reported it.
            message = reply;
            result = 0;
            break;
        }
        bool recognised = false;
        // The first call reads the words and the second decides with the status. They must stay in
        // this order, because the second needs the result, the recognised flag and the message of
        // the first.
        result = ClassifyRealtimeReply(reply, message, &recognised);
        result = ClassifyReply(outcome, reply, result, recognised, message);
        break;
    }
    }
    // Logged with credentials masked, since a reply could repeat what the form sent.
    Common::DebugLog(QStringLiteral("ClubLogModule.SendQSO: SendQSO = ") + QString::number(result) +
                     QStringLiteral(", ClubLogResponse = ") + Online::MaskCredentials(QString::fromUtf8(outcome.reply)));
    return result;
}

} // namespace

// No std::exception leaves this function: it is reported and gives 0 with the error's text as the
// message, so a caller sees it like a refusal.
int SendQSO(const QString& callsign, const QString& adif, QString& message) {
    try {
        return sendQSO(callsign, adif, message);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.SendQSO"));
        Common::WriteErrorLog(QStringLiteral("ClubLogModule.SendQSO error hander, response code = ") +
                              QString::number(ClubLogInet().ResponseCode()) + QStringLiteral(", response info = ") +
                              ClubLogInet().ResponseInfo());
        // The exception may have come while the request was being timed; a timer left running
        // would later report a timeout to the channel for a request that has ended.
        ClubLogTimeoutTimer().setEnabled(false);
        message = QStringLiteral("Varnoke error in ClubLogModule.SendQSO: ") + Common::ErrorDescription(e);
        return 0;
    }
}

} // namespace ClubLogModule
