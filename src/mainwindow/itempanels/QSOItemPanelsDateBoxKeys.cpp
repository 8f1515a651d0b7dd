// The date boxes' keys: the Edit lock, stepping the begin and end with the
// arrow keys, the QSO panel's shortcuts, Enter from begin to end to Call, the
// begin's modified mark and the begin carried over to the next QSO.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "interop/dde/DDEClient.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "mainwindow/itempanels/QSOItemValues.h"
#include "mainwindow/shared/MainFrame.h"
#include "platform/forms/Keys.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/CallsignRegion.h"
#include "reference/entities/OverrideDatabase.h"
#include "reference/subdivisions/SubdivisionSelectors.h"
#include "mainwindow/shared/QSOCommands.h"

namespace {

// Handles key down, key press and key up in the date boxes. Key down deals with shortcuts first,
// then the Edit lock, and last the arrow steps, which read the box, add a part of a day and write
// the text back. It also leaves the shift state in DateBoxKeyShift for key press, which filters
// typed characters and moves the focus on Enter. Key up copies the begin to the current and
// previous values. Throughout, setting the key argument to 0 marks the key as used up.
constexpr double kMinuteStep = 1.0 / 1440.0;
constexpr double kOneSecond = 1.0 / 86400.0;

} // namespace

void QSOItemPanels::DateBox_KeyDown(int index, int& keyCode, int shift) {
    Common::ProcedureScope scope("CorvelMain");
    namespace keys = platform::forms::keys;
    try {
        if (MainFrame::HandleFunctionKeyDown(keyCode, shift))
            return;
        // Kept for DateBox_KeyPress, which is given a character but no shift state.
        DateBoxKeyShift = shift;
        // Delete produces no character that DateBox_KeyPress could discard, so on a locked QSO it
        // has to be stopped here.
        if (keyCode == keys::Delete && EditVisible) {
            keyCode = 0;
            return;
        }
        if (keyCode == 'E' && shift == keys::ShiftMask + keys::AltMask && EditVisible) {
            qsoCommands().EditCmd_Click();
            keyCode = 0;
            return;
        }
        // Taken before this key can change the box, so the original value is the begin as it
        // stood. An original other than "~" is left alone.
        if (index == Item::QSO_Begin && qsoCommands().OriginalValue(Item::QSO_Begin) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(Item::QSO_Begin, DateBox[Item::QSO_Begin].text());
        const bool arrow = keyCode == keys::Up || keyCode == keys::Down;
        // Alt with an arrow is kept out of the navigation because it steps the date by a day
        // further down.
        if (shift == keys::AltMask && !arrow) {
            // Read before AltNavigate runs, so the begin carried over is the one shown when the
            // key went down.
            const QString begin = DateBox[Item::QSO_Begin].text();
            qsoCommands().LastSavedQSOEnd.clear();
            // The test for J and L below needs the key as pressed, whatever AltNavigate leaves in
            // keyCode.
            const int key = keyCode;
            if (AltNavigate(keyCode)) {
                if (index != Item::QSO_Begin)
                    return;
                // Keys other than J and L carry the begin over unchanged; these two carry a time
                // one second later.
                if (key != 'J' && key != 'L') {
                    CorvelModule::SetPrevFieldValue(Item::QSO_Begin, begin);
                    return;
                }
                double when = 0;
                const bool roundTable = Options::RoundTableCheck();
                // The base is the old begin with the round table option, else LastSavedQSOEnd.
                // That text was cleared above, so a time found in it was put there during
                // AltNavigate. A base of 14:05:00 carries over 14:05:01; if the base cannot be
                // read, the previous value is left as it is.
                if ((roundTable && PanelFormat::ReadDate(begin, when)) ||
                    (!roundTable && PanelFormat::ReadDate(qsoCommands().LastSavedQSOEnd, when)))
                    CorvelModule::SetPrevFieldValue(
                        Item::QSO_Begin, PanelFormat::FormatDate(when + kOneSecond, QStringLiteral("ddddd   hh:nn:ss")));
                return;
            }
        }
        double step = 0;
        // Picks the arrow step from the shift state: a minute for none, ten for Ctrl, an hour for
        // Shift, a day for Alt. A step is set for other keys too, and the arrow test below drops
        // it.
        switch (shift) {
        case keys::CtrlMask:
            switch (keyCode) {
            case 'A':
                DateBox[index].setSelStart(0);
                DateBox[index].setSelLength(static_cast<int>(DateBox[index].text().size()));
                return;
            // Returns before the lock test below, so moving through the log also works on a locked
            // QSO.
            case keys::End:
            case keys::Home:
                StepThroughLog(keyCode);
                return;
            case 'S':
            case 'R':
                Common::SetCombo(Fieldcombo[keyCode == 'S' ? Item::QSL_Sent : Item::QSL_Rcvd], QStringLiteral("Y"));
                keyCode = 0;
                return;
            default: step = 10 * kMinuteStep; break;
            }
            break;
        case keys::ShiftMask: step = 60 * kMinuteStep; break;
        case keys::AltMask: step = 1.0; break;
        // Leaves step at 0, so an arrow with Ctrl+Alt moves no date.
        case keys::CtrlMask + keys::AltMask:
            if (!EditVisible)
                CtrlAltConfirm(keyCode);
            break;
        default:
            switch (keyCode) {
            case keys::Prior:
            case keys::Next:
                StepThroughLog(keyCode);
                return;
            case keys::End:
            case keys::Home:
                DateBox[index].setSelStart(keyCode == keys::Home ? 0 : static_cast<int>(DateBox[index].text().size()));
                keyCode = 0;
                return;
            default: step = kMinuteStep; break;
            }
            break;
        }
        // The Edit lock holds for the arrow steps as for typing.
        if (EditVisible) {
            // Arrows are used up here on a locked QSO; character keys pass on and are discarded by
            // DateBox_KeyPress.
            if (arrow && (index == Item::QSO_Begin || index == Item::QSO_End))
                keyCode = 0;
            return;
        }
        // Comes before the arrow test because ordinary typing changes the row as well and needs
        // the edit started too.
        StartCurrentRowEdit();
        if (!arrow || step == 0 || (index != Item::QSO_Begin && index != Item::QSO_End))
            return;
        TextBox& box = DateBox[index];
        double when = 0;
        // A begin or end that does not read as a date stays as typed.
        if (!PanelFormat::ReadDate(box.text(), when))
            return;
        // Date and time are one number, so a step runs over midnight: Ctrl+Up at 23:55 adds ten
        // minutes and gives 00:05 on the next day.
        when += keyCode == keys::Up ? step : -step;
        box.setText(PanelFormat::FormatDate(when, ItemValueRules::DateTimeDisplayFormat()));
        box.setSelStart(static_cast<int>(box.text().size()));
        CorvelModule::SetFieldModified(index, true, true);
        keyCode = 0;
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void QSOItemPanels::DateBox_KeyPress(int index, int& keyAscii) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // On a locked QSO a Ctrl combination may still navigate, but the character itself is
        // dropped in either case.
        if (EditVisible) {
            if (DateBoxKeyShift & platform::forms::keys::CtrlMask)
                CtrlNavigate(keyAscii);
            keyAscii = 0;
            return;
        }
        if (CtrlNavigate(keyAscii)) {
            keyAscii = 0;
        } else if (keyAscii == 13) {
            keyAscii = 0;
            if (index == Item::QSO_Begin) {
                BeginDateEnterLookup();
                // The end box getting the focus runs DateBox_GotFocus, which compares the end with
                // the begin.
                SafeFocus(DateBox[Item::QSO_End], false);
            } else if (index == Item::QSO_End) {
                qsoCommands().ValidField(Item::QSO_End);
                SafeFocus(Fieldbox[Item::Call], false);
            }
        }
        // Codes 3 and 1 are Ctrl+C and Ctrl+A, which copy and select without changing the text.
        if (index == Item::QSO_Begin && keyAscii != 3 && keyAscii != 1)
            CorvelModule::SetFieldModified(Item::QSO_Begin, true, true);
    });
}

