// The current QSO's location items kept in step by the item panels.
#include "mainwindow/itempanels/QSOLocation.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/CorvelSetup.h"
#include "config/DefaultQTH.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "reference/Geography.h"
#include "reference/MyQTHRecords.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Writes an item box when its trimmed text differs, consuming its change.
void writeLocationItem(QSOItemPanels& items, int item, const QString& text) {
    if (items.Fieldbox[item].text().trimmed() == text)
        return;
    items.SetIgnoreFieldBoxChange(item, true);
    items.Fieldbox[item].setText(text);
    // An equal untrimmed text raised no change to consume the flag.
    items.SetIgnoreFieldBoxChange(item, false);
}

void noVector(QSOItemPanels& items) {
    items.Fieldbox[Item::DISTANCE].setText(QStringLiteral("0"));
    items.Fieldbox[Item::ANT_AZ].setText(QStringLiteral("-1"));
}

bool milesShown() {
    CorvelSetup& setup = corvelSetup();
    return setup.DistanceUnit.exists(0) && setup.DistanceUnit[0].value();
}

// The station's position: the QSO's myQTH (the ID its selector shows) when
// the log holds it, else the default QTH of the configuration.
void stationPosition(QSOItemPanels& items, QString& latitude, QString& longitude) {
    CorvelSetup& setup = corvelSetup();
    latitude = setup.DefaultQTHLatitude.text();
    longitude = setup.DefaultQTHLongitude.text();
    const QString myQTHID = items.Fieldcombo.exists(Item::MYQTHID) ? items.Fieldcombo[Item::MYQTHID].text().trimmed()
                                                                  : items.Fieldbox[Item::MYQTHID].text().trimmed();
    if (!myQTHID.isEmpty() && CorvelModule::FindQTHID(myQTHID)) {
        latitude = CorvelModule::GetQTHField(CorvelModule::kQTHLatitudeItem);
        longitude = CorvelModule::GetQTHField(CorvelModule::kQTHLongitudeItem);
    }
}

// Azimuth and distance from the station to the place for the antenna path
// the QSO's selector shows; nothing is written when there is no result (no
// path S or L, or a station position that does not read). The distance goes
// into the distance display box in the chosen unit, whose change stores it
// in kilometres.
void writeVector(QSOItemPanels& items, const LatLonModule::Location& where) {
    QString latitude;
    QString longitude;
    stationPosition(items, latitude, longitude);
    const QString path = items.Fieldcombo.exists(Item::ANT_PATH) ? items.Fieldcombo[Item::ANT_PATH].text()
                                                              : items.Fieldbox[Item::ANT_PATH].text();
    const CorvelModule::Vector v = CorvelModule::ComputeVector(latitude, longitude, where, path);
    if (!(v.Azimuth > -1))
        return;
    const QString distance = PanelFormat::FormatNumber(v.Distance, QStringLiteral("##,##0.00"));
    if (items.FormatBox.exists(Item::DISTANCE)) {
        items.FormatBox[Item::DISTANCE].setText(distance);
    } else {
        const double km = milesShown() ? v.Distance * 1.609344 : v.Distance;
        items.Fieldbox[Item::DISTANCE].setText(PanelFormat::FormatNumber(km, QStringLiteral("0.00")));
    }
    items.Fieldbox[Item::ANT_AZ].setText(PanelFormat::FormatNumber(v.Azimuth, QStringLiteral("##0")));
}


} // namespace

namespace CorvelModule {

void UpdateDXBox() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        QSOItemPanels& items = qsoItemPanels();
        if (!items.FormatBox.exists(Item::DISTANCE))
            return;
        double km = 0;
        QString shown;
        if (PanelFormat::ReadNumber(items.Fieldbox[Item::DISTANCE].text(), km) && km != 0)
            shown = PanelFormat::FormatNumber(milesShown() ? km * 0.621371 : km, QStringLiteral("##,##0.00"));
        if (items.FormatBox[Item::DISTANCE].text() != shown) {
            items.SetIgnoreFormatBoxChange(Item::DISTANCE, true);
            items.FormatBox[Item::DISTANCE].setText(shown);
        }
    });
}

void UpdateDistanceCaption() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        QSOItemPanels& items = qsoItemPanels();
        const QString unit = GetDistanceUnit();
        if (items.fieldlabel.exists(Item::DISTANCE))
            items.fieldlabel[Item::DISTANCE].setCaption(QStringLiteral("dist (") + unit + QLatin1Char(')'));
        if (items.FormatBox.exists(Item::DISTANCE))
            items.FormatBox[Item::DISTANCE].setToolTipText(QStringLiteral("distance to contacted station (") + unit +
                                                           QLatin1Char(')'));
        UpdateDXBox();
    });
}

void UpdateVectorFieldboxesFromGrid() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        QSOItemPanels& items = qsoItemPanels();
        const QString grid = items.Fieldbox[Item::GRIDSQUARE].text();
        if (DXGridModule::IsGridSquare(grid)) {
            const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
            writeLocationItem(items, Item::LAT, LatLonModule::LatitudeString(centre));
            writeLocationItem(items, Item::LON, LatLonModule::LongitudeString(centre));
            writeVector(items, centre);
        } else {
            writeLocationItem(items, Item::LAT, QString());
            writeLocationItem(items, Item::LON, QString());
            noVector(items);
        }
    });
}

void UpdateVectorFieldboxesFromLatLon() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        QSOItemPanels& items = qsoItemPanels();
        const QString lat = items.Fieldbox[Item::LAT].text().toUpper();
        const QString lon = items.Fieldbox[Item::LON].text().toUpper();
        const LatLonModule::Location where{ParseLatLonString(lat), ParseLatLonString(lon)};
        if (!lat.isEmpty() && !lon.isEmpty() && LatLonModule::ValidLatitude(lat) &&
            LatLonModule::ValidLongitude(lon) && where.Latitude.Degrees < LatLonModule::kUnreadable &&
            where.Longitude.Degrees < LatLonModule::kUnreadable) {
            const QString grid = DXGridModule::GetGridSquare(where);
            if (!grid.isEmpty() && grid.size() <= 6)
                writeLocationItem(items, Item::GRIDSQUARE, grid);
            writeVector(items, where);
        } else {
            writeLocationItem(items, Item::GRIDSQUARE, QString());
            noVector(items);
        }
    });
}

} // namespace CorvelModule
