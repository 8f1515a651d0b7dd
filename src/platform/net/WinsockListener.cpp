#include "platform/net/WinsockListener.h"

#include "platform/core/Error.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>

#include <sys/socket.h>

namespace platform::net {

namespace {

constexpr int kListenBacklog = 128;
// How long a connection ended in order may take to read its end of data
// before it is dropped.
constexpr int kClosingMs = 2000;

// Refuses a connection the service does not read with a reset, whatever its
// client has sent so far: the orderly end of a connection tells a client
// that its message was read.
void refuse(QTcpSocket* socket) {
    if (!socket)
        return;
    socket->disconnect();
    const qintptr fd = socket->socketDescriptor();
    if (fd >= 0) {
        const linger reset{1, 0};
        ::setsockopt(static_cast<int>(fd), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    socket->abort();
    socket->deleteLater();
}

// Ends a connection in order: the end of data goes to the peer at once,
// and what the peer still sends is read and dropped until it closes, so
// that bytes left unread do not turn the close into a reset.
void endInOrder(QTcpSocket* socket) {
    if (!socket)
        return;
    socket->disconnect();
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->close();
        socket->deleteLater();
        return;
    }
    socket->readAll();
    socket->flush();
    ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kClosingMs, socket, [socket] {
        socket->close();
        socket->deleteLater();
    });
}

} // namespace

// A connection being gathered: its bytes so far and its limits (timers of
// the socket, so that they go with it, never inside their own timeout).
struct Gathered {
    QPointer<QTcpSocket> socket;
    QByteArray bytes;
    QString peer;
    QPointer<QTimer> whole;
    QPointer<QTimer> quiet;
    bool ready = false;
    bool peerClosed = false;
    bool silent = false; // nothing within the message limit
};

struct WinsockListener::Impl {
    WinsockListener* owner = nullptr;
    QTcpServer server;
    // Gathered connections by the order they came in (oldest first).
    std::map<quint64, std::unique_ptr<Gathered>> gathered;
    quint64 nextKey = 1;
    // Connections whose message is there, in the order it came.
    std::deque<quint64> readyOrder;
    // Connections offered to the ConnectionRequest event, by request id.
    std::map<int, std::unique_ptr<Gathered>> requests;
    int nextRequest = 1;
    // The connection being served.
    std::unique_ptr<Gathered> served;
    bool offering = false;
    int messageMs = 5000;
    int quietMs = 2000;
    qint64 maxBytes = 65536;
    int gatherLimit = 64;

    explicit Impl(WinsockListener* o) : owner(o) {
        // The system's queue of connections not taken yet is kept long: a
        // client whose handshake the system completed while that queue was
        // full is dropped without a word and only hears of it on one of its
        // own resends, which space out to half a minute and more.
        server.setListenBacklogSize(kListenBacklog);
        server.setMaxPendingConnections(kListenBacklog);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { takeConnections(); });
    }

    static void stopTimers(Gathered& g) {
        if (g.whole)
            g.whole->stop();
        if (g.quiet)
            g.quiet->stop();
    }

    Gathered* find(quint64 key) {
        auto it = gathered.find(key);
        return it == gathered.end() ? nullptr : it->second.get();
    }

    std::unique_ptr<Gathered> take(quint64 key) {
        auto it = gathered.find(key);
        if (it == gathered.end())
            return nullptr;
        std::unique_ptr<Gathered> g = std::move(it->second);
        gathered.erase(it);
        stopTimers(*g);
        return g;
    }

    void refuseGathered(quint64 key, Refusal why) {
        std::unique_ptr<Gathered> g = take(key);
        if (!g)
            return;
        refuse(g->socket);
        if (owner->onRefused)
            owner->onRefused(why, g->peer);
    }

    void takeConnections() {
        while (server.hasPendingConnections()) {
            QTcpSocket* socket = server.nextPendingConnection();
            if (!socket)
                return;
            if (static_cast<int>(gathered.size()) >= gatherLimit) {
                // The oldest connection whose message is not there yet makes
                // room: one that keeps its connection open gains nothing by it.
                quint64 oldest = 0;
                for (const auto& [key, g] : gathered)
                    if (!g->ready) {
                        oldest = key;
                        break;
                    }
                if (oldest == 0) {
                    refuse(socket);
                    continue;
                }
                refuseGathered(oldest, Refusal::Crowded);
            }
            gather(socket);
        }
    }

    void gather(QTcpSocket* socket) {
        const quint64 key = nextKey++;
        auto g = std::make_unique<Gathered>();
        g->socket = socket;
        g->peer = socket->peerAddress().toString();
        g->whole = new QTimer(socket);
        g->quiet = new QTimer(socket);
        g->whole->setSingleShot(true);
        g->quiet->setSingleShot(true);
        QObject::connect(g->whole, &QTimer::timeout, [this, key] { wholeLimitPassed(key); });
        QObject::connect(g->quiet, &QTimer::timeout, [this, key] { fellQuiet(key); });
        QObject::connect(socket, &QTcpSocket::readyRead, [this, key] { readFrom(key); });
        QObject::connect(socket, &QTcpSocket::disconnected, [this, key] { peerClosed(key); });
        QObject::connect(socket, &QTcpSocket::errorOccurred, [this, key](QAbstractSocket::SocketError e) {
            // A look for bytes that found none yet is no failure.
            if (e == QAbstractSocket::SocketTimeoutError)
                return;
            if (e == QAbstractSocket::RemoteHostClosedError) {
                peerClosed(key);
                return;
            }
            failed(key);
        });
        g->whole->start(messageMs);
        gathered[key] = std::move(g);
        // Bytes that came with the connection are taken at once.
        if (socket->bytesAvailable() > 0)
            readFrom(key);
    }

