// Maidenhead grid squares: the locator test, its canonical case, and the
// conversions between positions and squares.
#include "reference/locations/Geography.h"
#include "reference/locations/GeoNumbers.h"

#include "common/ErrorLog.h"

#include <cmath>
#include <cstdlib>

namespace {

using LatLonModule::Angle;
using LatLonModule::Location;

// The character is raised to upper case but the bounds are not, so low and high must be given as
// capitals.
bool inRange(QChar c, char low, char high) {
    const char16_t u = c.toUpper().unicode();
    return u >= static_cast<char16_t>(low) && u <= static_cast<char16_t>(high);
}

// Accepts ASCII digits only, because the square arithmetic subtracts u'0' from the character.
bool isDigitChar(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

QString fieldsText(const Angle& a) {
    return QString::number(a.Sign) + QStringLiteral(", ") + QString::number(a.Degrees) + QStringLiteral(", ") +
           QString::number(a.Minutes) + QStringLiteral(", ") + QString::number(a.Seconds);
}

// A signed number of seconds of arc as magnitudes and a sign.
Angle angleFromSeconds(qint32 seconds, qint16 sign) {
    // The parts are taken from the magnitude: -4530 seconds give 1 degree, 15 minutes, 30 seconds.
    // The sign is passed separately because Location marks East with 1 but North with -1.
    const qint32 m = std::abs(seconds);
    return Angle{static_cast<qint16>(m / 3600), static_cast<qint16>(m / 60 % 60), static_cast<qint16>(m % 60), sign};
}

// The west edge (degrees East) and south edge (degrees North) of a square.
void squareEdges(const QString& g, int& west, int& south) {
    // Needs text that IsGridSquare has accepted. For "FN31", F is 5 and 3 is the square: 100 - 180
    // + 6 = -74, so 74 West; N is 13, and 130 - 90 + 1 = 41 North.
    west = (g[0].toUpper().unicode() - u'A') * 20 - 180 + (g[2].unicode() - u'0') * 2;
    south = (g[1].toUpper().unicode() - u'A') * 10 - 90 + (g[3].unicode() - u'0');
}

// Gives 0-23 in either case for a checked locator of six or more characters.
int subsquare(const QString& g, int i) { return g[i].toUpper().unicode() - u'A'; }

} // namespace

namespace DXGridModule {

bool IsPrimaryGridChar(const QString& text) { return text.size() == 1 && inRange(text[0], 'A', 'R'); }
bool IsSecondaryGridChar(const QString& text) { return text.size() == 1 && inRange(text[0], 'A', 'X'); }
bool IsDigit(const QString& text) { return text.size() == 1 && isDigitChar(text[0]); }

bool IsGridSquare(const QString& text) {
    const qsizetype n = text.size();
    if (n != 4 && n != 6 && n != 8)
        return false;
    // The length test above makes these four positions certain to exist.
    if (!inRange(text[0], 'A', 'R') || !inRange(text[1], 'A', 'R') || !isDigitChar(text[2]) || !isDigitChar(text[3]))
        return false;
    if (n >= 6 && (!inRange(text[4], 'A', 'X') || !inRange(text[5], 'A', 'X')))
        return false;
    return n < 8 || (isDigitChar(text[6]) && isDigitChar(text[7]));
}

QString FormatGrid(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() <= 4)
        return t.toUpper();
    // Only the case changes and nothing is checked: "fn31PR" becomes "FN31pr".
    return t.left(4).toUpper() + t.mid(4).toLower();
}

// Returns the magnitude in minutes and leaves the sign to the caller: 41 degrees, 30 minutes, 30
// seconds give 2490.5. With 547 degrees, 547 * 60 = 32820 exceeds 16 bits, so error 6 is reported
// and 0 returned.
float AngleMinutes(const Angle& a) {
    // Each step in 16 bits: the degrees' minutes overflow by themselves even
    // when the minutes added would bring the sum back into range.
    const auto overflows = [](qint32 v) { return v < -32768 || v > 32767; };
    const qint32 degreeMinutes = static_cast<qint32>(a.Degrees) * 60;
    const qint32 minutes = degreeMinutes + a.Minutes;
    if (overflows(degreeMinutes) || overflows(minutes)) {
        Common::ReportError(6, QStringLiteral("DXGridModule.AngleMinutes, DMS = ") + fieldsText(a));
        return 0;
    }
    return static_cast<float>(minutes) + static_cast<float>(a.Seconds) / 60.0f;
}

QString GetGridSquare(const Location& where) {
    try {
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("DXGridModule.GetGridSquare: ") + LatLonModule::LatitudeString(where) +
                             QStringLiteral(", ") + LatLonModule::LongitudeString(where));
        const float x = AngleMinutes(where.Longitude);
        // Minutes are counted eastward from 180 West, so 72 degrees 43 minutes West becomes 10800
        // - 4363 = 6437.
        float lon = where.Longitude.Sign == -1 ? 10800.0f - x : 10800.0f + x;
        // Out of range gives a text beginning with "undefined", not an empty one, so testing for
        // empty does not detect this case.
        if (lon < 0.0f || lon > 21600.0f)
            return QStringLiteral("undefined, Location.longitude = ") + fieldsText(where.Longitude);
        const float y = AngleMinutes(where.Latitude);
        // Minutes are counted northward from the South Pole. Here Sign -1 means North, so 41
        // degrees 43 minutes North becomes 2503 + 5400 = 7903.
        float lat = where.Latitude.Sign == -1 ? y + 5400.0f : 5400.0f - y;
        if (lat < 0.0f || lat > 10800.0f)
            return QStringLiteral("undefined, Location.Latitude = ") + fieldsText(where.Latitude);
        // 180 degrees East and the North Pole lie on the far edge of the
        // last field: they belong to its last square.
        lon = std::min(lon, 21600.0f - 1.0f / 60.0f);
        lat = std::min(lat, 10800.0f - 1.0f / 60.0f);
        QString out(6, QLatin1Char(' '));
        // A field spans 1200 minutes of longitude, a square 120 and a subsquare 5; each step works
        // on what the one before left over. 6437 gives field 5 (F) with 437 left, square 3 with 77
        // left, and subsquare 15 (p).
        const float fieldLon = std::floor(lon / 1200.0f);
        lon -= fieldLon * 1200.0f;
        const float squareLon = std::floor(lon / 120.0f);
        lon -= squareLon * 120.0f;
        const float subLon = std::floor(lon / 5.0f);
        // Latitude spans are half as large. 7903 gives field 13 (N) with 103 left, square 1 with
        // 43 left, and subsquare 17 (r), which completes "FN31pr".
        const float fieldLat = std::floor(lat / 600.0f);
        lat -= fieldLat * 600.0f;
        const float squareLat = std::floor(lat / 60.0f);
        lat -= squareLat * 60.0f;
        const float subLat = std::floor(lat / 2.5f);
        out[0] = QChar(u'A' + static_cast<int>(fieldLon));
        out[1] = QChar(u'A' + static_cast<int>(fieldLat));
        out[2] = QChar(u'0' + static_cast<int>(squareLon));
        out[3] = QChar(u'0' + static_cast<int>(squareLat));
        out[4] = QChar(u'a' + static_cast<int>(subLon));
        out[5] = QChar(u'a' + static_cast<int>(subLat));
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("DXGridModule.GetGridSquare = ") + out);
        return out;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXGridModule.GetGridSquare"));
        return QString();
    }
}

