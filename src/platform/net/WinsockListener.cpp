#include "platform/net/WinsockListener.h"

#include "platform/core/Error.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <map>

#include <sys/socket.h>

namespace platform::net {

namespace {

constexpr int kListenBacklog = 128;

// Refuses a connection the service does not read with a reset, whatever its
// client has sent so far: the orderly end of a connection tells a client
// that its message was read.
void refuse(QTcpSocket* socket) {
    const qintptr fd = socket->socketDescriptor();
    if (fd >= 0) {
        const linger reset{1, 0};
        ::setsockopt(static_cast<int>(fd), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    socket->abort();
    socket->deleteLater();
}

} // namespace

struct WinsockListener::Impl {
    WinsockListener* owner = nullptr;
    QTcpServer server;
    QPointer<QTcpSocket> connection;
    bool peerClosed = false;
    bool failed = false;
    // Connections offered to the ConnectionRequest event, by request id.
    std::map<int, QTcpSocket*> requests;
    int nextRequest = 1;
    QTimer silence;
    int firstByteMs = 5000;
    int quietMs = 2000;

    explicit Impl(WinsockListener* o) : owner(o) {
        silence.setSingleShot(true);
        QObject::connect(&silence, &QTimer::timeout, [this] {
            if (connection && owner->onSilence)
                owner->onSilence();
        });
        // One connection is taken at a time. The system's queue of
        // connections not yet taken is kept longer than the clients likely
        // to call at once: a client whose handshake the system completed
        // while that queue was full is dropped without a word and only
        // hears of it on one of its own resends, which space out to half a
        // minute and more; one that waits in the queue is reset at once when
        // listening stops for the connection being served.
        server.setMaxPendingConnections(1);
        server.setListenBacklogSize(kListenBacklog);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { offerRequests(); });
    }

    void offerRequests() {
        while (server.hasPendingConnections()) {
            QTcpSocket* socket = server.nextPendingConnection();
            if (!socket)
                return;
            // While a connection is served nothing else is: a connection that
            // slipped in before listening stopped is refused, not offered (the
            // event would drop the connection being served for it).
            if (connection) {
                refuse(socket);
                continue;
            }
            const int id = nextRequest++;
            requests[id] = socket;
            if (owner->onConnectionRequest)
                owner->onConnectionRequest(id);
            // A request the event did not take is refused.
            auto it = requests.find(id);
            if (it != requests.end()) {
                refuse(it->second);
                requests.erase(it);
                continue;
            }
            // Bytes the client sent with its connect are read at once (its
            // data-arrival event comes now), so that a message is taken in
            // with the event that accepted its connection.
            if (connection == socket)
                socket->waitForReadyRead(0);
        }
    }

    void dropConnection() {
        silence.stop();
        if (connection) {
            connection->disconnect();
            // An orderly close: the peer reads the end of the data, which
            // tells it that its message was read (a connection refused
            // unread is reset instead, and the peer may send again).
            connection->close();
            connection->deleteLater();
        }
        connection = nullptr;
        peerClosed = false;
        owner->received_.clear();
        owner->peer_.clear();
    }

    void serve(QTcpSocket* socket) {
        dropConnection();
        failed = false;
        connection = socket;
        owner->peer_ = socket->peerAddress().toString();
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
            if (socket != connection)
                return;
            owner->received_ += socket->readAll();
            silence.start(quietMs);
            if (owner->onDataArrival)
                owner->onDataArrival(owner->received_.size());
        });
        QObject::connect(socket, &QTcpSocket::disconnected, [this, socket] {
            if (socket != connection || peerClosed)
                return;
            peerClosed = true;
            silence.stop();
            if (owner->onClose)
                owner->onClose();
        });
        QObject::connect(socket, &QTcpSocket::errorOccurred, [this, socket](QAbstractSocket::SocketError e) {
            // A look for bytes that found none yet is no failure.
            if (socket != connection || e == QAbstractSocket::SocketTimeoutError)
                return;
            if (e == QAbstractSocket::RemoteHostClosedError) {
                // The peer's end of data: its Close event, once.
                if (!peerClosed) {
                    peerClosed = true;
                    silence.stop();
                    if (owner->onClose)
                        owner->onClose();
                }
                return;
            }
            failed = true;
            if (owner->onError)
                owner->onError(SocketError::Other, socket->errorString());
        });
        silence.start(firstByteMs);
        // Bytes that came with the connection are taken at once.
        if (socket->bytesAvailable() > 0)
            QMetaObject::invokeMethod(socket, &QTcpSocket::readyRead, Qt::QueuedConnection);
    }
};

