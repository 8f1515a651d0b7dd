#pragma once

namespace Common {

// Holds the command lock and the hourglass for one command: takes the lock,
// then shows the hourglass; on every way out, the normal one and a failure's
// alike, puts the pointer back and then gives the lock back. The shell is
// whatever keeps the lock and the pointer (the main window, or its link),
// with SetCommandInProgress(bool) and SetMousePointer(int).
template <class Shell>
class CommandLockScope {
public:
    static constexpr int kHourglass = 11;
    static constexpr int kDefaultPointer = 0;

    explicit CommandLockScope(Shell& shell) : shell_(shell) {
        shell_.SetCommandInProgress(true);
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
        shell_.SetMousePointer(kDefaultPointer);
        shell_.SetCommandInProgress(false);
    }

private:
    Shell& shell_;
    bool held_ = true;
};

} // namespace Common
