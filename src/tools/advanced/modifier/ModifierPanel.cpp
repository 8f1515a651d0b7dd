/*
 * Runs the frame in which the user picks an item, enters its new value and starts the
 * modification. Choosing an item sets ModifierItemIndex and shows one of three entry controls;
 * entering a value passes through a change handler, which stores it in NewFieldValue and sets the
 * Mod button's tool tip. Typed text is checked by CheckModifierText first, while list values are
 * taken as they are. ModifierItemIndex has to be set before the other handlers run, since they use
 * it to name the item.
 */
#include "tools/advanced/modifier/ModifierPanel.h"

#include "common/ErrorLog.h"
#include "tools/advanced/AdvancedHandlers.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/VbColor.h"
#include "tools/advanced/filters/FiltersPanel.h"
#include "tools/advanced/modifier/ModifierEntry.h"

namespace {

// Colours are numbers with red in the lowest byte, so 255 is full red.
constexpr long kRed = 255;
constexpr long kBlack = 0;


} // namespace

// ModifyFrame is the first member because the other controls take its widget as their parent.
ModifierPanel::ModifierPanel(QWidget* parent)
    : ModifyFrame(parent, QStringLiteral("Modify QSOs in Log Page Display")),
      ModifierFieldCombo(ModifyFrame.widget(), platform::forms::ComboBox::DropDownList, true),
      ModifierDataText(ModifyFrame.widget()),
      ModifierDataCombo(ModifyFrame.widget(), platform::forms::ComboBox::DropDownList),
      ModifierDataOptions(ModifyFrame.widget(), platform::forms::ComboBox::DropDownCombo),
      FieldValueLabel(ModifyFrame.widget(), QStringLiteral("Item new value")),
      ModifyCmd(ModifyFrame.widget(), QStringLiteral("Mod")) {
    ModifierFieldCombo.setToolTipText(QStringLiteral("the name of the item to be modified"));
    ModifierDataText.setToolTipText(
        QStringLiteral("the new value to be placed in the specified item of all QSOs in the Log Page Display (use "
                       "<current> to represent the item's current contents)"));
    ModifierDataCombo.setToolTipText(QStringLiteral("new field value"));
    ModifierDataOptions.setToolTipText(QStringLiteral("new field value"));
    ModifyCmd.setToolTipText(
        QStringLiteral("For all QSOs in the Log Page Display, set specified item to specified field value"));
    // The text box is the control shown until an item is chosen. The three share one row of the
    // layout, and ModifierFieldCombo_Click keeps a single one visible.
    ModifierDataCombo.setVisible(false);
    ModifierDataOptions.setVisible(false);

    ModifierFieldCombo.onClick = [this] { ModifierFieldCombo_Click(); };
    ModifierDataText.onChange = [this] { ModifierDataText_Change(); };
    ModifierDataText.onKeyDown = [this](int& keyCode, int shift) { ModifierDataText_KeyDown(keyCode, shift); };
    ModifierDataCombo.onClick = [this] { ModifierDataList_Change(ModifierDataCombo, "ModifierDataCombo_Click"); };
    ModifierDataOptions.onClick = [this] { ModifierDataList_Change(ModifierDataOptions, "ModifierDataOptions_Click"); };
    // The editable list needs this besides onClick, as a typed value comes without a choice from
    // the list. Both lead to the same handler under different trace names.
    ModifierDataOptions.onChange = [this] { ModifierDataList_Change(ModifierDataOptions, "ModifierDataOptions_Change"); };
    ModifyCmd.onClick = [this] { ModifyCmd_Click(); };

    using platform::forms::Rows;
    Rows(ModifyFrame)
        .field(Rows::caption(QStringLiteral("Item name")), {&ModifierFieldCombo})
        .field(FieldValueLabel, {&ModifierDataText, &ModifierDataCombo, &ModifierDataOptions})
        .line({&ModifyCmd});
}

// Puts value, tool tip, button and label colour in the accepted state together, which undoes all
// that a refused text set before.
void ModifierPanel::valueAccepted(const QString& value, const QString& toolTip) {
    NewFieldValue = value;
    ModifyCmd.setToolTipText(toolTip);
    ModifyCmd.setEnabled(true);
    FieldValueLabel.setForeColor(kBlack);
}

// Copies the entries from the main window's box for the chosen item, so both offer the same
// values. The list is emptied first, and an item without such a box ends up with no entries except
// perhaps <compute>.
void ModifierPanel::fillValueList(platform::forms::ComboBox& list, bool compute) {
    list.clear();
    platform::forms::ControlArray<platform::forms::ComboBox>& combos = Link<ItemBoxesLink>::current().Fieldcombo();
    if (combos.exists(ModifierItemIndex))
        for (int i = 0; i < combos[ModifierItemIndex].listCount(); ++i)
            list.addItem(combos[ModifierItemIndex].list(i));
    if (compute)
        list.addItem(QStringLiteral("<compute>"));
}

