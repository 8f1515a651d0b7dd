#pragma once

#include <QtGlobal>

#include <functional>

class QEventLoop;

// Yielding to the event loop, blocking waits, modal state and screen units.
namespace platform::forms {

// Runs pending window events and returns (DoEvents); the pause hooks
// (platform/core/PauseHooks.h) run first.
void doEvents();

// The yield of a long loop: yield() runs pending events (doEvents) when a
// time slice has passed since they last ran here, so that a loop over many
// small steps costs few event runs and its Abort button still acts within a
// slice or two.
class TimeSlicedYield {
public:
    // sliceMs < 0: the default slice (30 ms unless tests change it).
    explicit TimeSlicedYield(int sliceMs = -1);
    // True when pending events ran.
    bool yield();
    // A slice has passed: the next yield() runs pending events (a loop
    // that shows its progress writes it first).
    bool due() const;
    // Runs pending events now and starts a new slice.
    void yieldNow();
    // The default slice of new yields; 0 runs events at every yield (tests).
    static void setDefaultSliceMs(int ms);
    static int defaultSliceMs();

private:
    int sliceMs_;
    qint64 lastRun_;
};
// Runs events for up to ms milliseconds, for loops that only wait their turn.
void doEventsWait(int ms);
// A wait for something an event brings: wait() runs events for up to ms
// milliseconds as doEventsWait does, and returns as soon as an event's
// handler calls wake() (a wake() while nobody waits ends the next wait at
// once).
class EventWait {
public:
    EventWait() = default;
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;
    void wait(int ms);
    void wake();

private:
    QEventLoop* loop_ = nullptr;
    bool woken_ = false;
};
// Blocks the caller for ms milliseconds. Tests replace it so that waits cost
// nothing (and may move a manual clock instead); nullptr restores the real wait.
void sleepMs(int ms);
void setSleepHook(std::function<void(int ms)> hook);

// True when no modal window or box is open, so a modeless window may be shown.
bool nonModalAllowed();
// Marks a modal window or box as open for its lifetime.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// Twips per screen pixel (1440 / logical dpi).
double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

} // namespace platform::forms
