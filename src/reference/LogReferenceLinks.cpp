// The reference data's side of what the log's code asks of it: the entity
// and subdivision databases, the band plan, grid squares and distances, the
// electronic QSL memberships and the myQTH cache (logdb/links/EntityDatabaseLink.h,
// BandPlanLink.h, GeographyLink.h, MembershipLink.h, MyQTHCacheLink.h).
#include "reference/ReferenceLinks.h"

#include "logdb/links/BandPlanLink.h"
#include "logdb/links/EntityDatabaseLink.h"
#include "logdb/links/GeographyLink.h"
#include "logdb/links/MembershipLink.h"
#include "logdb/links/MyQTHCacheLink.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/lookups/Membership.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

namespace {

// Both coordinates must lie below kUnreadable; a single one that reaches it rejects the whole
// place.
bool readablePlace(const LatLonModule::Location& where) {
    return where.Latitude.Degrees < LatLonModule::kUnreadable && where.Longitude.Degrees < LatLonModule::kUnreadable;
}

// Does not judge the result: callers pass it through readablePlace before they compute with it.
LatLonModule::Location placeOf(const QString& latitude, const QString& longitude) {
    return {CorvelModule::ParseLatLonString(latitude), CorvelModule::ParseLatLonString(longitude)};
}

// Lets the log's code reach the entity data through an interface. Each call goes on unchanged to
// the CorvelModule function of the same name, and the object keeps no state of its own.
class LogEntityDatabase final : public EntityDatabaseLink {
public:
    dao::Recordset GetDXCCRecordset() override { return CorvelModule::GetDXCCRecordset(); }
    QString GetDXCCDatabaseVersion() override { return CorvelModule::GetDXCCDatabaseVersion(); }
    bool DXCCProgressIsConsistent() override { return CorvelModule::DXCCProgressIsConsistent(); }
    QString GetDXCCEntity(const QString& entityCode) override { return CorvelModule::GetDXCCEntity(entityCode); }
    QString CheckSubdivisionInvalidity(qint16 entityCode, const QString& primary, const QString& secondary) override {
        return CorvelModule::CheckSubdivisionInvalidity(entityCode, primary, secondary);
    }
};

// Holds no state either; the frequency is passed on as received, with no range check at this
// level.
class LogBandPlan final : public BandPlanLink {
public:
    QString GetBandNameForFreq(double frequency) override { return CorvelModule::GetBandNameForFreq(frequency); }
};

// The one adapter here that adds rules of its own: it turns coordinate texts into places and
// reports unusable ones as an absent value.
class LogGeography final : public GeographyLink {
public:
    bool IsGridSquare(const QString& text) override { return DXGridModule::IsGridSquare(text); }
    // The pair holds the latitude first and the longitude second. The grid text is not tested
    // here; IsGridSquare is the separate question for that.
    std::pair<QString, QString> GridCenter(const QString& grid) override {
        const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
        return {LatLonModule::LatitudeString(centre), LatLonModule::LongitudeString(centre)};
    }
    // Callers can tell two cases apart: no value means that a coordinate could not be read, while
    // an empty string means that the computed square was not accepted.
    std::optional<QString> GridSquareAt(const QString& latitude, const QString& longitude) override {
        const LatLonModule::Location where = placeOf(latitude, longitude);
        if (!readablePlace(where))
            return std::nullopt;
        const QString square = DXGridModule::GetGridSquare(where);
        // At most six characters are let through: "FN42ab" is returned as it is, a longer square
        // becomes an empty string.
        return square.size() > 6 ? QString() : square;
    }
    std::optional<double> PathDistance(const QString& myLatitude, const QString& myLongitude, const QString& latitude,
                                       const QString& longitude, const QString& antennaPath) override {
        // Only the far end is parsed and checked here. The operator's own coordinates go to
        // ComputeVector as text, and a failure there shows in the azimuth.
        const LatLonModule::Location where = placeOf(latitude, longitude);
        if (!readablePlace(where))
            return std::nullopt;
        const CorvelModule::Vector v = CorvelModule::ComputeVector(myLatitude, myLongitude, where, antennaPath);
        // An azimuth of 0 is valid and passes; -1 or less means no distance. Written as a negated
        // comparison, the test also turns away a NaN, which compares false with everything.
        if (!(v.Azimuth > -1))
            return std::nullopt;
        return v.Distance;
    }
};

// Passes the answers through as text, so an empty string reaches the log's code unchanged.
class LogMemberships final : public MembershipLink {
public:
    QString QSLsViaLotW(const QString& callsign, const QString& qsoDate) override {
        return CorvelModule::QSLsViaLotW(callsign, qsoDate);
    }
    QString QSLsViaeQSL(const QString& callsign) override { return CorvelModule::QSLsViaeQSL(callsign); }
};

// Keeps no copy of the entries; the cache itself belongs to MyQTHModule.
class LogMyQTHCache final : public MyQTHCacheLink {
public:
    void ClearCache() override { MyQTHModule::ClearCache(); }
    void AddToCache(const QString& myQTHID, bool vucc, bool was, bool iotaValid, bool marathonValid) override {
        MyQTHModule::AddToCache(myQTHID, vucc, was, iotaValid, marathonValid);
    }
};

} // namespace

// Hands the links the addresses of static objects, which stay valid until the program ends. It has
// to run before the log's code uses these links; a second call installs the same objects again.
void InstallLogReferenceLinks() {
    static LogEntityDatabase entities;
    static LogBandPlan bands;
    static LogGeography geography;
    static LogMemberships memberships;
    static LogMyQTHCache myQTHs;
    Link<EntityDatabaseLink>::install(&entities);
    Link<BandPlanLink>::install(&bands);
    Link<GeographyLink>::install(&geography);
    Link<MembershipLink>::install(&memberships);
    Link<MyQTHCacheLink>::install(&myQTHs);
}
