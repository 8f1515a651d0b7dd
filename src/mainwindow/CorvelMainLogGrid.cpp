/*
 * Places the log grid and takes its data from LogPosition.
 */
#include "mainwindow/CorvelMain.h"

void CorvelMain::buildLogGrid() {
    LogGrid.move(120, 600, 11400, 3600);
    LogGrid.setDataSource(LogPosition);
}
