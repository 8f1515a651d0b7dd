// The item selectors besides their choice: typed text of the selectors that
// take it, the State and County lists filled on opening, the keys, and the
// mode selector's focus, which looks up a newly typed callsign.
#include "mainwindow/CorvelMain.h"
#include "mainwindow/QSOItemNumbers.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "config/CorvelSetup.h"
#include "interop/SiblingNotices.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/PrevQSOFields.h"
#include "mainwindow/QSOEditState.h"
#include "reference/SubdivisionDatabases.h"
#include "reference/SubdivisionLists.h"

#include <QCoreApplication>

namespace {

// For these items the typed text itself is the value: Fieldcombo_Change copies it to the box, and
// Fieldcombo_KeyPress marks the QSO modified.
bool takesTypedText(int item) { return item == 21 || item == 35 || item == 36 || item == 81; }

} // namespace

void CorvelMain::Fieldcombo_Change(int item) {
    try {
        if (IgnoreFieldChanges || !takesTypedText(item))
            return;
        Fieldbox[item].setText(Fieldcombo[item].text());
        if (item == 21 && RestoreQSLMsg)
            RestoreQSLMsg = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FieldCombo_Change"));
    }
}

// Brings a selector into line with its box as its list opens. State and County lists are also
// filled here, as they depend on the entity and, for County, on the state.
void CorvelMain::Fieldcombo_DropDown(int item) {
    try {
        if (EditVisible)
            return;
        auto resync = [this](int i) {
            // The flag is raised around SetCombo so that the selection made here is not handled as
            // the operator's choice.
            IgnoreFieldComboClick[i] = true;
            Common::SetCombo(Fieldcombo[i], Fieldbox[i].text());
            IgnoreFieldComboClick[i] = false;
            Fieldcombo[i].zOrder(0);
        };
        if (item == 15 || item == 26) {
            bool ok = false;
            const int dxcc = Fieldbox[QSOItems::kDXCCIDItem].text().trimmed().toInt(&ok);
            // The range is tested before the casts to 16 bits below; an empty, non-numeric or zero
            // code has no lists to open.
            if (!ok || dxcc == 0 || dxcc < -32768 || dxcc > 32767)
                return;
            // The State list is filled again only when it is empty or belongs to another entity:
            // with 291 loaded, a QSO of 291 keeps the list and one of 110 replaces it.
            // StateComboDXCCID is set after the filling, so a failed open is tried again next
            // time.
            if (Fieldcombo[15].listCount() == 0 || StateComboDXCCID != dxcc) {
                if (!CorvelModule::OpenSubdivisionPrimary(static_cast<qint16>(dxcc)))
                    return;
                CorvelModule::InitializeMainStateCombo();
                StateComboDXCCID = dxcc;
            }
            const QString before = Fieldbox[15].text();
            // Done for the County selector too, since its list is opened for the state in box 15.
            resync(15);
            // Opening the list alone changes nothing: the QSO counts as
            // modified only when the item's value has changed.
            if (Fieldbox[15].text() != before)
                CorvelModule::SetModified(true, QStringLiteral("CorvelMain.FieldCombo_Dropdown, field = ") +
                                                    CorvelModule::QSOFieldName(item));
            if (item == 26) {
                if (!CorvelModule::OpenSubdivisionSecondary(static_cast<qint16>(StateComboDXCCID), Fieldbox[15].text()))
                    return;
                // Filled on each opening that gets this far, because the state may have changed
                // while the entity stayed the same.
                CorvelModule::InitializeMainCountyCombo();
                resync(26);
            }
        } else if (item == 49) {
            resync(49);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FieldCombo_DropDown"));
    }
}

// Setting keyCode to 0 tells the caller that the key has been dealt with. The tests run from the
// special to the general, so function keys are taken before the switch on the shift state.
void CorvelMain::Fieldcombo_KeyDown(int item, int& keyCode, int shift) {
    Q_UNUSED(item);
    try {
        // Delete (46) is swallowed while EditVisible is set, so that it can't change the item.
        if (keyCode == 46 && EditVisible) {
            keyCode = 0;
            return;
        }
        // The shift state is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so 5 is Shift+Alt;
        // the cases 2, 4 and 6 below are Ctrl, Alt and Ctrl+Alt.
        if (keyCode == 'E' && shift == 5 && EditVisible) {
            EditCmd_Click();
            keyCode = 0;
            return;
        }
        if (HandleFunctionKeyDown(keyCode, shift)) {
            keyCode = 0;
            return;
        }
        switch (shift) {
        case 0:
            if (keyCode == 33 || keyCode == 34) {
                StepThroughLog(keyCode);
            } else if (keyCode == 35 || keyCode == 36) {
                // Plain End and Home are swallowed, as they would otherwise move the selector to
                // its last or first entry. With Ctrl, below, they step through the log.
                keyCode = 0;
            }
            break;
        case 2:
            if (keyCode == 35 || keyCode == 36) {
                StepThroughLog(keyCode);
            } else if (keyCode == 'A') {
                Fieldbox[item].setSelStart(0);
                Fieldbox[item].setSelLength(static_cast<int>(Fieldbox[item].text().size()));
                keyCode = 0;
            } else if ((keyCode == 'S' || keyCode == 'R') && !EditVisible) {
                // Ctrl+S sets item 9 and Ctrl+R item 8 to "Y" through the selector, from whichever
                // selector has the focus.
                Common::SetCombo(Fieldcombo[keyCode == 'S' ? 9 : 8], QStringLiteral("Y"));
                keyCode = 0;
            }
            break;
        case 4: {
            // AltNavigate gets a copy, so keyCode changes only when it reports that it handled the
            // key.
            const int copy = keyCode;
            if (AltNavigate(copy))
                keyCode = 0;
            break;
        }
        case 6:
            if (!EditVisible)
                CtrlAltConfirm(keyCode);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FieldCombo_KeyDown"));
    }
}

void CorvelMain::Fieldcombo_KeyPress(int item, int& keyAscii) {
    try {
        if (CtrlNavigate(keyAscii)) {
            keyAscii = 0;
            return;
        }
        if (takesTypedText(item)) {
            if (EditVisible) {
                // Ctrl+C arrives as character 3 and is let through, so text can still be copied
                // while typing is blocked.
                if (keyAscii != 3)
                    keyAscii = 0;
                return;
            }
            // Copy (3) and select all (1) change no text, so they don't mark the QSO modified.
            if (keyAscii != 3 && keyAscii != 1)
                CorvelModule::SetModified(true, QStringLiteral("CorvelMain.FieldCombo_KeyPress, field = ") +
                                                    CorvelModule::QSOFieldName(item) + QStringLiteral(", value = ") +
                                                    Fieldcombo[item].text());
        }
        // Enter is swallowed for every item that gets here, and moves on from three of them: band
        // to prefix, prefix to item 12, and mode to item 14.
        if (keyAscii == 13) {
            keyAscii = 0;
            if (item == QSOItems::kBandItem)
                Fieldcombo[QSOItems::kDXCCPrefixItem].setFocus();
            else if (item == QSOItems::kDXCCPrefixItem)
                Fieldbox[12].setFocus();
            else if (item == QSOItems::kModeItem)
                Fieldbox[14].setFocus();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FieldCombo_KeyPress"));
    }
}

void CorvelMain::Fieldcombo_KeyUp(int item, int& keyCode, int shift) {
    Q_UNUSED(shift);
    try {
        if (HandleFunctionKeyUp(keyCode)) {
            keyCode = 0;
            return;
        }
        if (EditVisible)
            return;
        // A key released in the State or County selector sets that item's mark to "N" and drops
        // its error. The marks are worked out again when a choice reaches
        // ApplySubdivisionValidity.
        if (item == 15) {
            Fieldbox[97].setText(QStringLiteral("N"));
            SetNonCriticalFieldError(15, false);
        } else if (item == 26) {
            Fieldbox[98].setText(QStringLiteral("N"));
            SetNonCriticalFieldError(26, false);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FieldCombo_KeyUp"));
    }
}

// Acts only when the callsign box has just lost the focus. The pending flag and its timer are
// cleared whichever selector got the focus, but the lookup goes on only for the enabled mode
// selector.
void CorvelMain::Fieldcombo_GotFocus(int item) {
    int state = 0;
    try {
        if (!CallLostFocus || Terminating())
            return;
        state = 1;
        CallLostFocus = false;
        CallLostFocusTimer.setEnabled(false);
        if (item != QSOItems::kModeItem || !Fieldcombo[QSOItems::kModeItem].enabled())
            return;
        const QString call = Fieldbox[QSOItems::kCallItem].text();
        Common::DebugLog(QStringLiteral("CorvelMain.FieldCombo_GotFocus: mode field gained focus, "
                                        "Fieldbox(CallField).Text = ") +
                         call + QStringLiteral(", SuppressModeFocusAction = ") +
                         (SuppressModeFocusAction ? QStringLiteral("True") : QStringLiteral("False")));
        state = 2;
        // Used up by one visit: the lookup below moves the focus away and back, and the flag keeps
        // that return from starting a second lookup.
        if (SuppressModeFocusAction) {
            SuppressModeFocusAction = false;
            return;
        }
        if (call.isEmpty())
            return;
        state = 3;
        // A callsign longer than its log field is marked in error and not looked up.
        if (call.size() > CorvelModule::QSOFieldSize(QSOItems::kCallItem)) {
            SetFieldError(QSOItems::kCallItem, true);
            ErrorTimer.setEnabled(true);
            return;
        }
        // A callsign that was not edited needs no lookup, so merely passing through the mode
        // selector changes nothing.
        if (!CorvelModule::GetFieldModified(QSOItems::kCallItem))
            return;
        // Set before the focus moves below, since the focus reaction can run again from inside
        // this method.
        SuppressModeFocusAction = true;
        DDEClientModule::SpotStation(call);
        state = 4;
        CorvelModule::InitializeQSO();
        state = 5;
        try {
            Fieldbox[QSOItems::kCallItem].setFocus();
            // Lets the waiting events run while the callsign box has the focus, before the steps
            // below go on. A failure to set the focus is ignored, as the lookup is already done.
            QCoreApplication::processEvents();
        } catch (const std::exception&) {
        }
        state = 6;
        // An entity code still empty after InitializeQSO marks the prefix in error; otherwise an
        // earlier mark is removed.
        SetFieldError(QSOItems::kDXCCPrefixItem, Fieldbox[QSOItems::kDXCCIDItem].text().isEmpty());
        if (corvelSetup().RunCheck.value() == 1) {
            state = 7;
            CorvelModule::IncrementTXSerialNumber();
            NewCmd_Click();
        }
        state = 8;
        // The callsign is read from its box again, because the steps above may have changed it
        // since call was taken.
        Fieldbox[37].setText(Common::GetWPXPrefix(Fieldbox[QSOItems::kCallItem].text()));
        state = 9;
        try {
            Fieldcombo[QSOItems::kModeItem].setFocus();
        } catch (const std::exception&) {
            // If the focus can't return, nothing would use up the flag, and the operator's next
            // visit to the mode selector would be skipped; so it is cleared here.
            SuppressModeFocusAction = false;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FieldCombo_GotFocus, state = ") + QString::number(state));
    }
}
