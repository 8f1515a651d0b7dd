#pragma once

#include <QString>

// Batch writes of marks over the Log Page Display's QSOs, each run in a
// BatchFrame (tools/BatchFrame.h): the calling command holds the command
// lock for the whole call.
namespace CorvelModule {

// Writes the value into the Select item of every QSO the Log Page Display
// shows (rows already holding it are not written) and puts the display back
// on its filter, caption and QSO. False when the operation did not run (no
// log or lock, an invalid current QSO, an edit that could not be saved).
bool SetLogPageDisplaySelection(const QString& value);
// The Select item of every QSO the Log Page Display shows set to "N".
bool ResetLogSelection();
// Every QSO the Log Page Display shows gets its Needed item: "Y" when an
// award still needs it confirmed, else "N", and the display then shows the
// needed ones; with clear, the item is emptied in every QSO shown. The
// report progress frame shows the walk, whose Abort stops it before the
// next QSO (the marks written stay).
bool SetNeededInNeededQSOs(bool clear);
// For each of the three Inbound OQRS options that is on (paper QSL, eQSL,
// LoTW), the service's sent item emptied and its sent date set to
// 4000-01-01 in every QSO of the Log Page Display. Nothing happens, not even
// the current QSO's check, while every option is off.
bool ClearQSLeQSLLoTWRequests();

} // namespace CorvelModule

// Installs the Check Progress tab's way to the Select reset and the Select
// filter (reports/BatchSelectionLink.h).
void InstallBatchSelectionLink();
