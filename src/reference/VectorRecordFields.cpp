/*
 * Converts a QSO row's location between grid square and coordinates, one function for each
 * direction. Each validates its source items before it sets the others, so a row with a missing or
 * malformed source keeps what it had.
 */
#include "reference/VectorRecordFields.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "reference/Geography.h"
#include "reference/ItemAccess.h"

namespace CorvelModule {

void UpdateVectorRecordFieldsFromGrid(dao::Recordset& qsos) {
    try {
        const QString grid = GetQSOField(qsos, Item::GRIDSQUARE).trimmed();
        if (!DXGridModule::IsGridSquare(grid))
            return;
        const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
        const QString lat = LatLonModule::LatitudeString(centre);
        const QString lon = LatLonModule::LongitudeString(centre);
        // Compared as text, so a row already holding the centre is not written again.
        if (GetQSOField(qsos, Item::LAT) != lat)
            qsos.setValue(QStringLiteral("LAT"), lat);
        if (GetQSOField(qsos, Item::LON) != lon)
            qsos.setValue(QStringLiteral("LON"), lon);
    } catch (const std::exception& e) {
        // The caller is not told of a failure; a LAT already set stays set.
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateVectorRecordFieldsFromGrid"));
    }
}

void UpdateVectorRecordFieldsFromLatLon(dao::Recordset& qsos) {
    try {
        const QString lat = GetQSOField(qsos, Item::LAT).trimmed();
        const QString lon = GetQSOField(qsos, Item::LON).trimmed();
        // One valid coordinate is not enough: unless both pass, GRIDSQUARE is left alone.
        if (!LatLonModule::ValidLatitude(lat) || !LatLonModule::ValidLongitude(lon))
            return;
        LatLonModule::Location where;
        where.Latitude = ParseLatLonString(lat);
        where.Longitude = ParseLatLonString(lon);
        const QString grid = DXGridModule::GetGridSquare(where);
        // An empty result must not erase the square already stored.
        if (!grid.isEmpty())
            qsos.setValue(QStringLiteral("GRIDSQUARE"), grid);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateVectorRecordFieldsFromLatLon"));
    }
}

} // namespace CorvelModule
