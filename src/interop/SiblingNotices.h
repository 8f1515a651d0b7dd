#pragma once

#include <QString>

// Notices to the sibling applications about the QSO being entered.
namespace DDEClientModule {

// Tells the spot-collecting sibling which station is being worked
// ("spotstation" with the callsign); nothing when it is not connected.
void SpotStation(const QString& callsign);
// Offers a grid square to the entity-lookup sibling ("updatewithgrid"):
// nothing for an empty text or one that is no Maidenhead locator, nor when
// the sibling is not connected or already shows that square.
void UpdateGrid(const QString& gridSquare);
// Offers a SOTA summit or a POTA park reference to the entity-lookup
// sibling ("updatewithsota", "updatewithpota"); nothing for an empty
// reference or without the sibling.
void UpdateQuindleSOTA(const QString& summit);
void UpdateQuindlePOTA(const QString& park);
// Tells the entity-lookup sibling the Log Page Display's filter
// ("updatelogfilter" with the filter, empty for all QSOs); nothing when it
// is not connected.
void QuindleUpdateLogFilter(const QString& filter);

} // namespace DDEClientModule
