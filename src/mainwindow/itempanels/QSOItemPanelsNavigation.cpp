// The keyboard focus of the Log QSOs tab: the safe focus, the current item
// with its underlined label, the default focus, the tab barrier, and the
// Alt+key jumps and Ctrl+key commands every item control offers its keys to.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEServerModule.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/MainFrame.h"
#include "reference/ItemAccess.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "common/TextHelpers.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Moves the keyboard focus among the item controls and turns Alt and Ctrl keys into jumps and
// commands. FocusOnSpecifiedLabel moves the underline, records CurrentLabel, asks
// CurrentItemControl which control stands for the item and gives it to SafeFocus, which tolerates
// a refusal. Besides real items, -2 means the entity combo and -1 the log filter field.
// AltNavigate and CtrlNavigate focus through SafeFocus without setting CurrentLabel themselves,
// and return whether they took the key. The default focus is the call box unless
// DefaultFocusButton 0 exists and is off, which selects the filter.
bool defaultFocusIsCallBox() {
    CorvelSetup& setup = corvelSetup();
    return !setup.DefaultFocusButton.exists(0) || setup.DefaultFocusButton[0].value();
}

} // namespace

// Handlers are bound to whole control arrays and receive the item index first, so one method
// serves every item. Key codes and the drop effect are passed by reference, which lets a handler
// change them for the control that raised the event. The lambdas capture this object, so it must
// live as long as the controls can raise events.
void QSOItemPanels::buildPanelKeysSection() {
    Fieldbox.bind(&TextBox::onKeyDown, [this](int i, int& keyCode, int shift) { Fieldbox_KeyDown(i, keyCode, shift); });
    Fieldbox.bind(&TextBox::onKeyPress, [this](int i, int& keyAscii) { Fieldbox_KeyPress(i, keyAscii); });
    Fieldbox.bind(&TextBox::onKeyUp, [this](int i, int& keyCode, int shift) { Fieldbox_KeyUp(i, keyCode, shift); });
    Fieldbox.bind(&TextBox::onGotFocus, [this](int i) { Fieldbox_GotFocus(i); });
    Fieldbox.bind(&TextBox::onLostFocus, [this](int i) { Fieldbox_LostFocus(i); });
    Fieldbox.bind(&TextBox::onMouseDown,
                  [this](int i, int button, int shift, double, double) { Fieldbox_MouseDown(i, button, shift); });
    Fieldbox.bind(&TextBox::onMouseUp, [this](int i, int, int, double, double) { Fieldbox_MouseUp(i); });
    Fieldbox.bind(&TextBox::onTextDrop, [this](int i, const QString* text, int& effect) {
        Fieldbox_OLEDragDrop(i, text, effect);
    });
    // The handler receives the showing of the menu as a callback, so it can act before the menu
    // appears.
    Fieldbox.bind(&TextBox::onContextMenu,
                  [this](int i, const std::function<void()>& showMenu) { Fieldbox_ContextMenu(i, showMenu); });
    Fieldcombo.bind(&ComboBox::onChange, [this](int i) { Fieldcombo_Change(i); });
    Fieldcombo.bind(&ComboBox::onDropDown, [this](int i) { Fieldcombo_DropDown(i); });
    Fieldcombo.bind(&ComboBox::onKeyDown, [this](int i, int& keyCode, int shift) { Fieldcombo_KeyDown(i, keyCode, shift); });
    Fieldcombo.bind(&ComboBox::onKeyPress, [this](int i, int& keyAscii) { Fieldcombo_KeyPress(i, keyAscii); });
    Fieldcombo.bind(&ComboBox::onKeyUp, [this](int i, int& keyCode, int shift) { Fieldcombo_KeyUp(i, keyCode, shift); });
    Fieldcombo.bind(&ComboBox::onGotFocus, [this](int i) { Fieldcombo_GotFocus(i); });
    fieldlabel.bind(&Label::onMouseDown, [this](int i, int, int shift, double, double) { fieldlabel_MouseDown(i, shift); });
    fieldlabel.bind(&Label::onDblClick, [this](int i) { fieldlabel_DblClick(i); });
    // Alt and Ctrl keys go to the item controls' handlers before any
    // shortcut or mnemonic of the window.
    for (int item : Fieldbox.indexes())
        Fieldbox[item].setClaimShortcutKeys(true);
    for (int item : Fieldcombo.indexes())
        Fieldcombo[item].setClaimShortcutKeys(true);
    TabBarrier.onGotFocus = [this] { TabBarrier_GotFocus(); };
    CallLostFocusTimer.onTimer = [this] { CallLostFocusTimer_Timer(); };
}

