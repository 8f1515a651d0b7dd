// The current QSO's location items kept in step by the item panels.
#include "mainwindow/QSOLocation.h"

#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/PanelFormats.h"
#include "reference/Geography.h"

namespace {

constexpr int kLocGridItem = 28;
constexpr int kLocDistanceItem = 54;
constexpr int kLocLatItem = 61;
constexpr int kLocLonItem = 62;
constexpr int kLocAzimuthItem = 77;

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
            const LatLonModule::Location where = DXGridModule::GetGridCenterLocation(grid);
            writeLocationItem(main, kLocLatItem, LatLonModule::LatitudeString(where));
            writeLocationItem(main, kLocLonItem, LatLonModule::LongitudeString(where));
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
        const QString lat = main.Fieldbox[kLocLatItem].text();
        const QString lon = main.Fieldbox[kLocLonItem].text();
        if (LatLonModule::ValidLatitude(lat) && LatLonModule::ValidLongitude(lon)) {
            const LatLonModule::Location where{ParseLatLonString(lat), ParseLatLonString(lon)};
            const QString grid = DXGridModule::GetGridSquare(where);
            if (!grid.isEmpty())
                writeLocationItem(main, kLocGridItem, grid);
        } else {
            writeLocationItem(main, kLocGridItem, QString());
            noVector(main);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateVectorFieldboxesFromLatLon"));
    }
}

} // namespace CorvelModule
