/*
 * Holds conversations with other applications over local sockets, exchanging frames that carry
 * JSON objects. open shares one conversation per application and topic within a thread: it
 * connects, sends "init" and waits for "ack". request, execute and advise send a frame with a new
 * id through sendRequest, then block in wait, which reads the socket until the answer with that id
 * is in answers_. readAvailable sorts incoming frames into answers and pushes for the listeners,
 * and lost marks the end and tells the listeners once. Listener calls may destroy the
 * conversation, so readAvailable and lost check a QPointer after them.
 */
#include "platform/dde/Conversation.h"

#include "platform/core/Error.h"
#include "platform/dde/Folder.h"
#include "platform/dde/Frames.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>

#include <algorithm>
#include <map>

namespace platform::dde {

namespace {

// The open conversations of this thread, by "application|topic" in lower case.
std::map<QString, std::weak_ptr<Conversation>>& registry() {
    // Weak pointers leave ownership with the callers. The map is per thread, so a conversation has
    // to be released on the thread that opened it for the destructor to find its entry.
    thread_local std::map<QString, std::weak_ptr<Conversation>> open;
    return open;
}

QString key(const QString& application, const QString& topic) {
    return application.toLower() + QLatin1Char('|') + topic.toLower();
}

[[noreturn]] void fail(int number, const QString& text) { throw Error(number, text); }

} // namespace

Conversation::Conversation(QString application, QString topic)
    : application_(std::move(application)), topic_(std::move(topic)), reader_(std::make_unique<FrameReader>()) {}

Conversation::~Conversation() {
    auto& open = registry();
    auto it = open.find(key(application_, topic_));
    // This object's own weak pointer has expired by now. An entry that is still alive belongs to a
    // newer conversation under the same key and must stay.
    if (it != open.end() && it->second.expired())
        open.erase(it);
    if (socket_) {
        // Cut the signals first: abort() emits disconnected, which would otherwise call lost() on
        // an object being destroyed.
        socket_->disconnect(this);
        if (socket_->state() == QLocalSocket::ConnectedState) {
            socket_->write(encodeFrame({{QStringLiteral("type"), QStringLiteral("bye")}}));
            // abort() throws away unsent bytes, so "bye" has to be pushed out before it.
            socket_->flush();
        }
        socket_->abort();
        // The socket may be emitting the signal that led here.
        socket_->deleteLater();
    }
}

bool Conversation::connectTo(int timeoutMs, QString* problem) {
    const SocketFolder folder = socketFolder();
    if (!folder.usable()) {
        *problem = folder.problem;
        return false;
    }
    socket_ = new QLocalSocket();
    socket_->connectToServer(socketPath(folder.path, application_));
    // A negative timeout would make Qt wait without limit, so the least is 1 ms.
    if (!socket_->waitForConnected(std::max(timeoutMs, 1))) {
        *problem = QStringLiteral("%1 does not answer").arg(application_);
        return false;
    }
    // Hooked up only once connected, so a failed attempt is reported through problem and does not
    // run lost().
    connect(socket_, &QLocalSocket::readyRead, this, [this] { readAvailable(); });
    connect(socket_, &QLocalSocket::disconnected, this, [this] { lost(); });
    return true;
}

std::shared_ptr<Conversation> Conversation::open(const QString& application, const QString& topic, int timeoutMs) {
    auto& open = registry();
    const QString k = key(application, topic);
    if (auto it = open.find(k); it != open.end()) {
        // lock() holds the conversation while it is tested. One that is no longer connected is
        // passed over and a new one is made.
        if (auto existing = it->second.lock(); existing && existing->connected())
            return existing;
    }
    std::shared_ptr<Conversation> c(new Conversation(application, topic));
    QString problem;
    if (!c->connectTo(timeoutMs, &problem))
        fail(kNoConversation, QStringLiteral("No foreign application responded to a DDE initiate: ") + problem);
    const qint64 id = c->sendRequest({{QStringLiteral("type"), QStringLiteral("init")}, {QStringLiteral("topic"), topic}});
    // The full timeout applies again here, so open can take up to twice timeoutMs. If this throws,
    // c is the sole owner and its destructor closes the socket.
    const QJsonObject answer = c->wait(id, timeoutMs);
    if (answer.value(QStringLiteral("type")).toString() != QLatin1String("ack"))
        fail(kNoConversation, QStringLiteral("No foreign application responded to a DDE initiate: %1|%2").arg(application, topic));
    // Registered only after the "ack", so a conversation that was refused is never shared.
    open[k] = c;
    return c;
}

bool Conversation::post(const QString& application, const QString& topic, const QString& text) {
    const SocketFolder folder = socketFolder();
    if (!folder.usable())
        return false;
    auto* socket = new QLocalSocket();
    socket->connectToServer(socketPath(folder.path, application));
    // Connecting may already have finished; otherwise the caller is held up for 100 ms at most.
    if (socket->state() != QLocalSocket::ConnectedState && !socket->waitForConnected(100)) {
        delete socket;
        return false;
    }
    // All three frames go out without waiting for an answer. The fixed id 1 cannot clash, as this
    // socket carries a single request. The true returned below means that the frames were handed
    // to the socket, not that the command was carried out.
    socket->write(encodeFrame({{QStringLiteral("type"), QStringLiteral("init")}, {QStringLiteral("topic"), topic}}));
    socket->write(encodeFrame({{QStringLiteral("type"), QStringLiteral("exec")}, {QStringLiteral("id"), 1},
                               {QStringLiteral("text"), text}}));
    socket->write(encodeFrame({{QStringLiteral("type"), QStringLiteral("bye")}}));
    socket->flush();
    // The answer is not awaited; the socket goes once its bytes are out.
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Closes after the pending bytes are written. The deleteLater connection has to exist before
    // this call, since the socket may disconnect at once.
    socket->disconnectFromServer();
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
    return true;
}

bool Conversation::connected() const { return socket_ && !lost_ && socket_->state() == QLocalSocket::ConnectedState; }

qint64 Conversation::sendRequest(QJsonObject frame) {
    const qint64 id = nextId_++;
    frame.insert(QStringLiteral("id"), id);
    if (!connected())
        fail(kNoConversation, QStringLiteral("The DDE conversation with %1 is lost").arg(application_));
    // The size is checked before any byte is written, so refusing a large frame leaves the
    // conversation usable.
    const QByteArray bytes = encodeFrame(frame);
    // The other side would close the conversation on a larger frame.
    if (bytes.size() > 4 + kMaxFrame)
        fail(err::InvalidProcedureCall, QStringLiteral("A DDE message may not exceed 1 MiB"));
    socket_->write(bytes);
    socket_->flush();
    return id;
}

QJsonObject Conversation::wait(qint64 id, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QPointer<Conversation> self(this);
    for (;;) {
        // Looked up before the connection is tested, so an answer that came in just before the
        // link dropped is still returned. The id matters because a listener may start a request of
        // its own inside this wait and read other answers too.
        if (auto it = answers_.find(id); it != answers_.end()) {
            QJsonObject answer = *it;
            answers_.erase(it);
            return answer;
        }
        if (lost_ || !socket_ || socket_->state() != QLocalSocket::ConnectedState)
            fail(kNoConversation, QStringLiteral("The DDE conversation with %1 is lost").arg(application_));
        // Measured from the start of the wait, so a stream of pushes cannot prolong it.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            fail(kTimedOut, QStringLiteral("Timeout while waiting for DDE response"));
        // Reading delivers pushes (and may run their handlers) before the answer.
        if (socket_->bytesAvailable() > 0)
            readAvailable();
        else if (!socket_->waitForReadyRead(static_cast<int>(left)) && socket_->state() != QLocalSocket::ConnectedState)
            lost();
        // A listener released the last reference. The message leaves out application_, which went
        // with the object.
        if (!self)
            fail(kNoConversation, QStringLiteral("The DDE conversation ended"));
    }
}

void Conversation::readAvailable() {
    if (!socket_)
        return;
    // reader_ keeps an incomplete frame until the next call brings the rest.
    reader_->append(socket_->readAll());
    QPointer<Conversation> self(this);
    for (;;) {
        QJsonObject frame;
        const FrameReader::Status status = reader_->next(frame);
        if (status == FrameReader::Status::NeedMore)
            return;
        if (status != FrameReader::Status::Frame) {
            logProblem(QStringLiteral("DDE link to %1|%2: conversation closed, %3 frame")
                           .arg(application_, topic_,
                                status == FrameReader::Status::TooLarge ? QStringLiteral("oversized")
                                                                        : QStringLiteral("malformed")));
            socket_->abort();
            lost();
            return;
        }
        const QString type = frame.value(QStringLiteral("type")).toString();
        // A requested value and a pushed one both have the type "data"; the id marks the answer. A
        // "notify" goes to the listeners even if it has an id.
        if (frame.contains(QStringLiteral("id")) && type != QLatin1String("notify")) {
            answers_.insert(frame.value(QStringLiteral("id")).toInteger(), frame);
            continue;
        }
        const QString item = frame.value(QStringLiteral("item")).toString();
        // Listeners may add or remove others while being called, so the loop runs over a copy and
        // checks each against the live list. One added meanwhile first hears the next frame.
        const auto listeners = listeners_;
        for (ConversationListener* l : listeners) {
            if (!self)
                return;
            if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
                continue;
            if (type == QLatin1String("data"))
                l->itemData(item, frame.value(QStringLiteral("value")).toString());
            else if (type == QLatin1String("notify"))
                l->itemNotify(item);
        }
        if (!self)
            return;
    }
}

void Conversation::lost() {
    if (lost_)
        return;
    // Set before the listeners run, so that connected() is already false for them and a nested
    // call returns at once.
    lost_ = true;
    auto& open = registry();
    // A newer conversation may have taken over the key; only this object's own entry is removed.
    if (auto it = open.find(key(application_, topic_)); it != open.end() && it->second.lock().get() == this)
        open.erase(it);
    const auto listeners = listeners_;
    QPointer<Conversation> self(this);
    for (ConversationListener* l : listeners) {
        if (!self)
            return;
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->conversationLost();
    }
}

QString Conversation::request(const QString& item, int timeoutMs) {
    const qint64 id = sendRequest({{QStringLiteral("type"), QStringLiteral("request")}, {QStringLiteral("item"), item}});
    const QJsonObject answer = wait(id, timeoutMs);
    // Any answer other than "data" counts as a refusal; a timeout or a lost link is thrown by
    // wait. A missing value reads as an empty string.
    if (answer.value(QStringLiteral("type")).toString() != QLatin1String("data"))
        fail(kRefused, QStringLiteral("The other application refused the DDE request for %1").arg(item));
    return answer.value(QStringLiteral("value")).toString();
}

void Conversation::execute(const QString& text, int timeoutMs) {
    const qint64 id = sendRequest({{QStringLiteral("type"), QStringLiteral("exec")}, {QStringLiteral("text"), text}});
    const QJsonObject answer = wait(id, timeoutMs);
    if (answer.value(QStringLiteral("type")).toString() != QLatin1String("ack"))
        fail(kRefused, QStringLiteral("Foreign application won't perform DDE method or operation"));
}

bool Conversation::advise(const QString& item, int mode, int timeoutMs) {
    const qint64 id = sendRequest({{QStringLiteral("type"), QStringLiteral("advise")},
                                   {QStringLiteral("item"), item},
                                   {QStringLiteral("mode"), mode}});
    // A refusal returns false here instead of throwing, but a timeout or a lost link still throws.
    return wait(id, timeoutMs).value(QStringLiteral("type")).toString() == QLatin1String("ack");
}

void Conversation::unadvise(const QString& item) {
    // With the link gone there is nothing to cancel, so this does not throw. The frame has no id
    // and no answer is awaited.
    if (!connected())
        return;
    socket_->write(encodeFrame({{QStringLiteral("type"), QStringLiteral("unadvise")}, {QStringLiteral("item"), item}}));
    socket_->flush();
}

void Conversation::addListener(ConversationListener* listener) {
    // A listener added twice is called once per push, and one removeListener takes it off. The
    // list does not own its listeners, so they must remove themselves before they are destroyed.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Conversation::removeListener(ConversationListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

} // namespace platform::dde
