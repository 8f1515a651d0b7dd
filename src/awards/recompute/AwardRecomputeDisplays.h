#pragma once

#include <QString>

// What the full recompute shows around its run: the siblings told that no
// log is shown while the tables are rebuilt and told the log again after; the
// Log Page Display's filter cleared; the Check Progress tab's "Recomputing"
// label; the rebuilt awards' grids hidden under "(recomputing)" captions and
// shown, laid out and filtered again at the end; the Log Page Display sorted
// as it was and on its newest QSO, the award grids on the current QSO and the
// entity names shown as configured.
namespace CorvelModule {

// Before the tables are emptied; qsoCount is the number of QSOs to walk
// (the label shows only for a log with QSOs).
void BeginRecomputeDisplays(int qsoCount);
// After the run, however it ended (completed: the tables were rebuilt;
// otherwise the failure captions). savedSort is the Log Page Display's sort
// when the run began ("" leaves the sort alone).
void EndRecomputeDisplays(bool completed, const QString& savedSort);

} // namespace CorvelModule
