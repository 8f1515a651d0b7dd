#pragma once

#include "logdb/session/CommandLock.h"
#include "logdb/session/DisplayRecordsets.h"
#include "logdb/session/LogLifeCycle.h"

#include <QObject>

// The open log's session: what happens to the log and the program-wide state
// that goes with it, in three parts (logdb/session/): the log's life cycle
// (opened, closed, a QSO stored or deleted, a recompute, the status text and
// the log actions: lifeCycle()), the recordsets the windows' data controls
// are bound to with the Log Page Display's row (display()), and the command
// lock with the mouse pointer (lock()). The log's code drives them; the
// windows subscribe to their signals in their construction and set their own
// buttons and captions from them, so no lower area reaches a window's
// controls.
//
// One session serves the program (logSession()); a test installs its own
// with ScopedLogSession. Connections are direct: a signal runs its slots at
// the place it is emitted, in the order they were connected, and a slot
// must not depend on another slot of the same signal having run. Slots do
// not yield (no event loop turns inside them): the emitter may be in the
// middle of a loop over the log.
//
// The state keeps its last value with no window subscribed, so the log's
// code and its tests read it back without a main window.
class LogSession : public QObject {
public:
    explicit LogSession(QObject* parent = nullptr);
    ~LogSession() override;

    // True the first time the named subscriber asks of this session: an
    // area whose links are installed again does not subscribe twice.
    bool firstSubscription(const char* subscriber);

    LogLifeCycle& lifeCycle() { return lifeCycle_; }
    const LogLifeCycle& lifeCycle() const { return lifeCycle_; }
    DisplayRecordsets& display() { return display_; }
    const DisplayRecordsets& display() const { return display_; }
    CommandLock& lock() { return lock_; }
    const CommandLock& lock() const { return lock_; }

private:
    LogLifeCycle lifeCycle_;
    DisplayRecordsets display_;
    CommandLock lock_;
};

// The program's session, or the one a test installed.
LogSession& logSession();

// Installs a session for its lifetime and restores the previous one after
// it (tests).
class ScopedLogSession {
public:
    explicit ScopedLogSession(LogSession& session);
    ~ScopedLogSession();
    ScopedLogSession(const ScopedLogSession&) = delete;
    ScopedLogSession& operator=(const ScopedLogSession&) = delete;

private:
    LogSession* previous_;
};
