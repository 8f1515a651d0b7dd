// The kit's request channel over a transfer control.
#include "online/RequestChannel.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogSession.h"
#include "online/LOTWMessages.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Timer.h"
#include "platform/net/InetControl.h"

#include <QRegularExpression>

namespace Online {

// Both patterns capture the name and what leads up to the value as group 1 and put it back, so
// "user=a&password=xy&z=1" becomes "user=a&password=********&z=1". The asterisks are always eight,
// whatever the value's length. A name counts only at the start or after "?" or "&", so "monkey=1"
// is left alone.
QString MaskCredentials(const QString& text) {
    static const QRegularExpression secret(QStringLiteral("((?:^|[?&])(?:password|EQSL_PSWD|api|key|api_key)=)[^&]*"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A multipart part of such a name: its value runs from the blank line
    // after the part's headers to the line that begins the next boundary.
    static const QRegularExpression part(
        QStringLiteral("(Content-Disposition:[^\\r\\n]*\\bname=\"?(?:password|EQSL_PSWD|api|key|api_key)\"?(?:;[^\\r\\n]*)?"
                       "\\r?\\n(?:[^\\r\\n]+\\r?\\n)*\\r?\\n)(?:(?!\\r?\\n--)[\\s\\S])*"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    // Parts go first: a "&key=" inside a credential part's value is then gone before the second
    // pattern, whose match would run over line ends to the next "&".
    out.replace(part, QStringLiteral("\\1********"));
    out.replace(secret, QStringLiteral("\\1********"));
    return out;
}

// Only End::Completed gets past the switch. A handler that failed before the status was read is
// Completed with code 0, so it gives "HTTP status 0" and not an empty string.
QString ReplyFault(const RequestChannel::Outcome& outcome) {
    using End = RequestChannel::End;
    switch (outcome.end) {
    case End::None:
    case End::TimedOut: return QStringLiteral("no answer");
    case End::Aborted: return QStringLiteral("aborted");
    case End::Failed:
        return QStringLiteral("error ") + QString::number(outcome.code) +
               (outcome.info.isEmpty() ? QString() : QStringLiteral(", ") + outcome.info);
    case End::Completed: break;
    }
    QString status = QStringLiteral("HTTP status ") + QString::number(outcome.code);
    if (!outcome.info.isEmpty())
        status += QStringLiteral(", ") + outcome.info;
    // Tested before the status, so a 200 with a partial body is still a fault. With no declared
    // length the text is just "cut short after 12 bytes".
    if (outcome.cutShort)
        return status + QStringLiteral(", cut short after ") + QString::number(outcome.received) +
               (outcome.declaredLength >= 0 ? QStringLiteral(" of its ") + QString::number(outcome.declaredLength) : QString()) +
               QStringLiteral(" bytes");
    return outcome.Succeeded() ? QString() : status;
}

namespace {

// A page of markup: it begins with a tag, or holds an HTML page's.
bool isMarkup(const QString& trimmed) {
    // The first alternative looks only at the start of the text, the second anywhere in it. A
    // reply that opens with an ADIF field such as "<call:5>" therefore counts as markup too.
    static const QRegularExpression markup(QStringLiteral("^<[!?/]?[a-z]|<(?:html|head|body)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return markup.match(trimmed).hasMatch();
}

} // namespace

bool IsPlainReply(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || isMarkup(trimmed))
        return false;
    for (QChar c : trimmed) {
        const char16_t u = c.unicode();
        // Refuses the control characters below 0x20 other than line ends and tabs, those from 0x7f
        // to 0x9f, and U+FFFD, which a decoder puts in place of bytes it cannot read.
        if ((u < 0x20 && u != u'\r' && u != u'\n' && u != u'\t') || (u >= 0x7f && u < 0xa0) || u == 0xfffd)
            return false;
    }
    return true;
}

// Meant for text that IsPlainReply has turned down: "not text" is reached by elimination, so a
// plain reply passed in here would be called that as well.
QString UnreadableReply(const QString& service, const RequestChannel::Outcome& outcome, const QString& text) {
    QString why = ReplyFault(outcome);
    if (why.isEmpty()) {
        why = QStringLiteral("HTTP status ") + QString::number(outcome.code);
        const QString trimmed = text.trimmed();
        why += trimmed.isEmpty()     ? QStringLiteral(", an empty reply")
               : isMarkup(trimmed)   ? QStringLiteral(", an HTML page")
                                     : QStringLiteral(", not text");
    }
    return service + QStringLiteral("'s reply could not be read (") + why + u')';
}

RequestChannel::RequestChannel(platform::net::InetControl& control, platform::forms::Timer& timer, QString trace)
    : control_(control), timer_(timer), trace_(std::move(trace)) {}

void RequestChannel::arm(int ms) {
    timer_.setEnabled(false);
    timer_.setInterval(ms);
    timer_.setEnabled(true);
}

// Runs for the first attempt and for each retry. reached_ goes back to 0 so that the next time-out
// judges this attempt alone, while outcome_ keeps its retry count. The timer is armed before
// Execute, so a state reported during that call can re-arm it without being overridden.
void RequestChannel::start() {
    reached_ = 0;
    arm(timing_.startMs);
    Common::DebugLog(trace_ + QStringLiteral(": initiating ") + (requestName_.isEmpty() ? method_ : requestName_) +
                     u' ' + startWords_.preposition + u' ' + MaskCredentials(url_) +
                     (startWords_.retryCount ? QStringLiteral(", ConnectRetryCount = ") + QString::number(outcome_.retries)
                                             : QString()));
    if (!body_.isEmpty())
        Common::DebugLog(QStringLiteral("   Params = ") + MaskCredentials(QString::fromLatin1(body_)));
    control_.Execute(url_, method_, body_, headers_);
    if (!requestName_.isEmpty())
        Common::DebugLog(trace_ + QStringLiteral(": ") +
                         (startWords_.initiated.isEmpty() ? requestName_ + QStringLiteral(" initiated")
                                                          : startWords_.initiated));
}

RequestChannel::Outcome RequestChannel::Send(const QString& url, const QString& method, const QByteArray& body,
                                             const QString& headers) {
    // The old transfer is cancelled before busy_ is set, so a state it still reports is not taken
    // for one of the new request.
    control_.Cancel();
    outcome_ = Outcome();
    url_ = url;
    method_ = method;
    body_ = body;
    headers_ = headers;
    busy_ = true;
    try {
        if (onSend)
            onSend();
        start();
        // Only finish() sets an end, so this test decides and the wait merely paces it while
        // events run. A request that ended inside start() never enters the loop.
        while (outcome_.end == End::None) {
            if (!startWords_.eachPass.isEmpty())
                Common::DebugLog(trace_ + QStringLiteral(": ") + startWords_.eachPass);
            wait_.wait(timing_.passMs);
        }
    } catch (...) {
        // An exception from onSend, start() or the wait must not leave the channel busy or the
        // timer running, or late states and time-outs would act on a request nobody waits for.
        timer_.setEnabled(false);
        busy_ = false;
        throw;
    }
    timer_.setEnabled(false);
    busy_ = false;
    return outcome_;
}

void RequestChannel::reach(int step) {
    // Stored before the callback, so that if the callback throws, HandlerFailed reports the step
    // just reached.
    step_ = step;
    if (onHandlerStep)
        onHandlerStep(step);
}

// Called at state 8 and again at state 12, so the second call picks up what arrived in between,
// and received adds up over both. With a pieceSink the numbers move up by ten: 30 becomes 40, then
// 41 for each piece.
void RequestChannel::readChunks(int step) {
    const bool sunk = static_cast<bool>(pieceSink);
    if (sunk)
        step += 10;
    reach(step);
    for (;;) {
        if (!sunk)
            reach(step + 1);
        const QByteArray chunk = control_.GetChunk(1024);
        // An empty chunk means there is nothing more to read for now; it is the loop's only normal
        // way out.
        if (chunk.isEmpty())
            break;
        Common::DebugLog(QStringLiteral("   theChunk: ") + MaskCredentials(QString::fromLatin1(chunk)));
        outcome_.received += chunk.size();
        if (sunk) {
            reach(step + 1);
            pieceSink(chunk);
        } else {
            reach(step + 2);
            outcome_.reply += chunk;
        }
    }
}

// The failure is reported even when no request is pending; only a pending one is ended and has the
// pointer and the command flag reset.
void RequestChannel::HandlerFailed(const std::exception& e) {
    const QString handler = stateLog_.handler.isEmpty() ? trace_ : stateLog_.handler;
    Common::ReportError(e, handler + QStringLiteral(", State = ") + QString::number(step_));
    if (!busy_ || outcome_.end != End::None)
        return;
    // Replaces whatever part of the reply had been collected. As the end is Completed,
    // handlerFailed is what tells this text from a service's answer.
    outcome_.reply = (QStringLiteral("Varnoke error in ") + handler + QStringLiteral(": ") + Common::ErrorDescription(e)).toUtf8();
    outcome_.handlerFailed = true;
    finish(End::Completed);
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    logSession().lock().SetCommandInProgress(false);
}

// The first end wins: a later call still stops the timer but changes nothing in the outcome. The
// wake lets Send return without sitting out the rest of its pass.
void RequestChannel::finish(End end) {
    timer_.setEnabled(false);
    if (outcome_.end == End::None) {
        outcome_.end = end;
        outcome_.lastState = reached_;
        wait_.wake();
    }
}

QString RequestChannel::stateText(int state) const {
    const QString& service = stateLog_.service;
    namespace InetState = platform::net::InetState;
    // The control reports no name resolution (1, 2), request start (5) or
    // disconnection (9, 10) of its own; a state it may report in time is
    // told as the service knows it.
    switch (state) {
    case 1: return QStringLiteral("resolving ") + service + QStringLiteral(" host");
    case 2: return service + QStringLiteral(" host resolved");
    case InetState::Connecting: return QStringLiteral("connecting to ") + service + QStringLiteral(" host");
    case InetState::Connected: return QStringLiteral("connected to ") + service + QStringLiteral(" host");
    case 5: return QStringLiteral("sending request to ") + service;
    case InetState::RequestSent: return QStringLiteral("successfully sent request to ") + service;
    case InetState::ReceivingResponse: return QStringLiteral("receiving response from ") + service;
    case InetState::ResponseReceived: return QStringLiteral("received response from ") + service;
    case 9: return QStringLiteral("disconnecting from ") + service;
    case 10: return QStringLiteral("disconnected from ") + service;
    case InetState::Error:
        // The code and text come from the control, not from outcome_, so this line does not depend
        // on the Error case having filled the outcome.
        if (control_.ResponseCode() == 12029)
            return QStringLiteral("error 12029: unable to connect to ") + (stateLog_.serviceOn12029 ? service : url_);
        return QStringLiteral("error ") + QString::number(control_.ResponseCode()) + QStringLiteral(": ") +
               control_.ResponseInfo();
    case InetState::ResponseCompleted: return QStringLiteral("response completed");
    default: return QStringLiteral("unexpected state ") + QString::number(state);
    }
}

// A state that arrives with no request pending is logged if the channel names a handler, then
// dropped before it can touch the timer or the outcome.
void RequestChannel::StateChanged(int state) {
    reach(0);
    const bool logged = !stateLog_.handler.isEmpty();
    if (logged)
        Common::DebugLog(stateLog_.handler + QStringLiteral(", theState = ") + QString::number(state) + u'(' +
                         LOTW::MSInetStateName(static_cast<qint16>(state)) + QStringLiteral("), OperationCompleted = ") +
                         (busy_ && outcome_.end == End::None ? QStringLiteral("False") : QStringLiteral("True")));
    if (!busy_ || outcome_.end != End::None)
        return;
    reach(1);
    // Response completed gets no number here, since readChunks(30) sets its own.
    if (state >= 1 && state <= platform::net::InetState::ResponseReceived)
        reach(1 + state);
    else if (state != platform::net::InetState::ResponseCompleted)
        reach(state == 9 ? 50 : state == 10 ? 51 : state == platform::net::InetState::Error ? 52 : 53);
    if (logged && state == platform::net::InetState::Error)
        Common::DebugLog(stateLog_.handler + QStringLiteral(": icError"));
    // What the state means is told once the handler has acted on it.
    struct Told {
        const RequestChannel& channel;
        int state;
        // Writing from the destructor puts the line after the switch on every way out, an
        // exception from readChunks included.
        ~Told() {
            if (!channel.stateLog_.handler.isEmpty())
                Common::DebugLog(channel.stateLog_.handler + QStringLiteral(": ") + channel.stateText(state));
        }
    } told{*this, state};
    // Keeps the furthest state, so a lower one reported later cannot make a connected request look
    // unconnected to TimedOut and be sent again.
    reached_ = std::max(reached_, state);
    // Connecting itself already gets the transfer time: with the defaults state 2 arms 15000 ms
    // and state 3 arms 60000 ms.
    if (timing_.rearm)
        arm(state < platform::net::InetState::Connecting ? timing_.connectingMs : timing_.transferMs);
    switch (state) {
    case platform::net::InetState::ResponseReceived: readChunks(10); break;
    case platform::net::InetState::ResponseCompleted:
        readChunks(30);
        // The outcome is filled before finish(), which wakes Send to return its copy. Completed
        // covers every HTTP status, a 404 as well; Succeeded() sorts them out.
        outcome_.code = control_.ResponseCode();
        outcome_.info = control_.ResponseInfo();
        outcome_.declaredLength = control_.DeclaredLength();
        outcome_.cutShort = control_.ResponseCutShort();
        if (outcome_.cutShort)
            Common::DebugLog(trace_ + QStringLiteral(": the reply was cut short after ") +
                             QString::number(outcome_.received) + QStringLiteral(" bytes (declared ") +
                             QString::number(outcome_.declaredLength) + u')');
        finish(End::Completed);
        break;
    case platform::net::InetState::Error:
        outcome_.code = control_.ResponseCode();
        outcome_.info = control_.ResponseInfo();
        Common::DebugLog(trace_ + QStringLiteral(": error ") + QString::number(outcome_.code) + QStringLiteral(", ") +
                         outcome_.info);
        finish(End::Failed);
        break;
    default: break;
    }
}

void RequestChannel::TimedOut() {
    timer_.setEnabled(false);
    if (!busy_ || outcome_.end != End::None)
        return;
    try {
        if (onTimeOutCancel)
            onTimeOutCancel();
        control_.Cancel();
    } catch (const std::exception& e) {
        if (timeOutTrace_.isEmpty())
            throw;
        Common::ReportError(e, timeOutTrace_);
        outcome_.reply =
            (QStringLiteral("Varnoke error in ") + timeOutTrace_ + QStringLiteral(": ") + Common::ErrorDescription(e)).toUtf8();
    }
    // With the defaults and no state reported, the request starts at 0, 15, 30, 45 and 60 seconds
    // and ends as TimedOut at 75: one attempt and four retries. Once connected it is not repeated,
    // as the service may already have received it.
    if (reached_ < platform::net::InetState::Connected && outcome_.retries < timing_.retries) {
        ++outcome_.retries;
        if (!stateLog_.handler.isEmpty())
            Common::DebugLog((retryTrace_.isEmpty() ? trace_ : retryTrace_) + QStringLiteral(": connection retry ") +
                             QString::number(outcome_.retries) +
                             QStringLiteral(", LastState = ") + QString::number(reached_));
        else
            Common::DebugLog(trace_ + QStringLiteral(": no connection after ") + QString::number(timer_.interval()) +
                             QStringLiteral(" ms (") + LOTW::MSInetStateName(static_cast<qint16>(reached_)) +
                             QStringLiteral("), retry ") + QString::number(outcome_.retries));
        // start() and not Send, which would clear the retry count; the original Send is still
        // waiting in its loop and sees the new attempt's end.
        start();
        return;
    }
    Common::DebugLog(trace_ + QStringLiteral(": timed out"));
    finish(End::TimedOut);
}

// finish() only marks the end and wakes the waiting Send, which then returns the Aborted outcome
// to its caller.
void RequestChannel::Abort() {
    if (!busy_ || outcome_.end != End::None)
        return;
    control_.Cancel();
    finish(End::Aborted);
}

} // namespace Online
