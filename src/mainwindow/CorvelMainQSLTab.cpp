#include "mainwindow/CorvelMain.h"

void CorvelMain::buildQSLTab() {
    QSLModeFrame.move(120, 120, 3000, 3900);
    StopAddCmd.move(3240, 120, 900, 375);
}
