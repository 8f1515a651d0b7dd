#pragma once

#include <QString>

// The full recompute of award progress: every tracked award's progress table
// emptied and seeded again, then every QSO of the log checked and handed to
// each award's per-QSO update, all in one transaction of the log. The run
// shows its progress on the main window's bar, has no abort and yields to
// pending events on a time slice; a failure or a log that went away
// meanwhile rolls everything back, so the progress tables and the QSOs stay
// as they were before the run.
namespace CorvelModule {

enum class RecomputeResult { Done, Busy, Failed };

// The one entry point. Takes the command-in-progress lock (Busy, changing
// nothing, while another command holds it) and gives it back on every path.
// recomputeWPXPrefixes: every QSO's WPX prefix is made again (else only
// missing ones); correctErrors: inconsistent items are corrected rather
// than only reported. A QSO whose DXCCID is not a number is listed in the
// Recompute Actions report, marked broken and given to no award.
RecomputeResult RecomputeProgress(bool recomputeWPXPrefixes, bool correctErrors);

// The DXCC display recordset opened again from the progress recordset (its
// sort and filter), the detail grid repainted.
void RefreshProgress();

// How many QSOs pass between two looks at the clock while recomputing, and
// the time slice after which pending events run (tests shorten it).
void SetRecomputeYieldSlice(int milliseconds);

// The pathname of the last run's Recompute Actions report, "" when it wrote
// none (the report is also opened for the operator).
QString LastRecomputeActionsReport();

} // namespace CorvelModule
