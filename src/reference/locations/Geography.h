#pragma once

#include <QString>
#include <QtGlobal>

// Latitudes, longitudes and Maidenhead grid squares, and the bearing and
// distance between two places.
//
// An angle is held as magnitudes (degrees, minutes, seconds) and a sign: for
// a latitude -1 is North and +1 South, for a longitude -1 is West and +1
// East. Degrees 360 marks an angle that could not be read.
namespace LatLonModule {

struct Angle {
    qint16 Degrees = 0;
    qint16 Minutes = 0;
    qint16 Seconds = 0;
    qint16 Sign = 1;
};

struct Location {
    Angle Latitude;
    Angle Longitude;
};

using GeoAngle = Angle;
using GeoLocation = Location;

inline constexpr qint16 kUnreadable = 360;

// The angle every reader gives for a text it cannot read: 360 degrees, sign +1.
Angle InvalidAngle();
inline bool IsReadable(const Angle& a) { return a.Degrees < kUnreadable; }

// "45 30' 15\" N": degrees, blank, minutes and apostrophe, blank, seconds
// and double quote, blank and the hemisphere letter. No range check.
QString LatitudeString(const Location& where);
QString LongitudeString(const Location& where);

// The strict reading: a hemisphere letter is required, a seconds mark needs
// a minutes mark, and the seconds may have decimals.
Angle ParseStrictLatLon(const QString& text);

// "45 30' 15\" N" without its seconds: "45 30'  N" (both blanks stay).
QString StripSeconds(const QString& text);

// Decimal degrees, negative for North or West (callers showing decimal
// degrees to the operator negate latitudes). 360 or more is invalid.
Angle FromDecimal(double degrees);
float ToDecimal(const Angle& a);

// A latitude text of at most 90 degrees, a longitude text of at most 180,
// read strictly; the hemisphere letter is not checked against the kind.
bool ValidLatitude(const QString& text);
bool ValidLongitude(const QString& text);

// Two latitudes, or two longitudes (also across the 180 degree meridian),
// within 60 seconds of arc of each other. An unreadable angle matches none.
bool LatitudeMatch(const Angle& a, const Angle& b);
bool LongitudeMatch(const Angle& a, const Angle& b);

} // namespace LatLonModule

namespace DXGridModule {

// Whole seconds of a number of seconds; a fraction never rounds onto 0 or 30
// seconds nor up to 60.
qint16 LatSeconds(double seconds);

bool IsPrimaryGridChar(const QString& text);   // one letter A-R, either case
bool IsSecondaryGridChar(const QString& text); // one letter A-X, either case
bool IsDigit(const QString& text);             // one digit 0-9

// A 4-, 6- or 8-character Maidenhead locator (letters in either case, no blanks).
bool IsGridSquare(const QString& text);
// Trimmed, the first four characters upper case and the rest lower case.
QString FormatGrid(const QString& text);
// The angle's magnitude in minutes of arc.
float AngleMinutes(const LatLonModule::Angle& a);

// The six-character square of a place ("FN35em"); for a place out of range
// a longer "undefined, ..." text: callers take a result longer than 6
// characters as no square. The east and north edges of the world belong to
// the last squares (RR99xx).
QString GetGridSquare(const LatLonModule::Location& where);
// The centre of the square (an 8-character square as its first six). An
// invalid text sets Degrees 360 in both angles and leaves the rest as it was.
void GetGridCenterLocation(const QString& grid, LatLonModule::Location& where);
LatLonModule::Location GetGridCenterLocation(const QString& grid);
// The reference point the zone deduction reads: the south-west corner of a
// 4-character square; for a longer one the subsquare's middle longitude in
// whole minutes and its south edge. An invalid text leaves the record as it was.
void GetGridLocation(const QString& grid, LatLonModule::Location& where);

} // namespace DXGridModule

namespace CorvelModule {

// The lenient reading: degrees, minutes (before an apostrophe) and seconds
// (before a double quote), with at most one hemisphere letter anywhere after
// the first character (none reads as South or East). A text that begins with
// the letter is read in the ADIF location form.
LatLonModule::Angle ParseLatLonString(const QString& text);
// The ADIF location form "N045 30.250" in fixed columns.
LatLonModule::Angle ParseADIFLocation(const QString& text);

struct Vector {
    float Azimuth = -1;
    float Distance = 0;
};
using GreatCircleVector = Vector;

// Signed radians of an angle (negative for North or West), single precision.
float ToRadians(const LatLonModule::Angle& a);
float arcsin(float x);
float arccos(float x);

// Azimuth (degrees, 0-360) and great-circle distance from the station's
// latitude and longitude texts to the place along the short ("S") or long
// ("L") path; azimuth -1 and distance 0 for any other path or when a station
// text does not read. The distance is in miles when the configuration's
// distance unit is Miles, else in kilometres.
Vector ComputeVector(const QString& myLatitude, const QString& myLongitude, const LatLonModule::Location& where,
                     const QString& antennaPath);
// The same in the unit asked for (miles or kilometres), whatever the configuration says.
Vector ComputeVectorIn(const QString& myLatitude, const QString& myLongitude, const LatLonModule::Location& where,
                       const QString& antennaPath, bool miles);

} // namespace CorvelModule
