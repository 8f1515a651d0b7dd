// The numeric format boxes' reactions: what the operator types is parsed
// back into the item box as a plain number, the keys they take, the band that
// follows a typed frequency, the RX frequency following the TX frequency, and
// the double-click fills.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/ItemPanelsWiring.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSODefaults.h"
#include "platform/core/Error.h"
#include "platform/forms/Keys.h"
#include "reference/BandTable.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"

#include <cmath>

namespace {

// Kilometres in one international mile. A distance typed in miles is multiplied by it, so 100
// becomes 160.9344 before it is formatted.
constexpr double kKilometresPerMile = 1.609344;

// These items may hold decimals and are compared as doubles, with an empty text counting as 0. The
// other format box items are whole numbers, for which an empty text counts as -1.
bool fmtDoubleItem(int item) {
    return item == Item::Freq || item == Item::TX_Power || item == Item::FREQ_RX || item == Item::DISTANCE;
}

// The pattern limits the decimals that reach the item: up to six for frequencies and power, two
// for the distance, none for the rest.
QString fmtWriteBackPattern(int item) {
    switch (item) {
    case Item::Freq:
    case Item::FREQ_RX: return QStringLiteral("0.000###");
    case Item::TX_Power: return QStringLiteral("00000.000000");
    case Item::DISTANCE: return QStringLiteral("00000.00");
    default: return QStringLiteral("0");
    }
}

// A double item's value: 0 for an empty text or one that is no number.
double fmtParseDouble(const QString& text) {
    double v = 0;
    return PanelFormat::ReadNumber(text, v) ? v : 0.0;
}

// A long item's value, rounded halves to even: -1 for an empty text or one
// that is no number (or does not fit).
qint64 fmtParseLong(const QString& text) {
    double v = 0;
    if (!PanelFormat::ReadNumber(text, v) || std::fabs(v) > 2147483647.0)
        return -1;
    return static_cast<qint64>(std::nearbyint(v));
}

bool fmtIsNumber(const QString& text) {
    double v = 0;
    return PanelFormat::ReadNumber(text, v);
}

// A distance as whole kilometres (halves to even): a text that is no
// number, or one beyond a long integer, is a type mismatch or an overflow.
qint64 wholeKilometres(const QString& text) {
    double v = 0;
    if (!PanelFormat::ReadNumber(text, v))
        throw platform::Error(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    // Rounding comes before the range test, so 2147483647.4 still passes as 2147483647. Halves go
    // to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double whole = std::nearbyint(v);
    if (whole < -2147483648.0 || whole > 2147483647.0)
        throw platform::Error(platform::err::Overflow, QStringLiteral("Overflow"));
    return static_cast<qint64>(whole);
}

// Without a stored unit the distance counts in kilometres. The entry's existence is tested first,
// so a missing one is never read.
bool fmtMiles() {
    CorvelSetup& setup = corvelSetup();
    return setup.DistanceUnit.exists(0) && setup.DistanceUnit[0].value();
}

} // namespace

void ItemPanelsWiring::WireFormatBoxes(QSOItemPanels& panels) {
    using TextBox = QSOItemPanels::TextBox;
    // The bound handlers keep this pointer beyond the call, so the panels must live as long as the
    // boxes can raise events.
    QSOItemPanels* p = &panels;
    p->FormatBox.bind(&TextBox::onChange, [p](int i) { p->FormatBox_Change(i); });
    p->FormatBox.bind(&TextBox::onKeyPress, [p](int i, int& k) { p->FormatBox_KeyPress(i, k); });
    p->FormatBox.bind(&TextBox::onKeyDown, [p](int i, int& k, int s) { p->FormatBox_KeyDown(i, k, s); });
    p->FormatBox.bind(&TextBox::onKeyUp, [p](int i, int& k, int s) { p->FormatBox_KeyUp(i, k, s); });
    p->FormatBox.bind(&TextBox::onGotFocus, [p](int i) { p->FormatBox_GotFocus(i); });
    p->FormatBox.bind(&TextBox::onDblClick, [p](int i) { p->FormatBox_DblClick(i); });
    p->FormatBox.bind(&TextBox::onTextDrop, [p](int i, const QString* text, int& effect) {
        // The pointer is tested before it is dereferenced. A null text or a failed drop reports 0,
        // a text that was taken reports 1.
        effect = text && p->FormatBox_OLEDragDrop(i, *text) ? 1 : 0;
    });
}

// Equal text returns before the flag is raised. This method does not lower the flag itself, so
// raising it without a change of text would leave it standing for a later, genuine change.
void QSOItemPanels::WriteItemBoxFromOverlay(int item, const QString& text) {
    if (Fieldbox[item].text() == text)
        return;
    IgnoreFieldBoxChange[item] = true;
    Fieldbox[item].setText(text);
}

// Puts the log's current row into edit mode ahead of a change. The log must be open before its
// recordset is asked for, an empty recordset has no row to edit, and a row already being edited is
// left alone with its pending values.
void QSOItemPanels::StartCurrentRowEdit() {
    if (!CorvelModule::LogOpen())
        return;
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    if (rs.isOpen() && rs.editMode() == dao::EditMode::None && rs.recordCount() > 0)
        rs.edit();
}

// Takes the box's text through the item's pattern into the item box and marks the QSO modified
// only if the numeric value differs. Reformatting alone is no edit: 14.2 shown over a stored
// 14.200 returns early.
void QSOItemPanels::FormatBox_Change(int index) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (IgnoreFieldChanges)
            return;
        SetFieldError(index, false);
        if (!ItemValueRules::IsFormatBoxItem(index))
            return;
        // The flag covers one change and is spent here. The error mark has been cleared by then,
        // so it goes even when the change itself is ignored.
        if (IgnoreFormatBoxChange[index]) {
            IgnoreFormatBoxChange[index] = false;
            return;
        }
        TextBox& box = FormatBox[index];
        const QString trimmed = box.text().trimmed();
        const QString grouping = LocaleInfo::GetLocaleThousandSeparator();
        if (!grouping.isEmpty() && trimmed.startsWith(grouping)) {
            // A grouping separator left in front, e.g. after the first digit
            // of 1,296.100 was deleted.
            IgnoreFormatBoxChange[index] = true;
            // The nested change raised by this write finds the flag up and returns, and the outer
            // call goes on with the shortened text: ",296.100" becomes "296.100". Lowering the
            // flag afterwards covers the case where no nested change came.
            box.setText(trimmed.mid(grouping.size()));
            IgnoreFormatBoxChange[index] = false;
        }
        const QString shown = box.text();
        const QString itemText = Fieldbox[index].text();
        const bool numberShown = fmtIsNumber(shown);
        // The distance counts in whole kilometres; a stored distance cannot be
        // compared with a text that is no number (or too large a one), and
        // the change ends in an error report with the item as it was.
        if (index == Item::DISTANCE && !shown.trimmed().isEmpty() && !itemText.trimmed().isEmpty() && !numberShown)
            throw platform::Error(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
        // A text that is no number (pasted or dropped) never reaches the item:
        // written into the numeric field it would be stored as text in place
        // of the number, or make the row's save fail.
        if (!shown.trimmed().isEmpty() && !numberShown)
            return;
        QString f = PanelFormat::FormatNumberText(shown, fmtWriteBackPattern(index));
        const QString caller = QStringLiteral("CorvelMain.FormatBox_Change, field = ") + CorvelModule::QSOFieldName(index) +
                               QStringLiteral(", value = ") + shown;
        if (index == Item::DISTANCE) {
            if (!shown.trimmed().isEmpty()) {
                // The item holds kilometres whatever unit is shown, so a text in miles replaces
                // the formatted value with its converted one.
                if (fmtMiles())
                    f = PanelFormat::FormatNumber(fmtParseDouble(shown) * kKilometresPerMile, QStringLiteral("00000.00"));
                bool changed = itemText.trimmed().isEmpty();
                // Both sides are rounded to whole kilometres. 100 miles give 160.93, which rounds
                // to 161, so a stored 161.2 counts as unchanged and keeps its decimals. An empty
                // item skips this test, because wholeKilometres throws on a text that is no
                // number.
                if (!changed)
                    changed = wholeKilometres(itemText) != wholeKilometres(f);
                if (!changed)
                    return;
                WriteItemBoxFromOverlay(index, f);
            } else {
                // Clearing the box stores 0 as the distance, unless the item is empty already.
                if (itemText.trimmed().isEmpty())
                    return;
                WriteItemBoxFromOverlay(index, QStringLiteral("0"));
            }
            CorvelModule::SetModified(true, caller);
            return;
        }
        if (fmtDoubleItem(index)) {
            // Empty and 0 are the same value here: clearing the box over a stored 0 changes
            // nothing, while clearing it over 14.2 writes "0".
            if (fmtParseDouble(f) == fmtParseDouble(itemText))
                return;
            WriteItemBoxFromOverlay(index, f.isEmpty() ? QStringLiteral("0") : f);
        } else {
            // Here empty counts as -1, which keeps a typed 0 apart from a blank: 0 over an empty
            // item is a change and is written. Clearing the box over a stored 5 writes "-1".
            if (fmtParseLong(f) == fmtParseLong(itemText))
                return;
            WriteItemBoxFromOverlay(index, f.isEmpty() ? QStringLiteral("-1") : f);
        }
        CorvelModule::SetModified(true, caller);
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", Index = ") + QString::number(index));
        // Reading the boxes for the log can throw again, for instance if the index was the cause.
        // That second failure is dropped so that it does not leave the event handler.
        try {
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.FormatBox(Index) = ") + FormatBox[index].text());
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.Fieldbox(Index) = ") + Fieldbox[index].text());
        } catch (const std::exception&) {
        }
    }
}