// A hidden control is skipped altogether. For a visible one a failed setFocus is swallowed, and
// the caret is still moved afterwards if asked for.
void QSOItemPanels::SafeFocus(platform::forms::Control& control, bool caretAtEnd) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (!control.visible())
            return;
        try {
            control.setFocus();
        } catch (const std::exception&) {
            // A control that cannot take the focus (disabled, or on a hidden
            // frame or tab) keeps the focus where it is.
        }
        if (caretAtEnd) {
            if (auto* box = dynamic_cast<TextBox*>(&control)) {
                // Start at the text length with selection length 0 puts the caret behind the last
                // character and drops any selection: for five characters, start 5 and length 0.
                const int length = static_cast<int>(box->text().size());
                box->setSelStart(length);
                box->setSelLength(0);
            } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
                // A combo box has a line edit only when it is editable; otherwise the pointer is
                // null and there is no caret to move.
                if (QLineEdit* line = combo->comboBox()->lineEdit())
                    line->setCursorPosition(static_cast<int>(line->text().size()));
            }
        }
    });
}

// Items without a format box fall back to their plain box, so callers need not test first. The
// cast gives both branches the common base type, and the result refers to the real control.
platform::forms::Control& QSOItemPanels::NumericOverlay(int item) {
    return FormatBox.exists(item) ? static_cast<platform::forms::Control&>(FormatBox[item]) : Fieldbox[item];
}

platform::forms::Control& QSOItemPanels::DateOverlay(int item) {
    return DateBox.exists(item) ? static_cast<platform::forms::Control&>(DateBox[item]) : Fieldbox[item];
}

// Sets caretAtEnd on every path and returns null for a number that stands for no control. The
// special values -1 and -2 must be handled before the range test, which would reject them.
platform::forms::Control* QSOItemPanels::CurrentItemControl(int item, bool& caretAtEnd) {
    caretAtEnd = true;
    if (item == -2) {
        caretAtEnd = false;
        return &DXCCEntityCombo;
    }
    if (item == -1)
        return &logPageDisplay().FilterField;
    if (item < 0 || item >= Item::Count)
        return nullptr;
    // Every numeric and date item is entered through the box laid over its
    // item box (which it hides), not only the frequencies and the eight dates.
    if (ItemValueRules::IsFormatBoxItem(item))
        return &NumericOverlay(item);
    if (ItemValueRules::IsDateBoxItem(item))
        return &DateOverlay(item);
    // Reached only by items that are neither numeric nor dates. Both conditions must hold,
    // otherwise the plain item box is used.
    if (CorvelModule::FieldIsCombo(static_cast<qint16>(item)) && Fieldcombo.exists(item)) {
        caretAtEnd = false;
        return &Fieldcombo[item];
    }
    return &Fieldbox[item];
}

// Works in two stages. Failures while moving the underline and CurrentLabel are reported and end
// the call; failures while focusing are ignored.
void QSOItemPanels::FocusOnSpecifiedLabel(int item) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        // When focus is declined nothing changes at all: CurrentLabel and the underline stay with
        // the previous item.
        if (DDEServerModule::GetDeclineFocus())
            return;
        // Choosing the current item again skips only this step; the focus and underline below are
        // applied anew, which is what FocusOnCurrentLabel relies on.
        if (item != CurrentLabel) {
            if (CurrentLabel == -2)
                DXCCEntityComboLabel.setFontUnderline(false);
            else if (CurrentLabel >= 0 && CurrentLabel < Item::Count && fieldlabel.exists(CurrentLabel))
                fieldlabel[CurrentLabel].setFontUnderline(false);
            // Assigned after the old underline is removed, because CurrentLabel is the only record
            // of which label carried it.
            CurrentLabel = item;
        }
    } catch (const std::exception& e) {
        scope.report(e);
        return;
    }
    // From here on a failure is of no consequence: the focus stays where it is.
    try {
        bool caretAtEnd = true;
        if (platform::forms::Control* control = CurrentItemControl(CurrentLabel, caretAtEnd))
            SafeFocus(*control, caretAtEnd);
        // CurrentLabel is read again after the focus call, and the underline goes to the label it
        // then names. For -1 there is no label to underline.
        if (CurrentLabel == -2)
            DXCCEntityComboLabel.setFontUnderline(true);
        else if (CurrentLabel >= 0 && CurrentLabel < Item::Count && fieldlabel.exists(CurrentLabel))
            fieldlabel[CurrentLabel].setFontUnderline(true);
    } catch (const std::exception&) {
    }
}

