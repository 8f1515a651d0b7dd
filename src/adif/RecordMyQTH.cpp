// The record import's myQTH: chosen, cleaned, found or created; then the
// distance to the contacted station.
#include "adif/ImportReport.h"
#include "adif/ImportState.h"
#include "adif/ImportValues.h"
#include "adif/RecordSteps.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "logdb/QSOTableDefinitions.h"
#include "reference/Geography.h"
#include "reference/MyQTHModule.h"
#include "reference/MyQTHRecords.h"

#include <cmath>

namespace ADIF::RecordSteps {

namespace {

// These positions count for the imported myQTH tags and for the fields of a myQTH row alike, which
// lets createMyQTH copy one to the other by index. Position 0 is the ID.
constexpr int kTagGrid = 5;
constexpr int kTagLat = 6;
constexpr int kTagLon = 7;

// Whether a tag was given is kept apart from its text, so ask this before relying on tag().
bool tagGiven(int tag) { return importedRecord().ImportedQTHFieldValid[tag]; }
QString tag(int tag) { return importedRecord().ImportedQTHFields[tag]; }

// The station's own position as text. valid() asks only that both parts are filled, not that they
// can be read as coordinates.
struct MyPosition {
    QString lat, lon;
    bool valid() const { return !lat.trimmed().isEmpty() && !lon.trimmed().isEmpty(); }
};

bool logHasMyQTHs() {
    dao::Recordset& qths = CorvelModule::QTHRecordset();
    try {
        return qths.isOpen() && qths.recordCount() > 0;
    } catch (const std::exception&) {
        // A table that cannot be read counts as having no myQTHs, which lets the caller fall back
        // on the default position.
        return false;
    }
}

// A new myQTH from the record's myQTH tags.
MyPosition createMyQTH(const QString& id, bool fromFile) {
    // The position is worked out even when the row is refused or cannot be stored, so the distance
    // of this record can still be computed.
    MyPosition pos;
    const QString refused = CorvelModule::NewQTHRecord();
    const bool made = refused.isEmpty();
    if (!made)
        IllegalRecord(refused, fromFile);
    if (made) {
        CorvelModule::SetQTHField(0, id);
        // Starts at 1 because field 0 already has the ID. Tags that were not given are written as
        // empty text.
        for (int t = 1; t < kMyQTHTagCount; ++t)
            CorvelModule::SetQTHField(t, tagGiven(t) ? tag(t) : QString());
    }
    // Given coordinates win over the grid, which is less exact. The grid is computed from them
    // only if the record has none, so a given grid stays even if it disagrees.
    if (tagGiven(kTagLat) && tagGiven(kTagLon)) {
        pos = {tag(kTagLat), tag(kTagLon)};
        if (!tagGiven(kTagGrid)) {
            const LatLonModule::Location where{CorvelModule::ParseLatLonString(pos.lat),
                                               CorvelModule::ParseLatLonString(pos.lon)};
            if (LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude)) {
                Common::DebugLog(QStringLiteral("   computing grid from QTH lat/lon"));
                if (made)
                    CorvelModule::SetQTHField(kTagGrid, DXGridModule::GetGridSquare(where));
            }
        }
    } else if (tagGiven(kTagGrid) && DXGridModule::IsGridSquare(tag(kTagGrid))) {
        Common::DebugLog(QStringLiteral("   computing QTH lat/lon from grid"));
        // With a grid alone, the centre of the square stands for the station, and its coordinates
        // are stored with the row. Without a usable grid, the position stays empty.
        const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(tag(kTagGrid));
        pos = {LatLonModule::LatitudeString(centre), LatLonModule::LongitudeString(centre)};
        if (made) {
            CorvelModule::SetQTHField(kTagLat, pos.lat);
            CorvelModule::SetQTHField(kTagLon, pos.lon);
        }
    }
    if (made) {
        // Only a stored row is cached: a myQTH ID whose row is not there
        // would be taken as defined by the records that follow.
        const QString failed = CorvelModule::UpdateQTHRecordset();
        if (!failed.isEmpty()) {
            IllegalRecord(failed, fromFile);
        } else {
            MyQTHModule::AddToCache(id, false, false, false, false);
            importState().NewMyQTHDefined = true;
        }
    }
    return pos;
}

} // namespace

