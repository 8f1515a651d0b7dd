/*
 * Captions the main window and adds its tabs in order, which fixes each tab's index.
 */
#include "mainwindow/CorvelMain.h"

void CorvelMain::buildShell() {
    setCaption(QStringLiteral("Varnoke"));
    for (const char* caption : {"Log QSOs", "QSL", "Check Progress", "my QTHs", "Import QSOs", "Export QSOs"})
        TabbedDialog.addTab(QString::fromLatin1(caption));
}
