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
    // Observers already told about the current step. An observer whose
    // deadline stays at or before the time it was just told about is not told
    // again at that time, so it cannot hold the clock in one place for ever.
    std::vector<int> toldNow;
    const auto told = [&](int id) { return std::find(toldNow.begin(), toldNow.end(), id) != toldNow.end(); };
    for (;;) {
        qint64 next = -1;
        for (auto& [id, o] : observers_) {
            qint64 d = o.nextDeadline ? o.nextDeadline() : -1;
            if (d < 0)
                continue;
            d = std::max(d, elapsed_); // an overdue deadline falls due now
            if (d > target || (d == elapsed_ && told(id)))
                continue;
            if (next < 0 || d < next)
                next = d;
        }
        if (next < 0)
            break;
        if (next > elapsed_) {
            elapsed_ = next;
            toldNow.clear();
        }
        // Copy: an observer may add or remove observers while it runs.
        const auto snapshot = observers_;
        for (auto& [id, o] : snapshot) {
            const bool present = std::any_of(observers_.begin(), observers_.end(),
                                             [id = id](const auto& p) { return p.first == id; });
            if (!present || told(id) || !o.reached)
                continue;
            const qint64 d = o.nextDeadline ? o.nextDeadline() : -1;
            if (d < 0 || d > elapsed_)
                continue;
            toldNow.push_back(id);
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
