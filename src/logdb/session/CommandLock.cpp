/*
 * Keeps the command lock as one flag, with a second flag for a sibling's hold and counts of takes
 * and releases. Every change of the lock ends in SetCommandInProgressForScope, which clears the
 * sibling flag before it emits.
 */
#include "logdb/session/CommandLock.h"

CommandLock::CommandLock(QObject* parent) : QObject(parent) {}

CommandLock::~CommandLock() = default;

void CommandLock::SetCommandInProgress(bool inProgress) {
    ++(inProgress ? commandLockTakes_ : commandLockReleases_);
    SetCommandInProgressForScope(inProgress);
}

void CommandLock::SetCommandInProgressForScope(bool inProgress) {
    commandInProgress_ = inProgress;
    siblingHoldsLock_ = false;
    emit commandLockChanged(inProgress);
}

bool CommandLock::takeCommandLock() {
    if (commandInProgress_)
        return false;
    SetCommandInProgress(true);
    return true;
}

bool CommandLock::takeSiblingCommandLock() {
    if (!takeCommandLock())
        return false;
    // Set after the take, which clears it; slots called directly by commandLockChanged still read
    // false.
    siblingHoldsLock_ = true;
    emit siblingCommandLockTaken();
    return true;
}

bool CommandLock::releaseSiblingCommandLock() {
    if (!siblingHoldsLock_)
        return false;
    SetCommandInProgress(false);
    return true;
}

void CommandLock::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    emit mousePointerChanged(pointer);
}
