#pragma once

#include <QDateTime>
#include <functional>
#include <vector>

namespace platform {

// The time source of the program. The system clock serves normal runs; tests
// install a ManualClock and move it forward, which also drives the timers
// that subscribe to it.
class Clock {
public:
    virtual ~Clock() = default;
    // Current UTC date and time, millisecond precision.
    virtual QDateTime nowUtc() const = 0;
    // Milliseconds on a steady counter (tick counts, timer deadlines).
    virtual qint64 monotonicMs() const = 0;
    // True for a clock that tests move by hand.
    virtual bool isManual() const { return false; }

    static Clock& current();
    // Installs a clock; nullptr restores the system clock. The caller keeps ownership.
    static void install(Clock* clock);
};

class ManualClock : public Clock {
public:
    explicit ManualClock(const QDateTime& startUtc = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    QDateTime nowUtc() const override;
    qint64 monotonicMs() const override { return elapsed_; }
    bool isManual() const override { return true; }

    // Moves the clock forward. Each observer is told when its deadline is
    // reached, step by step in deadline order, so timers fire in order; an
    // observer is told at most once per point in time, so one that does not
    // move its deadline cannot stall the clock.
    void advance(qint64 ms);
    void setUtc(const QDateTime& utc);

    // An observer answers the next deadline (monotonic ms) it waits for, or -1,
    // and is told when the clock reaches it (a deadline already past counts as
    // due at once).
    struct Observer {
        std::function<qint64()> nextDeadline;
        std::function<void(qint64 now)> reached;
    };
    int addObserver(Observer o);
    void removeObserver(int id);

private:
    QDateTime start_;
    qint64 elapsed_ = 0;
    int nextId_ = 1;
    std::vector<std::pair<int, Observer>> observers_;
};

} // namespace platform
