// The current QSO's location items kept in step by the item panels.
#include "mainwindow/QSOLocation.h"

#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/PanelFormats.h"
#include "reference/Geography.h"
#include "mainwindow/QSOItemPanels.h"

namespace {

// The latitude and longitude items of a myQTH row.
constexpr int kQTHLatitudeField = 6;
constexpr int kQTHLongitudeField = 7;

// Writes an item box when its trimmed text differs, consuming its change.
void writeLocationItem(CorvelMain& main, int item, const QString& text) {
    if (qsoItemPanels().Fieldbox[item].text().trimmed() == text)
        return;
    qsoItemPanels().SetIgnoreFieldBoxChange(item, true);
    qsoItemPanels().Fieldbox[item].setText(text);
    // An equal untrimmed text raised no change to consume the flag.
    qsoItemPanels().SetIgnoreFieldBoxChange(item, false);
}

void noVector(CorvelMain& main) {
    qsoItemPanels().Fieldbox[Item::DISTANCE].setText(QStringLiteral("0"));
    qsoItemPanels().Fieldbox[Item::ANT_AZ].setText(QStringLiteral("-1"));
}

bool milesShown() {
    CorvelSetup& setup = corvelSetup();
    return setup.DistanceUnit.exists(0) && setup.DistanceUnit[0].value();
}

// The station's position: the QSO's myQTH (the ID its selector shows) when
// the log holds it, else the default QTH of the configuration.
void stationPosition(CorvelMain& main, QString& latitude, QString& longitude) {
    CorvelSetup& setup = corvelSetup();
    latitude = setup.DefaultQTHLatitude.text();
    longitude = setup.DefaultQTHLongitude.text();
    const QString myQTHID = qsoItemPanels().Fieldcombo.exists(Item::MYQTHID) ? qsoItemPanels().Fieldcombo[Item::MYQTHID].text().trimmed()
                                                                  : qsoItemPanels().Fieldbox[Item::MYQTHID].text().trimmed();
    if (!myQTHID.isEmpty() && CorvelModule::FindQTHID(myQTHID)) {
        latitude = CorvelModule::GetQTHField(kQTHLatitudeField);
        longitude = CorvelModule::GetQTHField(kQTHLongitudeField);
    }
}

// Azimuth and distance from the station to the place for the antenna path
// the QSO's selector shows; nothing is written when there is no result (no
// path S or L, or a station position that does not read). The distance goes
// into the distance display box in the chosen unit, whose change stores it
// in kilometres.
void writeVector(CorvelMain& main, const LatLonModule::Location& where) {
    QString latitude;
    QString longitude;
    stationPosition(main, latitude, longitude);
    const QString path = qsoItemPanels().Fieldcombo.exists(Item::ANT_PATH) ? qsoItemPanels().Fieldcombo[Item::ANT_PATH].text()
                                                              : qsoItemPanels().Fieldbox[Item::ANT_PATH].text();
    const CorvelModule::Vector v = CorvelModule::ComputeVector(latitude, longitude, where, path);
    if (!(v.Azimuth > -1))
        return;
    const QString distance = PanelFormat::FormatNumber(v.Distance, QStringLiteral("##,##0.00"));
    if (qsoItemPanels().FormatBox.exists(Item::DISTANCE)) {
        qsoItemPanels().FormatBox[Item::DISTANCE].setText(distance);
    } else {
        const double km = milesShown() ? v.Distance * 1.609344 : v.Distance;
        qsoItemPanels().Fieldbox[Item::DISTANCE].setText(PanelFormat::FormatNumber(km, QStringLiteral("0.00")));
    }
    qsoItemPanels().Fieldbox[Item::ANT_AZ].setText(PanelFormat::FormatNumber(v.Azimuth, QStringLiteral("##0")));
}


} // namespace

namespace CorvelModule {

void UpdateDXBox() {
    try {
        CorvelMain& main = corvelMain();
        if (!qsoItemPanels().FormatBox.exists(Item::DISTANCE))
            return;
        double km = 0;
        QString shown;
        if (PanelFormat::ReadNumber(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), km) && km != 0)
            shown = PanelFormat::FormatNumber(milesShown() ? km * 0.621371 : km, QStringLiteral("##,##0.00"));
        if (qsoItemPanels().FormatBox[Item::DISTANCE].text() != shown) {
            qsoItemPanels().SetIgnoreFormatBoxChange(Item::DISTANCE, true);
            qsoItemPanels().FormatBox[Item::DISTANCE].setText(shown);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateDXBox"));
    }
}

void UpdateVectorFieldboxesFromGrid() {
    try {
        CorvelMain& main = corvelMain();
        const QString grid = qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text();
        if (DXGridModule::IsGridSquare(grid)) {
            const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
            writeLocationItem(main, Item::LAT, LatLonModule::LatitudeString(centre));
            writeLocationItem(main, Item::LON, LatLonModule::LongitudeString(centre));
            writeVector(main, centre);
        } else {
            writeLocationItem(main, Item::LAT, QString());
            writeLocationItem(main, Item::LON, QString());
            noVector(main);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateVectorFieldboxesFromGrid"));
    }
}

void UpdateVectorFieldboxesFromLatLon() {
    try {
        CorvelMain& main = corvelMain();
        const QString lat = qsoItemPanels().Fieldbox[Item::LAT].text().toUpper();
        const QString lon = qsoItemPanels().Fieldbox[Item::LON].text().toUpper();
        const LatLonModule::Location where{ParseLatLonString(lat), ParseLatLonString(lon)};
        if (!lat.isEmpty() && !lon.isEmpty() && LatLonModule::ValidLatitude(lat) &&
            LatLonModule::ValidLongitude(lon) && where.Latitude.Degrees < LatLonModule::kUnreadable &&
            where.Longitude.Degrees < LatLonModule::kUnreadable) {
            const QString grid = DXGridModule::GetGridSquare(where);
            if (!grid.isEmpty())
                writeLocationItem(main, Item::GRIDSQUARE, grid);
            writeVector(main, where);
        } else {
            writeLocationItem(main, Item::GRIDSQUARE, QString());
            noVector(main);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateVectorFieldboxesFromLatLon"));
    }
}

} // namespace CorvelModule
