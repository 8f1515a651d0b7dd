#include "platform/core/Clock.h"

#include <QElapsedTimer>
#include <algorithm>

namespace platform {

namespace {

class SystemClock : public Clock {
public:
    SystemClock() { timer_.start(); }
    QDateTime nowUtc() const override { return QDateTime::currentDateTimeUtc(); }
    qint64 monotonicMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

Clock* installed = nullptr;

} // namespace

Clock& Clock::current() { return installed ? *installed : systemClock(); }

void Clock::install(Clock* clock) { installed = clock; }

ManualClock::ManualClock(const QDateTime& startUtc) : start_(startUtc.toUTC()) {}

QDateTime ManualClock::nowUtc() const { return start_.addMSecs(elapsed_); }

void ManualClock::setUtc(const QDateTime& utc) { start_ = utc.toUTC().addMSecs(-elapsed_); }

void ManualClock::advance(qint64 ms) {
    const qint64 target = elapsed_ + std::max<qint64>(ms, 0);
    for (;;) {
        qint64 next = -1;
        for (auto& [id, o] : observers_) {
            const qint64 d = o.nextDeadline ? o.nextDeadline() : -1;
            if (d >= 0 && d <= target && (next < 0 || d < next))
                next = d;
        }
        if (next < 0)
            break;
        elapsed_ = std::max(elapsed_, next);
        // Copy: an observer may add or remove observers while it runs.
        const auto snapshot = observers_;
        for (auto& [id, o] : snapshot) {
            const bool present = std::any_of(observers_.begin(), observers_.end(),
                                             [id = id](const auto& p) { return p.first == id; });
            if (present && o.reached)
                o.reached(elapsed_);
        }
    }
    elapsed_ = target;
}

int ManualClock::addObserver(Observer o) {
    observers_.emplace_back(nextId_, std::move(o));
    return nextId_++;
}

void ManualClock::removeObserver(int id) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [id](const auto& p) { return p.first == id; }),
                     observers_.end());
}

} // namespace platform
