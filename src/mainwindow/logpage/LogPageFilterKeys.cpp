// The filter text box: its keys (navigation, Enter for the last filter
// kind, Ctrl-key commands) and the selection of its text.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/Keys.h"
#include "qsl/QSLTab.h"
#include "reference/myqth/MyQTHsTab.h"

namespace {

namespace keys = platform::forms::keys;

} // namespace

// Handles the keys of the filter box and remembers whether its whole text counts as selected. A
// key reaches FilterField_KeyDown first, which takes navigation, Ctrl+digit and Alt combinations,
// then FilterField_KeyPress as a character, which takes Enter and the Ctrl+letter commands.
// Setting the code to 0 uses the key up, so the box does not act on it as well. The selection
// methods share FilterTextboxContentsSelected: selecting sets it, deselecting clears it, and
// SelectFilterTextbox reads it to mark the text again when the focus returns.
void LogPageDisplay::SelectFilterTextboxContents() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        FilterField.setSelStart(0);
        FilterField.setSelLength(static_cast<int>(FilterField.text().size()));
        FilterTextboxContentsSelected = true;
    });
}

// The caret goes to the start, and the cleared flag keeps a later SelectFilterTextbox from marking
// the text again.
void LogPageDisplay::DeSelectFilterTextboxContents() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelMain.DeSelectFilterTextboxContents"));
        FilterField.setSelStart(0);
        FilterField.setSelLength(0);
        FilterTextboxContentsSelected = false;
    });
}

void LogPageDisplay::SelectFilterTextbox() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (!MainFrame::Visible())
            return;
        try {
            // A failure to take the focus is ignored, and the selection below is still applied.
            FilterField.setFocus();
        } catch (const std::exception&) {
        }
        if (FilterTextboxContentsSelected) {
            FilterField.setSelStart(0);
            FilterField.setSelLength(static_cast<int>(FilterField.text().size()));
        }
    });
}

// Marks the text whatever the flag was, unlike SelectFilterTextbox, which restores an earlier
// selection.
void LogPageDisplay::SelectFilterTextboxAndContents() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (!MainFrame::Visible())
            return;
        try {
            FilterField.setFocus();
        } catch (const std::exception&) {
        }
        SelectFilterTextboxContents();
    });
}

void LogPageDisplay::FilterField_KeyDown(int& keyCode, int shift) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (MainFrame::HandleFunctionKeyDown(keyCode, shift))
            return;
        // Compared whole, not bit by bit: Ctrl together with Shift or Alt does not count.
        const bool ctrl = shift == keys::CtrlMask;
        // Takes the move as a member pointer so that the four navigation keys share one ending:
        // the code is cleared and the focus comes back to the box after the move.
        auto navigate = [&](void (LogPageDisplay::*move)()) {
            (this->*move)();
            keyCode = 0;
            FilterField.setFocus();
        };
        switch (keyCode) {
        case keys::Prior:
            navigate(&LogPageDisplay::LogPrevCmd_Click);
            return;
        case keys::Next:
            navigate(&LogPageDisplay::LogNextCmd_Click);
            return;
        case keys::End:
            if (ctrl) {
                navigate(&LogPageDisplay::LogLastCmd_Click);
                return;
            }
            // Plain End moves the caret. With Shift the key is left for the box, which extends the
            // selection itself.
            if (shift == 0) {
                FilterField.setSelStart(static_cast<int>(FilterField.text().size()));
                keyCode = 0;
                return;
            }
            break;
        case keys::Home:
            if (ctrl) {
                navigate(&LogPageDisplay::LogFirstCmd_Click);
                return;
            }
            if (shift == 0) {
                FilterField.setSelStart(0);
                keyCode = 0;
                FilterField.setFocus();
                return;
            }
            break;
        default:
            break;
        }
        QSOItemPanels& items = qsoItemPanels();
        // Letter key codes are the upper-case characters with or without Shift, so testing for 'E'
        // is enough.
        if (keyCode == 'E' && shift == keys::ShiftMask + keys::AltMask && items.GetEditVisible()) {
            qsoCommands().EditCmd_Click();
            keyCode = 0;
        }
        if (shift == keys::CtrlMask && keyCode >= '1' && keyCode <= '4') {
            // Turns the digit into an index from 0: Ctrl+3 gives '3' - '1' = 2.
            FilterSQLCmd_Click(keyCode - '1');
        } else if (shift == keys::AltMask) {
            items.AltNavigate(keyCode);
        } else if (shift == keys::CtrlMask + keys::AltMask && !items.GetEditVisible()) {
            // The via value is written first, so that ConfirmCmd_Click runs with it in place. C
            // below confirms with the value already there.
            auto confirmVia = [&](const char* via) {
                items.Fieldbox[Item::QSL_RCVD_VIA].setText(QString::fromLatin1(via));
                qslTab().ConfirmCmd_Click();
            };
            switch (keyCode) {
            case 'B':
                confirmVia("B");
                break;
            case 'C':
                qslTab().ConfirmCmd_Click();
                break;
            case 'D':
                confirmVia("D");
                break;
            case 'E':
                confirmVia("E");
                break;
            case 'F':
                qslTab().ConfirmWithoutRequest();
                break;
            default:
                break;
            }
        }
    });
}

