#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

namespace platform::dde {
class Server;
class Conversation;
class Link;
} // namespace platform::dde

// A sibling application for tests: a DDE server and client on a thread of
// its own, so that the program's blocking DDE calls and the peer's answers
// never wait on one another. Every call returns once the peer has done it;
// calls that talk to the program keep the calling thread's events running
// meanwhile, so the program's server answers.
class FakeDdePeer {
public:
    explicit FakeDdePeer(const QString& application);
    ~FakeDdePeer();
    FakeDdePeer(const FakeDdePeer&) = delete;
    FakeDdePeer& operator=(const FakeDdePeer&) = delete;

    const QString& application() const { return application_; }

    // Serves the topics (each with the items given by setItem).
    bool serve(const QStringList& topics);
    // Sets an item's text; its links get it at once.
    void setItem(const QString& topic, const QString& item, const QString& value);

    // How the next executes on a topic are answered: ack, refuse (285),
    // never answered (the sender times out) or the peer exits.
    enum class Answer { Ack, Nack, Hold, Die };
    void answerNext(const QString& topic, Answer answer, int count = 1);
    // Runs on the peer's thread for each execute on the topic, after its answer is sent.
    void onExecute(const QString& topic, std::function<void(FakeDdePeer&, const QString& text)> after);
    // Runs on the peer's thread for each execute on the topic before it is
    // answered (items it sets reach their links before the answer); its
    // result answers the execute unless an answer was queued by answerNext.
    void handleExecute(const QString& topic, std::function<Answer(FakeDdePeer&, const QString& text)> handler);
    // Every execute received, as "topic:text".
    QStringList executes() const;
    // Waits (running the caller's events) until n executes have arrived.
    bool waitForExecutes(int n, int timeoutMs = 5000) const;

    // Client calls into another application ("Varnoke|DDEServer"): 0 or the
    // DDE error number.
    int execute(const QString& linkTopic, const QString& text, int timeoutMs = 5000);
    std::optional<QString> request(const QString& linkTopic, const QString& item, int timeoutMs = 5000);
    // An automatic link on the item; the texts pushed to it are kept.
    bool advise(const QString& linkTopic, const QString& item, int timeoutMs = 5000);
    QStringList pushed(const QString& item) const;
    // Ends every conversation the peer holds as a client.
    void hangUp();

    // The peer exits: its server and conversations go away.
    void quit();

private:
    struct State;
    // Runs fn on the peer's thread and returns when it is done, keeping the
    // caller's events running.
    void run(std::function<void()> fn) const;

    QString application_;
    QThread thread_;
    QObject* context_ = nullptr; // lives on the peer's thread
    std::shared_ptr<State> state_;
};
