/*
 * Serves an application's topics to local clients over one listening socket. accept enters a
 * newcomer in conversations_, readFrom cuts its bytes into frames, handleFrame answers them, and
 * push sends changed items to the clients linked to them. Handlers supplied by the owner run in
 * the midst of this and may end a conversation, so timers and signal handlers carry an id and look
 * it up afresh. Limits on time, on held bytes and on open conversations bound what clients can tie
 * up.
 */
#include "platform/dde/Server.h"

#include "platform/dde/Folder.h"
#include "platform/dde/Frames.h"

#include <QFile>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <atomic>

namespace platform::dde {

namespace {
constexpr qint64 kReadBuffer = 64 << 10;
// Read by the servers of every thread (tests run peers on threads of their own).
std::atomic<int> frameTimeLimitMs{Server::kFrameTimeLimitMs};
} // namespace

// Zero or less brings back the default. Timers already running keep the limit they were started
// with.
void Server::setFrameTimeLimit(int ms) { frameTimeLimitMs = ms > 0 ? ms : kFrameTimeLimitMs; }

int Server::frameTimeLimit() { return frameTimeLimitMs.load(); }

// One client's state, owned by conversations_ under its id. The socket and timer pointers turn
// null by themselves when Qt deletes the objects.
struct Server::Conversation {
    quint64 id = 0;
    QPointer<QLocalSocket> socket;
    FrameReader reader;
    // The frame limit; a child of the socket, so that it goes with it.
    QPointer<QTimer> frameTimer;
    bool framed = false; // a complete frame came
    quint64 lastFrame = 0; // the number of the last frame received
    // Null until an init names a known topic, which is how the other methods tell that the
    // conversation has begun.
    Topic* topic = nullptr;
    QHash<QString, int> links; // lower-case item -> 1 automatic, 3 notify
};

// The function is stored, not a value: it runs anew for a request, a new automatic link or a push.
// Binding the same name again, in any case, replaces it.
void Topic::bindItem(const QString& item, std::function<QString()> read) { items_.insert(item.toLower(), std::move(read)); }

bool Topic::hasItem(const QString& item) const { return items_.contains(item.toLower()); }

void Topic::itemChanged(const QString& item) {
    if (server_)
        server_->push(*this, item);
}

Server::Server(QString application, QObject* parent) : QObject(parent), application_(std::move(application)) {}

Server::~Server() { stop(); }

bool Server::start(QString* problem) {
    if (serving())
        return true;
    const SocketFolder folder = socketFolder();
    if (!folder.usable()) {
        if (problem)
            *problem = folder.problem;
        return false;
    }
    const QString path = socketPath(folder.path, application_);
    if (QFile::exists(path)) {
        // A live socket means the application serves already; a dead one is
        // what a crashed run left behind.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(1000)) {
            probe.disconnectFromServer();
            if (problem)
                *problem = QStringLiteral("%1 is already serving").arg(application_);
            return false;
        }
        // listen fails on a name that still exists, so the dead socket must go first.
        QFile::remove(path);
    }
    listener_ = new QLocalServer(this);
    if (!listener_->listen(path)) {
        if (problem)
            *problem = listener_->errorString();
        delete listener_;
        listener_ = nullptr;
        return false;
    }
    connect(listener_, &QLocalServer::newConnection, this, [this] { accept(); });
    return true;
}

void Server::stop() {
    if (listener_) {
        // Taken before close, which clears the name.
        const QString path = listener_->fullServerName();
        listener_->close();
        delete listener_;
        listener_ = nullptr;
        QFile::remove(path);
    }
    // Starts from the beginning each time because drop erases the entry. The owner is not notified
    // of conversations ended this way.
    while (!conversations_.empty())
        drop(conversations_.begin()->first, false);
}

bool Server::serving() const { return listener_ && listener_->isListening(); }

Topic& Server::topic(const QString& name) {
    // The slot holds a pointer, so the returned reference and the one kept by a conversation stay
    // valid as further topics are added.
    auto& slot = topics_[name.toLower()];
    if (!slot)
        slot.reset(new Topic(this, name));
    return *slot;
}

// Counts bytes still in the readers, which after a read are those of unfinished frames.
qsizetype Server::heldBytes() const {
    qsizetype held = 0;
    for (const auto& [id, c] : conversations_)
        held += c->reader.held();
    return held;
}

