// The Capture window's keyboard: the Ctrl and Alt commands, the function
// keys, and what the items do with their keys.
#include "capture/Capture.h"

#include "logdb/logfile/LogFile.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "interop/dde/DDEClientKeys.h"
#include "logdb/links/ShellLink.h"
#include "logdb/qso/SignalReports.h"
#include "platform/forms/Keys.h"
#include "qsl/FieldEditor.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/lookups/POTASOTALookup.h"
#include "platform/forms/DefaultInstance.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

namespace {

constexpr int kCommentSize = 1024;

// Gives the control the focus when it is shown; a refusal is ignored.
void focusIfVisible(platform::forms::Control& c) {
    try {
        if (c.visible())
            c.setFocus();
    } catch (const std::exception&) {
    }
}

} // namespace

// The comment and the QSL message have the size of the QSO's Comment and
// QSLMsg items; the editor's close box clears the flag.
void Capture::EditInFieldEditor(const QString& itemName, platform::forms::TextBox& box) {
    FieldEditor& editor = platform::forms::defaultInstance<FieldEditor>();
    editor.onClosedByOperator = [this] { DeactivateFieldEditor(); };
    editor.EditField(itemName, box, kCommentSize);
    // Set last, so a failure to open the editor does not leave the flag on.
    FieldEditorActive = true;
}

// Works on the characters that Ctrl+letter produces, the letter's place in the alphabet: Ctrl+B is
// 2, Ctrl+W is 23. True tells the key-press handler to throw the character away. If a command
// throws, the result is false and the character is not consumed.
bool Capture::Navigate(int& keyAscii) {
    return Common::ProcedureScope("Capture").guard([&]() -> bool {
        switch (keyAscii) {
        case 2: SetStartTime(); return true;
        case 5: SetEndTime(); return true;
        case 6: LookupCmd_Click(); return true;
        // Ctrl+G, Ctrl+J and Ctrl+L all log the QSO. LogShift is zeroed first so that modifiers
        // remembered from an earlier use do not carry over into LogCmd_Click.
        case 7:
        case 10:
        case 12:
            LogShift = 0;
            LogCmd_Click();
            return true;
        case 14:
            EditInFieldEditor(QStringLiteral("Capture Comment"), Notes);
            return true;
        // Ctrl+P logs as well, but raises LookupBeforeLog, which must be set before LogCmd_Click
        // is called.
        case 16:
            LogShift = 0;
            LookupBeforeLog = true;
            LogCmd_Click();
            return true;
        case 17: QuickClear(); return true;
        // The spot commands differ only in the modifiers they hand to SpotCmd_Click through
        // SpotShift: none for Ctrl+S, Ctrl for Ctrl+T, and Alt for the Ctrl+Alt+S handled in
        // HandleFunctionKeyDown.
        case 19:
            SpotShift = 0;
            SpotCmd_Click();
            return true;
        case 20:
            SpotShift = kCtrlMask;
            SpotCmd_Click();
            return true;
        // The hidden copy is filled before the editor opens on it; each edit then returns to
        // QSLMsg through the onChange handler set in buildKeys.
        case 21:
            QSLMsgEdit.setText(QSLMsg.text());
            EditInFieldEditor(QStringLiteral("Capture QSL Msg"), QSLMsgEdit);
            return true;
        // Callsign takes the focus before the clear, so the item being left loses it first, and
        // again afterwards in case clearing moved it.
        case 23:
            LogShift = 0;
            ClearShift = kAltMask;
            focusIfVisible(Callsign);
            ClearCmd_Click();
            focusIfVisible(Callsign);
            return true;
        default: return false;
        }
    }, false);
}

