#pragma once

#include <QString>
#include <QtGlobal>

// The entity-lookup sibling's callsign overrides: callsigns that belong to
// another entity, location, zones or grid than their prefix says. Read from
// the overrides the sibling keeps in its settings (application "Quindle",
// section "Overides": SpecialCall<n>, EntityOveride<n>, LocationOveride<n>,
// CQOveride<n>, ITUOveride<n>, ContOveride<n>, GridOveride<n>, IOTAOveride<n>
// for n 0-15), or, when the sibling's settings name one that exists
// (section "OverrideDatabase", key "OverrideDatabasePathname"), from its
// override database, whose overrides may hold for a range of dates.
namespace ADIF {

// Columns of an override row.
inline constexpr int kOverrideCallsign = 0;
inline constexpr int kOverrideEntity = 1;
inline constexpr int kOverrideLocation = 2;
inline constexpr int kOverrideCQ = 3;
inline constexpr int kOverrideITU = 4;
inline constexpr int kOverrideContinent = 5;
inline constexpr int kOverrideGrid = 6;
inline constexpr int kOverrideIOTA = 7;
inline constexpr int kOverrideColumns = 13;
inline constexpr int kOverrideRows = 16;

// Forgets the loaded overrides and the search cache (tests).
void ResetOverrideState();
// (Re)loads the overrides: rows 0-15 in ascending order of callsign
// (character codes), duplicates kept, the search cache emptied.
void UpdateQuindleOverrides();
// The row of the override that holds for the callsign at the QSO's begin
// (empty or no date: now); -1 when there is none. The settings' overrides
// (exact comparison, no date range; reloaded first when the sibling reported
// changed overrides) fill rows 0-15; a database override found is copied to
// row 0.
qint16 FindOverride(const QString& callsign, const QString& dateTime);
// A field 0-18 of the override database's current record, trimmed and cut
// to its width; "" when it is missing or unreadable.
QString GetOverrideField(int field);
// A value of an override row ("" outside the table).
QString OverrideValue(int row, int column);
// The sibling reported changed overrides (cleared by each load).
void SetOverridesModified();
bool GetOverridesModified();

} // namespace ADIF
