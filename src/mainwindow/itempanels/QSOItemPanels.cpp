// The current QSO's item labels and boxes, and the item flags start-up sets.
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "platform/core/Error.h"

namespace {

// A simple grid of items until the panels lay them out: eight columns of a
// label above its box (or its selector).
constexpr double kItemsTop = 840;
// The label's 240 and the box's 285 fill 525 of the 560 height, leaving 35 between rows; the
// controls are made 60 narrower than the column for the gap beside them.
constexpr double kItemWidth = 1860;
constexpr double kItemHeight = 560;
constexpr int kItemColumns = 8;

// Valid numbers run from 0 to Item::Count - 1. The trace names the calling setter in the error
// text.
void checkItem(int item, const char* trace) {
    if (item < 0 || item >= Item::Count)
        throw platform::Error(9, QString::fromLatin1(trace) + QStringLiteral(": subscript out of range"));
}

} // namespace

// The controls declared in the class are constructed on these two widgets, and members are
// initialised in the order of declaration, so Client and LogQSOsPage must stay declared ahead of
// them.
QSOItemPanels::QSOItemPanels(QWidget* client, QWidget* logQSOsPage) : Client(client), LogQSOsPage(logQSOsPage) {}

// The order counts: buildItemBoxes places only the selectors that already exist in Fieldcombo, so
// they have to be made before it.
void QSOItemPanels::buildItemControls(platform::forms::DataControl& logPosition) {
    buildPanels();
    buildItemLayout();
    buildItemBoxes(logPosition);
    buildPanelKeysSection();
}

// The entity selector and its caption take their place in the QSO panel
// with the items (buildQSOFrames).
void QSOItemPanels::buildItemLayout() {}

void QSOItemPanels::buildItemBoxes(platform::forms::DataControl& logPosition) {
    QWidget* page = LogQSOsPage;
    for (int item = 0; item < Item::Count; ++item) {
        // Item 10, for example, is in column 2 of row 1: left is 120 + 2 * 1860 = 3840 and top is
        // 840 + 560 = 1400.
        const double left = 120 + (item % kItemColumns) * kItemWidth;
        const double top = kItemsTop + (item / kItemColumns) * kItemHeight;
        Label& label = fieldlabel.add(item, page, CorvelModule::ItemLabelCaption(item));
        label.move(left, top, kItemWidth - 60, 240);
        // Label and box start hidden.
        label.setVisible(false);
        TextBox& box = Fieldbox.add(item, page);
        box.move(left, top + 240, kItemWidth - 60, 285);
        box.setVisible(false);
        // Not every item has a selector; one that exists takes the same place and size as its
        // item's box.
        if (Fieldcombo.exists(item))
            Fieldcombo[item].move(left, top + 240, kItemWidth - 60, 285);
    }
    TabBarrier.move(0, 0, 15, 15);
    FocusTrap.move(0, 0, 15, 15);
    buildSelectorButtons();
    // Comes after the loop, when the label and box of every item exist.
    buildPanelHandlers(logPosition);
}

void QSOItemPanels::SetIgnoreFieldBoxChange(int item, bool ignore) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // Checked before the write, so a bad number changes no flag.
        checkItem(item, "SetIgnoreFieldBoxChange");
        IgnoreFieldBoxChange[item] = ignore;
    });
}

void QSOItemPanels::SetIgnoreFieldComboClick(int item, bool ignore) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        checkItem(item, "SetIgnoreFieldComboClick");
        IgnoreFieldComboClick[item] = ignore;
    });
}

void QSOItemPanels::SetIgnoreFormatBoxChange(int item, bool ignore) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        checkItem(item, "SetIgnoreFormatBoxChange");
        IgnoreFormatBoxChange[item] = ignore;
    });
}

void QSOItemPanels::SetFieldVisibility(int item, bool shown) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        checkItem(item, "SetFieldVisibility");
        FieldVisible[item] = shown;
    });
}

// Unlike the setter, an item out of range is no error here; it counts as not shown.
bool QSOItemPanels::GetFieldVisibility(int item) const { return item >= 0 && item < Item::Count && FieldVisible[item]; }

void QSOItemPanels::SetMainSubdivisionSelectorLoaded(bool loaded) { MainSubdivisionSelectorLoaded = loaded; }

// Resets the remembered values only; the Call box itself is not repainted here.
void QSOItemPanels::ResetMainCallsignColor() {
    MainCallsignColor = 0;
    MainCallsignBold = false;
}

// Works on the members alone and writes no control. The pending Call colour, the current label and
// the remembered key states are not among the values reset.
void QSOItemPanels::ResetPanelState() {
    for (int item = 0; item < Item::Count; ++item) {
        IgnoreFieldBoxChange[item] = false;
        IgnoreFieldComboClick[item] = false;
        IgnoreFormatBoxChange[item] = false;
        FieldErrorMark[item] = false;
        NonCriticalFieldErrorMark[item] = false;
    }
    ErrorFlashOn = false;
    // Every item's label may show, but those of the entity-dependent items.
    for (int item = 0; item < Item::Count; ++item)
        FieldVisible[item] =
            item != Item::ARRL_SECT && item != Item::APP_Varnoke_DOK && item != Item::APP_Varnoke_REGION;
    MainSubdivisionSelectorLoaded = false;
    // False means that the current QSO is not locked.
    EditVisible = false;
    IgnoreFieldChanges = false;
    CallLostFocus = false;
    SuppressModeFocusAction = false;
    StateComboDXCCID = 0;
    IgnoreCallBoxChange = false;
    IgnoreDXCCIDBoxChange = false;
    IgnoreDXCCEntityComboClick = false;
    RestoreQSLMsg = false;
    TXFreqModified = false;
    RXFreqModified = false;
    FieldboxMouseButton = -1;
    FieldboxRightClickItem = -1;
    FrameSelectIgnored = false;
    FrameSelectInProgress = false;
}
