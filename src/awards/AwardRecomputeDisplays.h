#pragma once

// What the full recompute shows around its run: the siblings told that no
// log is shown while the tables are rebuilt and told the log again after; the
// Log Page Display's filter cleared; the Check Progress tab's "Recomputing"
// label; the rebuilt awards' grids hidden under "(recomputing)" captions and
// shown, laid out and filtered again at the end.
namespace CorvelModule {

// Before the tables are emptied; qsoCount is the number of QSOs to walk
// (the label shows only for a log with QSOs).
void BeginRecomputeDisplays(int qsoCount);
// After the run, however it ended (completed: the tables were rebuilt;
// otherwise the failure captions).
void EndRecomputeDisplays(bool completed);

} // namespace CorvelModule
