#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// The program's listening TCP socket, in the manner of a socket component:
// one socket that listens and, once a connection request is accepted, serves
// that one connection; nothing is listening while a connection is served.
// Received bytes gather until the connection is closed. Events run on the
// event thread.
namespace platform::net {

// Socket errors as the program knows them.
namespace SocketError {
inline constexpr int AccessDenied = 10013;
inline constexpr int AddressInUse = 10048;
inline constexpr int AddressNotAvailable = 10049;
inline constexpr int Other = 10050;
} // namespace SocketError

class WinsockListener {
public:
    WinsockListener();
    ~WinsockListener();
    WinsockListener(const WinsockListener&) = delete;
    WinsockListener& operator=(const WinsockListener&) = delete;

    // The socket states: 0 closed, 2 listening, 7 connected, 8 the peer is
    // closing (it half-closed after sending), 9 error.
    int state() const;

    qint32 localPort() const { return localPort_; }
    void setLocalPort(qint32 port);
    // The local address listened on: "" (127.0.0.1), "any", or an address.
    void setListenAddress(const QString& address) { address_ = address; }
    QString listenAddress() const { return address_; }

    // Listens on the local port; throws platform::Error with a SocketError
    // number when it cannot (the port in use, access denied, a bad address).
    void listen();
    // Stops listening and closes the connection being served, if any, in
    // order (its peer reads the end of the data); connections that were not
    // served are reset.
    void close();
    // Serves the connection of a request (during its ConnectionRequest event).
    void accept(int requestId);

    // What the connection has sent so far, one character per byte.
    QByteArray received() const { return received_; }
    // The peer's address as text ("" when no connection).
    QString peerAddress() const { return peer_; }
    // The address of a connection request's peer ("" for no such request).
    QString requestPeerAddress(int requestId) const;

    // Silence limits of a served connection, in milliseconds: no byte since
    // the connection was accepted, and no further byte since the last.
    void setSilenceLimits(int firstByteMs, int quietMs);

    std::function<void(int requestId)> onConnectionRequest;
    // New bytes arrived; the argument is how many have arrived in all.
    std::function<void(qint64 total)> onDataArrival;
    // The peer closed (or half-closed) its side.
    std::function<void()> onClose;
    // A silence limit passed: received() empty means no byte at all came.
    std::function<void()> onSilence;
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