// Settles the myQTH ID first, because the position that belongs to it is the starting point of the
// distance. A position that cannot be found leaves the imported distance and bearing in place.
void SettleMyQTHAndDistance(dao::Recordset& rs, bool fromFile, bool locationAltered, const ImportOptions& options) {
    ImportedRecord& r = importedRecord();
    if (ImportedFieldMissing(Item::MYQTHID)) {
        Common::DebugLog(QStringLiteral("   myQTH field is missing"));
        if (fromFile) {
            // The default ID from the import options goes before a mobile one. A mobile ID is
            // built from the grid, such as "mobile_FN42", so later records from the same grid find
            // the myQTH created for the first.
            if (options.DefaultImportmyQTHID && !options.ImportQTHID.isEmpty())
                ImportField(Item::MYQTHID, options.ImportQTHID);
            else if (options.CreateMobileMyQTH && tagGiven(kTagGrid))
                ImportField(Item::MYQTHID, QStringLiteral("mobile_") + tag(kTagGrid));
        } else {
            ImportField(Item::MYQTHID, Options::DefaultMyQTHID());
        }
        // Written even if no ID could be chosen; the item is then empty and the branch for no
        // myQTH below applies.
        WriteRowItem(rs, Item::MYQTHID, Imported(Item::MYQTHID));
        Common::DebugLog(QStringLiteral("   missing myQTH field set to ") + Imported(Item::MYQTHID));
    } else {
        Common::DebugLog(QStringLiteral("   imported myQTHID = ") + Imported(Item::MYQTHID));
    }

    MyPosition my;
    if (Imported(Item::MYQTHID).isEmpty()) {
        Common::DebugLog(QStringLiteral("   no myQTH specified"));
        if (tagGiven(kTagLat) && tagGiven(kTagLon)) {
            Common::DebugLog(QStringLiteral("   using ImportedQTHFields"));
            my = {tag(kTagLat), tag(kTagLon)};
        } else if (!logHasMyQTHs()) {
            Common::DebugLog(QStringLiteral("   using DefaultQTH"));
            my = {Options::DefaultQTHLatitude(), Options::DefaultQTHLongitude()};
        }
    } else {
        // Apostrophes are taken out before the search, so that the lookup, a newly created row and
        // the QSO all use the same ID: "St John's" becomes "St Johns".
        if (Imported(Item::MYQTHID).contains(QLatin1Char('\''))) {
            const QString old = Imported(Item::MYQTHID);
            Imported(Item::MYQTHID).remove(QLatin1Char('\''));
            ImportReport(QStringLiteral("Converted MyQTHID from ") + old + QStringLiteral(" to ") + Imported(Item::MYQTHID) +
                             QStringLiteral(": ") + r.ImportedRecordText,
                         fromFile);
            WriteRowItem(rs, Item::MYQTHID, Imported(Item::MYQTHID));
        }
        if (CorvelModule::FindQTHID(Imported(Item::MYQTHID))) {
            Common::DebugLog(QStringLiteral("   myQTH is defined"));
            // GetQTHField is given no ID and reads the row that FindQTHID has just found, so
            // nothing that moves to another row may come between.
            my = {CorvelModule::GetQTHField(kTagLat), CorvelModule::GetQTHField(kTagLon)};
        } else {
            Common::DebugLog(QStringLiteral("   defining new myQTH"));
            my = createMyQTH(Imported(Item::MYQTHID), fromFile);
        }
    }

    // The distance.
    bool computed = false;
    // Imported values are kept only as a pair and only while the contacted station's location is
    // unaltered; after a change they would belong to the old place.
    const bool keepImported = ItemGiven(Item::ANT_AZ) && ItemGiven(Item::DISTANCE) && !locationAltered;
    if (ItemGiven(Item::LAT) && ItemGiven(Item::LON) && ItemGiven(Item::ANT_PATH) && my.valid() && !keepImported) {
        const LatLonModule::Location where{CorvelModule::ParseLatLonString(Imported(Item::LAT)),
                                           CorvelModule::ParseLatLonString(Imported(Item::LON))};
        if (LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude)) {
            const CorvelModule::Vector v = CorvelModule::ComputeVector(my.lat, my.lon, where, Imported(Item::ANT_PATH));
            // A negative azimuth means that no vector could be computed.
            if (v.Azimuth > -1) {
                computed = true;
                const bool miles = Options::DistanceUnit() == 0;
                // The vector is in the user's unit, but the item is stored in kilometers: 100
                // miles become 160.9344.
                const double km = miles ? v.Distance * 1.609344 : v.Distance;
                const QString text = FormatDecimal(km, 5, 2, 2);
                double imported = 0;
                // Differences up to 1 km are replaced without a report: an imported 160 against
                // 160.9344 is silent, 150 is reported.
                if (ItemGiven(Item::DISTANCE) && ReadImportedNumber(Imported(Item::DISTANCE), imported) &&
                    std::abs(imported - km) > 1) {
                    // Both figures are in kilometers by now and are turned back into miles for a
                    // user who works in miles.
                    if (miles)
                        ImportReport(QStringLiteral("Change imported distance for ") + Imported(Item::Call) +
                                         QStringLiteral(" from ") + QString::number(imported * 0.621371) +
                                         QStringLiteral(" miles  to ") + QString::number(km * 0.621371) +
                                         QStringLiteral(" miles"),
                                     fromFile);
                    else
                        ImportReport(QStringLiteral("Change imported distance for ") + Imported(Item::Call) +
                                         QStringLiteral(" from ") + Imported(Item::DISTANCE) +
                                         QStringLiteral("kilometers to ") + text + QStringLiteral(" kilometers"),
                                     fromFile);
                }
                SetItem(rs, Item::DISTANCE, text);
                Common::DebugLog(QStringLiteral("    computed distance: ") + text + QStringLiteral(" km"));
            }
        }
    }
    // Also reached when the imported pair is kept. Values that were given go into the row as they
    // are; missing ones become distance 0 and bearing -1, so the row has no gaps.
    if (!computed) {
        WriteRowItem(rs, Item::DISTANCE, ItemGiven(Item::DISTANCE) ? Imported(Item::DISTANCE) : QStringLiteral("0"));
        WriteRowItem(rs, Item::ANT_AZ, ItemGiven(Item::ANT_AZ) ? Imported(Item::ANT_AZ) : QStringLiteral("-1"));
    }
}

} // namespace ADIF::RecordSteps
