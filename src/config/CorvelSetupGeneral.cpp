#include "config/CorvelSetup.h"

void CorvelSetup::buildGeneral() {
    MyCallsign.move(120, 120, 1800, 300);
    DistanceUnit.add(0, client(), QStringLiteral("Miles")).move(120, 540, 1200, 255);
    DistanceUnit.add(1, client(), QStringLiteral("Kilometers")).move(1440, 540, 1200, 255);
    DistanceUnit[1].setValue(true);
    NoMyQTHsLabel.move(120, 900, 3600, 255);
    NoMyQTHsLabel.setVisible(false);
    EnableSubdivisionInvalidityCheck.move(120, 1260, 3600, 255);
    EnableSubdivisionInvalidityCheck.setValue(1);
}
