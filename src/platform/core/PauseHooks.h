#pragma once

#include <functional>

// Work that has to be done before the program lets anything else run: a long
// operation's writes that must be on disk before pending events, a box or a
// dialog give the operator (or a sibling) a turn. The yields to pending events
// and the boxes and dialogs run the hooks first.
namespace platform {

// Adds a hook; returns its id for removePauseHook.
int addPauseHook(std::function<void()> hook);
void removePauseHook(int id);

// Runs every hook, oldest first. A hook that throws is not stopped from
// running again; its exception goes to the caller after the other hooks ran.
void beforePause();

} // namespace platform
