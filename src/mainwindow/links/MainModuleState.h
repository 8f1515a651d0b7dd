#pragma once

// The state the main window's modules of procedures keep, one struct per
// module in the file that owns it, each with its Reset...State().
namespace CorvelModule {

// Forgets what the modules keep about the open log and its QSOs: the
// callbook's actions report and update-or-replace status, the change
// warnings of the uploaded services, the previous QSO's harvest and the last
// item check written to the error log. The log's close runs it (the log
// session's logClosed, logdb/logfile/LogSession.h).
void ResetLogModuleStates();
// Every module's state as at start: also the item boxes' enabling, the
// carried-over items and the Log Page Display's sort and filters (tests).
void ResetMainModuleStates();

} // namespace CorvelModule
