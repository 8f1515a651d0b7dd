#pragma once

#include "platform/forms/EventLoop.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <functional>

namespace platform::forms {
class Timer;
}
namespace platform::net {
class InetControl;
}

// The kit's request channel: one request at a time over a service's
// transfer control. The requester's Send resets the channel, starts the
// transfer and yields to pending events until the control's state handler
// (which passes each state on to StateChanged) or the time-out timer (which
// calls TimedOut) ends the request, or Abort does. The timer is armed when
// the request starts; with re-arming each state change arms it again, with
// the connecting time while the host is resolved and connected to and the
// transfer time from then on. A time-out before the connection is made
// starts the request again, up to the retries allowed. Every debug line the
// channel writes has the credentials of its request masked.
namespace Online {

class RequestChannel {
public:
    struct Timing {
        int startMs = 15000;
        int connectingMs = 15000;
        int transferMs = 60000;
        int retries = 4;
        bool rearm = true;
        // The yield between looks at the request.
        int passMs = 5;
    };
    enum class End { None, Completed, Failed, TimedOut, Aborted };
    struct Outcome {
        End end = End::None;
        // The response's body (Completed; what arrived before a failure too).
        QByteArray reply;
        // The HTTP status, or the transport failure code (Failed).
        qint32 code = 0;
        QString info;
        // The connection retries the request took.
        int retries = 0;
        // The furthest state the control reported for the request.
        int lastState = 0;
        // The body length the response declared (-1: none), the bytes of
        // its body that arrived (a pieceSink's included), and whether the
        // body ended before it was whole.
        qint64 declaredLength = -1;
        qint64 received = 0;
        bool cutShort = false;
        // The state handler failed: reply holds "Varnoke error in <handler>:
        // <description>" (end Completed).
        bool handlerFailed = false;
        // A complete answer of a success status (2xx), its body whole: the
        // only outcome whose reply may be taken as the service's acceptance.
        bool Succeeded() const { return end == End::Completed && code >= 200 && code < 300 && !cutShort; }
    };

    // trace names the requester in the debug lines ("eQSL.SendeQSL").
    RequestChannel(platform::net::InetControl& control, platform::forms::Timer& timer, QString trace);

    void SetTiming(const Timing& timing) { timing_ = timing; }
    // What the debug lines call the request ("upload"): "initiating upload
    // to ..." and, once the control has it, "upload initiated"; without a
    // name the start line names the method.
    void SetRequestName(const QString& name) { requestName_ = name; }
    // Whom the debug lines of the requests that follow name, and whom a
    // connection retry's line names ("DeleteQRZQSO Delete"; the trace itself
    // when empty).
    void SetTrace(const QString& trace, const QString& retryTrace = QString()) {
        trace_ = trace;
        retryTrace_ = retryTrace;
    }
    const QString& trace() const { return trace_; }
    const QString& requestName() const { return requestName_; }
    // The start lines' words where a requester's own differ from "initiating
    // upload to <url>" and "upload initiated": "initiating download from
    // <url>, ConnectRetryCount = 0" and "downloaded initiated".
    struct StartWords {
        QString preposition = QStringLiteral("to");
        QString initiated;
        bool retryCount = false;
        // What the wait tells at each of its passes while the request is
        // pending ("OperationCompleted = false in upload completion loop").
        QString eachPass;
    };
    void SetStartWords(const StartWords& words) { startWords_ = words; }
    const StartWords& startWords() const { return startWords_; }
    // The state handler's own debug lines, for a channel that names them:
    // "<handler>, theState = 3(Connecting), OperationCompleted = False" for
    // every state the control reports, then "<handler>: " and what the state
    // means for the service ("connecting to Club Log host"); a transfer error
    // "error 12029: unable to connect to " and the URL, or the service's
    // name when serviceOn12029 is set. The requester's connection retries
    // are told as "<trace>: connection retry 1, LastState = 3".
    struct StateLog {
        QString handler;
        QString service;
        bool serviceOn12029 = false;
    };
    void SetStateLog(const StateLog& log) { stateLog_ = log; }
    const Timing& timing() const { return timing_; }

