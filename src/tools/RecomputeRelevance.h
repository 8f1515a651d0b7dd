#pragma once

// Whether a change of one item in many logged QSOs may leave the realtime
// award progress behind the log, under the award tracking options.
namespace CorvelModule {

// True when changing the item (0-125) may call for a recompute: never while
// automatic recompute is off; always for the items every award counts by
// (Freq among them, since a new frequency rewrites Band); for an award's own
// items only while that award is tracked in real time. False outside 0-125.
bool FieldChangeMayRequireRecompute(int item);

} // namespace CorvelModule
