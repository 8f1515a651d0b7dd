#pragma once

#include <QString>

// The realtime award tracking window following the QSO being entered.
namespace CorvelModule {

// Positions each award's progress display whose realtime display is on at
// the row of the QSO's entity (DXCC), CQ zone (WAZ), IOTA group, grid field
// square (VUCC), state (WAS, for the USA) and WPX prefix, then refreshes the
// DXCC and WAZ detail grids. A display without that row keeps its row. The
// region is not used by any display yet. Failures are reported and end
// nothing but the display concerned.
void UpdateProgressDisplays(const QString& callsign, const QString& dxccId, const QString& dxccPrefix,
                            const QString& cqZone, const QString& region, const QString& iota, const QString& grid,
                            const QString& state, const QString& wpxPrefix);

// The labels of the awards for which a QSO with these items is needed but
// not yet confirmed, joined by ", "; "" when no log is open or nothing is
// needed. The award needs are not tracked per QSO yet: nothing is needed.
QString GetNeededButUnconfirmed(const QString& callsign, const QString& dxccId, const QString& band,
                                const QString& mode, const QString& cqZone, const QString& region,
                                const QString& iota, const QString& grid, const QString& grid2,
                                const QString& grid3, const QString& grid4, const QString& state,
                                const QString& wpxPrefix, const QString& qsoBegin);

} // namespace CorvelModule
