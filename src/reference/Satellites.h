#pragma once

#include <QString>
#include <QStringList>

// The satellite name and satellite mode lists of the main window's selectors
// of items SAT_NAME and SAT_MODE and of the Capture window.
namespace CorvelModule {

// The satellite modes offered when the Databases folder holds no "SatelliteModes.txt".
QStringList FixedSatelliteModes();

// Fills the satellite name selectors from "Satellites.txt" (or
// "DefaultSatellites.txt") of the Databases folder: the empty entry, then one
// name per non-empty line, trimmed.
void InitializeSats();
// Fills the SAT_MODE selector with the empty entry and the modes of
// "SatelliteModes.txt" (or the fixed modes without that file), then copies
// them to the Capture window's satellite mode selector. A file that cannot be
// read ends its reading quietly; other failures pass to the caller.
void InitializeSatModes();

} // namespace CorvelModule