void QSOItemPanels::DateBox_KeyUp(int index, int& keyCode, int shift) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(shift);
    try {
        if (MainFrame::HandleFunctionKeyUp(keyCode))
            return;
        if (index == Item::QSO_Begin && !EditVisible) {
            // The current value takes the item box's text, the previous value the text as
            // displayed in the date box.
            qsoCommands().SetCurrentValue(Item::QSO_Begin, Fieldbox[Item::QSO_Begin].text());
            CorvelModule::SetPrevFieldValue(Item::QSO_Begin, DateBox[Item::QSO_Begin].text());
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Enter in the begin box: a Russian or former-USSR callsign is resolved again
// for the QSO's date (its district may have changed), filling what is empty.
void QSOItemPanels::BeginDateEnterLookup() {
    if (Options::AutoSetDateTimeCheck())
        return;
    const QString call = Fieldbox[Item::Call].text();
    const qint16 region = RDADatabaseModule::CallsignRegion(call);
    // Any other region ends here, with no lookup made and no item touched.
    if (region != 1 && region != 2)
        return;
    // Has to run before the reads below, which take the answer from the boxes of ddeClient().
    CorvelModule::Lookup(call, false, Fieldbox[Item::QSO_Begin].text(), false);
    DDEClient& result = ddeClient();
    Common::SetCombo(Fieldcombo[Item::DXCCPrefix], result.DXCCPrefix.text());
    CorvelModule::InitializeField(Item::CQZ, result.CQ.text());
    CorvelModule::InitializeField(Item::ITUZ, result.ITU.text());
    CorvelModule::InitializeField(Item::CONT, result.Cont.text());
    CorvelModule::InitializeField(Item::IOTA, result.IOTA.text());
    CorvelModule::InitializeField(Item::GRIDSQUARE, result.Grid.text());
    CorvelModule::InitializeField(Item::APP_Varnoke_Grid2, result.Grid2.text());
    CorvelModule::InitializeField(Item::APP_Varnoke_Grid3, result.Grid3.text());
    CorvelModule::InitializeField(Item::APP_Varnoke_Grid4, result.Grid4.text());
    // Park and summit references of an override, when its table has them.
    if (OverrideModule::GetOverridePOTASOTA()) {
        const qint16 potaItem = CorvelModule::GetPOTAField();
        // The item that holds the POTA reference is chosen at run time; a negative index means
        // there is none to fill.
        if (potaItem >= 0)
            CorvelModule::InitializeField(potaItem, result.POTA.text());
        CorvelModule::InitializeField(Item::SOTA_REF, result.SOTA.text());
    }
    mainSubdivisionSelector().Update(result.Primary.text(), result.Secondary.text());
    Common::SetCombo(Fieldcombo[Item::State], result.Primary.text());
    // Copies what the combo holds after the selection, not the lookup's text, so the box and the
    // combo agree. CNTY is done the same way.
    Fieldbox[Item::State].setText(Fieldcombo[Item::State].text());
    Common::SetCombo(Fieldcombo[Item::CNTY], result.Secondary.text());
    Fieldbox[Item::CNTY].setText(Fieldcombo[Item::CNTY].text());
    CorvelModule::InitializeField(Item::APP_Varnoke_REGION, result.Region.text());
}
