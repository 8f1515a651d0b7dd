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

// The labels of the awards the operator pursues for which a QSO with these
// items is worked but not yet confirmed, in a fixed order and joined by ", ":
// "DXCC (entity)" or "DXCC (entity-band)" and "DXCC (entity-mode)", "IOTA
// (mixed)", "IOTA (HF)", "IOTA (VHF)", "VUCC (grid-band)", "WAS (state)" or
// "WAS (state-band)" and "WAS (state-mode)", "WAZ (zone)" or "WAZ
// (zone-band)", "WAZ (zone-mode)" and else "WAZ (zone-band-mode)", "WPX
// (prefix)" or "WPX (prefix-band)" and "WPX (prefix-mode)". Read from the
// award progress tables as the award options track them; the callsign and
// the region are not used; of the grids the first four characters count.
// "" when no log is open, nothing is needed, or on any failure (reported).
QString GetNeededButUnconfirmed(const QString& callsign, const QString& dxccId, const QString& band,
                                const QString& mode, const QString& cqZone, const QString& region,
                                const QString& iota, const QString& grid, const QString& grid2,
                                const QString& grid3, const QString& grid4, const QString& state,
                                const QString& wpxPrefix, const QString& qsoBegin);

// The label alone when the text so far is empty or blank, else the text,
// ", " and the label.
QString AppendResult(const QString& result, const QString& label);

} // namespace CorvelModule
