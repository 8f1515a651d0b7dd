#pragma once

#include <QString>

// The state of a Sync All run (qsl/online/QSLSyncAll runs it), as the online
// services read it: while a run is in progress each service writes what it
// would show into the run's one results file, opens no window or message box
// of its own, leaves the Log Page Display alone (the run puts it back at its
// end), and says when its step has ended.
namespace SyncAll {

// True while a run performs its steps.
bool InProgress();
// The last run's results file ("" before the first run).
QString ResultsFilename();
// The current step (the eQSL inbox download the run waits for) has ended,
// whatever its outcome.
void SetOperationComplete();
bool OperationComplete();

// Used by the run itself.
void SetInProgress(bool inProgress);
void SetResultsFilename(const QString& pathname);
void ClearOperationComplete();
// Waits for SetOperationComplete, letting every pending event run (the
// download's own, and the operator's Abort) meanwhile; no limit of its own.
void WaitForOperationComplete();
// The results file a run writes: "SyncAll.txt" of the program's Databases folder.
QString DefaultResultsFilename();

// The run's state back to its start (tests).
void ResetSyncRunState();

} // namespace SyncAll
