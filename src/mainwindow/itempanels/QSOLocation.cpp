// The current QSO's location items kept in step by the item panels.
#include "mainwindow/itempanels/QSOLocation.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/qso/QSORecord.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/DefaultQTH.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "reference/locations/Geography.h"
#include "reference/myqth/MyQTHRecords.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <optional>

namespace {

// Writes an item box when its trimmed text differs, consuming its change.
void writeLocationItem(QSOItemPanels& items, int item, const QString& text) {
    // Only the box's side is trimmed, so text has to come without outer blanks. A box that already
    // holds the same value with blanks around it is left as it stands, and no change is raised.
    if (items.Fieldbox[item].text().trimmed() == text)
        return;
    // The flag has to be up before setText, because the change it is meant to swallow is raised by
    // that write.
    items.SetIgnoreFieldBoxChange(item, true);
    items.Fieldbox[item].setText(text);
    // An equal untrimmed text raised no change to consume the flag.
    items.SetIgnoreFieldBoxChange(item, false);
}

// Both boxes are written without the ignore flag, unlike LAT, LON and GRIDSQUARE, so their changes
// go through the usual handling. The texts are the ones numeric items hold while unset.
void noVector(QSOItemPanels& items) {
    items.Fieldbox[Item::DISTANCE].setText(QStringLiteral("0"));
    items.Fieldbox[Item::ANT_AZ].setText(QStringLiteral("-1"));
}

// Option 0 chosen means miles. Without that option control the answer is kilometres, so a
// conversion is made only when miles are positively selected.
bool milesShown() {
    CorvelSetup& setup = corvelSetup();
    return setup.DistanceUnit.exists(0) && setup.DistanceUnit[0].value();
}

// The station's position: the QSO's myQTH when the log holds it, else the
// default QTH of the configuration.
void stationPosition(const QString& myQTHID, QString& latitude, QString& longitude) {
    CorvelSetup& setup = corvelSetup();
    // The defaults are filled in first and replaced only when the myQTH is found, so a blank or
    // unknown ID ends up with the default QTH.
    latitude = setup.DefaultQTHLatitude.text();
    longitude = setup.DefaultQTHLongitude.text();
    // GetQTHField takes no ID and depends on the record found here, so the lookup must come first
    // and must succeed. A blank ID is not looked up.
    if (!myQTHID.isEmpty() && CorvelModule::FindQTHID(myQTHID)) {
        latitude = CorvelModule::GetQTHField(CorvelModule::kQTHLatitudeItem);
        longitude = CorvelModule::GetQTHField(CorvelModule::kQTHLongitudeItem);
    }
}

// Azimuth and distance (in the chosen unit) from the station of the myQTH to
// the place for the antenna path; no result (azimuth -1) without a path S or
// L or a station position that reads.
CorvelModule::Vector vectorTo(const QString& myQTHID, const QString& path, const LatLonModule::Location& where) {
    QString latitude;
    QString longitude;
    // Trimming makes an ID of blanks count as empty, which selects the default QTH.
    stationPosition(myQTHID.trimmed(), latitude, longitude);
    return CorvelModule::ComputeVector(latitude, longitude, where, path);
}

// The selector wins where the item has one, so the vector follows what the operator sees; an item
// without a selector is read from its box.
QString selectorOrBox(QSOItemPanels& items, int item) {
    return items.Fieldcombo.exists(item) ? items.Fieldcombo[item].text() : items.Fieldbox[item].text();
}

// The vector to the place for the QSO's myQTH and the path its selectors
// show; nothing is written when there is no result. The distance goes into
// the distance display box in the chosen unit, whose change stores it in
// kilometres.
void writeVector(QSOItemPanels& items, const LatLonModule::Location& where, const char* traceName) {
    const CorvelModule::Vector v = vectorTo(selectorOrBox(items, Item::MYQTHID), selectorOrBox(items, Item::ANT_PATH), where);
    // Traced ahead of the test below, so a vector without a result shows up in the log too.
    if (Common::GetDebug())
        Common::DebugLog(QString::fromLatin1(traceName) + QStringLiteral(": azimuth = ") + QString::number(v.Azimuth) +
                         QStringLiteral(", distance = ") + QString::number(v.Distance));
    // Azimuth 0 is a real bearing and passes. With -1 the DISTANCE and ANT_AZ boxes keep what they
    // held; they are not reset as noVector would do.
    if (!(v.Azimuth > -1))
        return;
    const QString distance = PanelFormat::FormatNumber(v.Distance, QStringLiteral("##,##0.00"));
    if (items.FormatBox.exists(Item::DISTANCE)) {
        // No ignore flag here, in contrast to UpdateDXBox: the kilometres reach the DISTANCE item
        // through this very change, and swallowing it would leave the old distance stored.
        items.FormatBox[Item::DISTANCE].setText(distance);
    } else {
        // With no display box nothing converts the value later, so it is done here: 100 miles
        // become 160.9344 km, written with two decimals. A distance already in kilometres passes
        // unchanged.
        const double km = milesShown() ? v.Distance * 1.609344 : v.Distance;
        items.Fieldbox[Item::DISTANCE].setText(PanelFormat::FormatNumber(km, QStringLiteral("0.00")));
    }
    items.Fieldbox[Item::ANT_AZ].setText(PanelFormat::FormatNumber(v.Azimuth, QStringLiteral("##0")));
}

void writeVector(QSORecord& qso, const LatLonModule::Location& where) {
    // Takes the station and the path from the record itself, not from the selectors, so the QSO
    // shown in the panels has no influence. Without a result the record keeps the DISTANCE and
    // ANT_AZ it came with.
    const CorvelModule::Vector v = vectorTo(qso[Item::MYQTHID], qso[Item::ANT_PATH], where);
    if (!(v.Azimuth > -1))
        return;
    // The vector comes in the chosen unit even for a record, so miles must be turned back: 1000
    // miles are stored as 1609.344 km cut to two decimals.
    const double km = milesShown() ? v.Distance * 1.609344 : v.Distance;
    qso[Item::DISTANCE] = PanelFormat::FormatNumber(km, QStringLiteral("0.00"));
    qso[Item::ANT_AZ] = PanelFormat::FormatNumber(v.Azimuth, QStringLiteral("##0"));
}

// Valid LAT and LON texts as a place.
std::optional<LatLonModule::Location> placeOf(const QString& lat, const QString& lon) {
    // Parsed ahead of the tests, but the place is handed out only when both texts are present,
    // pass the validity tests and give readable degrees. One bad half rejects the pair.
    const LatLonModule::Location where{CorvelModule::ParseLatLonString(lat), CorvelModule::ParseLatLonString(lon)};
    if (!lat.isEmpty() && !lon.isEmpty() && LatLonModule::ValidLatitude(lat) && LatLonModule::ValidLongitude(lon) &&
        where.Latitude.Degrees < LatLonModule::kUnreadable && where.Longitude.Degrees < LatLonModule::kUnreadable)
        return where;
    return std::nullopt;
}

} // namespace

