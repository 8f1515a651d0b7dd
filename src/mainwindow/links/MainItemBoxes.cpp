/*
 * Gives code outside the main window the item boxes through ItemBoxesLink. Each call looks the
 * window up afresh: while it exists its own control arrays are handed out, otherwise the base
 * class answers. The link object is a static, so it outlives the window.
 */
#include "mainwindow/frame/ProgramLinks.h"

#include "logdb/links/ItemBoxesLink.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/DefaultInstance.h"

namespace {

// The main window's item boxes, while the window exists.
class MainItemBoxes final : public ItemBoxesLink {
public:
    platform::forms::ControlArray<platform::forms::TextBox>& Fieldbox() override {
        return window() ? window()->qsoItemPanels().Fieldbox : ItemBoxesLink::Fieldbox();
    }
    platform::forms::ControlArray<platform::forms::ComboBox>& Fieldcombo() override {
        return window() ? window()->qsoItemPanels().Fieldcombo : ItemBoxesLink::Fieldcombo();
    }
    bool GetEditVisible() override { return window() && window()->qsoItemPanels().GetEditVisible(); }

private:
    // hasDefaultInstance is asked first, so that corvelMain() is called only for a window that
    // already exists.
    static CorvelMain* window() {
        return platform::forms::hasDefaultInstance<CorvelMain>() ? &corvelMain() : nullptr;
    }
};

} // namespace

void InstallMainItemBoxes() {
    static MainItemBoxes boxes;
    Link<ItemBoxesLink>::install(&boxes);
}