    void readFrom(quint64 key) {
        Gathered* g = find(key);
        if (!g || g->ready || !g->socket)
            return;
        g->bytes += g->socket->readAll();
        if (g->bytes.size() > maxBytes || (owner->messageComplete && owner->messageComplete(g->bytes))) {
            markReady(key);
            return;
        }
        if (!g->bytes.isEmpty() && g->quiet)
            g->quiet->start(quietMs);
    }

    // What has come in meanwhile is read first: the event thread may have
    // been held while the limit passed.
    bool drain(quint64 key) {
        Gathered* g = find(key);
        if (!g || g->ready)
            return false;
        if (g->socket && g->socket->state() == QAbstractSocket::ConnectedState)
            g->socket->waitForReadyRead(0);
        readFrom(key);
        g = find(key);
        return g && !g->ready;
    }

    void peerClosed(quint64 key) {
        Gathered* g = find(key);
        if (!g || g->ready)
            return;
        if (g->socket)
            g->bytes += g->socket->readAll();
        g->peerClosed = true;
        markReady(key);
    }

    void fellQuiet(quint64 key) {
        if (drain(key))
            markReady(key);
    }

    void wholeLimitPassed(quint64 key) {
        if (!drain(key))
            return;
        Gathered* g = find(key);
        if (!g->bytes.isEmpty()) {
            refuseGathered(key, Refusal::Late);
            return;
        }
        g->silent = true;
        markReady(key);
    }

    void failed(quint64 key) {
        std::unique_ptr<Gathered> g = take(key);
        if (!g)
            return;
        const QString text = g->socket ? g->socket->errorString() : QString();
        refuse(g->socket);
        if (owner->onError)
            owner->onError(SocketError::Other, text);
    }

    void markReady(quint64 key) {
        Gathered* g = find(key);
        if (!g || g->ready)
            return;
        g->ready = true;
        stopTimers(*g);
        readyOrder.push_back(key);
        offer();
    }

    // Offers the connections whose message is there, one at a time, while
    // the socket listens and serves none.
    void offer() {
        if (offering)
            return;
        offering = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{offering};
        while (!readyOrder.empty() && !served && server.isListening()) {
            const quint64 key = readyOrder.front();
            readyOrder.pop_front();
            std::unique_ptr<Gathered> g = take(key);
            if (!g)
                continue;
            QTcpSocket* socket = g->socket;
            const int id = nextRequest++;
            requests[id] = std::move(g);
            if (owner->onConnectionRequest)
                owner->onConnectionRequest(id);
            // A request the event did not take is refused.
            auto it = requests.find(id);
            if (it != requests.end()) {
                refuse(it->second->socket);
                requests.erase(it);
                continue;
            }
            if (!served || served->socket != socket)
                continue;
            if (served->silent) {
                if (owner->onSilence)
                    owner->onSilence();
            } else if (!owner->received_.isEmpty()) {
                if (owner->onDataArrival)
                    owner->onDataArrival(owner->received_.size());
            } else if (owner->onClose) {
                owner->onClose();
            }
            if (served && served->socket == socket)
                endServed();
        }
    }

    void endServed() {
        if (served)
            endInOrder(served->socket);
        served.reset();
        owner->received_.clear();
        owner->peer_.clear();
    }

    void serve(std::unique_ptr<Gathered> g) {
        endServed();
        if (g->socket)
            g->socket->disconnect();
        owner->received_ = g->bytes;
        owner->peer_ = g->peer;
        served = std::move(g);
    }

    void refuseAll() {
        readyOrder.clear();
        while (!gathered.empty())
            refuse(take(gathered.begin()->first)->socket);
        for (auto& [id, g] : requests)
            refuse(g->socket);
        requests.clear();
    }
};

WinsockListener::WinsockListener() : impl_(std::make_unique<Impl>(this)) {}

WinsockListener::~WinsockListener() {
    impl_->endServed();
    impl_->refuseAll();
}

int WinsockListener::state() const {
    if (impl_->served)
        return impl_->served->peerClosed ? 8 : 7;
    return impl_->server.isListening() ? 2 : 0;
}

void WinsockListener::setLocalPort(qint32 port) { localPort_ = port; }

void WinsockListener::listen() {
    if (impl_->server.isListening())
        return;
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
    // Connections accepted underneath but not gathered yet are refused too.
    while (impl_->server.hasPendingConnections())
        if (QTcpSocket* socket = impl_->server.nextPendingConnection())
            refuse(socket);
    impl_->server.close();
    impl_->refuseAll();
    impl_->endServed();
}

void WinsockListener::accept(int requestId) {
    auto it = impl_->requests.find(requestId);
    if (it == impl_->requests.end())
        throw Error(SocketError::Other, QStringLiteral("No such connection request"));
    std::unique_ptr<Gathered> g = std::move(it->second);
    impl_->requests.erase(it);
    impl_->serve(std::move(g));
}

void WinsockListener::finish() {
    impl_->endServed();
    impl_->offer();
}

QString WinsockListener::requestPeerAddress(int requestId) const {
    auto it = impl_->requests.find(requestId);
    return it == impl_->requests.end() ? QString() : it->second->peer;
}

void WinsockListener::setMessageLimits(int messageMs, int quietMs, qint64 maxBytes) {
    impl_->messageMs = messageMs;
    impl_->quietMs = quietMs;
    impl_->maxBytes = maxBytes;
}

void WinsockListener::setGatherLimit(int connections) { impl_->gatherLimit = std::max(1, connections); }

int WinsockListener::gatheredCount() const { return static_cast<int>(impl_->gathered.size()); }

int WinsockListener::liveConnectionCount() const {
    // The accepted sockets are the server's children until they are deleted.
    return static_cast<int>(impl_->server.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly).size());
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
