#include "platform/forms/Timer.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"

#include <QTimer>

namespace platform::forms {

// Registration with a manual clock. It outlives the timer inside the clock's
// observer list until removed, so a clock that is already gone is never
// touched and a timer that is gone is never called.
struct Timer::ManualState {
    ManualClock* clock = nullptr;
    int observer = 0;
    qint64 deadline = -1;
    Timer* owner = nullptr;
};

Timer::Timer(int intervalMs, bool enabled) : interval_(intervalMs), enabled_(enabled) {
    if (interval_ < 0)
        throw Error(380, QStringLiteral("Invalid property value"));
    restart();
}

Timer::~Timer() { stop(); }

void Timer::setInterval(int ms) {
    if (ms < 0)
        throw Error(380, QStringLiteral("Invalid property value"));
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

bool Timer::active() const {
    return (qtimer_ && qtimer_->isActive()) || (manual_ && manual_->deadline >= 0);
}

void Timer::stop() {
    if (qtimer_)
        qtimer_->stop();
    if (manual_) {
        manual_->owner = nullptr;
        manual_->deadline = -1;
        // Only a clock still installed is known to be alive.
        if (&Clock::current() == manual_->clock)
            manual_->clock->removeObserver(manual_->observer);
        manual_.reset();
    }
}

void Timer::restart() {
    stop();
    if (!enabled_ || interval_ == 0)
        return;
    Clock& clock = Clock::current();
    if (clock.isManual()) {
        auto* manual = static_cast<ManualClock*>(&clock);
        manual_ = std::make_shared<ManualState>();
        manual_->clock = manual;
        manual_->owner = this;
        manual_->deadline = manual->monotonicMs() + interval_;
        std::weak_ptr<ManualState> weak = manual_;
        manual_->observer = manual->addObserver(ManualClock::Observer{
            [weak] {
                auto s = weak.lock();
                return s && s->owner ? s->deadline : qint64(-1);
            },
            [weak](qint64 now) {
                auto s = weak.lock();
                if (!s || !s->owner || s->deadline < 0 || now < s->deadline)
                    return;
                s->deadline = now + s->owner->interval_;
                s->owner->tick();
            }});
        return;
    }
    if (!qtimer_) {
        qtimer_ = new QTimer(this);
        QObject::connect(qtimer_, &QTimer::timeout, this, [this] { tick(); });
    }
    qtimer_->start(interval_);
}

void Timer::tick() {
    if (onTimer)
        onTimer();
}

} // namespace platform::forms
