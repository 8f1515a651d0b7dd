#pragma once

#include "platform/forms/EventLoop.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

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
    };

    // trace names the requester in the debug lines ("eQSL.SendeQSL").
    RequestChannel(platform::net::InetControl& control, platform::forms::Timer& timer, QString trace);

    void SetTiming(const Timing& timing) { timing_ = timing; }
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
    // What the time-out timer calls.
    void TimedOut();
    // Ends the request under way (nothing when none is).
    void Abort();

private:
    void start();
    void arm(int ms);
    void finish(End end);
    void readChunks();

    platform::net::InetControl& control_;
    platform::forms::Timer& timer_;
    QString trace_;
    Timing timing_;
    bool busy_ = false;
    int reached_ = 0;
    QString url_, method_, headers_;
    QByteArray body_;
    Outcome outcome_;
    // Send's wait, ended as soon as the request ends.
    platform::forms::EventWait wait_;
};

// The text with the values of the credentials a request may carry (password,
// EQSL_PSWD, api, key, api_key; any case, as query parameters or form
// fields) replaced by asterisks.
QString MaskCredentials(const QString& text);

} // namespace Online
