/*
 * Ties one control to one item of a shared conversation. setMode opens the conversation and link
 * asks for the item; from then on the conversation calls itemData, itemNotify or conversationLost,
 * which pass the event on if it fits the current mode and item. Calls that wait can deliver such
 * events before they return, so the link's state may change in the middle of them.
 */
#include "platform/dde/Link.h"

#include "platform/core/Error.h"
#include "platform/dde/Frames.h"

#include <QPointer>

namespace platform::dde {

namespace {

// "Application|Topic" in its two parts; false without a "|".
bool splitTopic(const QString& linkTopic, QString& application, QString& topic) {
    const qsizetype bar = linkTopic.indexOf(QLatin1Char('|'));
    // The first bar divides: "Calc|A|B" gives "Calc" and "A|B". "|A" is refused here and "Calc|"
    // below, for want of a topic.
    if (bar <= 0)
        return false;
    application = linkTopic.left(bar);
    topic = linkTopic.mid(bar + 1);
    return !topic.isEmpty();
}

} // namespace

Link::Link(std::function<void(const QString&)> deliver) : deliver_(std::move(deliver)) {}

Link::~Link() { release(); }

void Link::setTopic(const QString& topic) {
    if (topic == topic_)
        return;
    topic_ = topic;
    // A link belongs to the topic it was opened for, so a change ends it and the owner must set
    // the mode again.
    if (mode_ != 0) {
        release();
        mode_ = 0;
    }
}

void Link::setItem(const QString& item) {
    if (item.compare(item_, Qt::CaseInsensitive) == 0 && itemLinked_)
        return;
    // The old item is given up while item_ still names it; the conversation itself stays open for
    // the new one.
    if (conversation_ && itemLinked_) {
        conversation_->unadvise(item_);
        itemLinked_ = false;
    }
    item_ = item;
    if (mode_ != 0 && conversation_ && !item_.isEmpty())
        link();
}

void Link::setMode(int mode) {
    if (mode == 0) {
        release();
        mode_ = 0;
        return;
    }
    // Tested before release, so an invalid mode leaves an existing link as it was.
    if (mode != 1 && mode != 2 && mode != 3)
        throw Error(err::InvalidProcedureCall, QStringLiteral("Invalid link mode"));
    release();
    QString application;
    QString topic;
    if (!splitTopic(topic_, application, topic))
        throw Error(kNoConversation, QStringLiteral("No foreign application responded to a DDE initiate"));
    conversation_ = Conversation::open(application, topic, timeoutMs());
    conversation_->addListener(this);
    // Set before link, because the first text of an automatic link arrives during advise and
    // itemData drops it unless mode_ is 1.
    mode_ = mode;
    if (!item_.isEmpty())
        link();
}

void Link::link() {
    if (mode_ == 2)
        return; // manual: fetched by request only
    // A loss during the wait resets conversation_; this copy keeps the object alive until advise
    // returns.
    std::shared_ptr<Conversation> keep = conversation_;
    try {
        itemLinked_ = keep->advise(item_, mode_ == 3 ? 3 : 1, timeoutMs());
    } catch (...) {
        release();
        mode_ = 0;
        throw;
    }
    if (!itemLinked_) {
        // The server lacks the item: the link is not taken.
        release();
        mode_ = 0;
    }
}

void Link::release() {
    if (!conversation_)
        return;
    // Leaves mode_ to the callers. Unsubscribing comes first, so nothing that arrives later
    // reaches this link.
    conversation_->removeListener(this);
    if (itemLinked_)
        conversation_->unadvise(item_);
    itemLinked_ = false;
    conversation_.reset();
}

void Link::close() {
    release();
    mode_ = 0;
}

void Link::request() {
    if (mode_ == 0 || !conversation_)
        throw Error(kNoConversation, QStringLiteral("The DDE link is not open"));
    std::shared_ptr<Conversation> keep = conversation_;
    const QString value = keep->request(item_, timeoutMs());
    if (deliver_)
        deliver_(value);
}

void Link::execute(const QString& text) {
    if (mode_ == 0 || !conversation_)
        throw Error(kNoConversation, QStringLiteral("The DDE link is not open"));
    std::shared_ptr<Conversation> keep = conversation_;
    keep->execute(text, timeoutMs());
}

// Needs just a valid topic, so it works in mode 0 too.
bool Link::post(const QString& text) const {
    QString application;
    QString topic;
    return splitTopic(topic_, application, topic) && Conversation::post(application, topic, text);
}

void Link::itemData(const QString& item, const QString& value) {
    if (mode_ == 1 && item.compare(item_, Qt::CaseInsensitive) == 0 && deliver_)
        deliver_(value);
}

void Link::itemNotify(const QString& item) {
    if (mode_ == 3 && item.compare(item_, Qt::CaseInsensitive) == 0 && onNotify)
        onNotify();
}

void Link::conversationLost() {
    // Remembered because mode_ is cleared before onClose runs: the handler sees mode 0 and may
    // link again. No unadvise is sent, as there is nobody left to take it.
    const bool wasLinked = mode_ != 0;
    if (conversation_)
        conversation_->removeListener(this);
    itemLinked_ = false;
    conversation_.reset();
    mode_ = 0;
    if (wasLinked && onClose)
        onClose();
}

} // namespace platform::dde
