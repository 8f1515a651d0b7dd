#pragma once

#include <QString>

// One running program per user: a lock file in the user's runtime folder
// (the application-data folder when there is none). A lock left behind by a
// program that is no longer running is taken over.
namespace CorvelModule {

// True when this process holds the lock (taking it when free).
bool AcquireInstanceLock();
// Gives the lock back (at the end of the run).
void ReleaseInstanceLock();
// The lock file's pathname.
QString InstanceLockPathname();

} // namespace CorvelModule
