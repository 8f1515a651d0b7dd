// The operator's edits of the current QSO's items as far as the QSO's life
// cycle needs them: the snapshot's capture, the modified flag, the selectors
// that feed their item boxes, and the focus.
#include "mainwindow/CorvelMain.h"
#include "mainwindow/QSOItemNumbers.h"

#include "common/ErrorLog.h"
#include "mainwindow/QSOEditState.h"
#include "reference/ItemAccess.h"

#include <QLineEdit>
#include <algorithm>

namespace {


// Only these items have their value captured on a key press in Fieldbox_KeyDown.
bool tracked(int item) {
    return std::find(std::begin(CorvelMain::kTrackedItems), std::end(CorvelMain::kTrackedItems), item) !=
           std::end(CorvelMain::kTrackedItems);
}

// Navigation keys change nothing: shift, control, alt, caps lock, page
// up/down, end, home, the arrows and insert.
bool editingKey(int keyCode) {
    // Tab (9), Enter (13) and Escape (27) are left out as well, while Backspace (8) and Delete
    // (46) count as edits.
    return !(keyCode == 16 || keyCode == 17 || keyCode == 18 || keyCode == 20 || (keyCode >= 33 && keyCode <= 40) ||
             keyCode == 45 || keyCode == 9 || keyCode == 13 || keyCode == 27);
}

} // namespace

void CorvelMain::buildItemEditing() {
    Fieldbox.bind(&TextBox::onKeyDown, [this](int i, int& keyCode, int shift) { Fieldbox_KeyDown(i, keyCode, shift); });
    for (int item = 0; item <= 125; ++item) {
        QLineEdit* line = Fieldbox[item].lineEdit();
        // A box without a line edit gets no edit signal, so Fieldbox_Edited doesn't run for it.
        if (!line)
            continue;
        // Qt sends textEdited for the operator's typing but not for setText, so boxes filled by
        // code don't mark the QSO modified. The loop's item is captured by value, as the loop is
        // long over when the signal comes.
        QObject::connect(line, &QLineEdit::textEdited, this, [this, item] { Fieldbox_Edited(item); });
    }
    Fieldbox[QSOItems::kCallItem].onLostFocus = [this] { Call_LostFocus(); };
}

void CorvelMain::Fieldbox_KeyDown(int item, int& keyCode, int shift) {
    Q_UNUSED(shift);
    try {
        // Set before the tests below, so that FocusOnCurrentLabel returns to this item even if it
        // is locked or untracked.
        CurrentLabel = item;
        if (!tracked(item) || !editingKey(keyCode) || Fieldbox[item].locked())
            return;
        // The key has not changed the text yet, so this is still the value from before the edit.
        // It is captured in upper case except for the begin and TX power items, which are kept as
        // shown.
        const QString shown = Fieldbox[item].text();
        CaptureOriginalValue(item, item == QSOItems::kBeginItem || item == QSOItems::kTXPowerItem ? shown : shown.toUpper());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.Fieldbox_KeyDown"));
    }
}

void CorvelMain::Fieldbox_Edited(int item) {
    try {
        const QString text = Fieldbox[item].text();
        // Only the stored callsign is put in upper case; the box keeps what was typed, so the
        // caret is not disturbed.
        SetCurrentValue(item, item == QSOItems::kCallItem ? text.toUpper() : text);
        // An edit drops the item's error mark, which lets ValidFields pass until something marks
        // the item again.
        SetFieldError(item, false);
        CorvelModule::SetFieldModified(item, true, true);
        // While a new QSO is being created the item is marked modified, but the QSO as a whole is
        // not.
        if (!CreatingNewQSO)
            CorvelModule::SetModified(true, QStringLiteral("CorvelMain.Fieldbox_Change"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.Fieldbox_Edited"));
    }
}

// A new QSO's callsign, once typed, fills the QSO's other items.
void CorvelMain::Call_LostFocus() {
    try {
        // The caption "Log" on the save button is what tells a new QSO from one already in the
        // log.
        if (!CorvelModule::LogOpen() || !SaveCmd.exists(0) || SaveCmd[0].caption() != QStringLiteral("Log"))
            return;
        // A prefix already present stops the step too, so leaving the callsign box again doesn't
        // initialize the QSO a second time over items already filled.
        if (Fieldbox[QSOItems::kCallItem].text().trimmed().isEmpty() || !Fieldbox[QSOItems::kDXCCPrefixItem].text().isEmpty())
            return;
        CorvelModule::InitializeQSO();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.Call_LostFocus"));
    }
}

void CorvelMain::SafeFocus(platform::forms::Control& control, bool caretAtEnd) {
    try {
        // Qt's isVisible is also false when a parent, such as another tab's page, is hidden. That
        // makes it a stricter test than the control's own visible flag.
        if (!control.visible() || !control.widget()->isVisible() || !control.widget()->isEnabled())
            return;
        control.setFocus();
        if (caretAtEnd)
            if (auto* box = dynamic_cast<TextBox*>(&control))
                box->setSelStart(static_cast<int>(box->text().size()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SafeFocus"));
    }
}

void CorvelMain::FocusOnCurrentLabel() { FocusOnSpecifiedLabel(CurrentLabel); }

void CorvelMain::FocusOnSpecifiedLabel(int item) {
    try {
        if (item < 0 || item > 125)
            return;
        // Remembered even if SafeFocus then declines, so a later FocusOnCurrentLabel tries the
        // same item.
        CurrentLabel = item;
        // The selector gets the focus only if it exists and the item is currently a selector item;
        // otherwise the text box does.
        if (Fieldcombo.exists(item) && CorvelModule::FieldIsCombo(static_cast<qint16>(item)))
            SafeFocus(Fieldcombo[item], false);
        else
            SafeFocus(Fieldbox[item], true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FocusOnSpecifiedLabel"));
    }
}

void CorvelMain::SetDefaultFocus() {
    try {
        if (!visible() || !TabbedDialog.visible())
            return;
        SafeFocus(Fieldbox[QSOItems::kCallItem], true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SetDefaultFocus"));
    }
}
