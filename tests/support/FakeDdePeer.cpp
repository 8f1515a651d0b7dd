/*
 * Plays a DDE server and client whose platform objects are made, used and destroyed on thread_,
 * where run() carries the work that needs them. The server side logs an execute, picks its answer
 * from a queue or a handler and returns that to the DDE layer; the client side opens conversations
 * and links and keeps them until hangUp() or quit(). State::mutex guards the tables and lists that
 * both threads touch, while server, links and held have no lock because only the peer's thread
 * reaches them.
 */
#include "support/FakeDdePeer.h"

#include "platform/core/Error.h"
#include "platform/dde/Conversation.h"
#include "platform/dde/Frames.h"
#include "platform/dde/Link.h"
#include "platform/dde/Server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <map>

struct FakeDdePeer::State {
    mutable QMutex mutex;
    std::unique_ptr<platform::dde::Server> server;
    QHash<QString, QString> items; // "topic|item" lower case -> value
    QHash<QString, QList<Answer>> answers;
    QHash<QString, std::function<void(FakeDdePeer&, const QString&)>> after;
    QHash<QString, std::function<FakeDdePeer::Answer(FakeDdePeer&, const QString&)>> before;
    QStringList executes;
    std::map<QString, std::unique_ptr<platform::dde::Link>> links; // client links, by "topic|item"
    QHash<QString, QStringList> pushed;
    std::vector<std::shared_ptr<platform::dde::Conversation>> held;
};

FakeDdePeer::FakeDdePeer(const QString& application)
    : application_(application), state_(std::make_shared<State>()) {
    thread_.start();
    context_ = new QObject();
    context_->moveToThread(&thread_);
}

FakeDdePeer::~FakeDdePeer() {
    quit();
    // quit() has dropped the client side, but the server must still be destroyed on its own thread
    // while the event loop runs. No run() may follow, since context_ is on its way out.
    run([this] {
        state_->server.reset();
        context_->deleteLater();
    });
    thread_.quit();
    thread_.wait();
}

