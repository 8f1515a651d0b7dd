#pragma once

#include <QString>

// The current QSO's location items as the panels keep them in step: the
// distance shown in the distance unit, and latitude and longitude from the
// grid square and back.
class QSORecord;

namespace CorvelModule {

// FormatBox(54) shows the DISTANCE item (kilometres) in the configured unit,
// "##,##0.00"; blank for a blank, zero or unreadable distance. Written only
// when it changes, the format box's change then consumed.
void UpdateDXBox();
// The DISTANCE item's label "dist (mi)" or "dist (km)" and its display box's
// tool tip in the configured unit, then UpdateDXBox.
void UpdateDistanceCaption();
// LAT and LON from the GRIDSQUARE item's locator (each written only when its
// trimmed text differs, its change consumed), then ANT_AZ ("##0") and the
// distance (FormatBox 54 in the chosen unit, "##,##0.00") from the QSO's
// myQTH, or the default QTH, for the path the ANT_PATH selector shows (none
// written without a path S or L or a readable station position). With no
// locator LAT and LON are emptied, DISTANCE becomes "0" and ANT_AZ "-1".
void UpdateVectorFieldboxesFromGrid();
// GRIDSQUARE (six characters) from valid LAT and LON (written only when it
// differs, its change consumed), then azimuth and distance as above;
// otherwise GRIDSQUARE emptied, DISTANCE "0" and ANT_AZ "-1".
void UpdateVectorFieldboxesFromLatLon();
// The same rules over a QSO record (a QSO logged elsewhere): from its LAT and
// LON when both are given, else from its GRIDSQUARE; its MYQTHID and
// ANT_PATH choose the station and the path, and DISTANCE is written in
// kilometres ("0.00").
void CompleteLocationItems(QSORecord& qso);

} // namespace CorvelModule
