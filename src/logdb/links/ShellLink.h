#pragma once

#include "common/Link.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/ShellNotices.h"

#include <QString>

// What the log's code and the main window's tab pages ask of the main
// window's shell: whether its start-up runs and its border sizes. The tab
// shown and the focus trap are asked through shellNotices()
// (logdb/ShellNotices.h), which the window answers. The command lock, the
// mouse pointer, the recompute flag, the status text and the Capture
// window's caption are the log session's (logdb/logfile/LogSession.h). The main
// window installs its own while it exists; until then the neutral bodies
// keep the values so that they can be read back.
class ShellLink {
public:
    virtual ~ShellLink() = default;

    // True while the main window's start-up sequence runs.
    virtual bool GetInitializing() { return initializing; }
    // The program-wide border size (twips, at least 120) and the title-bar
    // allowance windows lay themselves out with.
    virtual int GetBorderSize() { return 120; }
    virtual int TitlebarHeight() { return 375; }

    bool initializing = false;
};

// Holds the command-in-progress flag for one long operation: sets it, and on
// every way out (the normal one and a failure's alike) gives back the value
// it found, so that an operation run inside another's bracket (a zone
// rebuild inside a LoTW import) leaves the outer one's lock in place.
// A lock found held is put back only while its holder still holds it: when
// the holder gave it up while the scope ran (an upload's completion, a
// sibling's release, a window closed during a yield: a release that no take
// inside the scope balances), the scope leaves the lock as it stands rather
// than hold it again for good. A command called inside that takes and gives
// back the lock itself (the save that keeps the caller's lock) balances.
// A command's scope (busyPointer) also shows the hourglass meanwhile and puts
// back the pointer it found.
class CommandInProgressScope {
public:
    explicit CommandInProgressScope(bool busyPointer = false)
        : found_(logSession().lock().commandInProgress()), pointer_(busyPointer ? logSession().lock().mousePointer() : -1) {
        logSession().lock().SetCommandInProgressForScope(true);
        takes_ = logSession().lock().commandLockTakes();
        releases_ = logSession().lock().commandLockReleases();
        if (busyPointer)
            logSession().lock().SetMousePointer(CommandLock::kHourglass);
    }
    ~CommandInProgressScope() {
        if (pointer_ >= 0)
            logSession().lock().SetMousePointer(pointer_);
        if (!found_)
            logSession().lock().SetCommandInProgressForScope(false);
        else if (!holderGaveUp())
            logSession().lock().SetCommandInProgressForScope(true);
    }
    CommandInProgressScope(const CommandInProgressScope&) = delete;
    CommandInProgressScope& operator=(const CommandInProgressScope&) = delete;

    // The value found when the scope began.
    bool found() const { return found_; }

private:
    // More releases than takes since the scope began: whoever held the lock
    // when it began has given it up.
    bool holderGaveUp() const {
        return logSession().lock().commandLockReleases() - releases_ > logSession().lock().commandLockTakes() - takes_;
    }

    bool found_;
    int pointer_;
    quint64 takes_ = 0;
    quint64 releases_ = 0;
};
