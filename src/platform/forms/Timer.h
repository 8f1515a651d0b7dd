#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QTimer;

namespace platform {
class ManualClock;
}

namespace platform::forms {

// A timer control. It ticks every Interval milliseconds while Enabled;
// Interval 0 never ticks. Setting Enabled or Interval starts the countdown
// afresh. Under the system clock a QTimer drives it; when a ManualClock is
// installed, ManualClock::advance() does, in deadline order with other timers.
class Timer : public QObject {
public:
    explicit Timer(int intervalMs = 0, bool enabled = true);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return interval_; }
    void setInterval(int ms); // error 380 when negative
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // True while a countdown runs (Enabled with a non-zero Interval).
    bool active() const;

    std::function<void()> onTimer;

private:
    struct ManualState;
    void restart();
    void stop();
    void tick();

    int interval_;
    bool enabled_;
    QTimer* qtimer_ = nullptr;
    std::shared_ptr<ManualState> manual_;
};

} // namespace platform::forms
