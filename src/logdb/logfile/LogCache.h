#pragma once

namespace CorvelModule {

// The log's page cache let go when it holds more than a short command
// leaves in it (what the Log Page Display and a save or two read stays): at
// the end of every command (the command lock going from held to free) and
// of every report's run, which read the whole log through it (a report, the
// recompute, an export, the duplicate check), so that the program holds
// after them what it held before. Nothing when no log is open; a failure is
// passed over.
void GiveBackLogCache();

} // namespace CorvelModule
