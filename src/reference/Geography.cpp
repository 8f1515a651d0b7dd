/*
 * Converts between angle texts, degree-minute-second angles, decimal degrees and grid squares, and
 * computes bearing and distance on a sphere. ParseLatLonString turns text into an Angle and marks
 * failure with kUnreadable in Degrees, which the matching, validating, grid and vector functions
 * test before trusting a value. Arithmetic is done in decimal degrees from ToDegrees, and
 * FromDegrees brings results back to whole seconds.
 */
#include "reference/Geography.h"

#include "common/Options.h"
#include "logdb/LogFile.h"

#include <QRegularExpression>
#include <cmath>

namespace LatLonModule {

// The sign applies to the whole sum, so 41 30' 0" with Sign -1 is -41.5. Keeping it apart from
// Degrees lets an angle such as 0 30' S be negative.
double ToDegrees(const Angle& a) {
    return a.Sign * (a.Degrees + a.Minutes / 60.0 + a.Seconds / 3600.0);
}

Angle FromDegrees(double degrees) {
    Angle a;
    a.Sign = degrees < 0 ? -1 : 1;
    // Rounding the total before splitting it carries properly: 41.99999 becomes 151200 seconds,
    // hence 42 0' 0" and not 41 59' 60".
    long total = std::lround(std::fabs(degrees) * 3600.0);
    a.Degrees = static_cast<qint16>(total / 3600);
    total %= 3600;
    a.Minutes = static_cast<qint16>(total / 60);
    a.Seconds = static_cast<qint16>(total % 60);
    // A tiny negative value such as -0.0001 rounds to zero seconds; the positive sign keeps it
    // from being shown as south or west.
    if (a.Degrees == 0 && a.Minutes == 0 && a.Seconds == 0)
        a.Sign = 1;
    return a;
}

namespace {
QString angleText(const Angle& a, QChar positive, QChar negative) {
    return QStringLiteral("%1 %2' %3\" %4")
        .arg(a.Degrees)
        .arg(a.Minutes)
        .arg(a.Seconds)
        .arg(a.Sign < 0 ? negative : positive);
}
} // namespace

QString LatitudeString(const Location& where) {
    return angleText(where.Latitude, QLatin1Char('N'), QLatin1Char('S'));
}
QString LongitudeString(const Location& where) {
    return angleText(where.Longitude, QLatin1Char('E'), QLatin1Char('W'));
}

bool LatitudeMatch(const Angle& a, const Angle& b) {
    if (a.Degrees == kUnreadable || b.Degrees == kUnreadable)
        return false;
    // The small allowance keeps a difference of exactly 60 seconds matching despite floating-point
    // error.
    return std::fabs(ToDegrees(a) - ToDegrees(b)) * 3600.0 <= 60.0 + 1e-9;
}

bool LongitudeMatch(const Angle& a, const Angle& b) {
    if (a.Degrees == kUnreadable || b.Degrees == kUnreadable)
        return false;
    // Takes the shorter way round the circle: 179 59' 45" E and 179 59' 45" W differ by 359.99167
    // degrees, which becomes 0.00833 degrees, or 30 seconds, and so they match.
    double difference = std::fmod(std::fabs(ToDegrees(a) - ToDegrees(b)), 360.0);
    if (difference > 180.0)
        difference = 360.0 - difference;
    return difference * 3600.0 <= 60.0 + 1e-9;
}

} // namespace LatLonModule

namespace DXGridModule {

using LatLonModule::Location;

// The allowed characters depend on the position: letters A to R, two digits, letters A to X, two
// digits. Digits must be ASCII because GetGridCenterLocation subtracts '0' from them.
bool IsGridSquare(const QString& text) {
    const int n = text.size();
    if (n != 4 && n != 6 && n != 8)
        return false;
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i].toUpper();
        const bool ok = i < 2   ? (c >= QLatin1Char('A') && c <= QLatin1Char('R'))
                        : i < 4 ? c.isDigit() && c.unicode() < 128
                        : i < 6 ? (c >= QLatin1Char('A') && c <= QLatin1Char('X'))
                                : c.isDigit() && c.unicode() < 128;
        if (!ok)
            return false;
    }
    return true;
}

