/*
 * Runs the Qt event loop in short bursts for code that would otherwise block, and converts between
 * twips and pixels. doEvents and the two waits call a pause hook first and then process events, so
 * a handler, even one that re-enters the caller, may run before they return. The sleep hook, modal
 * depth, default slice and clock are shared by the whole process without a lock, so they belong to
 * one thread.
 */
#include "platform/forms/EventLoop.h"

#include "platform/core/PauseHooks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cmath>

namespace platform::forms {

namespace {
std::function<void(int)>& sleepHook() {
    static std::function<void(int)> hook;
    return hook;
}
int modalDepth = 0;
int defaultYieldSliceMs = 30;

// One clock for every time-sliced yield.
qint64 yieldClockMs() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

double dpi(bool horizontal) {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double d = s ? (horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    return d > 0 ? d : 96.0;
}
} // namespace

void doEvents() {
    beforeBriefPause();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TimeSlicedYield::TimeSlicedYield(int sliceMs)
    : sliceMs_(sliceMs < 0 ? defaultYieldSliceMs : sliceMs), lastRun_(yieldClockMs()) {}

bool TimeSlicedYield::due() const { return sliceMs_ <= 0 || yieldClockMs() - lastRun_ >= sliceMs_; }

bool TimeSlicedYield::yield() {
    if (!due())
        return false;
    yieldNow();
    return true;
}

void TimeSlicedYield::yieldNow() {
    doEvents();
    // Read after the events ran, so time spent in their handlers does not count towards the next
    // slice.
    lastRun_ = yieldClockMs();
}

void TimeSlicedYield::setDefaultSliceMs(int ms) { defaultYieldSliceMs = ms < 0 ? 30 : ms; }
int TimeSlicedYield::defaultSliceMs() { return defaultYieldSliceMs; }

void doEventsWait(int ms) {
    beforePause();
    QEventLoop loop;
    QTimer::singleShot(ms < 0 ? 0 : ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void EventWait::wait(int ms) {
    beforePause();
    // A wake() that came before the wait is used up here, without entering a loop.
    if (woken_) {
        woken_ = false;
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms < 0 ? 0 : ms, &loop, &QEventLoop::quit);
    // A handler may call wait() again on this object: wake() then ends the inner wait, and the
    // outer loop becomes the target again afterwards.
    QEventLoop* outer = loop_;
    loop_ = &loop;
    loop.exec();
    loop_ = outer;
    woken_ = false;
}

void EventWait::wake() {
    if (loop_)
        loop_->quit();
    else
        woken_ = true;
}

void sleepMs(int ms) {
    if (sleepHook()) {
        sleepHook()(ms);
        return;
    }
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void setSleepHook(std::function<void(int)> hook) { sleepHook() = std::move(hook); }

bool nonModalAllowed() { return modalDepth == 0; }

ModalScope::ModalScope() { ++modalDepth; }
ModalScope::~ModalScope() { --modalDepth; }

double twipsPerPixelX() { return 1440.0 / dpi(true); }
double twipsPerPixelY() { return 1440.0 / dpi(false); }
// At 96 dpi a pixel is 15 twips, so 100 twips (6.67) round to 7 pixels, which convert back to 105.
int twipsToPixelsX(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelY())); }
double pixelsToTwipsX(int pixels) { return pixels * twipsPerPixelX(); }
double pixelsToTwipsY(int pixels) { return pixels * twipsPerPixelY(); }

} // namespace platform::forms