void GetGridCenterLocation(const QString& grid, Location& where) {
    where.Latitude.Degrees = LatLonModule::kUnreadable;
    where.Longitude.Degrees = LatLonModule::kUnreadable;
    // For text that is no locator, both Degrees keep the kUnreadable mark set above and the other
    // members stay as they were.
    if (!IsGridSquare(grid))
        return;
    int west = 0, south = 0;
    squareEdges(grid, west, south);
    // Squares begin on whole degrees and none lies across zero, so the sign of the edge also holds
    // for the centre and is used for it below.
    qint32 lon = west * 3600, lat = south * 3600; // seconds, North and East positive
    if (grid.size() == 4) {
        // Half of a square's 2 degrees by 1 degree: "FN31" gives 73 West, 41 degrees 30 minutes
        // North.
        lon += 3600;
        lat += 1800;
    } else {
        // A subsquare is 300 by 150 seconds, and half of each is added to reach its middle.
        // Characters 7 and 8 are not used, so a longer locator gives the centre of its subsquare.
        lon += subsquare(grid, 4) * 300 + 150;
        lat += subsquare(grid, 5) * 150 + 75;
    }
    where.Longitude = angleFromSeconds(lon, west >= 0 ? 1 : -1);
    where.Latitude = angleFromSeconds(lat, south >= 0 ? -1 : 1);
}

Location GetGridCenterLocation(const QString& grid) {
    Location where;
    GetGridCenterLocation(grid, where);
    return where;
}

void GetGridLocation(const QString& grid, Location& where) {
    // Unlike GetGridCenterLocation, this leaves the location untouched when the text is no
    // locator.
    if (!IsGridSquare(grid))
        return;
    int west = 0, south = 0;
    squareEdges(grid, west, south);
    // Four characters give the south-west corner of the square. Sign is 0 when that corner lies on
    // the Greenwich meridian or the equator, as both do for "JJ00".
    if (grid.size() == 4) {
        where.Longitude = Angle{static_cast<qint16>(std::abs(west)), 0, 0,
                                static_cast<qint16>(west > 0 ? 1 : west < 0 ? -1 : 0)};
        where.Latitude = Angle{static_cast<qint16>(std::abs(south)), 0, 0,
                               static_cast<qint16>(south > 0 ? -1 : south < 0 ? 1 : 0)};
        return;
    }
    // The middle of the subsquare in whole minutes, halves going to the even number: the first
    // gives 2.5 and so 2, the second 7.5 and so 8.
    const int minutesEast = static_cast<int>(GeoNumbers::RoundHalfEven(subsquare(grid, 4) * 5 + 2.5));
    // For "FN31pr", 77.5 rounds to 78, and -4440 + 78 = -4362 minutes is 72 degrees 42 minutes
    // West. The latitude below takes the subsquare's south edge, here 41 degrees 42 minutes 30
    // seconds North.
    Angle lon = angleFromSeconds((west * 60 + minutesEast) * 60, west >= 0 ? 1 : -1);
    where.Longitude = lon;
    where.Latitude = angleFromSeconds(south * 3600 + subsquare(grid, 5) * 150, south >= 0 ? -1 : 1);
}

} // namespace DXGridModule
