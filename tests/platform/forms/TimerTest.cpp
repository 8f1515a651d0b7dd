/*
 * Steps a hand-driven clock and checks at which millisecond each Timer ticks. The fixture installs
 * its ManualClock before a test creates timers, and advance() runs the handlers that fall due on
 * the way, each logging its name and the time. The last two tests do without the fixture: one
 * destroys the clock before its timer, the other waits in real time.
 */
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/forms/Timer.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::Clock;
using platform::ManualClock;
using platform::forms::Timer;

namespace {

class ManualTimerTest : public ::testing::Test {
protected:
    ManualClock clock;
    QStringList log;
    void SetUp() override { Clock::install(&clock); }
    void TearDown() override { Clock::install(nullptr); }
    void logTicks(Timer& t, const QString& name) {
        t.onTimer = [this, name] { log << QStringLiteral("%1@%2").arg(name).arg(clock.monotonicMs()); };
    }
};

TEST_F(ManualTimerTest, TicksInDeadlineOrder) {
    Timer queue(100), listen(150);
    logTicks(queue, "queue");
    logTicks(listen, "listen");
    clock.advance(99);
    EXPECT_TRUE(log.isEmpty());
    clock.advance(201);
    // The clock stops at each deadline in turn, so handlers read 100 or 150, not the final 300. At
    // 300 both are due, and queue goes first.
    EXPECT_EQ(log, QStringList({"queue@100", "listen@150", "queue@200", "queue@300", "listen@300"}));
    EXPECT_EQ(clock.monotonicMs(), 300);
}

TEST_F(ManualTimerTest, IntervalZeroAndDisabledNeverTick) {
    Timer zero(0), off(50, false);
    logTicks(zero, "zero");
    logTicks(off, "off");
    clock.advance(1000);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(zero.active());
    EXPECT_THROW(zero.setInterval(-1), platform::Error);
}

TEST_F(ManualTimerTest, SettingEnabledOrIntervalRestartsTheCountdown) {
    Timer t(250);
    logTicks(t, "t");
    clock.advance(200);
    // Enabling a running timer starts its interval anew: 200 + 250 gives 450, not 250. Later,
    // setInterval(500) at 550 likewise gives 1050.
    t.setEnabled(true);
    clock.advance(200);
    EXPECT_TRUE(log.isEmpty());
    clock.advance(50);
    EXPECT_EQ(log, QStringList({"t@450"}));
    clock.advance(100);
    t.setInterval(500);
    clock.advance(499);
    EXPECT_EQ(log.size(), 1);
    clock.advance(1);
    EXPECT_EQ(log.last(), "t@1050");
}

TEST_F(ManualTimerTest, HandlersMayStopTimersAndStartOthers) {
    Timer shutdown(5000, false), poll(1000);
    logTicks(shutdown, "shutdown");
    poll.onTimer = [&] {
        log << QStringLiteral("poll@%1").arg(clock.monotonicMs());
        poll.setEnabled(false); // one-shot
        shutdown.setEnabled(true);
    };
    clock.advance(10000);
    // The countdown started inside a handler runs from that tick, 1000 + 5000, within the same
    // advance().
    EXPECT_EQ(log, QStringList({"poll@1000", "shutdown@6000"}));
}

TEST_F(ManualTimerTest, AnObserverThatKeepsItsDeadlineCannotStallTheClock) {
    int told = 0;
    // This observer still names 10 as its deadline after being told, so a clock that waited for a
    // later one would loop forever.
    clock.addObserver({[] { return qint64(10); }, [&](qint64) { ++told; }});
    clock.advance(100);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(clock.monotonicMs(), 100);
}

TEST(TimerTest, ClockGoneBeforeTheTimer) {
    auto clock = std::make_unique<ManualClock>();
    Clock::install(clock.get());
    Timer t(10);
    Clock::install(nullptr);
    clock.reset();
    t.setEnabled(false); // must not touch the clock that is gone
    SUCCEED();
}

TEST(TimerTest, SystemClockUsesRealTimers) {
    Timer t(10);
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 2000);
    t.setEnabled(false);
    const int seen = ticks;
    // Four intervals' worth of waiting, enough for a timer still running to show itself.
    QTest::qWait(40);
    EXPECT_EQ(ticks, seen);
}

} // namespace
