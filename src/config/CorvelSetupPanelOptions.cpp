// The item panels' options of the configuration window.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/PanelOptionsLink.h"
#include "logdb/Items.h"

void CorvelSetup::buildPanelOptions() {
    DefaultFocusFrame.move(6000, 4200, 3000, 900);
    const char* captions[] = {"Call textbox", "Filter textbox"};
    // Button i is the index DefaultFocusButton_Click receives: 0 stands at 240, 1 at 240 + 300 =
    // 540.
    for (int i = 0; i < 2; ++i) {
        OptionButton& button = DefaultFocusButton.add(i, DefaultFocusFrame.widget(), QString::fromLatin1(captions[i]));
        button.move(120, 240 + i * 300, 2700, 255);
    }
    // Selected before the handler is bound, so building the window doesn't move the main window's
    // focus.
    DefaultFocusButton[0].setValue(true);
    DefaultFocusButton.bind(&OptionButton::onClick, [this](int i) { DefaultFocusButton_Click(i); });
    DirectSubdivisionEntry.move(6000, 5160, 3600, 255);
    FiveNineRSTCheck.move(6000, 5460, 3600, 255);
}

void CorvelSetup::DefaultFocusButton_Click(int index) {
    try {
        // Button 1 maps to -1, which the link takes as the filter box. The choice is not stored
        // here.
        Link<PanelOptionsLink>::current().FocusOnSpecifiedLabel(index == 0 ? Item::Call : -1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultFocusButton_Click"));
    }
}
