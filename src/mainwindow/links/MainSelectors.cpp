/*
 * Lets the reference data's code reach the main window's entity selector and hold off the click
 * handling of its selectors. The installed link hands out the control itself, while three notices
 * set flags on the item panels. The window is looked up at each call, so a notice sent without one
 * has no effect and installation does not have to wait for it.
 */
#include "mainwindow/frame/ProgramLinks.h"

#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/links/MainWindowInstance.h"
#include "reference/MainSelectorsLink.h"
#include "reference/SelectorNotices.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <array>

namespace {

// The main window's selectors beyond its item boxes, while the window exists.
class MainSelectors final : public MainSelectorsLink {
public:
    // Ask for the selector each time and do not keep the reference: it belongs to the window while
    // that exists, and to the base class's answer before and after.
    platform::forms::ComboBox& DXCCEntityCombo() override {
        CorvelMain* main = existingCorvelMain();
        return main ? main->qsoItemPanels().DXCCEntityCombo : MainSelectorsLink::DXCCEntityCombo();
    }
};

} // namespace

void InstallMainSelectors() {
    static MainSelectors selectors;
    Link<MainSelectorsLink>::install(&selectors);
    // What the reference data's selectors tell the window while it exists;
    // connected once for the program.
    static const std::array<QMetaObject::Connection, 3> notices = {
        QObject::connect(&SelectorNotices::program(), &SelectorNotices::fieldSelectorClickHeld,
                         [](int item, bool hold) {
                             if (CorvelMain* main = existingCorvelMain())
                                 main->qsoItemPanels().SetIgnoreFieldComboClick(item, hold);
                         }),
        QObject::connect(&SelectorNotices::program(), &SelectorNotices::entitySelectorClickHeld,
                         [](bool hold) {
                             // The hold is an on/off value and not a count: after two holds in a
                             // row, the first release ends both.
                             if (CorvelMain* main = existingCorvelMain())
                                 main->qsoItemPanels().IgnoreDXCCEntityComboClick = hold;
                         }),
        QObject::connect(&SelectorNotices::program(), &SelectorNotices::mainSubdivisionSelectorLoadedChanged,
                         [](bool loaded) {
                             if (CorvelMain* main = existingCorvelMain())
                                 main->qsoItemPanels().SetMainSubdivisionSelectorLoaded(loaded);
                         }),
    };
    (void)notices;
}