namespace CorvelModule {

// Works from the stored kilometres to the display, the reverse of writeVector. With miles chosen,
// 100 km give 62.1371, shown with two decimals.
void UpdateDXBox() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        QSOItemPanels& items = qsoItemPanels();
        if (!items.FormatBox.exists(Item::DISTANCE))
            return;
        double km = 0;
        QString shown;
        if (PanelFormat::ReadNumber(items.Fieldbox[Item::DISTANCE].text(), km) && km != 0)
            shown = PanelFormat::FormatNumber(static_cast<float>(milesShown() ? km * 0.621371 : km),
                                              QStringLiteral("##,##0.00"));
        // The comparison is exact, without trimming, so a write made here does change the text and
        // the flag is used up. Setting it for an equal text would leave it waiting to swallow a
        // later edit.
        if (items.FormatBox[Item::DISTANCE].text() != shown) {
            // Were this change handled, the rounded display value would be converted back and
            // stored over the kilometres it was derived from.
            items.SetIgnoreFormatBoxChange(Item::DISTANCE, true);
            items.FormatBox[Item::DISTANCE].setText(shown);
        }
    });
}

void UpdateDistanceCaption() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        QSOItemPanels& items = qsoItemPanels();
        const QString unit = GetDistanceUnit();
        // The label and the display box are tested separately, so the absence of one does not keep
        // the other from getting the new unit.
        if (items.fieldlabel.exists(Item::DISTANCE))
            items.fieldlabel[Item::DISTANCE].setCaption(QStringLiteral("dist (") + unit + QLatin1Char(')'));
        if (items.FormatBox.exists(Item::DISTANCE))
            items.FormatBox[Item::DISTANCE].setToolTipText(QStringLiteral("distance to contacted station (") + unit +
                                                           QLatin1Char(')'));
        // Comes along with the captions so that the number is converted to the unit they now name;
        // the stored kilometres stay as they are.
        UpdateDXBox();
    });
}

