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
// The same before a short turn of pending events (a yield of a long
// operation, which goes on right after it): while these hooks run,
// pauseIsBrief() is true. A box or a wait is no brief pause.
void beforeBriefPause();
bool pauseIsBrief();

} // namespace platform