// A call made on the peer's own thread, such as quit() from an after callback, runs fn at once.
// Another caller returns only when done is set, so fn may capture its locals by reference; its
// events run meanwhile, so test code can be entered again from here.
void FakeDdePeer::run(std::function<void()> fn) const {
    if (QThread::currentThread() == &thread_) {
        fn();
        return;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(context_, [fn = std::move(fn), done] {
        fn();
        done->store(true);
    });
    while (!done->load()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

bool FakeDdePeer::serve(const QStringList& topics) {
    bool ok = false;
    run([&] {
        auto& s = *state_;
        if (!s.server)
            s.server = std::make_unique<platform::dde::Server>(application_);
        for (const QString& name : topics) {
            platform::dde::Topic& topic = s.server->topic(name);
            topic.onExecute = [this, name](const QString& text) {
                auto& st = *state_;
                Answer answer = Answer::Ack;
                std::function<void(FakeDdePeer&, const QString&)> after;
                std::function<Answer(FakeDdePeer&, const QString&)> before;
                bool queued = false;
                {
                    QMutexLocker lock(&st.mutex);
                    // Logged before the handler runs and before the answer goes out, so
                    // waitForExecutes() can return while the execute is still being handled. The
                    // name keeps serve()'s spelling, though the tables use lower case: "Log" is
                    // logged as "Log:text" and looked up as "log".
                    st.executes << name + QLatin1Char(':') + text;
                    auto& queue = st.answers[name.toLower()];
                    if (!queue.isEmpty()) {
                        answer = queue.takeFirst();
                        queued = true;
                    }
                    after = st.after.value(name.toLower());
                    before = st.before.value(name.toLower());
                }
                if (before) {
                    // The handler runs even when an answer is queued, for its effects; only its
                    // result is then dropped. After answerNext(topic, Nack, 2) two executes are
                    // refused and the third gets the handler's answer, or Ack without one. The
                    // lock is free here, so the handler may call setItem().
                    const Answer handled = before(*this, text);
                    if (!queued)
                        answer = handled;
                }
                // Queued for the event loop, so this function returns its answer first; it runs
                // whatever the answer is, Hold included.
                if (after)
                    QTimer::singleShot(0, context_, [this, after, text] { after(*this, text); });
                switch (answer) {
                case Answer::Ack:
                    return platform::dde::Topic::kAccept;
                case Answer::Nack:
                    return platform::dde::kRefused;
                case Answer::Hold:
                    return platform::dde::Topic::kNoAnswer;
                case Answer::Die:
                    // quit() stops the server that is calling this function, so it has to wait
                    // until the call has returned.
                    QTimer::singleShot(0, context_, [this] { quit(); });
                    return platform::dde::Topic::kNoAnswer;
                }
                return platform::dde::Topic::kAccept;
            };
        }
        ok = s.server->start();
    });
    return ok;
}

void FakeDdePeer::setItem(const QString& topic, const QString& item, const QString& value) {
    run([&] {
        auto& s = *state_;
        const QString key = topic.toLower() + QLatin1Char('|') + item.toLower();
        {
            QMutexLocker lock(&s.mutex);
            s.items.insert(key, value);
        }
        if (!s.server)
            s.server = std::make_unique<platform::dde::Server>(application_);
        platform::dde::Topic& t = s.server->topic(topic);
        if (!t.hasItem(item)) {
            auto state = state_;
            // State owns the server and this getter holds State; the destructor's server.reset()
            // undoes that cycle.
            t.bindItem(item, [state, key] {
                QMutexLocker lock(&state->mutex);
                return state->items.value(key);
            });
        }
        // The new text is stored by now and the lock is free, which the getter needs when it is
        // asked for the value.
        t.itemChanged(item);
    });
}

void FakeDdePeer::answerNext(const QString& topic, Answer answer, int count) {
    QMutexLocker lock(&state_->mutex);
    for (int i = 0; i < count; ++i)
        state_->answers[topic.toLower()].append(answer);
}

void FakeDdePeer::onExecute(const QString& topic, std::function<void(FakeDdePeer&, const QString&)> after) {
    QMutexLocker lock(&state_->mutex);
    state_->after.insert(topic.toLower(), std::move(after));
}

void FakeDdePeer::handleExecute(const QString& topic, std::function<Answer(FakeDdePeer&, const QString&)> handler) {
    QMutexLocker lock(&state_->mutex);
    state_->before.insert(topic.toLower(), std::move(handler));
}

QStringList FakeDdePeer::executes() const {
    QMutexLocker lock(&state_->mutex);
    return state_->executes;
}

// n is the total since the peer was made, as the log is not cleared: with three executes in it,
// waiting for one more takes n = 4.
bool FakeDdePeer::waitForExecutes(int n, int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    while (executes().size() < n) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(500);
    }
    return true;
}

namespace {
// Cuts at the first bar: "App|Topic" gives "App" and "Topic". No bar, or nothing before it, fails;
// an empty topic passes.
bool split(const QString& linkTopic, QString& app, QString& topic) {
    const qsizetype bar = linkTopic.indexOf(QLatin1Char('|'));
    if (bar <= 0)
        return false;
    app = linkTopic.left(bar);
    topic = linkTopic.mid(bar + 1);
    return true;
}
} // namespace

int FakeDdePeer::execute(const QString& linkTopic, const QString& text, int timeoutMs) {
    int result = 0;
    run([&] {
        QString app;
        QString topic;
        if (!split(linkTopic, app, topic)) {
            result = platform::dde::kNoConversation;
            return;
        }
        try {
            auto c = platform::dde::Conversation::open(app, topic, timeoutMs);
            // Held before the execute, so the conversation is kept even when that throws. Opening
            // and executing each get the full timeoutMs.
            state_->held.push_back(c);
            c->execute(text, timeoutMs);
        } catch (const platform::Error& e) {
            result = e.number();
        }
    });
    return result;
}

// No value means a malformed link or a DDE error; an empty text is a value.
std::optional<QString> FakeDdePeer::request(const QString& linkTopic, const QString& item, int timeoutMs) {
    std::optional<QString> result;
    run([&] {
        QString app;
        QString topic;
        if (!split(linkTopic, app, topic))
            return;
        try {
            auto c = platform::dde::Conversation::open(app, topic, timeoutMs);
            state_->held.push_back(c);
            result = c->request(item, timeoutMs);
        } catch (const platform::Error&) {
        }
    });
    return result;
}

bool FakeDdePeer::advise(const QString& linkTopic, const QString& item, int timeoutMs) {
    bool ok = false;
    run([&] {
        const QString key = item.toLower();
        auto state = state_;
        auto link = std::make_unique<platform::dde::Link>([state, key](const QString& value) {
            QMutexLocker lock(&state->mutex);
            // Keyed by item alone, so links on same-named items of different topics fill one list.
            state->pushed[key].append(value);
        });
        link->setTopic(linkTopic);
        link->setItem(item);
        // Given in steps of 100 ms, at least one: 5000 gives 50, and 50 gives 1 instead of 0.
        link->setTimeout(std::max(1, timeoutMs / 100));
        try {
            link->setMode(1);
            ok = link->mode() == 1;
        } catch (const platform::Error&) {
            ok = false;
        }
        // Stored even if it failed to connect; a second link to the same topic and item replaces
        // and destroys the first.
        state_->links[linkTopic.toLower() + QLatin1Char('|') + key] = std::move(link);
    });
    return ok;
}

QStringList FakeDdePeer::pushed(const QString& item) const {
    QMutexLocker lock(&state_->mutex);
    return state_->pushed.value(item.toLower());
}

void FakeDdePeer::hangUp() {
    run([&] {
        state_->links.clear();
        state_->held.clear();
    });
}

void FakeDdePeer::quit() {
    run([&] {
        state_->links.clear();
        state_->held.clear();
        if (state_->server)
            state_->server->stop();
    });
}