void UpdateVectorFieldboxesFromGrid() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        static const char* const trace = "CorvelModule.UpdateVectorFieldboxesFromGrid";
        QSOItemPanels& items = qsoItemPanels();
        const QString grid = items.Fieldbox[Item::GRIDSQUARE].text();
        Common::DebugLog(QString::fromLatin1(trace) + QStringLiteral(": start, grid = ") + grid);
        if (DXGridModule::IsGridSquare(grid)) {
            const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
            // LAT and LON become the centre of the square, replacing a finer position held before.
            // Their changes are consumed, so none is handled while one is new and the other still
            // old.
            writeLocationItem(items, Item::LAT, LatLonModule::LatitudeString(centre));
            writeLocationItem(items, Item::LON, LatLonModule::LongitudeString(centre));
            writeVector(items, centre, trace);
        } else {
            writeLocationItem(items, Item::LAT, QString());
            writeLocationItem(items, Item::LON, QString());
            noVector(items);
        }
        Common::DebugLog(QString::fromLatin1(trace) + QStringLiteral(": end"));
    });
}

void UpdateVectorFieldboxesFromLatLon() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        static const char* const trace = "CorvelModule.UpdateVectorFieldboxesFromLatLon";
        QSOItemPanels& items = qsoItemPanels();
        // Upper case is used for the tests and the parsing only; the boxes keep the text as typed.
        const QString lat = items.Fieldbox[Item::LAT].text().toUpper();
        const QString lon = items.Fieldbox[Item::LON].text().toUpper();
        Common::DebugLog(QString::fromLatin1(trace) + QStringLiteral(": start, lat = ") + lat +
                         QStringLiteral(", lon = ") + lon);
        if (const std::optional<LatLonModule::Location> place = placeOf(lat, lon)) {
            const LatLonModule::Location& where = *place;
            // A position off the globe (negative degrees pass the validity
            // tests) has no square: the box keeps its text rather than the
            // "undefined" one.
            const QString grid = DXGridModule::GetGridSquare(where);
            // "undefined" has nine characters, so the length test turns it away while a
            // six-character square passes.
            if (!grid.isEmpty() && grid.size() <= 6)
                writeLocationItem(items, Item::GRIDSQUARE, grid);
            // Uses the position from the boxes, not the centre of the square just written, so the
            // vector loses no precision to the locator.
            writeVector(items, where, trace);
        } else {
            writeLocationItem(items, Item::GRIDSQUARE, QString());
            noVector(items);
        }
        Common::DebugLog(QString::fromLatin1(trace) + QStringLiteral(": end"));
    });
}

void CompleteLocationItems(QSORecord& qso) {
    const Common::ProcedureScope scope("CorvelModule");
    scope.guard([&] {
        const QString lat = qso[Item::LAT].trimmed().toUpper();
        const QString lon = qso[Item::LON].trimmed().toUpper();
        // Hides the function of the same name above, so the calls below reset the record and leave
        // the panels alone.
        const auto noVector = [&qso] {
            qso[Item::DISTANCE] = QStringLiteral("0");
            qso[Item::ANT_AZ] = QStringLiteral("-1");
        };
        // With only one of the two given, the grid square decides and both are overwritten or
        // cleared below.
        if (!lat.isEmpty() && !lon.isEmpty()) {
            if (const std::optional<LatLonModule::Location> place = placeOf(lat, lon)) {
                const QString grid = DXGridModule::GetGridSquare(*place);
                if (!grid.isEmpty() && grid.size() <= 6)
                    qso[Item::GRIDSQUARE] = grid;
                writeVector(qso, *place);
            } else {
                // Two texts that do not form a valid place also cost the record its GRIDSQUARE;
                // there is no falling back to the locator.
                qso[Item::GRIDSQUARE].clear();
                noVector();
            }
            // Going on would replace the record's own LAT and LON with the centre of the square
            // just derived from them.
            return;
        }
        const QString grid = qso[Item::GRIDSQUARE];
        if (DXGridModule::IsGridSquare(grid)) {
            const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
            qso[Item::LAT] = LatLonModule::LatitudeString(centre);
            qso[Item::LON] = LatLonModule::LongitudeString(centre);
            writeVector(qso, centre);
        } else {
            qso[Item::LAT].clear();
            qso[Item::LON].clear();
            noVector();
        }
    });
}

} // namespace CorvelModule