// Works on key-down codes, where letters are 65 to 90 and digits 48 to 57. True means the key is a
// command, even when its target is hidden and nothing gets the focus. The catch block repeats the
// handled codes, so a refused focus change still counts as a command and the caller stops there. A
// code added to the switch outside those ranges has to be added there too.
bool Capture::AltNavigate(int& keyCode) {
    const int code = keyCode;
    try {
        // Alt+0 to Alt+7 pick the user-defined item of that number: Alt+3 is 51 - 48 = 3. Each
        // number has a selector and a text box, and the selector is preferred when shown.
        if (code >= 48 && code <= 55) {
            const int n = code - 48;
            if (CaptureUDFCombo[n].visible())
                CaptureUDFCombo[n].setFocus();
            else
                focusIfVisible(CaptureUDFBox[n]);
            return true;
        }
        switch (code) {
        // Alt+A falls back to Primary without asking whether it is enabled, whereas Alt+P asks.
        case 65:
            if (State.enabled())
                focusIfVisible(State);
            else
                focusIfVisible(Primary);
            return true;
        case 66: SetStartTime(); return true;
        case 67: focusIfVisible(Callsign); return true;
        case 68: focusIfVisible(DXCC); return true;
        // Notes and the QSL message share one place. If the other one is showing, the toggle is
        // clicked instead of giving the focus to a hidden item; Alt+H does the same in reverse.
        case 69:
            if (Notes.visible())
                Notes.setFocus();
            else if (QSLMsg.visible())
                NoteMsgToggle_Click();
            return true;
        case 70: focusIfVisible(Frequency); return true;
        case 71: focusIfVisible(Grid); return true;
        case 72:
            if (QSLMsg.visible())
                QSLMsg.setFocus();
            else if (Notes.visible())
                NoteMsgToggle_Click();
            return true;
        case 73: focusIfVisible(IOTA); return true;
        case 74:
        case 76:
            LogShift = 0;
            LogCmd_Click();
            return true;
        case 75:
        case 191: focusIfVisible(TXPower); return true;
        case 77: focusIfVisible(Mode); return true;
        case 78: focusIfVisible(OpName); return true;
        case 79:
            if (County.enabled())
                focusIfVisible(County);
            else if (Secondary.enabled())
                focusIfVisible(Secondary);
            return true;
        case 80:
            if (State.enabled())
                focusIfVisible(State);
            else if (Primary.enabled())
                focusIfVisible(Primary);
            return true;
        case 81: focusIfVisible(QTH); return true;
        case 82: focusIfVisible(RST_rcvd); return true;
        case 83: focusIfVisible(RST_sent); return true;
        case 84: focusIfVisible(Contest); return true;
        // Any value other than 1 becomes 1, so the key always leaves the box either checked or
        // unchecked.
        case 85: QSLRequest.setValue(QSLRequest.value() == 1 ? 0 : 1); return true;
        case 86: focusIfVisible(QSLVia); return true;
        case 87: focusIfVisible(ContestTX); return true;
        case 88: focusIfVisible(CQ); return true;
        case 89: focusIfVisible(ITU); return true;
        case 90: focusIfVisible(ContestRX); return true;
        // The first of the three that is shown gets the focus, so their order decides if several
        // are shown; with none shown the key is still taken.
        case 187:
            for (platform::forms::Control* c : {static_cast<platform::forms::Control*>(&ArrlSectionCombo),
                                                static_cast<platform::forms::Control*>(&DOK),
                                                static_cast<platform::forms::Control*>(&Region)})
                if (c->visible()) {
                    c->setFocus();
                    break;
                }
            return true;
        default: return false;
        }
    } catch (const std::exception&) {
        // A refused focus change leaves the focus where it was.
        return (code >= 48 && code <= 55) || (code >= 65 && code <= 90) || code == 187 || code == 191;
    }
}

// Sends the focus on to RST_sent, or to Callsign when that is hidden, so it does not rest on the
// trap. A window that is not visible is left alone, as its items cannot take the focus.
void Capture::TabTrap_GotFocus() {
    Common::ProcedureScope("Capture").guard([&] {
        if (!visible())
            return;
        if (RST_sent.visible())
            RST_sent.setFocus();
        else if (Callsign.visible())
            Callsign.setFocus();
    });
}