// Filters the characters a format box accepts; a key set to 0 is swallowed. Digits, backspace (8),
// Ctrl+C (3) and Ctrl+V (22) pass, as does one decimal separator in items that hold decimals. A
// minus sign is refused. Pasted text is not filtered here but judged in FormatBox_Change.
void QSOItemPanels::FormatBox_KeyPress(int index, int& keyAscii) {
    Common::ProcedureScope scope("CorvelMain");
    // The key is zeroed along several paths, so the error report needs the code that came in.
    const int received = keyAscii;
    try {
        bool bookkeeping = false;
        const QString decimal = LocaleInfo::GetLocaleDecimalSeparator();
        // The locale's separator is turned into the code page value that key codes use. With no
        // separator the code is -1, which no typed character matches.
        const int decimalCode = decimal.isEmpty() ? -1 : platform::forms::keys::toCp1252(decimal.at(0));
        if (CtrlNavigate(keyAscii)) {
            keyAscii = 0;
            bookkeeping = true;
        } else if (keyAscii == 13) {
            keyAscii = 0;
            bookkeeping = true;
            // Enter follows the panel's own order: TX frequency to RX frequency to entity
            // selector, and TX power to the DXCC ID. In other boxes the key is consumed and the
            // focus stays.
            if (index == Item::Freq)
                SafeFocus(FormatBox[Item::FREQ_RX], false);
            else if (index == Item::TX_Power)
                SafeFocus(Fieldbox[Item::DXCCID], false);
            else if (index == Item::FREQ_RX)
                SafeFocus(DXCCEntityCombo, false);
        } else if (keyAscii == decimalCode) {
            // A second separator is refused even when the first one is selected and would have
            // been replaced.
            if (FormatBox[index].text().contains(decimal) || !fmtDoubleItem(index)) {
                keyAscii = 0;
                return;
            }
        } else if (!(keyAscii == 8 || keyAscii == 3 || keyAscii == 22 || (keyAscii >= '0' && keyAscii <= '9'))) {
            keyAscii = 0;
            return;
        }
        // On a locked QSO only Ctrl+C survives, so that values can still be copied.
        if (!bookkeeping && EditVisible && keyAscii != 3)
            keyAscii = 0;
        // The key press comes before the text changes, so the first one captures the frequencies
        // as they were before the edit. FormatBox_GotFocus later compares the two to decide
        // whether RX should follow TX.
        if (index == Item::Freq && !TXFreqModified) {
            TXFreqBeforeEdit = FormatBox[Item::Freq].text();
            TXFreqModified = true;
            // Once the RX frequency has been edited itself, its own earlier capture stays.
            if (!RXFreqModified)
                RXFreqBeforeEdit = FormatBox[Item::FREQ_RX].text();
        } else if (index == Item::FREQ_RX && !RXFreqModified) {
            RXFreqBeforeEdit = FormatBox[Item::FREQ_RX].text();
            RXFreqModified = true;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(" Index = ") + QString::number(index) +
                                   QStringLiteral(", KeyAscii = ") + QString::number(received));
    }
}

