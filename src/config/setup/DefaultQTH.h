#pragma once

#include "reference/locations/Geography.h"

#include <QString>

// The station's default position (used when a QSO names no known myQTH):
// loaded at start-up, shown and edited in the configuration window's two
// texts, kept in the registry section "QTH" and served to the siblings.
namespace CorvelModule {

// Loads the default QTH from the program's settings, else the entity-lookup
// sibling's, else asks for a grid square; repairs out-of-range parts; shows
// it in the configuration window and serves it.
void InitializeDefaultQTH();
// The default QTH as last accepted.
LatLonModule::Location GetDefaultQTH();
// Asks for a grid square and makes its centre the default QTH.
void SetDefaultQTH();
// Take the configuration window's latitude (longitude) text: an accepted text
// (a hemisphere letter in either case, at most 90 (180) degrees) is stored
// and served; a rejected one turns its label red and changes nothing.
void UpdateLatitude();
void UpdateLongitude();
// "mi" when the distance unit is Miles, else "km".
QString GetDistanceUnit();
// The default QTH back to all zeros (tests).
void ResetDefaultQTHState();

} // namespace CorvelModule
