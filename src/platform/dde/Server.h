#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace platform::dde {

class Server;

// One topic of a DDE server: named items that clients request or keep links
// on, and the executes sent to it.
class Topic {
public:
    // The answers of an execute handler: accepted, refused (with a code), or
    // none at all (the client then waits out its time-out).
    static constexpr int kAccept = 0;
    static constexpr int kNoAnswer = -1;

    const QString& name() const { return name_; }
    // Serves an item (names compare without regard to case) whose current
    // text read gives.
    void bindItem(const QString& item, std::function<QString()> read);
    bool hasItem(const QString& item) const;
    // The item's text changed: pushed at once to the conversations that hold
    // an automatic link on it, a notice to those that hold a notify link.
    // Pushes made while an execute runs reach its client before the answer.
    void itemChanged(const QString& item);
    // An execute: returns kAccept, a refusal code or kNoAnswer. Unset, every
    // execute is refused.
    std::function<int(const QString& text)> onExecute;

private:
    friend class Server;
    Topic(Server* server, QString name) : server_(server), name_(std::move(name)) {}
    Server* server_;
    QString name_;
    QHash<QString, std::function<QString()>> items_; // by lower-case name
};

// A DDE server: the application's socket in the DDE folder, its topics, and
// one conversation per client connection and topic.
class Server : public QObject {
public:
    explicit Server(QString application, QObject* parent = nullptr);
    ~Server() override;

    const QString& application() const { return application_; }
    // Starts serving. False, with the reason in problem, when the DDE folder
    // is not safe to use, the application already serves, or the socket
    // cannot be made.
    bool start(QString* problem = nullptr);
    // Ends every conversation (without a word to the clients) and stops.
    void stop();
    bool serving() const;

    // The topic of that name, made on first use.
    Topic& topic(const QString& name);

    // At most this many conversations at once, and at most this many bytes
    // held of unfinished frames by all of them (the conversation whose bytes
    // pass it is closed). A client past the number takes the place of the
    // conversation that began, holds no link and has been silent longest
    // (none is in the middle of a frame or an execute); when there is none,
    // the client is closed at once.
    static constexpr int kMaxConversations = 64;
    static constexpr qsizetype kMaxHeldBytes = 8 << 20;
    int conversationCount() const { return static_cast<int>(conversations_.size()); }
    qsizetype heldBytes() const;
    // A connection must send a complete frame within this many milliseconds
    // of its accept, and a frame it has begun must be complete within as
    // many of its first bytes; else it is closed, so that connections that
    // send nothing cannot hold the places of the conversations. A
    // conversation with no frame under way may stay idle (links last) while
    // there is room.
    // Process-wide; tests shorten it.
    static constexpr int kFrameTimeLimitMs = 5000;
    static void setFrameTimeLimit(int ms);
    static int frameTimeLimit();

    // The conversation whose execute is being handled (0 outside a handler).
    quint64 currentConversation() const { return current_; }
    // A client's conversation ended (the client closed it or went away).
    std::function<void(quint64 conversation)> onConversationClosed;
    // Whether a silent conversation may give its place to a new client when
    // every place is taken; unset, each may.
    std::function<bool(quint64 conversation)> mayGiveWay;

private:
    friend class Topic;
    struct Conversation;
    void accept();
    // Closes the conversation that a client past the number gives way to;
    // false when none may be closed.
    bool makeRoom();
    void readFrom(quint64 id);
    void handleFrame(Conversation& c, const QJsonObject& frame);
    void send(Conversation& c, const QJsonObject& frame);
    void drop(quint64 id, bool notify);
    // Starts or stops the conversation's frame limit by what it holds.
    void watchFrame(Conversation& c);
    void frameLate(quint64 id);
    void push(const Topic& topic, const QString& item);

    QString application_;
    QLocalServer* listener_ = nullptr;
    std::map<QString, std::unique_ptr<Topic>> topics_; // by lower-case name
    std::map<quint64, std::unique_ptr<Conversation>> conversations_;
    quint64 nextId_ = 1;
    // Counts the frames received, so that the conversation silent longest
    // is the one whose last frame has the lowest number.
    quint64 framesReceived_ = 0;
    quint64 current_ = 0;
    // Clients are being turned away for want of room, or are taking the
    // places of idle conversations (each logged once a run of them).
    bool crowded_ = false;
    bool evicting_ = false;
};

} // namespace platform::dde
