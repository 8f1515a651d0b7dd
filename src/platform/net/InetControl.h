#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// An internet transfer control: one HTTP request (GET, HEAD or POST) at a
// time, reported through numbered state events as the program's web
// callbooks and online services expect them.
namespace platform::net {

// The states a transfer reports.
namespace InetState {
inline constexpr int None = 0;
inline constexpr int Connecting = 3;
inline constexpr int Connected = 4;
inline constexpr int RequestSent = 6;
inline constexpr int ReceivingResponse = 7; // again with every piece of the body
inline constexpr int ResponseReceived = 8;
inline constexpr int Error = 11;            // a transport failure: ResponseCode holds its code
inline constexpr int ResponseCompleted = 12;
} // namespace InetState

// Transport failure codes (ResponseCode after state 11).
namespace InetCode {
inline constexpr qint32 TimedOut = 12002;
inline constexpr qint32 UnrecognizedScheme = 12006;
inline constexpr qint32 NameNotResolved = 12007;
inline constexpr qint32 ConnectionAborted = 12030;
inline constexpr qint32 CannotConnect = 12029;
inline constexpr qint32 ConnectionReset = 12031;
inline constexpr qint32 SecurityChannelError = 12157;
} // namespace InetCode

// The description of a transport failure code ("The request has timed
// out." for 12002); empty for a code that has none.
QString InternetErrorText(qint32 code);

// A transfer control. Execute starts a request and returns at once; the
// state events arrive through the event loop: 3 when the socket starts
// connecting, 6 when the request has gone out, 7 for each piece of the body,
// then 8 and 12 when the response is complete (an HTTP error status too:
// its body still arrives, and ResponseInfo names the status), or 11 on a
// transport failure. StillExecuting is true from Execute until 12 (still
// true at 8) or 11.
// Redirects never go to a less safe scheme, TLS peers are verified, nothing
// is cached. The control is not copied; destroying it cancels its transfer.
class InetControl {
public:
    InetControl();
    ~InetControl();
    InetControl(const InetControl&) = delete;
    InetControl& operator=(const InetControl&) = delete;

    // Seconds without progress after which the transfer fails with 12002 (0: never).
    int RequestTimeout() const { return requestTimeout_; }
    void setRequestTimeout(int seconds) { requestTimeout_ = seconds; }
    QString URL() const { return url_; }
    void setURL(const QString& url) { url_ = url; }

    // Starts the request: "GET", "HEAD", or "POST" with the body and the
    // request headers (lines "Name: value", each ended by CR LF). The URL is
    // taken as already percent-encoded (its query as the caller escaped it);
    // characters outside ASCII go as their UTF-8 bytes, percent-encoded. Any
    // other operation, or a scheme other than http and https, is refused
    // with state 11 and code 12006.
    void Execute(const QString& url, const QString& operation, const QByteArray& body = QByteArray(),
                 const QString& requestHeaders = QString());
    // Ends the transfer in progress without a further state event.
    void Cancel();
    // The next piece of the body received so far, at most maxBytes; empty
    // when everything has been read.
    QByteArray GetChunk(int maxBytes);

    bool StillExecuting() const { return executing_; }
    // The HTTP status of the last response, or the transport failure code.
    qint32 ResponseCode() const { return responseCode_; }
    // The transport failure code of the request (state 11), else 0: an HTTP
    // answer of any status, or a request still under way, gives 0.
    qint32 FailureCode() const { return failed_ ? responseCode_ : 0; }
    QString ResponseInfo() const { return responseInfo_; }
    // The body length the last response declared (its Content-Length), -1
    // when it declared none.
    qint64 DeclaredLength() const { return declaredLength_; }
    // The last response was an HTTP answer whose body ended before it was
    // whole: the connection closed or failed after the status arrived, or
    // fewer bytes came than its Content-Length said. Its states are those of
    // any answer (8 and 12); what arrived is not the answer the server meant.
    bool ResponseCutShort() const { return cutShort_; }

    std::function<void(int state)> onStateChanged;

    // Milliseconds that one second of RequestTimeout lasts (tests shorten it);
    // 0 or less restores 1000.
    static void setMillisecondsPerSecond(int ms);

private:
    struct Transfer;
    void raise(int state);

    int requestTimeout_ = 60;
    QString url_;
    bool executing_ = false;
    bool failed_ = false;
    bool cutShort_ = false;
    qint64 declaredLength_ = -1;
    qint32 responseCode_ = 0;
    QString responseInfo_;
    QByteArray body_;
    qsizetype bodyRead_ = 0;
    std::unique_ptr<Transfer> transfer_;
};

} // namespace platform::net