void Server::accept() {
    while (listener_ && listener_->hasPendingConnections()) {
        QLocalSocket* socket = listener_->nextPendingConnection();
        const bool full = static_cast<int>(conversations_.size()) >= kMaxConversations;
        // evicting_ and crowded_ make a run of evictions or refusals log one line; a free place
        // ends the first run, an admitted client the second.
        if (!full)
            evicting_ = false;
        if (full && !makeRoom()) {
            if (!crowded_)
                logProblem(QStringLiteral("DDE server %1: connections refused, %2 conversations open")
                               .arg(application_)
                               .arg(kMaxConversations));
            crowded_ = true;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        crowded_ = false;
        // What the socket keeps unread is bounded too: it is read as it comes.
        socket->setReadBufferSize(kReadBuffer);
        auto c = std::make_unique<Conversation>();
        c->id = nextId_++;
        c->socket = socket;
        // Copied out because c is moved into the map below, and the handlers must not hold a
        // pointer that drop would leave dangling.
        const quint64 id = c->id;
        c->frameTimer = new QTimer(socket);
        c->frameTimer->setSingleShot(true);
        connect(c->frameTimer, &QTimer::timeout, this, [this, id] { frameLate(id); });
        // Runs from the moment of connection, so a client that sends nothing is closed as well.
        c->frameTimer->start(frameTimeLimitMs.load());
        // Must precede any reading, as readFrom finds the conversation by its id.
        conversations_[id] = std::move(c);
        connect(socket, &QLocalSocket::readyRead, this, [this, id] { readFrom(id); });
        // A client that wrote and went (a posted execute) is read to the end
        // first; the loss may be seen in the middle of answering it.
        connect(
            socket, &QLocalSocket::disconnected, this,
            [this, id] {
                // A bye or a bad frame among the last bytes may already drop the conversation; the
                // drop after it then finds no id and does nothing.
                readFrom(id);
                drop(id, true);
            },
            Qt::QueuedConnection);
        // Bytes that came before readyRead was connected raise no signal here, so they are read
        // now.
        if (socket->bytesAvailable() > 0)
            readFrom(id);
    }
}

bool Server::makeRoom() {
    // Only a conversation that began and then fell silent gives way: one that
    // holds a link is a sibling's, one that has sent nothing yet has the frame
    // limit, and one in the middle of a frame or an execute is busy.
    Conversation* idlest = nullptr;
    for (const auto& [id, c] : conversations_) {
        if (!c->topic || !c->links.isEmpty() || c->reader.held() > 0 || id == current_ ||
            (mayGiveWay && !mayGiveWay(id)))
            continue;
        // lastFrame is a server-wide count, so the smallest is the longest silent: of 12, 7 and
        // 30, the one at 7 goes.
        if (!idlest || c->lastFrame < idlest->lastFrame)
            idlest = c.get();
    }
    if (!idlest)
        return false;
    if (!evicting_)
        logProblem(QStringLiteral("DDE server %1: %2 conversations open, the one silent longest closed for a new client")
                       .arg(application_)
                       .arg(kMaxConversations));
    evicting_ = true;
    drop(idlest->id, true);
    return true;
}

// Takes in what the socket has and handles the complete frames in order. The entry is looked up
// again on each round because handling a frame may have dropped it.
void Server::readFrom(quint64 id) {
    auto it = conversations_.find(id);
    if (it == conversations_.end() || !it->second->socket)
        return;
    it->second->reader.append(it->second->socket->readAll());
    for (;;) {
        it = conversations_.find(id);
        if (it == conversations_.end())
            return;
        Conversation& c = *it->second;
        QJsonObject frame;
        const FrameReader::Status status = c.reader.next(frame);
        if (status == FrameReader::Status::NeedMore) {
            watchFrame(c);
            // The sum over all conversations is tested, but the one that has just been read is
            // closed, even if another holds more.
            if (c.reader.held() > 0 && heldBytes() > kMaxHeldBytes) {
                logProblem(QStringLiteral("DDE server %1: conversation closed, unfinished frames hold more than %2 bytes")
                               .arg(application_)
                               .arg(kMaxHeldBytes));
                drop(id, true);
            }
            return;
        }
        if (status != FrameReader::Status::Frame) {
            logProblem(QStringLiteral("DDE server %1: conversation closed, %2 frame")
                           .arg(application_, status == FrameReader::Status::TooLarge ? QStringLiteral("oversized")
                                                                                      : QStringLiteral("malformed")));
            drop(id, true);
            return;
        }
        c.framed = true;
        c.lastFrame = ++framesReceived_;
        // Stopped before the frame is handled, so the time an execute takes does not count against
        // the client. watchFrame starts it again if part of another frame remains.
        if (c.frameTimer)
            c.frameTimer->stop();
        handleFrame(c, frame);
    }
}

// Called when no complete frame is left. A client that has sent a frame and holds no partial one
// may stay idle without limit; otherwise the timer runs. A running timer is not restarted, so
// sending a frame byte by byte does not stretch the limit.
void Server::watchFrame(Conversation& c) {
    if (!c.frameTimer)
        return;
    if (c.framed && c.reader.held() == 0)
        c.frameTimer->stop();
    else if (!c.frameTimer->isActive())
        c.frameTimer->start(frameTimeLimitMs.load());
}

void Server::frameLate(quint64 id) {
    // What came while the event thread was held is read first.
    auto it = conversations_.find(id);
    if (it != conversations_.end() && it->second->socket &&
        it->second->socket->state() == QLocalSocket::ConnectedState)
        it->second->socket->waitForReadyRead(0);
    readFrom(id);
    it = conversations_.find(id);
    if (it == conversations_.end())
        return;
    Conversation& c = *it->second;
    // The read above may have completed the frame, in which case the conversation stays.
    if (c.framed && c.reader.held() == 0)
        return;
    logProblem(QStringLiteral("DDE server %1: conversation closed, no complete frame within %2 ms")
                   .arg(application_)
                   .arg(frameTimeLimitMs.load()));
    drop(id, true);
}

void Server::send(Conversation& c, const QJsonObject& frame) {
    // A frame for a client that is gone is dropped silently; the disconnected handler does the
    // cleaning up.
    if (!c.socket || c.socket->state() != QLocalSocket::ConnectedState)
        return;
    const QByteArray bytes = encodeFrame(frame);
    // The limit applies to the body, so the 4 prefix bytes are allowed on top: a body of exactly
    // 1048576 bytes still goes out.
    if (bytes.size() > 4 + kMaxFrame) {
        // The client would close the conversation on it.
        logProblem(QStringLiteral("DDE server %1: an answer over 1 MiB not sent").arg(application_));
        return;
    }
    c.socket->write(bytes);
    c.socket->flush();
}

void Server::handleFrame(Conversation& c, const QJsonObject& frame) {
    const QString type = frame.value(QStringLiteral("type")).toString();
    const QJsonValue id = frame.value(QStringLiteral("id"));
    // Echoes the request's id, by which the client matches the answer to its wait. Codes other
    // than kAccept travel in a nack.
    auto answer = [&](int code) {
        QJsonObject reply{{QStringLiteral("id"), id}};
        if (code == Topic::kAccept) {
            reply.insert(QStringLiteral("type"), QStringLiteral("ack"));
        } else {
            reply.insert(QStringLiteral("type"), QStringLiteral("nack"));
            reply.insert(QStringLiteral("code"), code);
        }
        send(c, reply);
    };
    if (type == QLatin1String("init")) {
        // find, unlike topic(), does not create a topic the client merely names. A second init on
        // the same conversation is refused like an unknown topic.
        auto t = topics_.find(frame.value(QStringLiteral("topic")).toString().toLower());
        if (c.topic || t == topics_.end()) {
            answer(kNoConversation);
            // This destroys c, so the method must return without touching it again; the same goes
            // for the other drops here.
            drop(c.id, true);
            return;
        }
        c.topic = t->second.get();
        answer(Topic::kAccept);
        return;
    }
    if (type == QLatin1String("bye")) {
        drop(c.id, true);
        return;
    }
    if (!c.topic) {
        logProblem(QStringLiteral("DDE server %1: conversation closed, %2 before init").arg(application_, type));
        drop(c.id, true);
        return;
    }
    const QString item = frame.value(QStringLiteral("item")).toString();
    const auto read = c.topic->items_.constFind(item.toLower());
    if (type == QLatin1String("request")) {
        if (read == c.topic->items_.constEnd()) {
            answer(kRefused);
            return;
        }
        send(c, {{QStringLiteral("type"), QStringLiteral("data")}, {QStringLiteral("id"), id},
                 {QStringLiteral("item"), item}, {QStringLiteral("value"), (*read)()}});
    } else if (type == QLatin1String("advise")) {
        const int mode = frame.value(QStringLiteral("mode")).toInt();
        // A missing or non-numeric mode reads as 0 and is refused like any mode other than 1 and
        // 3.
        if (read == c.topic->items_.constEnd() || (mode != 1 && mode != 3)) {
            answer(kRefused);
            return;
        }
        // One entry per item: an advise with mode 1 followed by one with mode 3 leaves 3.
        c.links.insert(item.toLower(), mode);
        // An automatic link delivers the item's text at once.
        if (mode == 1)
            send(c, {{QStringLiteral("type"), QStringLiteral("data")}, {QStringLiteral("item"), item},
                     {QStringLiteral("value"), (*read)()}});
        // Sent after the data, so the client has the first text before its advise returns.
        answer(Topic::kAccept);
    } else if (type == QLatin1String("unadvise")) {
        // Gets no answer, and an item that was not linked is ignored.
        c.links.remove(item.toLower());
    } else if (type == QLatin1String("exec")) {
        // The handler may destroy c, so what is needed afterwards is copied first.
        const quint64 conversation = c.id;
        QPointer<QLocalSocket> socket = c.socket;
        int code = kRefused;
        const quint64 outer = current_;
        // Keeps makeRoom from evicting the conversation whose execute is running. The previous
        // value is put back because a handler that runs an event loop can let another execute in:
        // 5, then 8, then 5 again.
        current_ = conversation;
        try {
            // No handler counts as a refusal, and so does an exception, which must not pass into
            // Qt's event loop.
            code = c.topic->onExecute ? c.topic->onExecute(frame.value(QStringLiteral("text")).toString()) : kRefused;
        } catch (...) {
            code = kRefused;
        }
        current_ = outer;
        // The handler may have ended the conversation or the server.
        auto still = conversations_.find(conversation);
        // With kNoAnswer the client is sent nothing. Otherwise the id is looked up again, and the
        // reply goes through the entry found, not through c.
        if (code != Topic::kNoAnswer && still != conversations_.end() && socket) {
            QJsonObject reply{{QStringLiteral("id"), id}};
            reply.insert(QStringLiteral("type"), code == Topic::kAccept ? QStringLiteral("ack") : QStringLiteral("nack"));
            if (code != Topic::kAccept)
                reply.insert(QStringLiteral("code"), code);
            send(*still->second, reply);
        }
    } else if (type == QLatin1String("poke")) {
        // A poke is refused but the conversation goes on, whereas an unknown type ends it.
        answer(kRefused);
    } else {
        logProblem(QStringLiteral("DDE server %1: conversation closed, unknown frame %2").arg(application_, type));
        drop(c.id, true);
    }
}

void Server::push(const Topic& topic, const QString& item) {
    const QString key = item.toLower();
    const auto read = topic.items_.constFind(key);
    if (read == topic.items_.constEnd())
        return;
    QString value;
    bool haveValue = false;
    // Sending may end a conversation: walk a copy of the ids.
    std::vector<quint64> ids;
    for (const auto& [id, c] : conversations_)
        if (c->topic == &topic && c->links.contains(key))
            ids.push_back(id);
    for (quint64 id : ids) {
        auto it = conversations_.find(id);
        if (it == conversations_.end())
            continue;
        Conversation& c = *it->second;
        if (c.links.value(key) == 3) {
            send(c, {{QStringLiteral("type"), QStringLiteral("notify")}, {QStringLiteral("item"), item}});
            continue;
        }
        if (!haveValue) {
            // Read at the first automatic link and reused, so those clients get the same text from
            // one call; with notify links alone the function is not run.
            value = (*read)();
            haveValue = true;
        }
        send(c, {{QStringLiteral("type"), QStringLiteral("data")}, {QStringLiteral("item"), item},
                 {QStringLiteral("value"), value}});
    }
}

void Server::drop(quint64 id, bool notify) {
    auto it = conversations_.find(id);
    if (it == conversations_.end())
        return;
    // Taken out of the map before anything else, so a nested call for the same id finds nothing
    // and the owner is notified once.
    std::unique_ptr<Conversation> c = std::move(it->second);
    conversations_.erase(it);
    if (c->socket) {
        QLocalSocket* socket = c->socket;
        // Cuts the socket's signals to the server, so closing it does not lead back into readFrom
        // or drop.
        socket->disconnect(this);
        socket->disconnectFromServer();
        // Deferred because drop may be running inside one of this socket's own signals. The frame
        // timer is its child and goes with it.
        socket->deleteLater();
    }
    // Comes last, when the server no longer lists the conversation; the handler gets just the id.
    if (notify && onConversationClosed)
        onConversationClosed(id);
}

} // namespace platform::dde
