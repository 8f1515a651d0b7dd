/*
 * Lays out seven labelled selectors in one row when the window is constructed, sizes the window
 * around them, then runs the build steps; the accessor returns the form's default instance.
 */
#include "capture/Capture.h"

#include "platform/forms/DefaultInstance.h"

Capture::Capture() : Form(QStringLiteral("Capture")) {
    setCaption(QStringLiteral("Capture"));
    // One row: a caption above each selector.
    struct Column {
        Label& label;
        ComboBox& box;
        double width;
    } columns[] = {{ModeLabel, Mode, 1200},         {SatNameLabel, SatNameCombo, 1500},
                   {SatModeLabel, SatModeCombo, 1000}, {ContLabel, ContCombo, 800},
                   {AntPathLabel, AntPath, 700},     {StateLabel, State, 900},
                   {ArrlSectionLabel, ArrlSectionCombo, 1000}};
    double left = 120;
    // Each column starts 90 after the one before ends: 120, then 120 + 1200 + 90 = 1410, until
    // left is 7850 and the window 8090 wide.
    for (Column& c : columns) {
        c.label.move(left, 60, c.width, 240);
        c.box.move(left, 300, c.width, 315);
        left += c.width + 90;
    }
    setWidth(left + 240);
    setHeight(1200);
    buildEntry();
    buildLocation();
    buildSelectors();
    buildFrequency();
    buildContest();
}

Capture::~Capture() = default;

Capture& capture() { return platform::forms::defaultInstance<Capture>(); }