WinsockListener::WinsockListener() : impl_(std::make_unique<Impl>(this)) {}

WinsockListener::~WinsockListener() {
    impl_->dropConnection();
    for (auto& [id, socket] : impl_->requests)
        delete socket;
}

int WinsockListener::state() const {
    if (impl_->connection) {
        if (impl_->failed)
            return 9;
        return impl_->peerClosed ? 8 : 7;
    }
    return impl_->server.isListening() ? 2 : 0;
}

void WinsockListener::setLocalPort(qint32 port) { localPort_ = port; }

void WinsockListener::listen() {
    QHostAddress address;
    const QString a = address_.trimmed();
    if (a.isEmpty())
        address = QHostAddress(QHostAddress::LocalHost);
    else if (a.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0)
        address = QHostAddress(QHostAddress::Any);
    else if (!address.setAddress(a))
        throw Error(SocketError::AddressNotAvailable, QStringLiteral("The address is not valid: ") + a);
    if (localPort_ < 1 || localPort_ > 65535)
        throw Error(SocketError::Other, QStringLiteral("Invalid port: ") + QString::number(localPort_));
    if (impl_->server.listen(address, static_cast<quint16>(localPort_)))
        return;
    const QAbstractSocket::SocketError e = impl_->server.serverError();
    const QString text = impl_->server.errorString();
    if (e == QAbstractSocket::AddressInUseError)
        throw Error(SocketError::AddressInUse, text);
    if (e == QAbstractSocket::SocketAccessError)
        throw Error(SocketError::AccessDenied, text);
    if (e == QAbstractSocket::SocketAddressNotAvailableError)
        throw Error(SocketError::AddressNotAvailable, text);
    throw Error(SocketError::Other, text);
}

void WinsockListener::close() {
    // Connections accepted underneath but not offered yet are refused too.
    while (impl_->server.hasPendingConnections())
        if (QTcpSocket* socket = impl_->server.nextPendingConnection())
            refuse(socket);
    impl_->server.close();
    impl_->dropConnection();
    impl_->failed = false;
}

void WinsockListener::accept(int requestId) {
    auto it = impl_->requests.find(requestId);
    if (it == impl_->requests.end())
        throw Error(SocketError::Other, QStringLiteral("No such connection request"));
    QTcpSocket* socket = it->second;
    impl_->requests.erase(it);
    impl_->serve(socket);
}

QString WinsockListener::requestPeerAddress(int requestId) const {
    auto it = impl_->requests.find(requestId);
    return it == impl_->requests.end() ? QString() : it->second->peerAddress().toString();
}

void WinsockListener::setSilenceLimits(int firstByteMs, int quietMs) {
    impl_->firstByteMs = firstByteMs;
    impl_->quietMs = quietMs;
}

namespace {
QString registrationFailure;
int registrationCount = 0;
} // namespace

bool RegisterSocketComponent(QString& failure) {
    ++registrationCount;
    failure = registrationFailure;
    return registrationFailure.isEmpty();
}

void SetSocketRegistrationFailure(const QString& description) { registrationFailure = description; }

int SocketRegistrationCount() { return registrationCount; }

} // namespace platform::net