void QSOItemPanels::FocusOnCurrentLabel() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        FocusOnSpecifiedLabel(CurrentLabel);
    });
}

// The -1 passed here leads through CurrentItemControl to the filter field.
void QSOItemPanels::FocusOnDefaultSpecifiedLabel() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        FocusOnSpecifiedLabel(defaultFocusIsCallBox() ? Item::Call : -1);
    });
}

// Sets the focus directly, without touching CurrentLabel or the underline, unlike
// FocusOnDefaultSpecifiedLabel.
void QSOItemPanels::SetDefaultFocus() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        // MainFrame::Visible() is tested first, so the window pointer is not used when the frame
        // is not visible.
        if (!MainFrame::Visible() || !MainFrame::Window()->isVisible() || !MainFrame::TabsVisible())
            return;
    } catch (const std::exception& e) {
        scope.report(e);
        return;
    }
    try {
        if (defaultFocusIsCallBox())
            Fieldbox[Item::Call].setFocus();
        else
            logPageDisplay().SelectFilterTextbox();
    } catch (const std::exception&) {
    }
}

// Focus that arrives at the barrier is passed straight on to the filter box, so tabbing does not
// come to rest here.
void QSOItemPanels::TabBarrier_GotFocus() {
    try {
        logPageDisplay().SelectFilterTextbox();
    } catch (const std::exception&) {
    }
}

