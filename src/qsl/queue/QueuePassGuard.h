#pragma once

#include "platform/forms/EventLoop.h"

#include <QString>

#include <functional>

namespace DXQSLModule {

// The QSL tab while a fill pass walks the log: the hourglass, "Stop" in
// place of the three Add buttons, the queue grid hidden and the queue
// frame's caption telling the progress; all put back when the guard ends,
// whatever ends the pass. Pending events run on a time slice, and the
// caption is written on the same slice.
class QueuePassGuard {
public:
    QueuePassGuard();
    ~QueuePassGuard();
    QueuePassGuard(const QueuePassGuard&) = delete;
    QueuePassGuard& operator=(const QueuePassGuard&) = delete;

    // Before the next QSO: runs pending events when a slice has passed and
    // then shows caption(). False when the pass must end: Stop was pressed,
    // or the log it works on is no longer open.
    bool next(const std::function<QString()>& caption);
    // The walks are over: "Stop" hidden, the queue grid and the frame's
    // caption back; the Add buttons stay hidden and the pointer the
    // hourglass until restore().
    void endPasses();
    // Puts the tab back now (the destructor then does nothing).
    void restore();

private:
    platform::forms::TimeSlicedYield yield_;
    QString savedCaption_;
    QString logPathname_;
    bool restored_ = false;
};

} // namespace DXQSLModule