// Adds up the south-west corner part by part, then moves half of the smallest step north and east.
// FN31 has its corner at 41 N, 74 W and its centre at 41.5 N, 73 W. Text that is not a grid square
// gives zero latitude and longitude, not the unreadable mark.
Location GetGridCenterLocation(const QString& grid) {
    Location where;
    if (!IsGridSquare(grid))
        return where;
    const QString g = grid.toUpper();
    auto at = [&](int i, char base) { return g[i].unicode() - base; };
    double lon = -180.0 + at(0, 'A') * 20.0 + at(2, '0') * 2.0;
    double lat = -90.0 + at(1, 'A') * 10.0 + at(3, '0') * 1.0;
    double lonStep = 2.0, latStep = 1.0;
    if (g.size() >= 6) {
        lonStep = 2.0 / 24;
        latStep = 1.0 / 24;
        lon += at(4, 'A') * lonStep;
        lat += at(5, 'A') * latStep;
    }
    // Each of the last two digits divides its step by ten, to 1/120 degree of longitude and 1/240
    // degree of latitude.
    if (g.size() == 8) {
        lonStep /= 10;
        latStep /= 10;
        lon += at(6, '0') * lonStep;
        lat += at(7, '0') * latStep;
    }
    where.Latitude = LatLonModule::FromDegrees(lat + latStep / 2);
    where.Longitude = LatLonModule::FromDegrees(lon + lonStep / 2);
    return where;
}

// Shifts the origin to the south pole and the 180 degree meridian, then peels off field, square
// and subsquare. For 41 43' 45" N, 72 42' 30" W the shifted values are 131.729 and 107.292, giving
// F and N, 3 and 1, p and r.
QString GetGridSquare(const Location& where) {
    double lat = LatLonModule::ToDegrees(where.Latitude);
    double lon = LatLonModule::ToDegrees(where.Longitude);
    if (where.Latitude.Degrees >= LatLonModule::kUnreadable || where.Longitude.Degrees >= LatLonModule::kUnreadable)
        return QString();
    if (lat < -90 || lat > 90 || lon < -180 || lon > 180)
        return QString();
    // The north pole and the date line from the east belong to the last square.
    lat = std::min(lat + 90.0, 180.0 - 1e-9);
    lon = std::min(lon + 180.0, 360.0 - 1e-9);
    const int fieldLon = static_cast<int>(lon / 20), fieldLat = static_cast<int>(lat / 10);
    lon -= fieldLon * 20;
    lat -= fieldLat * 10;
    const int squareLon = static_cast<int>(lon / 2), squareLat = static_cast<int>(lat);
    lon -= squareLon * 2;
    lat -= squareLat;
    // A subsquare is 1/12 degree wide and 1/24 degree high. The cap at 23 keeps a rounding error
    // from producing a letter after x.
    const int subLon = std::min(23, static_cast<int>(lon * 12)), subLat = std::min(23, static_cast<int>(lat * 24));
    QString out;
    out += QChar(u'A' + fieldLon);
    out += QChar(u'A' + fieldLat);
    out += QChar(u'0' + squareLon);
    out += QChar(u'0' + squareLat);
    out += QChar(u'a' + subLon);
    out += QChar(u'a' + subLat);
    return out;
}

} // namespace DXGridModule

