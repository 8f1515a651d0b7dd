#pragma once

#include <QString>
#include <QtGlobal>

// Summit (SOTA) and park (POTA) references brought into QSO entry: a
// reference confirmed in its item box fills that window's location items
// from the summit or park database (reference/locations/LocationDatabases.h). Window
// code 0 is the Capture window, 1 the main window; any other code writes
// nothing. The Capture window takes the grid square in its Grid box but no
// latitude or longitude.

namespace SOTAModule {

// Clears the Capture window's summit flag (each time the entity database opens).
void Initialize();
void ClearCaptureSOTAValid();
// True after a summit lookup found its summit and filled a window, until cleared.
bool GetCaptureSOTAValid();
// Fills, in this order, the entity, the grid square (main window: also LAT
// and LON) from the summit's position, the continent and the CQ and ITU
// zones (US, Alaska and Hawaii by the American zone deduction, Canada by the
// Canadian one, any other entity from its prime location) and the primary
// subdivision, then sets the flag. A summit not found changes nothing.
void UpdateSourceWindow(const QString& reference, qint16 window);
// The SOTA band word of a band name ("20m" gives "14MHz"); "" when unknown.
QString SOTABand(const QString& band);
// The SOTA mode word of a mode (case counts): AM, CW, FM, SSB (SSB, USB,
// LSB), anything else "Data".
QString SOTAMode(const QString& mode);
// The grid square of the summit's position; "" for an empty or unknown reference.
QString GetSotaGrid(const QString& reference);

} // namespace SOTAModule

namespace POTAModule {

// Clears the Capture window's park flag (each time the entity database opens).
void Initialize();
void ClearCapturePOTAValid();
bool GetCapturePOTAValid();
// Fills the grid square from the park's Grid column; for a park of one
// location ("US-ME", no comma) then the continent, the entity, the state or
// province of a US or Canadian park and the CQ and ITU zones, and for the
// Capture window sets the flag. A park not found changes nothing.
void UpdateSourceWindow(const QString& parkReference, qint16 window);
// The grid square of the park's coordinates; "" for an empty or unknown reference.
QString GetPotaGrid(const QString& parkReference);

} // namespace POTAModule
