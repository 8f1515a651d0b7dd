// Great-circle bearing and distance between the station and a place.
#include "reference/locations/Geography.h"

#include "common/ErrorLog.h"
#include "common/Options.h"

#include <cmath>

namespace {

// Degrees per radian, 180 over pi; ToRadians divides by it and the azimuth step multiplies by it.
constexpr double kDegreesPerRadian = 57.29577951308238;
constexpr double kHalfPi = 1.570796326794895;
// The tests against this limit are strict, so just a cosine that has rounded to 1 or beyond, or to
// the negative counterpart, takes the special cases. A float between the limit and 1 does not
// exist.
constexpr float kCosineLimit = 0.99999994f; // the largest float below 1
constexpr float kEarthRadiusKm = 6371.0f;
// Two pi times the 6371 km radius. The antipode distances are half of it, about 20015.09 km, or
// 12436.79 miles by the factor below, so a change of radius must reach all of them.
constexpr double kFullCircleKm = 40030.1735920411;
constexpr double kAntipodeKm = 20015.08679602055;
constexpr double kAntipodeMiles = 12436.794497530085;
constexpr double kMilesPerKm = 0.621371;

// The first distance unit of the configuration is miles.
bool distanceInMiles() { return Options::DistanceUnit() == 0; }

} // namespace

namespace CorvelModule {

float ToRadians(const LatLonModule::Angle& a) {
    const double v = a.Degrees + a.Minutes / 60.0 + a.Seconds / 3600.0;
    return static_cast<float>((a.Sign < 0 ? -v : v) / kDegreesPerRadian);
}

float arcsin(float x) {
    // At exactly 1 the formula below would divide by zero, and beyond 1 it would take the root of
    // a negative number. Rounding overshoot is pinned to a quarter turn of the same sign, which
    // keeps arccos between 0 and pi.
    if (std::fabs(x) >= 1.0f)
        return x > 0 ? static_cast<float>(kHalfPi) : static_cast<float>(-kHalfPi);
    const double d = x;
    return static_cast<float>(std::atan(d / std::sqrt(1.0 - d * d)));
}

float arccos(float x) { return static_cast<float>(kHalfPi - arcsin(x)); }

Vector ComputeVector(const QString& myLatitude, const QString& myLongitude, const LatLonModule::Location& where,
                     const QString& antennaPath) {
    return ComputeVectorIn(myLatitude, myLongitude, where, antennaPath, distanceInMiles());
}

Vector ComputeVectorIn(const QString& myLatitude, const QString& myLongitude, const LatLonModule::Location& where,
                       const QString& antennaPath, bool miles) {
    Vector v;
    try {
        const QString path = antennaPath.toUpper();
        if (path != QLatin1String("S") && path != QLatin1String("L"))
            return v;
        const LatLonModule::Angle myLat = ParseLatLonString(myLatitude), myLon = ParseLatLonString(myLongitude);
        if (!LatLonModule::IsReadable(myLat) || !LatLonModule::IsReadable(myLon))
            return v;
        // North is stored with sign -1 but the formulas need it positive, so latitudes are
        // negated: 45 N gives -0.785 from ToRadians and +0.785 here. West is already negative, as
        // the longitudes need.
        const float phi1 = -ToRadians(myLat), lambda1 = ToRadians(myLon);
        const float phi2 = -ToRadians(where.Latitude), lambda2 = ToRadians(where.Longitude);
        const float dLambda = lambda2 - lambda1;
        const float cosBeta = static_cast<float>(std::sin(double(phi1)) * std::sin(double(phi2)) +
                                                 std::cos(double(phi1)) * std::cos(double(phi2)) *
                                                     std::cos(double(dLambda)));
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelModule.ComputeVector: ") + myLatitude + QStringLiteral(", ") +
                             myLongitude + QStringLiteral(" to ") + LatLonModule::LatitudeString(where) +
                             QStringLiteral(", ") + LatLonModule::LongitudeString(where) + QStringLiteral(" path ") +
                             path + QStringLiteral(", cos beta = ") + QString::number(cosBeta));
        // At the same place, and in the next branch at the opposite point, no single bearing
        // exists. Leaving here also keeps the azimuth quotient from dividing by a vanishing sine
        // of beta.
        if (cosBeta > kCosineLimit) {
            v.Azimuth = 0;
            v.Distance = 0;
            return v;
        }
        if (cosBeta < -kCosineLimit) {
            v.Azimuth = 0;
            v.Distance = static_cast<float>(miles ? kAntipodeMiles : kAntipodeKm);
            return v;
        }
        const float beta = arccos(cosBeta);
        float d = beta * kEarthRadiusKm;
        const float cosAz = static_cast<float>((std::sin(double(phi2)) - double(cosBeta) * std::sin(double(phi1))) /
                                               (std::sin(double(beta)) * std::cos(double(phi1))));
        float a = 0;
        if (cosAz > kCosineLimit)
            a = 0;
        else if (cosAz < -kCosineLimit)
            a = 180;
        else
            a = static_cast<float>(arccos(cosAz) * kDegreesPerRadian);
        // The arc cosine covers 0 to 180 degrees and cannot tell east from west. A negative sine
        // of the longitude difference means the place lies west, so 90 becomes 270.
        if (std::sin(double(dLambda)) < 0)
            a = 360 - a;
        // The long path leaves in the opposite direction and covers the rest of the circle: 270
        // becomes 90, 60 becomes 240. The subtraction is in kilometres, so it must come before the
        // conversion to miles.
        if (path == QLatin1String("L")) {
            v.Azimuth = a > 180 ? a - 180 : a + 180;
            d = static_cast<float>(kFullCircleKm - d);
        } else {
            v.Azimuth = a;
        }
        v.Distance = miles ? static_cast<float>(d * kMilesPerKm) : d;
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelModule.ComputeVector: cos Az = ") + QString::number(cosAz) +
                             QStringLiteral(", azimuth = ") + QString::number(v.Azimuth) +
                             QStringLiteral(", distance = ") + QString::number(v.Distance));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ComputeVector"));
        v = Vector();
    }
    return v;
}

} // namespace CorvelModule
