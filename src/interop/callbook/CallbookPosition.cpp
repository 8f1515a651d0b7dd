// Callbook positions as locations and grid squares.
#include "common/ErrorLog.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/callbook/CallbookState.h"

#include <cmath>

namespace CallbookAccess {

namespace {

// A position text as a number; false when it is none, or exactly 1000 (the
// value that stands for "none").
bool readAngle(const QString& text, double& value) {
    value = 1000;
    return detail::ReadNumber(text, value) && value != 1000;
}

LatLonModule::Angle angle(double v, bool latitude) {
    LatLonModule::Angle a;
    if (v >= 0) {
        a.Sign = latitude ? -1 : 1;
    } else {
        v = -v;
        a.Sign = latitude ? 1 : -1;
    }
    a.Degrees = static_cast<qint16>(std::floor(v));
    a.Minutes = static_cast<qint16>(std::floor((v - a.Degrees) * 60));
    a.Seconds = DXGridModule::LatSeconds((v - a.Degrees - a.Minutes / 60.0) * 3600);
    return a;
}

} // namespace

LatLonModule::Location CBPosition(const QString& latitude, const QString& longitude) {
    LatLonModule::Location where;
    const QString texts =
        QStringLiteral(", CBLatitude = ") + latitude + QStringLiteral(", CBLongitude = ") + longitude;
    try {
        if (latitude.isEmpty() || longitude.isEmpty()) {
            Common::DebugLog(QStringLiteral("CallbookAccess.CBPosition, unspecified latitude or longitude") + texts);
            return where;
        }
        double lat = 0, lon = 0;
        if (!readAngle(latitude, lat) || !readAngle(longitude, lon)) {
            Common::DebugLog(QStringLiteral("CallbookAccess.CBPosition, invalid latitude or longitude") + texts);
            return where;
        }
        if (std::fabs(lat) > 90 || std::fabs(lon) > 180) {
            Common::DebugLog(QStringLiteral("CallbookAccess.CBPosition, lat > 90 or lon > 180") + texts);
            return where;
        }
        where.Latitude = angle(lat, true);
        where.Longitude = angle(lon, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.CBPosition, CBLatitude = ") + latitude +
                                   QStringLiteral(" , CBLongitude = ") + longitude);
    }
    return where;
}

QString CBGrid(const QString& latitude, const QString& longitude) {
    try {
        if (latitude.trimmed().isEmpty() || longitude.trimmed().isEmpty())
            return {};
        double lat = 0, lon = 0;
        if (!readAngle(latitude, lat) || !readAngle(longitude, lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180)
            return {};
        LatLonModule::Location where;
        where.Latitude = angle(lat, true);
        where.Longitude = angle(lon, false);
        const QString grid = DXGridModule::GetGridSquare(where);
        return grid.size() > 6 ? QString() : grid;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.CBGrid, CBLatitude = ") + latitude +
                                   QStringLiteral(" , CBLongitude = ") + longitude);
        return {};
    }
}

} // namespace CallbookAccess
