// The entity selector of the QSO panel: choosing an entity by name writes its
// DXCC prefix and code into the current QSO and checks its subdivisions.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanelsWiring.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Keys.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "mainwindow/shared/QSOCommands.h"

#include <cmath>
#include <limits>

namespace {

// Text that is no number, or a magnitude above 32767, gives 0. Anything else is rounded to a whole
// number, so "291" gives 291 and "40000" gives 0.
qint16 entitySelectorCode(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The range is tested before the cast, because converting a double that does not fit a qint16
    // is undefined behaviour.
    if (!ok || std::fabs(value) > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(std::nearbyint(value));
}

} // namespace

void ItemPanelsWiring::WireEntitySelector(QSOItemPanels& panels) {
    // The handlers capture this pointer and run long after the call has returned, so the panels
    // must outlive their controls' callbacks.
    QSOItemPanels* p = &panels;
    p->DXCCEntityCombo.setToolTipText(QStringLiteral("DXCC entity name of the worked station"));
    p->DXCCEntityCombo.onClick = [p] { p->DXCCEntityCombo_Click(); };
    p->DXCCEntityCombo.onDropDown = [p] { p->DXCCEntityCombo_DropDown(); };
    p->DXCCEntityCombo.onKeyDown = [p](int& k, int s) { p->DXCCEntityCombo_KeyDown(k, s); };
    p->DXCCEntityCombo.onKeyPress = [p](int& k) { p->DXCCEntityCombo_KeyPress(k); };
    p->DXCCEntityComboLabel.onDblClick = [p] { p->DXCCEntityComboLabel_DblClick(); };
}

void QSOItemPanels::DXCCEntityCombo_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelMain.DXCCEntityCombo_Click, IgnoreDXCCEntityComboClick = ") +
                         Common::TrueFalseText(IgnoreDXCCEntityComboClick));
        // The flag is good for one click: the first click that finds it raised lowers it and does
        // nothing else.
        if (IgnoreDXCCEntityComboClick) {
            IgnoreDXCCEntityComboClick = false;
            return;
        }
        // On a locked QSO the choice is undone by putting back the text that
        // DXCCEntityCombo_DropDown saved when the list was opened.
        if (EditVisible) {
            Common::DebugLog(QStringLiteral("DXCCEntityCombo_Click:  locked, restoring to ") + DXCCEntityComboDropDownText);
            IgnoreDXCCEntityComboClick = true;
            Common::SetCombo(DXCCEntityCombo, DXCCEntityComboDropDownText);
            // Pending events run while the flag is still up, so a click caused by the restore is
            // swallowed. The flag is then lowered in any case, or the operator's next real choice
            // would be lost.
            platform::forms::doEvents();
            IgnoreDXCCEntityComboClick = false;
            return;
        }
        // The original is captured only while it still reads "~", and before the box is
        // overwritten below. A second choice therefore keeps the prefix from before the first.
        if (qsoCommands().OriginalValue(Item::DXCCPrefix) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(Item::DXCCPrefix, Fieldbox[Item::DXCCPrefix].text().toUpper());
        const int position = DXCCEntityCombo.listIndex();
        // With no row selected the code is "0", and the rest of the method runs with entity 0.
        const QString code = QString::number(position >= 0 ? DXCCEntityCombo.itemData(position) : 0);
        Fieldbox[Item::DXCCPrefix].setText(CorvelModule::GetDXCCPrefix(code));
        CorvelModule::SetFieldModified(Item::DXCCPrefix, true, true);
        const qint16 dxccId = entitySelectorCode(code);
        if (qsoCommands().OriginalValue(Item::DXCCID) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(Item::DXCCID, Fieldbox[Item::DXCCID].text());
        // The comparison is between texts. When they match, neither the ignore flag nor the ID's
        // modified mark is touched.
        if (Fieldbox[Item::DXCCID].text() != code) {
            IgnoreDXCCIDBoxChange = true;
            Fieldbox[Item::DXCCID].setText(code);
            CorvelModule::UpdateFieldVisibility(dxccId);
            CorvelModule::SetFieldModified(Item::DXCCID, true, true);
        }
        // The result is read by position: its first character goes to the primary box, its second
        // to the secondary. An empty result clears both.
        const QString invalid = CorvelModule::CheckSubdivisionInvalidity(dxccId, Fieldbox[Item::State].text(), Fieldbox[Item::CNTY].text());
        Fieldbox[Item::PrimaryInvalid].setText(invalid.left(1));
        Fieldbox[Item::SecondaryInvalid].setText(invalid.mid(1, 1));
        qsoCommands().ShowFieldboxSubdivisionErrors();
        // The current values are read back from the boxes, so this has to follow the writes above.
        qsoCommands().SetCurrentValue(Item::DXCCPrefix, Fieldbox[Item::DXCCPrefix].text());
        qsoCommands().SetCurrentValue(Item::DXCCID, Fieldbox[Item::DXCCID].text());
        CorvelModule::SetModified(true, QStringLiteral("CorvelMain.DXCCEntityCombo_Click, DXCCEntityCombo = ") +
                                            DXCCEntityCombo.text());
    });
}

// Remembers the name shown before a choice is made; DXCCEntityCombo_Click falls back on it when
// the QSO is locked.
void QSOItemPanels::DXCCEntityCombo_DropDown() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        DXCCEntityComboDropDownText = DXCCEntityCombo.text();
    });
}

void QSOItemPanels::DXCCEntityCombo_KeyDown(int& keyCode, int shift) {
    Common::ProcedureScope("CorvelMain", "DXCCEntitycombo_KeyDown").guard([&] {
        // The test is for equality, so Alt together with Shift or Ctrl does not navigate.
        if (shift == platform::forms::keys::AltMask)
            AltNavigate(keyCode);
    });
}

// Setting the key to 0 consumes it. Enter moves on to the QSO's begin date, and other keys that
// CtrlNavigate declines pass through unchanged.
void QSOItemPanels::DXCCEntityCombo_KeyPress(int& keyAscii) {
    try {
        if (CtrlNavigate(keyAscii)) {
            keyAscii = 0;
        } else if (keyAscii == 13) {
            keyAscii = 0;
            DateBox[Item::QSO_Begin].setFocus();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("corvelmainDXCCEntityCombo_KeyPress"));
    }
}

void QSOItemPanels::DXCCEntityComboLabel_DblClick() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        FocusOnSpecifiedLabel(-2);
    });
}
