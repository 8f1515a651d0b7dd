#pragma once

#include "platform/dde/Conversation.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform::dde {

// The client end of a DDE link that a text box or label owns: link topic
// ("Application|Topic"), link item, time-out in tenths of a second (default
// 50) and link mode (0 none, 1 automatic, 3 notify).
//
// Setting mode 1 or 3 opens the conversation (error 282 when the
// application does not serve the topic) and links the item when one is set;
// an item the server does not serve leaves the link untaken (mode 0) without
// error. In mode 1 the item's text is delivered at once and on every change;
// in mode 3 each change raises onNotify. Setting the item again while linked
// links the new item. A lost conversation raises onClose once and sets the
// mode to 0; setting mode 0 or close() raises nothing.
class Link : public ConversationListener {
public:
    // deliver puts a text into the owning control.
    explicit Link(std::function<void(const QString&)> deliver);
    ~Link() override;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    QString topic() const { return topic_; }
    void setTopic(const QString& topic);
    QString item() const { return item_; }
    void setItem(const QString& item);
    int timeout() const { return timeout_; }
    void setTimeout(int tenths) { timeout_ = tenths; }
    int mode() const { return mode_; }
    void setMode(int mode);

    // Fetches the item once into the control. Errors: 282 lost or not
    // linked, 285 refused, 286 time-out.
    void request();
    // Sends an execute on the link's conversation and waits for its answer
    // (pushes arriving meanwhile are delivered first). Errors as request.
    void execute(const QString& text);
    // Sends an execute to the link topic's application without waiting for
    // any answer or holding a conversation; false when it cannot be reached.
    bool post(const QString& text) const;

    // Ends the link without raising events (the owner's window unloads).
    void close();

    std::function<void()> onNotify;
    std::function<void()> onClose;

    void itemData(const QString& item, const QString& value) override;
    void itemNotify(const QString& item) override;
    void conversationLost() override;

private:
    int timeoutMs() const { return timeout_ * 100; }
    void link();
    void release();

    std::function<void(const QString&)> deliver_;
    QString topic_;
    QString item_;
    int timeout_ = 50;
    int mode_ = 0;
    bool itemLinked_ = false;
    std::shared_ptr<Conversation> conversation_;
};

} // namespace platform::dde
