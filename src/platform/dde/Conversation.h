#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QLocalSocket;

namespace platform::dde {

class FrameReader;

// What a conversation tells the links that use it.
class ConversationListener {
public:
    virtual ~ConversationListener() = default;
    virtual void itemData(const QString& item, const QString& value) = 0;
    virtual void itemNotify(const QString& item) = 0;
    // The server ended the conversation or went away.
    virtual void conversationLost() = 0;
};

// The client end of one conversation with application|topic. The links of
// one thread to the same application and topic share it. Waits read only
// this conversation's socket: the item pushes that arrive meanwhile are
// delivered in order, and a wait ends on its answer, on a lost connection
// (282) or at its deadline (286).
class Conversation : public QObject {
public:
    // The conversation with application|topic, opened when none is open:
    // throws platform::Error 282 when the application does not serve the
    // topic (or DDE cannot be used) and 286 when it does not answer in time.
    static std::shared_ptr<Conversation> open(const QString& application, const QString& topic, int timeoutMs);
    // Sends an execute to application|topic without waiting for anything;
    // false when the application cannot be reached.
    static bool post(const QString& application, const QString& topic, const QString& text);

    ~Conversation() override;

    const QString& application() const { return application_; }
    const QString& topic() const { return topic_; }
    bool connected() const;

    // The item's text; throws 282, 285 (no such item) or 286.
    QString request(const QString& item, int timeoutMs);
    // Sends an execute and waits for its answer; throws 282, 285 or 286.
    void execute(const QString& text, int timeoutMs);
    // A link on the item (1 automatic, 3 notify); false when the server
    // does not serve the item. Throws 282 or 286.
    bool advise(const QString& item, int mode, int timeoutMs);
    void unadvise(const QString& item);

    void addListener(ConversationListener* listener);
    void removeListener(ConversationListener* listener);

private:
    Conversation(QString application, QString topic);
    bool connectTo(int timeoutMs, QString* problem);
    qint64 sendRequest(QJsonObject frame);
    QJsonObject wait(qint64 id, int timeoutMs);
    void readAvailable();
    void lost();

    QString application_;
    QString topic_;
    QLocalSocket* socket_ = nullptr;
    std::unique_ptr<FrameReader> reader_;
    qint64 nextId_ = 1;
    QHash<qint64, QJsonObject> answers_;
    std::vector<ConversationListener*> listeners_;
    bool lost_ = false;
};

} // namespace platform::dde
