#pragma once

namespace Common {

// Whether a command's lock scope shows the hourglass while it holds the lock.
enum class LockPointer { Hourglass, Untouched };

// Holds the command lock and the hourglass for one command: takes the lock,
// then shows the hourglass; on every way out, the normal one and a failure's
// alike, puts the pointer back and then gives the lock back. A command that
// leaves the pointer alone (LockPointer::Untouched) takes and gives back the
// lock only. The shell is whatever keeps the lock and the pointer (the log
// session's CommandLock, the main window, or its link), with
// SetCommandInProgress(bool) and SetMousePointer(int).
template <class Shell>
class CommandLockScope {
public:
    static constexpr int kHourglass = 11;
    static constexpr int kDefaultPointer = 0;

    explicit CommandLockScope(Shell& shell, LockPointer pointer = LockPointer::Hourglass)
        : shell_(shell), pointer_(pointer == LockPointer::Hourglass) {
        shell_.SetCommandInProgress(true);
        if (pointer_)
            shell_.SetMousePointer(kHourglass);
    }
    ~CommandLockScope() { release(); }
    CommandLockScope(const CommandLockScope&) = delete;
    CommandLockScope& operator=(const CommandLockScope&) = delete;

    // Gives both back before the scope ends (once; the end then does nothing).
    void release() {
        if (!held_)
            return;
        held_ = false;
        if (pointer_)
            shell_.SetMousePointer(kDefaultPointer);
        shell_.SetCommandInProgress(false);
    }

private:
    Shell& shell_;
    bool pointer_;
    bool held_ = true;
};

} // namespace Common