    // Sends the request and waits for its end (see above).
    Outcome Send(const QString& url, const QString& method, const QByteArray& body = QByteArray(),
                 const QString& headers = QString());
    // A request is under way.
    bool Busy() const { return busy_; }
    // While set, each piece of the response goes here as it arrives instead
    // of into the outcome's reply (a download written to its file).
    std::function<void(const QByteArray&)> pieceSink;

    // What the control's state handler passes on while Busy.
    void StateChanged(int state);
    // The handler's progress number, the step it reached: 0 on entry, 1 a
    // request pending, 1 + the state for states 1 to 8, 10 to 12 reading the
    // reply at state 8 (20 and 21 into a pieceSink), 30 to 32 reading it at
    // state 12 (40 and 41 into a pieceSink), 50 to 53 states 9, 10, 11 and
    // any other.
    int HandlerStep() const { return step_; }
    // Told each progress number as the handler reaches it (where a test
    // makes the handler fail).
    std::function<void(int)> onHandlerStep;
    // Told as Send starts the request (where a test makes the requester's
    // own steps fail).
    std::function<void()> onSend;
    // The handler's failure: reported as "<handler>, State = <step>"; the
    // request pending ends with "Varnoke error in <handler>: <description>"
    // as its reply, and the main window's pointer and command-in-progress
    // flag are reset (the waiting caller has not finished).
    void HandlerFailed(const std::exception& e);
    // The time-out handler's name ("ClubLogModule.DownloadTimedOut"), for a
    // channel that names it: a transfer that cannot be cancelled at a
    // time-out is reported under it, the reply collected becomes "Varnoke
    // error in <name>: <description>", and the time-out goes on as any
    // other (a retry's reply follows that text).
    void SetTimeOutTrace(const QString& name) { timeOutTrace_ = name; }
    // Told as the time-out cancels the transfer (where a test makes the
    // cancel fail).
    std::function<void()> onTimeOutCancel;
    // What the time-out timer calls.
    void TimedOut();
    // Ends the request under way (nothing when none is).
    void Abort();

private:
    void start();
    void arm(int ms);
    void finish(End end);
    void readChunks(int step);
    void reach(int step);
    QString stateText(int state) const;

    platform::net::InetControl& control_;
    platform::forms::Timer& timer_;
    QString trace_;
    QString retryTrace_;
    QString timeOutTrace_;
    QString requestName_;
    StateLog stateLog_;
    StartWords startWords_;
    Timing timing_;
    bool busy_ = false;
    int reached_ = 0;
    int step_ = 0;
    QString url_, method_, headers_;
    QByteArray body_;
    Outcome outcome_;
    // Send's wait, ended as soon as the request ends.
    platform::forms::EventWait wait_;
};

// The text with the values of the credentials a request may carry (password,
// EQSL_PSWD, api, key, api_key; any case) replaced by asterisks: as query
// parameters or urlencoded form fields, and as the parts of a
// multipart/form-data body.
QString MaskCredentials(const QString& text);

// Why a reply may not be taken as the service's answer, with its status:
// "" for a complete answer of a success status whose body is whole, else
// "HTTP status 500, internal server error", "HTTP status 200, cut short
// after 12 of its 40 bytes", and for a transport failure or no answer why
// there was none.
QString ReplyFault(const RequestChannel::Outcome& outcome);
// Whether a reply's text may be shown to the operator as the service's own
// words: not blank, no HTML page, no control characters but line ends and
// tabs, and no bytes that are no text.
bool IsPlainReply(const QString& text);
// What the operator is told of a reply that could not be read: "<service>'s
// reply could not be read (<the status and what was wrong>)", the fault as
// ReplyFault gives it, else the status and why the text is not plain ("an
// empty reply", "an HTML page", "not text").
QString UnreadableReply(const QString& service, const RequestChannel::Outcome& outcome, const QString& text);

} // namespace Online
