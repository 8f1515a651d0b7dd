// The item selectors besides their choice: typed text of the selectors that
// take it, the State and County lists filled on opening, the keys, and the
// mode selector's focus, which looks up a newly typed callsign.
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/Options.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "mainwindow/shared/QSOCommands.h"

#include <QCoreApplication>

namespace {

// The same four items that buildPanels gives the editable style. Their text can change without a
// choice from the list, so Change and KeyPress have to handle them; the others reach their box
// through Fieldcombo_Click.
bool takesTypedText(int item) {
    return item == Item::QSLMsg || item == Item::SAT_NAME || item == Item::SAT_MODE || item == Item::MS_SHOWER;
}

} // namespace

// Copies typed text to the box at each change. No ignore flag is raised for the box, so
// Fieldbox_Change treats the text as an entry by the operator.
void QSOItemPanels::Fieldcombo_Change(int item) {
    Common::ProcedureScope("CorvelMain", "FieldCombo_Change").guard([&] {
        if (IgnoreFieldChanges || !takesTypedText(item))
            return;
        Fieldbox[item].setText(Fieldcombo[item].text());
        if (item == Item::QSLMsg && RestoreQSLMsg)
            RestoreQSLMsg = false;
    });
}

// Fills the State and County lists only when they are opened on an unlocked QSO. The order
// matters: the entity decides the State list, and the entity and state together decide the County
// list.
void QSOItemPanels::Fieldcombo_DropDown(int item) {
    Common::ProcedureScope("CorvelMain", "FieldCombo_DropDown").guard([&] {
        if (EditVisible)
            return;
        auto resync = [this](int i) {
            // Putting the box's value back into the selector is not a choice by the operator, so
            // its click is suppressed for just this call.
            IgnoreFieldComboClick[i] = true;
            Common::SetCombo(Fieldcombo[i], Fieldbox[i].text());
            IgnoreFieldComboClick[i] = false;
            Fieldcombo[i].zOrder(0);
        };
        if (item == Item::State || item == Item::CNTY) {
            bool ok = false;
            const int dxcc = Fieldbox[Item::DXCCID].text().trimmed().toInt(&ok);
            // The code is narrowed to 16 bits below, so it has to fit: an empty box, 0 or 40000
            // ends the opening here.
            if (!ok || dxcc == 0 || dxcc < -32768 || dxcc > 32767)
                return;
            // The State list is kept as long as the entity stays the same. With 291 in
            // StateComboDXCCID and 110 in the box it is rebuilt. The code is stored only after the
            // fill, so a failed open is tried again next time.
            if (Fieldcombo[Item::State].listCount() == 0 || StateComboDXCCID != dxcc) {
                if (!CorvelModule::OpenSubdivisionPrimary(static_cast<qint16>(dxcc)))
                    return;
                CorvelModule::InitializeMainStateCombo();
                StateComboDXCCID = dxcc;
            }
            resync(Item::State);
            CorvelModule::SetModified(true, QStringLiteral("CorvelMain.FieldCombo_Dropdown, field = ") +
                                                CorvelModule::QSOFieldName(item));
            if (item == Item::CNTY) {
                // Uses the entity for which the State list was filled and the state now in the
                // box. The County list is rebuilt at each opening because the state may have
                // changed since the last one.
                if (!CorvelModule::OpenSubdivisionSecondary(static_cast<qint16>(StateComboDXCCID), Fieldbox[Item::State].text()))
                    return;
                CorvelModule::InitializeMainCountyCombo();
                resync(Item::CNTY);
            }
        } else if (item == Item::ARRL_SECT) {
            resync(Item::ARRL_SECT);
        }
    });
}