void LogPageDisplay::FilterField_KeyPress(int& keyAscii) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // While this is true the Save and New keys do nothing, though they are still used up.
        const bool locked = qsoItemPanels().GetEditVisible();
        // Ctrl with a letter arrives as the letter's place in the alphabet: Ctrl+A is 1, Ctrl+C is
        // 3, Ctrl+X is 24. Ctrl+C and Ctrl+X therefore run filter commands here instead of copying
        // and cutting.
        switch (keyAscii) {
        case keys::Return:
            keyAscii = 0;
            // Enter repeats the last filter kind; a kind without a branch does nothing.
            switch (GetLastFilter()) {
            case 1:
                FilterCallCmd_Click();
                break;
            case 2:
                // No mouse press has recorded a Shift for this key, so it is set before the click:
                // 2 for this kind, 0 for kind 10.
                FilterDateShift = 2;
                FilterDateCmd_Click();
                break;
            case 3:
                FilterDXCCCmd_Click();
                break;
            case 10:
                FilterDateShift = 0;
                FilterDateCmd_Click();
                break;
            case 11:
                FilterSinceCmd_Click();
                break;
            case 28:
                FilterPanelSQL_Shortcut();
                break;
            case 30:
                myQTHsTab().FilterQTHCmd();
                break;
            default:
                // Kinds 12 to 27 map to the SQL buttons 0 to 15, so kind 14 presses button 2.
                if (GetLastFilter() >= 12 && GetLastFilter() <= 27)
                    FilterSQLCmd_Click(GetLastFilter() - 12);
                break;
            }
            return;
        case 1:
            keyAscii = 0;
            SelectFilterTextboxContents();
            return;
        case 2:
            keyAscii = 0;
            FilterBrokenCmd_Click();
            return;
        case 3:
            keyAscii = 0;
            FilterCallCmd_Click();
            return;
        case 4:
            keyAscii = 0;
            FilterDXCCCmd_Click();
            return;
        case 7:
        case 12:
            keyAscii = 0;
            if (!locked)
                qsoCommands().SaveCmd_Click(0);
            return;
        case 10:
            keyAscii = 0;
            if (!locked)
                qsoCommands().NewCmd_Click();
            return;
        case 14:
            keyAscii = 0;
            qsoItemPanels().SafeFocus(qsoItemPanels().FormatBox[Item::APP_Varnoke_QSL_NUMBER], true);
            return;
        case 19:
            keyAscii = 0;
            FilterPanelSQL_Shortcut();
            return;
        case 21:
            keyAscii = 0;
            FilterDateCmd_Click();
            return;
        case 24:
            keyAscii = 0;
            FilterClearCmd_Click();
            return;
        default:
            return;
        }
    });
}

void LogPageDisplay::FilterField_KeyUp(int keyCode, int shift) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(shift);
    try {
        MainFrame::HandleFunctionKeyUp(keyCode);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
