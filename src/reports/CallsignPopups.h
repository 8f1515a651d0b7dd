#pragma once

#include <QString>

// The log grid's pop-up answers about the current QSO's station: the
// callsign's band and mode progress in the Callsign Progress window, and
// the pursued awards that still need the QSO confirmed in the Callsign Need
// window.
namespace CorvelModule {

// The status string of the callsign's logged QSOs (the whole log, whatever
// the Log Page Display shows; Call matched exactly) put into the Callsign
// Progress window. A QSO in the log's user-defined digital mode counts in
// the digital column too.
void FillCallsignProgress(const QString& callsign);

// The Callsign Progress window for the callsign: its caption "Varnoke: " +
// callsign + " Progress", the grid cleared, then filled from the log, and
// the window shown in its normal state.
void UpdateCallsignProgress(const QString& callsign);

// "Show Callsign Progress" for the current QSO's callsign: refused (false)
// while another command runs; else it holds the command lock and the
// hourglass while the window is filled.
bool ShowCallsignProgress(const QString& callsign);

// The current QSO's items the confirmation need is asked with, in the order
// they are passed on (the grids as entered; their first four characters
// count).
struct NeedItems {
    QString call, dxccId, band, mode, cqZone, region, iota, grid, grid2, grid3, grid4, state, wpxPrefix, qsoBegin;
};

// "Show if Confirmation Needed": the awards being pursued that still need
// the QSO confirmed, in the Callsign Need window ("confirmation not needed
// for awards being pursued" when none).
void ShowConfirmationNeed(const NeedItems& items);

} // namespace CorvelModule