// The result tells the caller whether the key was used. Letter keys are compared by their
// upper-case character code.
bool QSOItemPanels::AltNavigate(int keyCode) {
    Common::ProcedureScope scope("CorvelMain");
    bool taken = false;
    try {
        // The key is marked as taken before focusing, so a jump to a hidden or disabled control
        // still uses it up.
        auto focus = [this, &taken](platform::forms::Control& control, bool caretAtEnd) {
            taken = true;
            SafeFocus(control, caretAtEnd);
        };
        switch (keyCode) {
        case 18:
            return false;
        case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: {
            // Eight consecutive codes map to eight consecutive user-defined items: 48 gives
            // FirstUserDefined itself and 55 gives FirstUserDefined + 7. A visible combo is
            // preferred to the item's box, and the key is taken even if neither is visible.
            const int item = Item::FirstUserDefined + keyCode - 48;
            taken = true;
            if (Fieldcombo.exists(item) && Fieldcombo[item].visible())
                SafeFocus(Fieldcombo[item], false);
            else if (Fieldbox[item].visible())
                SafeFocus(Fieldbox[item], false);
            return true;
        }
        case 191:
            focus(NumericOverlay(Item::TX_Power), false);
            return true;
        case 187:
            // One key serves three items: the first visible one among section, DOK and REGION gets
            // the focus.
            taken = true;
            if (Fieldcombo.exists(Item::ARRL_SECT) && Fieldcombo[Item::ARRL_SECT].visible())
                SafeFocus(Fieldcombo[Item::ARRL_SECT], false);
            else if (Fieldbox[Item::APP_Varnoke_DOK].visible())
                SafeFocus(Fieldbox[Item::APP_Varnoke_DOK], false);
            else if (Fieldbox[Item::APP_Varnoke_REGION].visible())
                SafeFocus(Fieldbox[Item::APP_Varnoke_REGION], false);
            return true;
        case 'A': focus(Fieldbox[Item::State], false); break;
        case 'B': focus(DateOverlay(Item::QSO_Begin), true); break;
        case 'C': focus(Fieldbox[Item::Call], true); break;
        case 'D': focus(Fieldcombo[Item::DXCCPrefix], false); break;
        case 'E': focus(Fieldbox[Item::Comment], true); break;
        case 'F': focus(NumericOverlay(Item::Freq), true); break;
        case 'G': focus(Fieldbox[Item::GRIDSQUARE], true); break;
        case 'H': focus(Fieldcombo[Item::QSLMsg], true); break;
        case 'I': focus(Fieldbox[Item::IOTA], true); break;
        case 'J':
            // While EditVisible is set the command does not run and the key is reported as not
            // taken. The save key below follows the same rule.
            if (!EditVisible) {
                taken = true;
                qsoCommands().NewCmd_Click();
            }
            break;
        case 'K': focus(Fieldbox[Item::ADDRESS], true); break;
        case 'L':
            if (!EditVisible) {
                taken = true;
                qsoCommands().SaveCmd_Click(0);
            }
            break;
        case 'M': focus(Fieldcombo[Item::Mode], false); break;
        case 'N': focus(Fieldbox[Item::Name], true); break;
        case 'O': focus(Fieldbox[Item::CNTY], false); break;
        case 'P': focus(Fieldbox[Item::State], false); break;
        case 'Q': focus(Fieldbox[Item::QTH], true); break;
        case 'R': focus(Fieldbox[Item::RST_Rcvd], true); break;
        case 'S': focus(Fieldbox[Item::RST_Sent], true); break;
        case 'T': focus(Fieldbox[Item::CONTEST_ID], true); break;
        case 'U': focus(Fieldcombo[Item::QSL_Sent], false); break;
        case 'V': focus(Fieldbox[Item::QSL_Via], true); break;
        case 'W': focus(Fieldbox[Item::STX], true); break;
        case 'X': focus(Fieldcombo[Item::Band], false); break;
        case 'Y': focus(Fieldcombo[Item::SAT_NAME], true); break;
        case 'Z': focus(Fieldbox[Item::SRX], true); break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // After a failure the flag keeps the value it had reached, so a key whose command failed
        // midway still counts as taken.
        scope.report(e);
    }
    return taken;
}

// keyAscii is a control character, whose value is the letter's place in the alphabet: 14 is
// Ctrl+N, 6 is Ctrl+F. As in AltNavigate, the result says whether the key was used.
bool QSOItemPanels::CtrlNavigate(int keyAscii) {
    Common::ProcedureScope scope("CorvelMain");
    bool taken = false;
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.CtrlNavigate KeyAscii = ") + QString::number(keyAscii));
        switch (keyAscii) {
        case 6:
            taken = true;
            SafeFocus(logPageDisplay().FilterField, true);
            break;
        case 7:
        case 12:
            // Both key values save the QSO, but only while EditVisible is off; otherwise the key
            // is left untaken.
            if (!EditVisible) {
                taken = true;
                qsoCommands().SaveCmd_Click(0);
            }
            break;
        case 10:
            if (!EditVisible) {
                taken = true;
                qsoCommands().NewCmd_Click();
            }
            break;
        case 14: {
            // The visibility is logged before the jump because SafeFocus passes over a hidden
            // control without any report.
            platform::forms::Control& number = NumericOverlay(Item::APP_Varnoke_QSL_NUMBER);
            Common::DebugLog(QStringLiteral("CorvelMain.CtrlNavigate Ctrl-N invoking CorvelMain.SafeFocus, "
                                            "FormatBox(QSLNumberField).visible = ") +
                             Common::TrueFalseText(number.visible()));
            taken = true;
            SafeFocus(number, true);
            break;
        }
        case 16:
            if (!EditVisible) {
                // Must be set before the click, so that the flag is in place when the save runs.
                qsoCommands().InitializeBeforeSave = true;
                taken = true;
                qsoCommands().SaveCmd_Click(0);
            }
            break;
        case 22:
            // The key is deliberately not marked as taken: the QSO is only prepared for a change
            // and the caller still learns that the key is unused.
            if (!EditVisible) {
                if (logPageDisplay().LogPosition.recordset().isOpen()) {
                    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
                    // Edit mode is entered only when the open recordset is not already being
                    // edited and has records, since a DAO edit needs a current record.
                    if (rs.editMode() == dao::EditMode::None && rs.recordCount() > 0)
                        rs.edit();
                }
                // Applies even when the recordset is closed or was already in edit mode.
                CorvelModule::SetModified(true, QStringLiteral("CorvelMain.CtrlNavigate"));
            }
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
    return taken;
}