// Sorts keys before they act on the text: function keys, lone modifiers and paging return first,
// then shortcuts, and what remains is treated as input. For input the row goes into edit mode
// here, ahead of the change to the text.
void QSOItemPanels::FormatBox_KeyDown(int index, int& keyCode, int shift) {
    Common::ProcedureScope scope("CorvelMain");
    namespace keys = platform::forms::keys;
    try {
        if (MainFrame::HandleFunctionKeyDown(keyCode, shift))
            return;
        switch (keyCode) {
        case keys::Shift:
        case keys::Control:
        case keys::Menu:
        case keys::Capital:
        case keys::Escape:
        case 91:
            return;
        case keys::Prior:
        case keys::Next:
            StepThroughLog(keyCode);
            return;
        case keys::End:
        // Ctrl+Home and Ctrl+End move through the log, the plain keys move the caret. With Shift
        // the key is left as it is for the box to handle.
        case keys::Home: {
            if (keyCode == keys::Home)
                logPageDisplay().SetRowColFocus(1);
            if (shift == keys::CtrlMask) {
                StepThroughLog(keyCode);
            } else if (shift == 0) {
                TextBox& box = FormatBox[index];
                box.setSelStart(keyCode == keys::Home ? 0 : static_cast<int>(box.text().size()));
                keyCode = 0;
            }
            return;
        }
        default: break;
        }
        // This has to be tested before the lock at the end of the method, which would swallow the
        // key on the very QSO it is meant to open for editing.
        if (keyCode == 'E' && shift == keys::ShiftMask + keys::AltMask && EditVisible) {
            qsoCommands().EditCmd_Click();
            keyCode = 0;
        }
        // Captured on key down, while the item box still holds the value from before this key.
        if (index == Item::TX_Power && qsoCommands().OriginalValue(Item::TX_Power) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(Item::TX_Power, Fieldbox[Item::TX_Power].text().toUpper());
        if (shift == keys::CtrlMask) {
            if (keyCode == 'A') {
                TextBox& box = FormatBox[index];
                box.setSelStart(0);
                box.setSelLength(static_cast<int>(box.text().size()));
                keyCode = 0;
            } else if (keyCode == 'S' || keyCode == 'R') {
                // Ctrl+S and Ctrl+R set the QSL sent or received status to "Y". On a locked QSO
                // they do nothing but are still consumed.
                if (!EditVisible)
                    Common::SetCombo(Fieldcombo[keyCode == 'S' ? Item::QSL_Sent : Item::QSL_Rcvd], QStringLiteral("Y"));
                keyCode = 0;
            }
            return;
        }
        if (shift == keys::CtrlMask + keys::AltMask) {
            if (!EditVisible)
                CtrlAltConfirm(keyCode);
            return;
        }
        if (shift == keys::AltMask && AltNavigate(keyCode))
            return;
        // The lock swallows every key that got this far, including those that change text without
        // producing a character, such as Delete, which the key press filter would not see.
        if (EditVisible)
            keyCode = 0;
        else
            StartCurrentRowEdit();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Runs after the key has changed the text and FormatBox_Change has updated the item, and brings
// the dependent values into line: the band of each frequency, and the current and previous values.
void QSOItemPanels::FormatBox_KeyUp(int index, int& keyCode, int shift) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(shift);
    try {
        if (MainFrame::HandleFunctionKeyUp(keyCode) || EditVisible)
            return;
        if (index == Item::Freq) {
            // The original band must be saved before the lookup below overwrites the box.
            if (qsoCommands().OriginalValue(Item::Band) == QStringLiteral("~"))
                qsoCommands().SetOriginalValue(Item::Band, Fieldbox[Item::Band].text().toUpper());
            const QString text = FormatBox[Item::Freq].text();
            // An empty or unreadable frequency leaves the band as it stands, whereas a readable
            // one that lies in no known band blanks it.
            if (text.isEmpty())
                return;
            Common::DebugLog(QStringLiteral("CorvelMain.FormatBox_KeyUp(FreqField), FormatBox = ") + text);
            double f = 0;
            if (!PanelFormat::ReadNumber(text, f))
                return;
            const QString band = CorvelModule::GetBandNameForFreq(f);
            if (band.isEmpty()) {
                Common::DebugLog(QStringLiteral("CorvelMain.FormatBox_KeyUp(FreqField), band not found"));
                Fieldbox[Item::Band].setText(QString());
            } else {
                Common::DebugLog(QStringLiteral("CorvelMain.FormatBox_KeyUp(FreqField), theBand = ") + band);
                Fieldbox[Item::Band].setText(band);
            }
            qsoCommands().SetCurrentValue(Item::Band, Fieldcombo[Item::Band].text().toUpper());
            CorvelModule::SetPrevFieldValue(Item::Band, Fieldbox[Item::Band].text());
            CorvelModule::SetPrevFieldValue(Item::Freq, FormatBox[Item::Freq].text());
        } else if (index == Item::TX_Power) {
            qsoCommands().SetCurrentValue(Item::TX_Power, FormatBox[Item::TX_Power].text());
            CorvelModule::SetPrevFieldValue(Item::TX_Power, FormatBox[Item::TX_Power].text());
        } else if (index == Item::FREQ_RX) {
            const QString text = FormatBox[Item::FREQ_RX].text();
            // Unlike the TX side, an emptied RX frequency takes its band with it.
            if (Fieldbox[Item::FREQ_RX].text().isEmpty() || text.trimmed().isEmpty()) {
                Fieldbox[Item::BAND_RX].setText(QString());
                CorvelModule::SetPrevFieldValue(Item::FREQ_RX, text);
                CorvelModule::SetPrevFieldValue(Item::BAND_RX, Fieldbox[Item::BAND_RX].text());
                return;
            }
            if (qsoCommands().OriginalValue(Item::BAND_RX) == QStringLiteral("~"))
                qsoCommands().SetOriginalValue(Item::BAND_RX, Fieldbox[Item::BAND_RX].text().toUpper());
            // A text that is no number is looked up as 0 here, while the TX branch returns without
            // a lookup.
            Fieldbox[Item::BAND_RX].setText(CorvelModule::GetBandNameForFreq(fmtParseDouble(text)));
            qsoCommands().SetCurrentValue(Item::BAND_RX, Fieldcombo[Item::BAND_RX].text().toUpper());
            CorvelModule::SetPrevFieldValue(Item::FREQ_RX, text);
        } else if (index == Item::SFI || index == Item::A_INDEX || index == Item::K_INDEX) {
            CorvelModule::SetPrevFieldValue(index, FormatBox[index].text());
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void QSOItemPanels::FormatBox_GotFocus(int index) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (MainFrame::Terminating() || !CorvelModule::LogOpen())
            return;
        if (index != Item::Freq && index != Item::FREQ_RX)
            return;
        TextBox& box = FormatBox[index];
        // Selecting the whole frequency lets the first typed digit replace it.
        if (!box.text().isEmpty()) {
            box.setSelStart(0);
            box.setSelLength(static_cast<int>(box.text().size()));
        }
        // RX follows only if it was not edited itself and matched TX before the TX edit. With both
        // at 14.200 and TX changed to 14.250, entering the RX box copies 14.250; an RX of 14.205
        // would stay.
        if (index == Item::FREQ_RX && !EditVisible && TXFreqModified && !RXFreqModified &&
            TXFreqBeforeEdit == RXFreqBeforeEdit)
            RXFollowsTX();
    });
}

// Setting the box's text passes the frequency on to the item through FormatBox_Change. The band is
// looked up here because no key release follows to do it.
void QSOItemPanels::RXFollowsTX() {
    FormatBox[Item::FREQ_RX].setText(FormatBox[Item::Freq].text());
    CorvelModule::SetFieldModified(Item::FREQ_RX, true, true);
    CorvelModule::SetPrevFieldValue(Item::FREQ_RX, FormatBox[Item::FREQ_RX].text());
    double f = -1;
    // -1 marks a text that is no number; the RX band is then blanked without a lookup.
    if (!PanelFormat::ReadNumber(FormatBox[Item::FREQ_RX].text(), f))
        f = -1;
    Fieldbox[Item::BAND_RX].setText(f == -1 ? QString() : CorvelModule::GetBandNameForFreq(f));
    CorvelModule::SetFieldModified(Item::BAND_RX, true, true);
    CorvelModule::SetPrevFieldValue(Item::BAND_RX, Fieldbox[Item::BAND_RX].text());
}

// Fills a box on request, unless the QSO is locked. The power comes from the default for the
// current band and mode, and nothing is touched if there is none. The RX frequency is copied from
// TX without the conditions that FormatBox_GotFocus sets.
void QSOItemPanels::FormatBox_DblClick(int index) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (EditVisible)
            return;
        if (index == Item::TX_Power) {
            const QString power =
                CorvelModule::GetDefaultTXPower(Fieldcombo[Item::Band].text(), Fieldcombo[Item::Mode].text());
            if (power.isEmpty())
                return;
            Fieldbox[Item::TX_Power].setText(power);
            CorvelModule::SetFieldModified(Item::TX_Power, true, true);
            CorvelModule::SetModified(true, QStringLiteral("CorvelMain.FormatBox_DblClick, field = ") +
                                                CorvelModule::QSOFieldName(Item::TX_Power) + QStringLiteral(", value = ") +
                                                Fieldbox[Item::TX_Power].text());
        } else if (index == Item::FREQ_RX) {
            RXFollowsTX();
        }
    });
}

// The result tells the drop source, through the effect set in WireFormatBoxes, whether the text
// was taken. An exception is reported here and answered with false.
bool QSOItemPanels::FormatBox_OLEDragDrop(int index, const QString& data) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        // A drop replaces the text also on a locked QSO. The dropped text is
        // taken unfiltered, as a pasted one: one that is no number shows in
        // the box and never reaches the item.
        FormatBox[index].setText(data);
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}
