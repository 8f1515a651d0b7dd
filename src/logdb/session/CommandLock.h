#pragma once

#include <QObject>

// The program's command lock and the mouse pointer that goes with it: one
// operation at a time, taken by the program's own operations and by a
// sibling application's "commandinprogress". The log session owns it
// (logSession().lock()); the main window follows its signals.
class CommandLock : public QObject {
    Q_OBJECT

public:
    // Mouse pointer values.
    static constexpr int kDefaultPointer = 0;
    static constexpr int kHourglass = 11;

    explicit CommandLock(QObject* parent = nullptr);
    ~CommandLock() override;

    // The program's own operations take and give back the lock outright;
    // either settles whatever a sibling held. commandLockChanged is emitted
    // on every call, also when the value stays.
    void SetCommandInProgress(bool inProgress);
    bool commandInProgress() const { return commandInProgress_; }
    // How many times the lock has been taken and given back since the
    // session began (every SetCommandInProgress(true) and (false), also one
    // that keeps the value): a scope that found the lock held tells from them
    // whether its holder gave it up meanwhile (CommandInProgressScope). A
    // scope's own take and give-back go through SetCommandInProgressForScope,
    // which counts neither, so that a scope inside another is seen by the
    // outer one only through what ran inside it.
    void SetCommandInProgressForScope(bool inProgress);
    quint64 commandLockTakes() const { return commandLockTakes_; }
    quint64 commandLockReleases() const { return commandLockReleases_; }
    // Takes the lock unless it is held: false when it is.
    bool takeCommandLock();
    void releaseCommandLock() { SetCommandInProgress(false); }
    // A sibling application's "commandinprogress": takes the lock for the
    // sibling, false when it is held already (siblingCommandLockTaken then
    // follows commandLockChanged).
    bool takeSiblingCommandLock();
    // A sibling's "commandcomplete" or the end of its conversation: gives
    // back the lock only when a sibling holds it, never an operation of the
    // program's own; true when it did.
    bool releaseSiblingCommandLock();
    bool siblingHoldsCommandLock() const { return siblingHoldsLock_; }
    // mousePointerChanged is emitted on every call.
    void SetMousePointer(int pointer);
    int mousePointer() const { return mousePointer_; }

signals:
    void commandLockChanged(bool inProgress);
    void siblingCommandLockTaken();
    void mousePointerChanged(int pointer);

private:
    bool commandInProgress_ = false;
    quint64 commandLockTakes_ = 0;
    quint64 commandLockReleases_ = 0;
    bool siblingHoldsLock_ = false;
    int mousePointer_ = kDefaultPointer;
};
