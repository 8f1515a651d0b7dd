// The Capture window's entity and location items.
#include "capture/Capture.h"

void Capture::buildLocation() {
    // A row to the right of the callsign: caption above each item.
    struct Column {
        Label& label;
        platform::forms::Control& box;
        double width;
    } columns[] = {{DXCCLabel, DXCC, 900}, {CountyLabel, County, 2100}, {CQLabel, CQ, 450},
                   {ITULabel, ITU, 450},   {GridLabel, Grid, 900}, {IOTALabel, IOTA, 900}};
    double left = 2640;
    for (Column& c : columns) {
        c.label.move(left, 720, c.width, 240);
        c.box.move(left, 960, c.width, 315);
        left += c.width + 90;
    }
    DXCCID.move(left, 960, 600, 315);
    DXCCID.setToolTipText(QStringLiteral("DXCC entity number"));
    Grid.setToolTipText(QStringLiteral("grid square"));
    // Cont holds the continent ContCombo shows; it is never shown itself.
    Cont.setVisible(false);
    if (left + 840 > width())
        setWidth(left + 840);
}
