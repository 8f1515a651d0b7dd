#include "mainwindow/frame/ProgramLinks.h"

#include "mainwindow/frame/CorvelMain.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/MainSelectorsLink.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// The main window's selectors beyond its item boxes, while the window exists.
class MainSelectors final : public MainSelectorsLink {
public:
    platform::forms::ComboBox& DXCCEntityCombo() override {
        return window() ? window()->qsoItemPanels().DXCCEntityCombo : MainSelectorsLink::DXCCEntityCombo();
    }
    void SetIgnoreFieldComboClick(int item, bool ignore) override {
        if (CorvelMain* main = window())
            main->qsoItemPanels().SetIgnoreFieldComboClick(item, ignore);
    }
    void SetIgnoreDXCCEntityComboClick(bool ignore) override {
        if (CorvelMain* main = window())
            main->qsoItemPanels().IgnoreDXCCEntityComboClick = ignore;
    }
    void SetMainSubdivisionSelectorLoaded(bool loaded) override {
        if (CorvelMain* main = window())
            main->qsoItemPanels().SetMainSubdivisionSelectorLoaded(loaded);
    }

private:
    static CorvelMain* window() {
        return platform::forms::hasDefaultInstance<CorvelMain>() ? &corvelMain() : nullptr;
    }
};

} // namespace

void InstallMainSelectors() {
    static MainSelectors selectors;
    Link<MainSelectorsLink>::install(&selectors);
}
