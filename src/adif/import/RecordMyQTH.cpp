// The record import's myQTH: chosen, cleaned, found or created; then the
// distance to the contacted station.
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/import/RecordSteps.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/locations/Geography.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/myqth/MyQTHRecords.h"

#include <cmath>

namespace ADIF::RecordSteps {

namespace {

// These numbers serve twice: as indices of the record's myQTH tags and as field numbers of the
// myQTH table. The two orders must stay the same.
constexpr int kTagGrid = 5;
constexpr int kTagLat = 6;
constexpr int kTagLon = 7;

bool tagGiven(QSORecord& rec, int tag) { return rec.import().ImportedQTHFieldValid[tag]; }
// Returns the text whether or not the tag was given, so callers ask tagGiven first.
QString tag(QSORecord& rec, int tag) { return rec.import().ImportedQTHFields[tag]; }

// The operator's own position as texts. A default one is empty and means that no position is
// known.
struct MyPosition {
    QString lat, lon;
    // Tests only that both texts are there, not that they can be read as angles.
    bool valid() const { return !lat.trimmed().isEmpty() && !lon.trimmed().isEmpty(); }
};

// A table that is closed, empty or fails to answer counts as having no myQTHs. That lets the
// caller fall back on the default position instead of stopping the import.
bool logHasMyQTHs() {
    dao::Recordset& qths = CorvelModule::QTHRecordset();
    try {
        return qths.isOpen() && qths.recordCount() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// A new myQTH from the record's myQTH tags.
MyPosition createMyQTH(QSORecord& rec, ImportContext& ctx, const QString& id, bool fromFile) {
    // The position is worked out even when the table refuses a new row, so this record can still
    // get its distance; only the writes to the table depend on made.
    MyPosition pos;
    const QString refused = CorvelModule::NewQTHRecord();
    const bool made = refused.isEmpty();
    if (!made)
        IllegalRecord(rec, refused, fromFile);
    if (made) {
        CorvelModule::SetQTHField(0, id);
        // Field 0 is the ID, so the loop starts at 1. Tags the record lacks are written as empty
        // texts.
        for (int t = 1; t < kMyQTHTagCount; ++t)
            CorvelModule::SetQTHField(t, tagGiven(rec, t) ? tag(rec, t) : QString());
    }
    // A given latitude and longitude outrank the grid. A missing grid is computed from them if
    // they can be read; a given one stays as it is.
    if (tagGiven(rec, kTagLat) && tagGiven(rec, kTagLon)) {
        pos = {tag(rec, kTagLat), tag(rec, kTagLon)};
        if (!tagGiven(rec, kTagGrid)) {
            const LatLonModule::Location where{CorvelModule::ParseLatLonString(pos.lat),
                                               CorvelModule::ParseLatLonString(pos.lon)};
            if (LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude)) {
                Common::DebugLog(QStringLiteral("   computing grid from QTH lat/lon"));
                if (made)
                    CorvelModule::SetQTHField(kTagGrid, DXGridModule::GetGridSquare(where));
            }
        }
    } else if (tagGiven(rec, kTagGrid) && DXGridModule::IsGridSquare(tag(rec, kTagGrid))) {
        Common::DebugLog(QStringLiteral("   computing QTH lat/lon from grid"));
        const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(tag(rec, kTagGrid));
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
            IllegalRecord(rec, failed, fromFile);
        } else {
            MyQTHModule::AddToCache(id, false, false, false, false);
            ctx.state.NewMyQTHDefined = true;
        }
    }
    // Returned even if storing the row failed.
    return pos;
}

} // namespace

// Picks the record's myQTH, finds its position or creates the myQTH, then computes the distance to
// the station. It needs the record's LAT, LON and DXCC items settled beforehand, and
// locationAltered tells it that a distance the record brought no longer fits.
void SettleMyQTHAndDistance(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, bool fromFile, bool locationAltered, const ImportOptions& options) {
    QSORecord& r = rec;
    if (ImportedFieldMissing(rec, Item::MYQTHID)) {
        Common::DebugLog(QStringLiteral("   myQTH field is missing"));
        if (fromFile) {
            // The default ID comes before a mobile one. With grid tag "FN31" the latter is
            // "mobile_FN31", so records from the same grid share one myQTH. If neither applies the
            // ID stays empty.
            if (options.DefaultImportmyQTHID && !options.ImportQTHID.isEmpty())
                ImportField(rec, Item::MYQTHID, options.ImportQTHID);
            else if (options.CreateMobileMyQTH && tagGiven(rec, kTagGrid))
                ImportField(rec, Item::MYQTHID, QStringLiteral("mobile_") + tag(rec, kTagGrid));
        } else {
            ImportField(rec, Item::MYQTHID, Options::DefaultMyQTHID());
        }
        WriteRowItem(rs, Item::MYQTHID, Imported(rec, Item::MYQTHID));
        Common::DebugLog(QStringLiteral("   missing myQTH field set to ") + Imported(rec, Item::MYQTHID));
    } else {
        Common::DebugLog(QStringLiteral("   imported myQTHID = ") + Imported(rec, Item::MYQTHID));
    }

    MyPosition my;
    // Without an ID the record's own position tags serve. The default position is used only when
    // the log has no myQTHs at all; if it has some, none is picked and no distance is computed.
    if (Imported(rec, Item::MYQTHID).isEmpty()) {
        Common::DebugLog(QStringLiteral("   no myQTH specified"));
        if (tagGiven(rec, kTagLat) && tagGiven(rec, kTagLon)) {
            Common::DebugLog(QStringLiteral("   using ImportedQTHFields"));
            my = {tag(rec, kTagLat), tag(rec, kTagLon)};
        } else if (!logHasMyQTHs()) {
            Common::DebugLog(QStringLiteral("   using DefaultQTH"));
            my = {Options::DefaultQTHLatitude(), Options::DefaultQTHLongitude()};
        }
    } else {
        // Apostrophes go before the search, so that the row, the search and a newly created myQTH
        // all use the same ID: "Hill'top" becomes "Hilltop".
        if (Imported(rec, Item::MYQTHID).contains(QLatin1Char('\''))) {
            // A copy, because the text is changed in place on the next line and the report names
            // both.
            const QString old = Imported(rec, Item::MYQTHID);
            Imported(rec, Item::MYQTHID).remove(QLatin1Char('\''));
            ImportReport(QStringLiteral("Converted MyQTHID from ") + old + QStringLiteral(" to ") + Imported(rec, Item::MYQTHID) +
                             QStringLiteral(": ") + r.import().ImportedRecordText,
                         fromFile);
            WriteRowItem(rs, Item::MYQTHID, Imported(rec, Item::MYQTHID));
        }
        // GetQTHField is given no ID and reads from the row just found, so the fields must be
        // fetched before another search.
        if (CorvelModule::FindQTHID(Imported(rec, Item::MYQTHID))) {
            Common::DebugLog(QStringLiteral("   myQTH is defined"));
            my = {CorvelModule::GetQTHField(kTagLat), CorvelModule::GetQTHField(kTagLon)};
        } else {
            Common::DebugLog(QStringLiteral("   defining new myQTH"));
            my = createMyQTH(rec, ctx, Imported(rec, Item::MYQTHID), fromFile);
        }
    }

    // The flag texts are built only when debugging is on.
    if (Common::GetDebug()) {
        const auto flag = [&](int item) { return Common::TrueFalseText(ItemGiven(rec, item)); };
        Common::DebugLog(QStringLiteral("   theQTHLatLonValid = ") + Common::TrueFalseText(my.valid()));
        Common::DebugLog(QStringLiteral("   ImportedFieldValid(DXField) = ") + flag(Item::DISTANCE));
        Common::DebugLog(QStringLiteral("   ImportedFieldValid(LatField) = ") + flag(Item::LAT));
        Common::DebugLog(QStringLiteral("   ImportedFieldValid(LonField) = ") + flag(Item::LON));
        Common::DebugLog(QStringLiteral("   ImportedFieldValid(AntPathField) = ") + flag(Item::ANT_PATH));
        Common::DebugLog(QStringLiteral("   ImportedFieldValid(AntAzField) = ") + flag(Item::ANT_AZ));
        Common::DebugLog(QStringLiteral("   ImportedField(AntPathField) = ") + Imported(rec, Item::ANT_PATH));
    }

    // The distance.
    bool computed = false;
    // A distance the record brought is kept only together with its azimuth, and only if the
    // station's location was not changed during the import.
    const bool keepImported = ItemGiven(rec, Item::ANT_AZ) && ItemGiven(rec, Item::DISTANCE) && !locationAltered;
    if (ItemGiven(rec, Item::LAT) && ItemGiven(rec, Item::LON) && ItemGiven(rec, Item::ANT_PATH) && my.valid() && !keepImported) {
        const LatLonModule::Location where{CorvelModule::ParseLatLonString(Imported(rec, Item::LAT)),
                                           CorvelModule::ParseLatLonString(Imported(rec, Item::LON))};
        if (LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude)) {
            const CorvelModule::Vector v = CorvelModule::ComputeVector(my.lat, my.lon, where, Imported(rec, Item::ANT_PATH));
            // An azimuth of -1 or less means that no vector could be computed; the fallback at the
            // end then applies.
            if (v.Azimuth > -1) {
                computed = true;
                // The vector's distance is in the unit of the option, while the log holds
                // kilometres: 100 miles become 160.9344, compared below as 160.93.
                const bool miles = Options::DistanceUnit() == 0;
                const double km = miles ? v.Distance * 1.609344 : v.Distance;
                const QString text = FormatDecimal(km, 5, 2, 2);
                double imported = 0;
                // (Compared with the distance as stored, to the hundredth.)
                const double stored = std::round(km * 100) / 100;
                // The computed distance replaces the imported one in any case; only a difference
                // of more than 1 km is reported. Against 160.93 an imported 161.5 is replaced
                // silently, and 165 with a report.
                if (ItemGiven(rec, Item::DISTANCE) && ReadImportedNumber(Imported(rec, Item::DISTANCE), imported) &&
                    std::abs(imported - stored) > 1) {
                    if (miles)
                        ImportReport(QStringLiteral("Change imported distance for ") + Imported(rec, Item::Call) +
                                         QStringLiteral(" from ") + QString::number(imported * 0.621371, 'g', 15) +
                                         QStringLiteral(" miles  to ") + QString::number(stored * 0.621371, 'g', 15) +
                                         QStringLiteral(" miles"),
                                     fromFile);
                    else
                        ImportReport(QStringLiteral("Change imported distance for ") + Imported(rec, Item::Call) +
                                         QStringLiteral(" from ") + Imported(rec, Item::DISTANCE) +
                                         QStringLiteral("kilometers to ") + text + QStringLiteral(" kilometers"),
                                     fromFile);
                }
                SetItem(rec, rs, Item::DISTANCE, text);
                Common::DebugLog(QStringLiteral("    computed distance: ") + text + QStringLiteral(" km"));
            }
        }
    }
    // Covers a kept imported distance as well as one that could not be computed. The row gets the
    // record's values, or "0" for the distance and "-1" for the azimuth where the record has none.
    if (!computed) {
        WriteRowItem(rs, Item::DISTANCE, ItemGiven(rec, Item::DISTANCE) ? Imported(rec, Item::DISTANCE) : QStringLiteral("0"));
        WriteRowItem(rs, Item::ANT_AZ, ItemGiven(rec, Item::ANT_AZ) ? Imported(rec, Item::ANT_AZ) : QStringLiteral("-1"));
    }
}

} // namespace ADIF::RecordSteps
