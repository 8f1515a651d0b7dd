// The current QSO's location items kept in step by the item panels.
#include "mainwindow/QSOLocation.h"

#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "logdb/LogFile.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/PanelFormats.h"
#include "reference/Geography.h"

namespace {

constexpr int kLocGridItem = 28;
constexpr int kLocDistanceItem = 54;
constexpr int kLocLatItem = 61;
constexpr int kLocLonItem = 62;
constexpr int kLocAzimuthItem = 77;
constexpr int kLocMyQTHItem = 33;
constexpr int kLocPathItem = 84;
// The latitude and longitude items of a myQTH row.
constexpr int kQTHLatitudeField = 6;
constexpr int kQTHLongitudeField = 7;

// Writes an item box when its trimmed text differs, consuming its change.
void writeLocationItem(CorvelMain& main, int item, const QString& text) {
    if (main.Fieldbox[item].text().trimmed() == text)
        return;
    main.SetIgnoreFieldBoxChange(item, true);
    main.Fieldbox[item].setText(text);
    // An equal untrimmed text raised no change to consume the flag.
    main.SetIgnoreFieldBoxChange(item, false);
}

void noVector(CorvelMain& main) {
    main.Fieldbox[kLocDistanceItem].setText(QStringLiteral("0"));
    main.Fieldbox[kLocAzimuthItem].setText(QStringLiteral("-1"));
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
    const QString myQTHID = main.Fieldcombo.exists(kLocMyQTHItem) ? main.Fieldcombo[kLocMyQTHItem].text().trimmed()
                                                                  : main.Fieldbox[kLocMyQTHItem].text().trimmed();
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
    const QString path = main.Fieldcombo.exists(kLocPathItem) ? main.Fieldcombo[kLocPathItem].text()
                                                              : main.Fieldbox[kLocPathItem].text();
    const CorvelModule::Vector v = CorvelModule::ComputeVector(latitude, longitude, where, path);
    if (!(v.Azimuth > -1))
        return;
    const QString distance = PanelFormat::FormatNumber(v.Distance, QStringLiteral("##,##0.00"));
    if (main.FormatBox.exists(kLocDistanceItem)) {
        main.FormatBox[kLocDistanceItem].setText(distance);
    } else {
        const double km = milesShown() ? v.Distance * 1.609344 : v.Distance;
        main.Fieldbox[kLocDistanceItem].setText(PanelFormat::FormatNumber(km, QStringLiteral("0.00")));
    }
    main.Fieldbox[kLocAzimuthItem].setText(PanelFormat::FormatNumber(v.Azimuth, QStringLiteral("##0")));
}


} // namespace

namespace CorvelModule {

void UpdateDXBox() {
    try {
        CorvelMain& main = corvelMain();
        if (!main.FormatBox.exists(kLocDistanceItem))
            return;
        double km = 0;
        QString shown;
        if (PanelFormat::ReadNumber(main.Fieldbox[kLocDistanceItem].text(), km) && km != 0)
            shown = PanelFormat::FormatNumber(milesShown() ? km * 0.621371 : km, QStringLiteral("##,##0.00"));
        if (main.FormatBox[kLocDistanceItem].text() != shown) {
            main.SetIgnoreFormatBoxChange(kLocDistanceItem, true);
            main.FormatBox[kLocDistanceItem].setText(shown);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateDXBox"));
    }
}

void UpdateVectorFieldboxesFromGrid() {
    try {
        CorvelMain& main = corvelMain();
        const QString grid = main.Fieldbox[kLocGridItem].text();
        if (DXGridModule::IsGridSquare(grid)) {
            const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
            writeLocationItem(main, kLocLatItem, LatLonModule::LatitudeString(centre));
            writeLocationItem(main, kLocLonItem, LatLonModule::LongitudeString(centre));
            writeVector(main, centre);
        } else {
            writeLocationItem(main, kLocLatItem, QString());
            writeLocationItem(main, kLocLonItem, QString());
            noVector(main);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateVectorFieldboxesFromGrid"));
    }
}

void UpdateVectorFieldboxesFromLatLon() {
    try {
        CorvelMain& main = corvelMain();
        const QString lat = main.Fieldbox[kLocLatItem].text().toUpper();
        const QString lon = main.Fieldbox[kLocLonItem].text().toUpper();
        const LatLonModule::Location where{ParseLatLonString(lat), ParseLatLonString(lon)};
        if (!lat.isEmpty() && !lon.isEmpty() && LatLonModule::ValidLatitude(lat) &&
            LatLonModule::ValidLongitude(lon) && where.Latitude.Degrees < LatLonModule::kUnreadable &&
            where.Longitude.Degrees < LatLonModule::kUnreadable) {
            const QString grid = DXGridModule::GetGridSquare(where);
            if (!grid.isEmpty())
                writeLocationItem(main, kLocGridItem, grid);
            writeVector(main, where);
        } else {
            writeLocationItem(main, kLocGridItem, QString());
            noVector(main);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateVectorFieldboxesFromLatLon"));
    }
}

} // namespace CorvelModule
