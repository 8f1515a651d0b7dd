// The entity selector of the QSO panel: choosing an entity by name writes its
// DXCC prefix and code into the current QSO and checks its subdivisions.
#include "mainwindow/CorvelMain.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "mainwindow/ItemLayout.h"
#include "mainwindow/QSOEditState.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Keys.h"
#include "reference/EntityDatabase.h"
#include "reference/SubdivisionDatabases.h"

#include <cmath>
#include <limits>

namespace {

// Turns code text into a whole number that fits qint16, and gives 0 for text that is not a number
// or is out of range. For example " 291 " gives 291 and "40000" gives 0.
qint16 entitySelectorCode(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || std::fabs(value) > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(std::nearbyint(value));
}

} // namespace

void CorvelMain::wireEntitySelector() {
    DXCCEntityCombo.setToolTipText(QStringLiteral("DXCC entity name of the worked station"));
    DXCCEntityCombo.onClick = [this] { DXCCEntityCombo_Click(); };
    DXCCEntityCombo.onDropDown = [this] { DXCCEntityCombo_DropDown(); };
    DXCCEntityCombo.onKeyDown = [this](int& k, int s) { DXCCEntityCombo_KeyDown(k, s); };
    DXCCEntityCombo.onKeyPress = [this](int& k) { DXCCEntityCombo_KeyPress(k); };
    DXCCEntityComboLabel.onDblClick = [this] { DXCCEntityComboLabel_DblClick(); };
}

// Order matters here: the old values are recorded first, then the boxes are written, then the
// subdivisions are checked against the new entity, and the current values are copied from the
// boxes last.
void CorvelMain::DXCCEntityCombo_Click() {
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.DXCCEntityCombo_Click, IgnoreDXCCEntityComboClick = ") +
                         Common::TrueFalseText(IgnoreDXCCEntityComboClick));
        // Set by code that changes the selection itself. It swallows one click and then clears, so
        // the user's next choice is handled normally.
        if (IgnoreDXCCEntityComboClick) {
            IgnoreDXCCEntityComboClick = false;
            return;
        }
        if (EditVisible) {
            Common::DebugLog(QStringLiteral("DXCCEntityCombo_Click:  locked, restoring to ") + DXCCEntityComboDropDownText);
            // Putting the old name back can raise another click, so the flag is set first.
            // doEvents lets pending events run while it is still set, and it is then cleared in
            // case no click came.
            IgnoreDXCCEntityComboClick = true;
            Common::SetCombo(DXCCEntityCombo, DXCCEntityComboDropDownText);
            platform::forms::doEvents();
            IgnoreDXCCEntityComboClick = false;
            return;
        }
        // "~" marks an original value not yet recorded. It must be captured before the box is
        // overwritten below, or the value before the edit would be lost.
        if (OriginalValue(2) == QStringLiteral("~"))
            SetOriginalValue(2, Fieldbox[2].text().toUpper());
        const int position = DXCCEntityCombo.listIndex();
        // Each list entry carries its DXCC code as item data. With nothing selected listIndex is
        // negative and the code becomes "0".
        const QString code = QString::number(position >= 0 ? DXCCEntityCombo.itemData(position) : 0);
        Fieldbox[2].setText(CorvelModule::GetDXCCPrefix(code));
        CorvelModule::SetFieldModified(2, true, true);
        const qint16 dxccId = entitySelectorCode(code);
        if (OriginalValue(3) == QStringLiteral("~"))
            SetOriginalValue(3, Fieldbox[3].text());
        if (Fieldbox[3].text() != code) {
            // Tells the code box's change handling to ignore this write, because the prefix and
            // the field visibility are dealt with here.
            IgnoreDXCCIDBoxChange = true;
            Fieldbox[3].setText(code);
            CorvelModule::UpdateFieldVisibility(dxccId);
            CorvelModule::SetFieldModified(3, true, true);
        }
        const QString invalid = CorvelModule::CheckSubdivisionInvalidity(dxccId, Fieldbox[15].text(), Fieldbox[26].text());
        // The result holds one character per subdivision: the first goes to box 97 and the second
        // to box 98. A shorter result leaves the remaining box empty.
        Fieldbox[97].setText(invalid.left(1));
        Fieldbox[98].setText(invalid.mid(1, 1));
        ShowFieldboxSubdivisionErrors();
        SetCurrentValue(2, Fieldbox[2].text());
        SetCurrentValue(3, Fieldbox[3].text());
        CorvelModule::SetModified(true, QStringLiteral("CorvelMain.DXCCEntityCombo_Click, DXCCEntityCombo = ") +
                                            DXCCEntityCombo.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DXCCEntityCombo_Click"));
    }
}

void CorvelMain::DXCCEntityCombo_DropDown() {
    try {
        // Remembers the name shown before the user picks, which is what a locked QSO is set back
        // to in DXCCEntityCombo_Click.
        DXCCEntityComboDropDownText = DXCCEntityCombo.text();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DXCCEntityCombo_DropDown"));
    }
}

void CorvelMain::DXCCEntityCombo_KeyDown(int& keyCode, int shift) {
    try {
        // An exact comparison, so Alt together with Shift or Ctrl does not navigate.
        if (shift == platform::forms::keys::AltMask)
            AltNavigate(keyCode);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DXCCEntitycombo_KeyDown"));
    }
}

void CorvelMain::DXCCEntityCombo_KeyPress(int& keyAscii) {
    try {
        if (CtrlNavigate(keyAscii)) {
            // Zeroing the key stops the combo from also handling it as typed text. Enter is
            // treated the same way and moves on to the QSO begin date.
            keyAscii = 0;
        } else if (keyAscii == 13) {
            keyAscii = 0;
            DateBox[19].setFocus();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("corvelmainDXCCEntityCombo_KeyPress"));
    }
}

void CorvelMain::DXCCEntityComboLabel_DblClick() {
    try {
        FocusOnSpecifiedLabel(-2);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DXCCEntityComboLabel_DblClick"));
    }
}
