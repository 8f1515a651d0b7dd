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

} // namespace CorvelModule
