#pragma once

#include <QString>

// The entity names shown beside the DXCC prefixes of the log grid's prefix
// column ("K - United States of America"), while the stored items stay the
// bare prefixes.
namespace CorvelModule {

// The most names kept.
inline constexpr int kMaxEntityNameItems = 500;

// On: builds the prefix column's names from the log's Progress table and the
// entity database, and shows them. Off: shows the bare prefixes again.
void DisplayEntityNames(bool enabled);
// Puts the names kept by the last DisplayEntityNames(true) back on the
// prefix column (after its columns were rebuilt), without a database read.
void RestoreEntityNames();
// The number of names kept (0-500).
int GetEntityNameItemCount();
// Forgets the names kept (the module's start values; tests).
void ResetEntityNamesState();

} // namespace CorvelModule
