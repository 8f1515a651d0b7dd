/*
 * Recomputes the position, distance and azimuth fields of a QSO row after its grid square or its
 * coordinates change. Each public function derives the other form of the position and passes it to
 * writeVector, which picks the station's own location, computes the vector and stores it. When the
 * position, station or antenna path is missing, the row gets a fixed "no vector" pair instead.
 * Fields are only set here, so the row must already be in edit mode and the caller has to save it.
 */
#include "reference/locations/VectorRecords.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Recordset.h"
#include "reference/locations/Geography.h"
#include "reference/myqth/MyQTHRecords.h"

#include <cmath>

namespace {

constexpr int kQTHLatitudeItem = 6;
constexpr int kQTHLongitudeItem = 7;

// The item numbers index the QSO table definitions directly, with no range check, so they must
// match the order of that table.
const QString& fieldOf(int item) { return CorvelModule::QSOTableDefinitions()[static_cast<size_t>(item)].FieldName; }

QString rowText(dao::Recordset& qso, int item) {
    const dao::Value v = qso.value(fieldOf(item));
    // A null field reads as an empty text, so callers need to test for emptiness only.
    return v.isNull() ? QString() : v.toString();
}

void setText(dao::Recordset& qso, int item, const QString& text) { qso.setValue(fieldOf(item), text); }

// Azimuth -1 marks the absence of a vector, because 0 is a real bearing, due north.
void noVector(dao::Recordset& qso) {
    qso.setValue(fieldOf(Item::DISTANCE), dao::Value(0.0));
    qso.setValue(fieldOf(Item::ANT_AZ), dao::Value(-1));
}

bool logHasMyQTHs() {
    dao::Recordset& qths = CorvelModule::QTHRecordset();
    return qths.isOpen() && qths.recordCount() > 0;
}

// The station's texts: the row's myQTH when the log holds it, else the
// default QTH (when allowed); false when the row must get no vector.
bool stationTexts(dao::Recordset& qso, bool defaultOnlyWithoutMyQTHs, QString& latitude, QString& longitude) {
    // The defaults are filled in first and replaced only when the row's own myQTH is found.
    latitude = Options::DefaultQTHLatitude();
    longitude = Options::DefaultQTHLongitude();
    const QString id = rowText(qso, Item::MYQTHID).trimmed();
    // FindQTHID has to come before GetQTHField, which is given no id and reads the record that was
    // found.
    if (!id.isEmpty() && CorvelModule::FindQTHID(id)) {
        latitude = CorvelModule::GetQTHField(kQTHLatitudeItem);
        longitude = CorvelModule::GetQTHField(kQTHLongitudeItem);
        return true;
    }
    // The default station is refused only when the flag is set and the log has myQTHs. With the
    // flag off, a row whose id is empty or unknown still gets a vector from the default.
    return !(defaultOnlyWithoutMyQTHs && logHasMyQTHs());
}

void writeVector(dao::Recordset& qso, const LatLonModule::Location& where, bool defaultOnlyWithoutMyQTHs,
                 const QString& traceName) {
    QString latitude, longitude;
    if (!stationTexts(qso, defaultOnlyWithoutMyQTHs, latitude, longitude)) {
        noVector(qso);
        return;
    }
    // Without an antenna path there is no direction to compute, so the row is marked as having no
    // vector.
    const QString path = rowText(qso, Item::ANT_PATH).trimmed();
    if (path.isEmpty()) {
        noVector(qso);
        return;
    }
    // Computed in kilometres whatever unit is shown, so that the stored
    // distance is the one the kilometre display shows (no round trip through miles).
    const CorvelModule::Vector v = CorvelModule::ComputeVectorIn(latitude, longitude, where, path, false);
    if (Common::GetDebug())
        Common::DebugLog(traceName + QStringLiteral(": azimuth = ") + QString::number(v.Azimuth) +
                         QStringLiteral(", distance = ") + QString::number(v.Distance) + QStringLiteral(" km"));
    // Written as a negation so that a NaN azimuth is caught too. Both fields then keep the values
    // they had.
    if (!(v.Azimuth > -1))
        return;
    // Rounded to two decimals: 1234.567 becomes 123456.7, then 123457, and is stored as 1234.57.
    // The azimuth is stored as a whole degree, so 45.5 becomes 46.
    qso.setValue(fieldOf(Item::DISTANCE), dao::Value(std::round(double(v.Distance) * 100.0) / 100.0));
    qso.setValue(fieldOf(Item::ANT_AZ), dao::Value(static_cast<int>(std::round(double(v.Azimuth)))));
}

} // namespace

namespace CorvelModule {

void UpdateVectorRecordFieldsFromGrid(dao::Recordset& qso) {
    const QString trace = QStringLiteral("CorvelModule.UpdateVectorRecordFieldsFromGrid");
    const QString grid = rowText(qso, Item::GRIDSQUARE);
    Common::DebugLog(trace + QStringLiteral(": start, grid = ") + grid);
    // Without a valid square the old coordinates would no longer belong to the row, so they are
    // emptied along with the vector.
    if (!DXGridModule::IsGridSquare(grid)) {
        setText(qso, Item::LAT, QString());
        setText(qso, Item::LON, QString());
        noVector(qso);
        Common::DebugLog(trace + QStringLiteral(": end"));
        return;
    }
    const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
    const QString lat = LatLonModule::LatitudeString(centre), lon = LatLonModule::LongitudeString(centre);
    // Written only when the text differs, so an unchanged coordinate is not set again.
    if (rowText(qso, Item::LAT).trimmed() != lat)
        setText(qso, Item::LAT, lat);
    if (rowText(qso, Item::LON).trimmed() != lon)
        setText(qso, Item::LON, lon);
    // The vector runs to the centre of the square. The true flag keeps the default station out of
    // a log that has its own myQTHs.
    writeVector(qso, centre, true, trace);
    Common::DebugLog(trace + QStringLiteral(": end"));
}

void UpdateVectorRecordFieldsFromLatLon(dao::Recordset& qso) {
    const QString lat = rowText(qso, Item::LAT).trimmed().toUpper();
    const QString lon = rowText(qso, Item::LON).trimmed().toUpper();
    const QString trace = QStringLiteral("CorvelModule.UpdateVectorRecordFieldsFromLatLon");
    Common::DebugLog(trace + QStringLiteral(": start, lat = ") + lat + QStringLiteral(", lon = ") + lon);
    // Both halves must be valid; one bad coordinate is enough to empty the square. LAT and LON
    // themselves stay as they were entered.
    if (!LatLonModule::ValidLatitude(lat) || !LatLonModule::ValidLongitude(lon)) {
        setText(qso, Item::GRIDSQUARE, QString());
        noVector(qso);
        Common::DebugLog(trace + QStringLiteral(": end"));
        return;
    }
    const LatLonModule::Location where{ParseLatLonString(lat), ParseLatLonString(lon)};
    const QString square = DXGridModule::GetGridSquare(where);
    // A position off the globe (a negative number of degrees passes the
    // validity tests) has no square: the row gets none, not the "undefined" text.
    setText(qso, Item::GRIDSQUARE, square.size() <= 6 ? square : QString());
    // Uses the exact coordinates, not the centre of the square just stored. The false flag lets
    // the default station stand in even when the log has myQTHs.
    writeVector(qso, where, false, trace);
    Common::DebugLog(trace + QStringLiteral(": end"));
}

} // namespace CorvelModule
