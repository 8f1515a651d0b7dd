#pragma once

#include <QString>
#include <QtGlobal>

// Latitudes, longitudes and Maidenhead grid squares, and the bearing and
// distance between two places.
namespace LatLonModule {

// An angle as degrees, minutes and seconds (each not negative) and a sign.
// Degrees 360 marks an angle that could not be read.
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

inline constexpr qint16 kUnreadable = 360;

double ToDegrees(const Angle& a);
Angle FromDegrees(double degrees); // rounded to whole seconds

// A latitude text (degrees, minutes and seconds or decimal degrees, with a
// hemisphere letter N or S or a sign) of at most 90 degrees; a longitude
// text (E or W) of at most 180. Empty and unreadable texts are not valid.
bool ValidLatitude(const QString& text);
bool ValidLongitude(const QString& text);

// "41 30' 0\" N": degrees, blank, minutes and apostrophe, blank, seconds and
// double quote, blank and the hemisphere letter.
QString LatitudeString(const Location& where);
QString LongitudeString(const Location& where);

// Two latitudes, or two longitudes (also across the 180 degree meridian),
// within 60 seconds of arc of each other; an unreadable angle matches none.
bool LatitudeMatch(const Angle& a, const Angle& b);
bool LongitudeMatch(const Angle& a, const Angle& b);

} // namespace LatLonModule

namespace DXGridModule {

// A 4-, 6- or 8-character Maidenhead locator (letters in any case).
bool IsGridSquare(const QString& text);
// The centre of the square (of its smallest given part).
LatLonModule::Location GetGridCenterLocation(const QString& grid);
// The six-character square of a place ("FN31pr"); "" out of range.
QString GetGridSquare(const LatLonModule::Location& where);

} // namespace DXGridModule

namespace CorvelModule {

// Reads a latitude or longitude text: degrees, minutes and seconds (or
// decimal degrees) with a hemisphere letter or a sign. Degrees 360 (minutes
// 0, sign +1) when the text cannot be read or names two hemispheres.
LatLonModule::Angle ParseLatLonString(const QString& text);

struct Vector {
    float Azimuth = -1;
    float Distance = 0;
};

// Azimuth (degrees) and distance from the myQTH to the place along the short
// ("S") or long ("L") path; azimuth -1 and distance 0 for any other path or
// when a myQTH text does not parse. The distance is in kilometres, or in
// miles when the configuration's distance unit is Miles.
Vector ComputeVector(const QString& myLatitude, const QString& myLongitude, const LatLonModule::Location& where,
                     const QString& antennaPath);

// The value of myQTH item 0-28 on the current row of QTHRecordset; "" on any failure.
QString GetQTHField(int item);

} // namespace CorvelModule