namespace CorvelModule {

using LatLonModule::Angle;

LatLonModule::Angle ParseLatLonString(const QString& text) {
    Angle bad;
    bad.Degrees = LatLonModule::kUnreadable;
    QString t = text.trimmed().toUpper();
    int sign = 0;
    int hemispheres = 0;
    // The letter is removed wherever it stands, so "N 41 30" and "41 30 N" read alike. Two
    // different letters make the text unreadable.
    for (QChar c : {QLatin1Char('N'), QLatin1Char('S'), QLatin1Char('E'), QLatin1Char('W')}) {
        if (t.contains(c)) {
            ++hemispheres;
            sign = (c == QLatin1Char('S') || c == QLatin1Char('W')) ? -1 : 1;
            t.remove(c);
        }
    }
    if (hemispheres > 1)
        return bad;
    static const QRegularExpression numbers(QStringLiteral("[+-]?[0-9]+(?:\\.[0-9]+)?"));
    static const QRegularExpression allowed(QStringLiteral("^[0-9+\\-.\\s'\"\\x{00B0}:]*$"));
    if (!allowed.match(t).hasMatch())
        return bad;
    QList<double> parts;
    bool negative = false;
    for (auto it = numbers.globalMatch(t); it.hasNext();) {
        const QString n = it.next().captured();
        if (n.startsWith(QLatin1Char('-'))) {
            // A minus is accepted only on the first number, so "41-30" is refused; a hyphen does
            // not work as a separator.
            if (!parts.isEmpty())
                return bad;
            negative = true;
        }
        parts << std::fabs(n.toDouble());
    }
    if (parts.isEmpty() || parts.size() > 3)
        return bad;
    // A minus together with a hemisphere letter is ambiguous and refused, while a plus is
    // accepted.
    if (negative && sign != 0)
        return bad;
    if (sign == 0)
        sign = negative ? -1 : 1;
    const double minutes = parts.size() > 1 ? parts[1] : 0;
    const double seconds = parts.size() > 2 ? parts[2] : 0;
    // Only the degrees part is held to 180 here, since the parser does not know which kind of
    // angle it reads; validAngle applies the limit to the whole value.
    if (minutes >= 60 || seconds >= 60 || parts[0] > 180)
        return bad;
    Angle a = LatLonModule::FromDegrees(parts[0] + minutes / 60 + seconds / 3600);
    // FromDegrees was given a magnitude, so the sign is set afterwards. A zero angle written with
    // S or W therefore keeps Sign -1.
    a.Sign = static_cast<qint16>(sign);
    return a;
}

// Uses the haversine formula for the distance and the initial great-circle bearing for the
// azimuth. The distance stays in kilometres until the end because the long path is subtracted from
// a circumference in kilometres.
Vector ComputeVector(const QString& myLatitude, const QString& myLongitude, const LatLonModule::Location& where,
                     const QString& antennaPath) {
    Vector v;
    const QString path = antennaPath.toUpper();
    if (path != QLatin1String("S") && path != QLatin1String("L"))
        return v;
    const Angle myLat = ParseLatLonString(myLatitude), myLon = ParseLatLonString(myLongitude);
    if (myLat.Degrees >= LatLonModule::kUnreadable || myLon.Degrees >= LatLonModule::kUnreadable ||
        where.Latitude.Degrees >= LatLonModule::kUnreadable || where.Longitude.Degrees >= LatLonModule::kUnreadable)
        return v;
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kEarthRadiusKm = 6371.0;
    const double rad = kPi / 180;
    const double lat1 = LatLonModule::ToDegrees(myLat) * rad, lon1 = LatLonModule::ToDegrees(myLon) * rad;
    const double lat2 = LatLonModule::ToDegrees(where.Latitude) * rad;
    const double lon2 = LatLonModule::ToDegrees(where.Longitude) * rad;
    const double dLat = lat2 - lat1, dLon = lon2 - lon1;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // The lower bound of 0 prevents the square root of a negative number when rounding pushes h
    // just above 1 for nearly opposite places.
    double distance = 2 * kEarthRadiusKm * std::atan2(std::sqrt(h), std::sqrt(std::max(0.0, 1 - h)));
    double azimuth = std::atan2(std::sin(dLon) * std::cos(lat2),
                                std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon)) /
                     rad;
    // The long path leaves in the opposite direction and covers the rest of the circle: 90 degrees
    // and 5000 km become 270 degrees and about 35030 km.
    if (path == QLatin1String("L")) {
        azimuth += 180;
        distance = 2 * kPi * kEarthRadiusKm - distance;
    }
    // atan2 gives -180 to 180, so 360 is added before the remainder is taken: -90 becomes 270.
    azimuth = std::fmod(azimuth + 360.0, 360.0);
    // The first distance unit is miles.
    if (Options::DistanceUnit() == 0)
        distance *= 0.621371;
    v.Azimuth = static_cast<float>(azimuth);
    v.Distance = static_cast<float>(distance);
    return v;
}

QString GetQTHField(int item) {
    try {
        // A Null field gives the same empty text as a failed read.
        const dao::Value v = CorvelModule::QTHRecordset().value(item);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace CorvelModule

namespace LatLonModule {

namespace {

// The parser takes any hemisphere letter, so letters of the other axis are refused here first. The
// limit is tested after rounding to whole seconds: 90.0001 passes as a latitude, 90 0 1 does not.
bool validAngle(const QString& text, double limit, const QString& otherHemispheres) {
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return false;
    for (const QChar c : otherHemispheres)
        if (t.contains(c))
            return false;
    const Angle a = CorvelModule::ParseLatLonString(t);
    if (a.Degrees >= kUnreadable)
        return false;
    return std::fabs(ToDegrees(a)) <= limit;
}

} // namespace

bool ValidLatitude(const QString& text) { return validAngle(text, 90, QStringLiteral("EW")); }
bool ValidLongitude(const QString& text) { return validAngle(text, 180, QStringLiteral("NS")); }

} // namespace LatLonModule
