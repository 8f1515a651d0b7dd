// The item panels' options of the configuration window.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "logdb/Items.h"

// Offers the choice of the item that takes the focus, with the call box ticked to begin with, and
// passes a click on through configNotices: Item::Call for index 0, -1 for the other.
void CorvelSetup::buildPanelOptions() {
    const char* captions[] = {"Call textbox", "Filter textbox"};
    for (int i = 0; i < 2; ++i)
        DefaultFocusButton.add(i, DefaultFocusFrame.widget(), QString::fromLatin1(captions[i]));
    DefaultFocusButton[0].setValue(true);
    // Bound after the default is set, so the default sends no notice.
    DefaultFocusButton.bind(&OptionButton::onClick, [this](int i) { DefaultFocusButton_Click(i); });
}

void CorvelSetup::DefaultFocusButton_Click(int index) {
    try {
        emit configNotices().itemFocusRequested(index == 0 ? Item::Call : -1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultFocusButton_Click"));
    }
}
