/*
 * Adds the DMS and DD choices side by side on MyQTHsPage.
 */
#include "mainwindow/CorvelMain.h"

void CorvelMain::buildMyQTHs() {
    QWidget* page = MyQTHsPage;
    QTHLatLonFormat.add(0, page, QStringLiteral("DMS")).move(120, 120, 900, 255);
    QTHLatLonFormat.add(1, page, QStringLiteral("DD")).move(1080, 120, 900, 255);
}
