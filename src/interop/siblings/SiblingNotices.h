#pragma once

#include <QString>

// Notices to the sibling applications about the QSO being entered.
namespace DDEClientModule {

// Tells the spot-collecting sibling which station is being worked
// ("spotstation" with the field "SpotStationCallsign"); nothing when it is
// not connected; a failure is dropped.
void SpotStation(const QString& callsign);
// Offers a grid square to the entity-lookup sibling ("updatewithgrid"):
// nothing for an empty text, nor when the sibling is not connected or
// already shows that square; a failure marks the sibling lost.
void UpdateGrid(const QString& gridSquare);
// Offers a SOTA summit or a POTA park reference to the entity-lookup
// sibling ("updatewithsota", "updatewithpota"); nothing for an empty
// reference, without the sibling or when it lacks that database.
void UpdateQuindleSOTA(const QString& summit);
void UpdateQuindlePOTA(const QString& park);
// Tells the entity-lookup sibling the Log Page Display's filter
// ("updatelogfilter" with the filter, empty for all QSOs); nothing when it
// is not connected.
void QuindleUpdateLogFilter(const QString& filter);

// "updatewithcoord" with the fields "lat" and "lon"; "selectqth" (the
// operator's default myQTH) with "lat", "lon" and an empty "area". Failures
// are dropped.
void UpdateLatLon(const QString& latitude, const QString& longitude);
void UpdateQuindleQTH(const QString& latitude, const QString& longitude);
// The DX station's position, one command at most: the SOTA reference (only
// when Quindle has its SOTA database), else the POTA reference (likewise),
// else latitude and longitude when both are given, else the grid square.
void UpdatePosition(const QString& grid, const QString& latitude, const QString& longitude, const QString& pota,
                    const QString& sota);
// The award options changed: "newawards" to Quindle or Pelvatch while
// connected; a failure marks the sibling lost.
void SendQuindleNewAwards();
void SendPLNewAwards();
// The plot of the logged QSOs on Quindle's map: "displayloggedqsos" with the
// Log Page Display's filter, one "plotloggedqso" per QSO (fields prefix,
// band, mode, call, freq, grid, progress, gridprogress) and
// "completeloggedqsos"; each only while Quindle is connected, failures
// dropped.
void DisplayLoggedQSOs(const QString& filter);
void PlotLoggedQSO(const QString& call, const QString& frequency, const QString& band, const QString& mode,
                   const QString& dxccPrefix, const QString& grid, const QString& progress,
                   const QString& gridProgress);
void CompleteLoggedQSOs();
// Plots the Log Page Display's QSOs on Quindle's map with those three
// messages (CorvelModule::PlotLog, reports/LogPlot.h, tells the kind).
void PlotLog(int kind);

} // namespace DDEClientModule
