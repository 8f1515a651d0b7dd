/*
 * Gives summit and park lookups one way to reach the location controls of either window. Each
 * accessor takes the window number and returns a reference to the live control, so writing to it
 * changes what the user sees. Selecting a subdivision is the one step with more work, since the
 * main window's list must belong to the right entity first.
 */
#include "reference/lookups/LookupWindowItems.h"

#include "common/TextHelpers.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "reference/CaptureItemsLink.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/subdivisions/SubdivisionLists.h"

namespace lookupwindow {

// Any number other than kCapture is taken as the main window, here and in the other accessors.
platform::forms::ComboBox& EntitySelector(qint16 window) {
    if (window == kCapture)
        return Link<CaptureItemsLink>::current().DXCC();
    return Link<ItemBoxesLink>::current().Fieldcombo()[Item::DXCCPrefix];
}

platform::forms::TextBox& GridBox(qint16 window) {
    if (window == kCapture)
        return Link<CaptureItemsLink>::current().Grid();
    return Link<ItemBoxesLink>::current().Fieldbox()[Item::GRIDSQUARE];
}

platform::forms::TextBox& CQBox(qint16 window) {
    if (window == kCapture)
        return Link<CaptureItemsLink>::current().CQ();
    return Link<ItemBoxesLink>::current().Fieldbox()[Item::CQZ];
}

platform::forms::TextBox& ITUBox(qint16 window) {
    if (window == kCapture)
        return Link<CaptureItemsLink>::current().ITU();
    return Link<ItemBoxesLink>::current().Fieldbox()[Item::ITUZ];
}

void SelectSubdivision(qint16 window, qint16 entity, const QString& subdivision) {
    if (window == kCapture) {
        // Only selects: the State list is expected to hold the entity's subdivisions already.
        Common::SetCombo(Link<CaptureItemsLink>::current().State(), subdivision);
        return;
    }
    // The selector is reloaded when it holds another entity's list, also when
    // the entity's table is already the open one (another selector opened it).
    if (CorvelModule::GetOpenSubdivisionPrimaryDXCCID() != entity || CorvelModule::GetMainStateComboDXCCID() != entity) {
        // The list is rebuilt only if the entity's table could be opened; otherwise the old list
        // stays and the selection below is still tried.
        if (CorvelModule::OpenSubdivisionPrimary(entity))
            CorvelModule::InitializeMainStateCombo();
    }
    Common::SetCombo(Link<ItemBoxesLink>::current().Fieldcombo()[Item::State], subdivision);
}

void SetText(platform::forms::TextBox& box, const QString& text) {
    if (box.text() != text)
        box.setText(text);
}

} // namespace lookupwindow