// Setting keyCode to 0 marks the key as used up. The locked-QSO keys and the function keys are
// tried first, then the rest by shift state, a bit sum of 1 for Shift, 2 for Ctrl and 4 for Alt,
// so 5 is Shift+Alt and 6 is Ctrl+Alt.
void QSOItemPanels::Fieldcombo_KeyDown(int item, int& keyCode, int shift) {
    Common::ProcedureScope scope("CorvelMain", "FieldCombo_KeyDown");
    Q_UNUSED(item);
    try {
        // On a locked QSO the Delete key is swallowed before it can reach the selector.
        if (keyCode == 46 && EditVisible) {
            keyCode = 0;
            return;
        }
        if (keyCode == 'E' && shift == 5 && EditVisible) {
            qsoCommands().EditCmd_Click();
            keyCode = 0;
            return;
        }
        if (MainFrame::HandleFunctionKeyDown(keyCode, shift)) {
            keyCode = 0;
            return;
        }
        switch (shift) {
        case 0:
            if (keyCode == 33 || keyCode == 34) {
                StepThroughLog(keyCode);
            } else if (keyCode == 35 || keyCode == 36) {
                // Plain Home and End would move the selector to its first or last entry and so
                // change the value. With Ctrl they step through the log instead.
                keyCode = 0;
            }
            break;
        case 2:
            if (keyCode == 35 || keyCode == 36) {
                StepThroughLog(keyCode);
            } else if (keyCode == 'A') {
                // The selection is made in the item's box, not in the selector that has the focus.
                Fieldbox[item].setSelStart(0);
                Fieldbox[item].setSelLength(static_cast<int>(Fieldbox[item].text().size()));
                keyCode = 0;
            } else if ((keyCode == 'S' || keyCode == 'R') && !EditVisible) {
                // Works from whichever selector has the focus. No ignore flag is raised, so a
                // click from SetCombo runs the full Fieldcombo_Click reaction for the QSL item.
                Common::SetCombo(Fieldcombo[keyCode == 'S' ? Item::QSL_Sent : Item::QSL_Rcvd], QStringLiteral("Y"));
                keyCode = 0;
            }
            break;
        case 4: {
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
        scope.report(e);
    }
}

void QSOItemPanels::Fieldcombo_KeyPress(int item, int& keyAscii) {
    Common::ProcedureScope("CorvelMain", "FieldCombo_KeyPress").guard([&] {
        if (CtrlNavigate(keyAscii)) {
            keyAscii = 0;
            return;
        }
        if (takesTypedText(item)) {
            // On a locked QSO only Ctrl+C, character 3, gets through, so the text can still be
            // copied. On an unlocked one, Ctrl+C and Ctrl+A, character 1, do not mark the QSO as
            // modified.
            if (EditVisible) {
                if (keyAscii != 3)
                    keyAscii = 0;
                return;
            }
            if (keyAscii != 3 && keyAscii != 1)
                CorvelModule::SetModified(true, QStringLiteral("CorvelMain.FieldCombo_KeyPress, field = ") +
                                                    CorvelModule::QSOFieldName(item) + QStringLiteral(", value = ") +
                                                    Fieldcombo[item].text());
        }
        // Enter leads from Band to DXCCPrefix to QTH, and from Mode to RST_Sent. On the other
        // selectors it is swallowed and the focus stays.
        if (keyAscii == 13) {
            keyAscii = 0;
            if (item == Item::Band)
                Fieldcombo[Item::DXCCPrefix].setFocus();
            else if (item == Item::DXCCPrefix)
                Fieldbox[Item::QTH].setFocus();
            else if (item == Item::Mode)
                Fieldbox[Item::RST_Sent].setFocus();
        }
    });
}

void QSOItemPanels::Fieldcombo_KeyUp(int item, int& keyCode, int shift) {
    Common::ProcedureScope scope("CorvelMain", "FieldCombo_KeyUp");
    Q_UNUSED(shift);
    try {
        if (MainFrame::HandleFunctionKeyUp(keyCode)) {
            keyCode = 0;
            return;
        }
        if (EditVisible)
            return;
        // A key released on State or County withdraws the item's invalid mark and its error
        // display together, so the two do not disagree.
        if (item == Item::State) {
            Fieldbox[Item::PrimaryInvalid].setText(QStringLiteral("N"));
            SetNonCriticalFieldError(Item::State, false);
        } else if (item == Item::CNTY) {
            Fieldbox[Item::SecondaryInvalid].setText(QStringLiteral("N"));
            SetNonCriticalFieldError(Item::CNTY, false);
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// CallLostFocus says that the callsign item was left and its follow-up is still due. Whichever
// selector gets the focus next takes over that duty and stops the timer, but only Mode goes on to
// the lookup.
void QSOItemPanels::Fieldcombo_GotFocus(int item) {
    int state = 0;
    try {
        if (!CallLostFocus || MainFrame::Terminating())
            return;
        state = 1;
        CallLostFocus = false;
        CallLostFocusTimer.setEnabled(false);
        if (item != Item::Mode || !Fieldcombo[Item::Mode].enabled())
            return;
        const QString call = Fieldbox[Item::Call].text();
        Common::DebugLog(QStringLiteral("CorvelMain.FieldCombo_GotFocus: mode field gained focus, "
                                        "Fieldbox(CallField).Text = ") +
                         call + QStringLiteral(", SuppressModeFocusAction = ") +
                         Common::TrueFalseText(SuppressModeFocusAction));
        state = 2;
        // One-shot flag, raised below because the lookup itself moves the focus to Call and back
        // to Mode. That return must not start a second lookup.
        if (SuppressModeFocusAction) {
            SuppressModeFocusAction = false;
            return;
        }
        if (call.isEmpty())
            return;
        state = 3;
        if (call.size() > CorvelModule::QSOFieldSize(Item::Call)) {
            SetFieldError(Item::Call, true);
            ErrorTimer.setEnabled(true);
            return;
        }
        // A callsign not changed since it was last handled needs no new lookup.
        if (!CorvelModule::GetFieldModified(Item::Call))
            return;
        SuppressModeFocusAction = true;
        DDEClientModule::SpotStation(call);
        state = 4;
        CorvelModule::InitializeQSO();
        state = 5;
        try {
            Fieldbox[Item::Call].setFocus();
            QCoreApplication::processEvents();
        } catch (const std::exception&) {
        }
        state = 6;
        // An empty DXCCID after the lookup means no entity is set, and the prefix is marked as an
        // error; otherwise the mark is removed.
        SetFieldError(Item::DXCCPrefix, Fieldbox[Item::DXCCID].text().isEmpty());
        if (Options::RunCheck()) {
            state = 7;
            CorvelModule::IncrementTXSerialNumber();
            qsoCommands().NewCmd_Click();
        }
        state = 8;
        // Reads the box again instead of using call, because the steps above may have changed its
        // text.
        Fieldbox[Item::PFX].setText(Common::GetWPXPrefix(Fieldbox[Item::Call].text()));
        state = 9;
        try {
            Fieldcombo[Item::Mode].setFocus();
        } catch (const std::exception&) {
            // Without the focus change nothing would use up the flag, and the operator's next real
            // visit to Mode would be skipped.
            SuppressModeFocusAction = false;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FieldCombo_GotFocus, state = ") + QString::number(state));
    }
}
