#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// The program's listening TCP socket, in the manner of a socket component:
// one socket that listens and, once a connection request is accepted, serves
// that one connection. Underneath, the connections of several clients are
// gathered at once, each with its own bytes and limits, and a connection is
// offered as a request only when its message is there (complete, its peer
// done sending, or fallen silent), in the order the messages came; so a
// client that is slow, silent or too long keeps no other waiting. Events run
// on the event thread.
namespace platform::net {

// Socket errors as the program knows them.
namespace SocketError {
inline constexpr int AccessDenied = 10013;
inline constexpr int AddressInUse = 10048;
inline constexpr int AddressNotAvailable = 10049;
inline constexpr int Other = 10050;
} // namespace SocketError

// Why the socket refused a gathered connection unoffered (it is reset).
enum class Refusal {
    Late,    // its message was not there within the message limit
    Crowded, // the oldest unfinished one, when too many are gathered at once
};

class WinsockListener {
public:
    WinsockListener();
    ~WinsockListener();
    WinsockListener(const WinsockListener&) = delete;
    WinsockListener& operator=(const WinsockListener&) = delete;

    // The socket states: 0 closed, 2 listening, 7 serving a connection, 8
    // the served peer closed its side, 9 error.
    int state() const;

    qint32 localPort() const { return localPort_; }
    void setLocalPort(qint32 port);
    // The local address listened on: "" (127.0.0.1), "any", or an address.
    void setListenAddress(const QString& address) { address_ = address; }
    QString listenAddress() const { return address_; }

    // Listens on the local port (nothing when it listens already); throws
    // platform::Error with a SocketError number when it cannot (the port in
    // use, access denied, a bad address).
    void listen();
    // Stops listening and closes the connection being served, if any, in
    // order (its peer reads the end of the data); connections gathered but
    // not served are reset, so their clients know to send again.
    void close();
    // Serves the connection of a request (during its ConnectionRequest
    // event). Its bytes then come in one DataArrival event; a connection
    // whose peer closed without a byte comes as Close, one that sent nothing
    // within the message limit as Silence.
    void accept(int requestId);
    // Ends the connection being served in order; listening goes on. (One the
    // events leave open is ended so after them.)
    void finish();

    // What the served connection sent, one character per byte.
    QByteArray received() const { return received_; }
    // The peer's address as text ("" when no connection).
    QString peerAddress() const { return peer_; }
    // The address of a connection request's peer ("" for no such request).
    QString requestPeerAddress(int requestId) const;

    // The limits of a gathered connection, in milliseconds and bytes: its
    // whole message within messageMs of its accept; a message not complete
    // yet is offered quietMs after its last byte; past maxBytes it is offered
    // at once (the owner refuses it).
    void setMessageLimits(int messageMs, int quietMs, qint64 maxBytes);
    // At most this many connections gathered at once.
    void setGatherLimit(int connections);
    // How many connections are gathered and not served (tests).
    int gatheredCount() const;
    // How many of the connections it accepted still exist, served, gathered
    // or closing (tests: what a storm of connections leaves behind).
    int liveConnectionCount() const;

    // Whether the bytes so far make a whole message; unset, a message is
    // there when its peer closes or falls silent.
    std::function<bool(const QByteArray& bytes)> messageComplete;

    std::function<void(int requestId)> onConnectionRequest;
    // The served connection's bytes; the argument is how many.
    std::function<void(qint64 total)> onDataArrival;
    // The served peer closed its side without sending a byte.
    std::function<void()> onClose;
    // The served connection sent nothing within the message limit.
    std::function<void()> onSilence;
    // A gathered connection was reset unoffered; the peer's address.
    std::function<void(Refusal why, const QString& peer)> onRefused;
    // A connection failed (it is dropped; the socket goes on listening).
    std::function<void(int number, const QString& description)> onError;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    qint32 localPort_ = 0;
    QString address_;
    QByteArray received_;
    QString peer_;
    friend struct Impl;
};

// Registers the socket component with the system. Nothing needs registering
// on this platform, so it succeeds unless a failure was set (tests): then it
// returns false with that description.
bool RegisterSocketComponent(QString& failure);
// A non-empty description makes every later registration fail with it.
void SetSocketRegistrationFailure(const QString& description);
// How many registrations were asked for in this run (tests).
int SocketRegistrationCount();

} // namespace platform::net