// Describes the items in a table and gives each one the same key-down handler, driven by its row;
// then come the key-up, the field editor's copy and the key-press handlers. Supporting another
// item usually means a row here and an entry in keyPress below.
void Capture::buildKeys() {
    using platform::forms::Control;
    // The items' key-down: remembered modifiers and the POTA reset first,
    // then function keys, Alt navigation, select all and the item's steps.
    struct KeyItem {
        Control* control;
        // Used only to name the item in an error report.
        QString trace;
        // The text box that Ctrl+A selects; null for items that are not text boxes or that handle
        // it in their own steps.
        TextBox* selectAll;
        // Points at the window's member that remembers the modifiers of the last key-down, or
        // null. The four grid items share GridShift.
        int* shiftState;
        // Runs last, and not at all when Alt navigation took the key; may be empty.
        std::function<void(int&, int)> steps;
        bool functionKeys = true;
    };
    // Builds the steps for one signal report box. The box is held by reference, which is sound
    // because it is a member of the window, while received is copied.
    auto rstSteps = [this](TextBox& box, bool received) {
        return [this, &box, received](int& keyCode, int shift) {
            if (shift != kCtrlMask)
                return;
            // Ctrl+V into the received report counts as the start of the QSO, provided timing has
            // not begun and the option asks for it. The paste itself is left to the box.
            if (received && keyCode == 86) {
                if (TimingState == TimingNone && Options::AutoSetQSOStartCheck())
                    SetStartTime();
                return;
            }
            if (received && keyCode == 65)
                return;
            // Ctrl+1 to Ctrl+9 write a whole report from one digit: Ctrl+5 is code 53 and passes
            // 53 - 48 = 5 with the mode. The expansion depends on the mode, so nothing happens
            // while Mode is blank.
            if (keyCode >= 49 && keyCode <= 57 && !Mode.text().trimmed().isEmpty()) {
                box.setText(CorvelModule::ExpandSignalReport(qint16(keyCode - 48), Mode.text()));
                if (received && TimingState == TimingNone && Options::AutoSetQSOStartCheck())
                    SetStartTime();
            }
        };
    };
    std::vector<KeyItem> items = {
        {&RST_sent, QStringLiteral("RST_sent"), &RST_sent, nullptr, rstSteps(RST_sent, false)},
        {&RST_rcvd, QStringLiteral("RST_rcvd"), &RST_rcvd, nullptr, rstSteps(RST_rcvd, true)},
        {&OpName, QStringLiteral("OpName"), &OpName, nullptr, {}},
        {&QTH, QStringLiteral("QTH"), &QTH, nullptr, {}},
        {&County, QStringLiteral("County"), nullptr, nullptr, {}},
        {&Secondary, QStringLiteral("Secondary"), &Secondary, nullptr, {}},
        {&QSLRequest, QStringLiteral("QSLRequest"), nullptr, nullptr, {}},
        {&QSLVia, QStringLiteral("QSLVia"), &QSLVia, nullptr, {}},
        {&ContCombo, QStringLiteral("ContCombo"), nullptr, nullptr, {}},
        {&ArrlSectionCombo, QStringLiteral("ArrlSectionCombo"), nullptr, nullptr, {}},
        {&DOK, QStringLiteral("DOK"), &DOK, nullptr, {}},
        {&Region, QStringLiteral("Region"), &Region, nullptr, {}},
        {&BuroCheck, QStringLiteral("BuroCheck"), nullptr, nullptr, {}},
        {&Grid, QStringLiteral("Grid"), &Grid, &GridShift, {}},
        {&CQ, QStringLiteral("CQ"), &CQ, nullptr, {}},
        {&ITU, QStringLiteral("ITU"), &ITU, nullptr, {}},
        {&IOTA, QStringLiteral("IOTA"), &IOTA, nullptr, {}},
        {&TXPower, QStringLiteral("TXPower"), &TXPower, nullptr,
         [this](int& keyCode, int shift) {
             // Shift+Enter stores the power shown as the transmit power option; a plain Enter does
             // not.
             if (shift == 1 && keyCode == 13)
                 Options::SetTransmitPower(TXPower.text());
         }},
        {&myQTHid, QStringLiteral("myQTHid"), nullptr, nullptr, {}},
        {&DXCC, QStringLiteral("DXCC"), nullptr, nullptr, {}},
        {&Mode, QStringLiteral("Mode"), nullptr, nullptr, {}},
        {&Frequency, QStringLiteral("Frequency"), &Frequency, nullptr, {}},
        {&Notes, QStringLiteral("Notes"), &Notes, nullptr, {}},
        {&QSLMsg, QStringLiteral("QSLMsg"), nullptr, nullptr,
         [this](int& keyCode, int shift) {
             // QSLMsg is a selector, so its text is selected through the line edit inside the Qt
             // combo box. lineEdit() is null when the combo box is not editable.
             if (shift == kCtrlMask && keyCode == 65)
                 if (QLineEdit* edit = static_cast<QComboBox*>(QSLMsg.widget())->lineEdit())
                     edit->selectAll();
         }},
        {&Contest, QStringLiteral("Contest"), &Contest, nullptr, {}},
        {&ContestTX, QStringLiteral("ContestTX"), &ContestTX, nullptr, {}},
        {&ContestRX, QStringLiteral("ContestRX"), &ContestRX, nullptr, {}},
        {&Grid2, QStringLiteral("Grid2"), &Grid2, &GridShift, {}},
        {&Grid3, QStringLiteral("Grid3"), &Grid3, &GridShift, {}},
        {&Grid4, QStringLiteral("Grid4"), &Grid4, &GridShift, {}},
        {&SOTA, QStringLiteral("SOTA"), &SOTA, &SOTAShift, [](int&, int) { SOTAModule::ClearCaptureSOTAValid(); }},
        {&SatNameCombo, QStringLiteral("SatNameCombo"), nullptr, nullptr, {}},
        {&SatModeCombo, QStringLiteral("SatModeCombo"), nullptr, nullptr, {}},
        // The primary subdivision's items take Alt keys but no function keys.
        {&State, QStringLiteral("State"), nullptr, nullptr, {}, false},
        {&Primary, QStringLiteral("Primary"), &Primary, nullptr, {}, false},
    };
    // Box and selector of each number both get a row. All eight share a trace name, so a report
    // does not tell which number failed.
    for (int i = 0; i <= 7; ++i) {
        items.push_back({&CaptureUDFBox[i], QStringLiteral("CaptureUDFBox"), &CaptureUDFBox[i], &UDFBoxShift,
                         {}});
        items.push_back({&CaptureUDFCombo[i], QStringLiteral("CaptureUDFCombo"), nullptr, nullptr, {}});
    }
    for (const KeyItem& item : items) {
        Control* control = item.control;
        // Finds which user-defined box this is by comparing addresses; -1 for every other control,
        // the selectors included.
        const int potaIndex = [&] {
            for (int i = 0; i <= 7; ++i)
                if (control == &CaptureUDFBox[i])
                    return i;
            return -1;
        }();
        // The row is captured by copy because the items vector is gone once buildKeys returns. Its
        // pointers stay good as they refer to members of the window.
        control->onKeyDown = [this, item, potaIndex](int& keyCode, int shift) {
            try {
                // Stored before anything can return, so the remembered modifiers always belong to
                // the latest key-down.
                if (item.shiftState)
                    *item.shiftState = shift;
                // Field numbers 86 to 93 stand for boxes 0 to 7, so box 2 holds the POTA value
                // when the field is 88. Any key-down there, even one that changes no text, drops
                // the validity of the value.
                if (potaIndex >= 0 && CorvelModule::GetPOTAField() == 86 + potaIndex)
                    POTAModule::ClearCapturePOTAValid();
                // HandleFunctionKeyDown takes the modifiers by reference; the copy keeps shift
                // unchanged for the tests that follow.
                int s = shift;
                if (item.functionKeys)
                    HandleFunctionKeyDown(keyCode, s);
                // Requires Alt alone, so Ctrl+Alt and Shift+Alt combinations do not navigate.
                if (shift == kAltMask && AltNavigate(keyCode))
                    return;
                if (item.selectAll && shift == kCtrlMask && keyCode == 65) {
                    item.selectAll->setSelStart(0);
                    item.selectAll->setSelLength(int(item.selectAll->text().size()));
                }
                if (item.steps)
                    item.steps(keyCode, shift);
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("Capture.") + item.trace + QStringLiteral("_KeyDown"));
            }
        };
        control->onKeyUp = [this](int& keyCode, int) { HandleFunctionKeyUp(keyCode); };
    }
    // Callsign is not in the table, so its key release is bound separately; without this an F10
    // released there would not reach the pass-through.
    Callsign.onKeyUp = [this](int& keyCode, int) { HandleFunctionKeyUp(keyCode); };
    TabTrap.onGotFocus = [this] { TabTrap_GotFocus(); };
    // The field editor works on text boxes: the QSL message's editable
    // selector is edited through a hidden copy.
    QSLMsgEdit.setVisible(false);
    // Writes the edited text back to the selector. The comparison avoids a needless assignment
    // when both already agree, as after Ctrl+U has filled the copy.
    QSLMsgEdit.onChange = [this] {
        if (QSLMsg.text() != QSLMsgEdit.text())
            QSLMsg.setText(QSLMsgEdit.text());
    };

    // The Ctrl commands reach the window from every text item and selector;
    // the character of a command is thrown away.
    std::vector<Control*> keyPress = {&Callsign, &RST_sent, &RST_rcvd, &OpName, &QTH, &Primary, &Secondary,
                                      &QSLVia,   &DOK,      &Region,   &Grid,   &CQ,  &ITU,     &IOTA,
                                      &TXPower,  &Notes,    &QSLMsg,   &Contest, &ContestTX, &ContestRX,
                                      &Grid2,    &Grid3,    &Grid4,    &SOTA,   &Frequency, &RX_Frequency,
                                      &Bearing,  &DXCC,     &Mode,     &State,  &County, &ContCombo,
                                      &ArrlSectionCombo, &AntPath, &myQTHid, &SatNameCombo, &SatModeCombo};
    for (int i = 0; i <= 7; ++i) {
        keyPress.push_back(&CaptureUDFBox[i]);
        keyPress.push_back(&CaptureUDFCombo[i]);
    }
    // Runs after the key-down, on the character the key produced. Setting keyAscii to 0 drops the
    // character; anything Navigate does not know, Enter included, passes unchanged.
    for (Control* c : keyPress)
        c->onKeyPress = [this](int& keyAscii) {
            if (Navigate(keyAscii))
                keyAscii = 0;
            else if (keyAscii == 1)
                keyAscii = 0; // Ctrl+A selected the text at its key-down
        };
}