void ModifierPanel::ModifierFieldCombo_Click() {
    GuardedAdvancedHandler("ModifierFieldCombo_Click", [this] {
        // A negative index means nothing is chosen; the previous item and its value then stay in
        // force.
        const int index = ModifierFieldCombo.listIndex();
        if (index < 0)
            return;
        // The item number travels as the entry's item data, so the order of the names in the list
        // does not matter. It is stored first because fillValueList reads it.
        ModifierItemIndex = static_cast<qint16>(ModifierFieldCombo.itemData(index));
        // The focus is moved only while the frame can be seen, so an item chosen by code in a
        // hidden frame does not pull it away.
        const bool onScreen = ModifyFrame.widget()->isVisible();
        switch (AdvancedModifier::EntryControlFor(ModifierItemIndex)) {
        case AdvancedModifier::EntryControl::ValueList:
            ModifierDataOptions.setVisible(false);
            ModifierDataText.setVisible(false);
            // Band and BAND_RX get the <compute> entry; ComputeModifierItem derives them from the
            // QSO's Freq and FREQ_RX.
            fillValueList(ModifierDataCombo,
                          ModifierItemIndex == Item::Band || ModifierItemIndex == Item::BAND_RX);
            ModifierDataCombo.setVisible(true);
            if (onScreen)
                ModifierDataCombo.setFocus();
            // Takes what the control shows after refilling, so a value left from the previous item
            // is not carried over.
            NewFieldValue = ModifierDataCombo.text();
            break;
        case AdvancedModifier::EntryControl::EditableList:
            ModifierDataCombo.setVisible(false);
            ModifierDataText.setVisible(false);
            fillValueList(ModifierDataOptions, false);
            ModifierDataOptions.setVisible(true);
            if (onScreen)
                ModifierDataOptions.setFocus();
            NewFieldValue = ModifierDataOptions.text();
            break;
        case AdvancedModifier::EntryControl::Text:
            // The old text was checked under the previous item's rules, so it is discarded, and
            // the label loses the red that a refusal may have left.
            ModifierDataText.setText(QString());
            NewFieldValue.clear();
            FieldValueLabel.setForeColor(kBlack);
            ModifierDataCombo.setVisible(false);
            ModifierDataOptions.setVisible(false);
            ModifierDataText.setVisible(true);
            if (onScreen)
                ModifierDataText.setFocus();
            break;
        }
        // Runs for all three controls, so the tip names the new item even before a value is
        // entered.
        ModifyCmd.setToolTipText(AdvancedModifier::ListToolTip(CorvelModule::QSOFieldName(ModifierItemIndex), NewFieldValue));
    });
}

void ModifierPanel::ModifierDataText_Change() {
    GuardedAdvancedHandler("ModifierDataText_Change", [this] {
        const AdvancedModifier::TextCheck check =
            AdvancedModifier::CheckModifierText(ModifierItemIndex, CorvelModule::QSOFieldName(ModifierItemIndex), ModifierDataText.text());
        if (check.accepted) {
            valueAccepted(check.value, check.toolTip);
            return;
        }
        // NewFieldValue keeps the last accepted value here, and the disabled button is what keeps
        // that older value from being used for the refused text.
        FieldValueLabel.setForeColor(kRed);
        ModifyCmd.setEnabled(false);
    });
}

void ModifierPanel::ModifierDataText_KeyDown(int keyCode, int shift) {
    FiltersPanel::SelectAllOnCtrlA(ModifierDataText, keyCode, shift);
}

// The list is passed in so that one body serves both controls. It is captured by reference, which
// is fine because the guarded handler runs before this method returns.
void ModifierPanel::ModifierDataList_Change(const platform::forms::ComboBox& list, const char* handler) {
    GuardedAdvancedHandler(handler, [this, &list] {
        valueAccepted(list.text(), AdvancedModifier::ListToolTip(CorvelModule::QSOFieldName(ModifierItemIndex), list.text()));
    });
}

void ModifierPanel::SyncMyQTHCombo() {
    GuardedAdvancedHandler("SyncMyQTHCombo", [this] {
        // For another item the list holds other values and must not be touched. When MYQTHID is
        // chosen later, ModifierFieldCombo_Click fills the list from the current entries anyway.
        if (ModifierItemIndex == Item::MYQTHID)
            fillValueList(ModifierDataCombo, false);
    });
}
