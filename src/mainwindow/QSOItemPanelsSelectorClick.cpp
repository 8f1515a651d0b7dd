// The click reaction of the current QSO's item selectors: the chosen entry
// becomes the item's value, with its marks, its edit snapshot and its
// carry-over value, and the item's own reaction; a locked QSO gets its
// selector put back instead.
#include "logdb/Items.h"
#include "mainwindow/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "common/Modes.h"
#include "common/TextHelpers.h"
#include "config/CorvelSetup.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/ItemPanels.h"
#include "mainwindow/PanelFormats.h"
#include "reference/BandTable.h"
#include "mainwindow/LogPageDisplay.h"
#include "mainwindow/QSOCommands.h"

#include <cmath>
#include <limits>

// The chosen entry passes through the checks, the marks and snapshots, the item's own reaction,
// and last into the item box and the carry-over value. The variable state records how far this got
// and goes into the error report, so keep its numbers distinct when adding steps.
void QSOItemPanels::Fieldcombo_Click(int item) {
    int state = 0;
    qint16 theDXCC = 0;
    try {
        if (IgnoreFieldChanges)
            return;
        state = 1;
        // The flag works once: code that changes a selector sets it beforehand, and the click that
        // follows clears it and does nothing else.
        if (IgnoreFieldComboClick[item]) {
            IgnoreFieldComboClick[item] = false;
            return;
        }
        state = 2;
        ComboBox& selector = Fieldcombo[item];
        if (GetEditVisible()) {
            Common::DebugLog(QStringLiteral("CorvelMain.Fieldcombo_Click: ") + CorvelModule::QSOFieldName(item) +
                             QStringLiteral(" locked, restoring ") + selector.text() + QStringLiteral(" to ") +
                             Fieldbox[item].text());
            // If SetCombo raises a click, the nested call consumes the flag; if it raises none,
            // the reset below keeps the flag from swallowing the operator's next choice.
            IgnoreFieldComboClick[item] = true;
            Common::SetCombo(selector, Fieldbox[item].text());
            IgnoreFieldComboClick[item] = false;
            return;
        }
        theDXCC = PanelFormat::EntityCode(Fieldbox[Item::DXCCID].text());
        state = 3;
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        // Editing starts only on a real row with no edit or add under way; one already begun is
        // continued, so its pending changes stay.
        if (rs.isOpen() && rs.editMode() == dao::EditMode::None && rs.recordCount() > 0 && !rs.bof() && !rs.eof())
            rs.edit();
        state = 4;
        CorvelModule::SetModified(true, QStringLiteral("CorvelMain.FieldCombo_Click, field = ") +
                                            CorvelModule::QSOFieldName(item) + QStringLiteral(", value = ") +
                                            selector.text());
        bool warn = true;
        if (item == 105 || item == 121) {
            warn = false;
        } else if (item == 8 || item == 42 || item == 46 || item == 119 || item == 123) {
            MarathonLowRiskRule(item);
            warn = !(selector.text() == QStringLiteral("X") && (item == 8 || item == 42 || item == 46));
        }
        CorvelModule::SetFieldModified(item, true, warn);
        state = 5;
        // A "~" marks an original value not yet taken. It has to be taken here, while the item box
        // still holds the text from before the choice; further down the box is overwritten. Both
        // snapshots are kept in capitals, so a change of case alone does not make them differ.
        if (qsoCommands().OriginalValue(item) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(item, Fieldbox[item].text().toUpper());
        state = 6;
        qsoCommands().SetCurrentValue(item, selector.text().toUpper());

        state = 7;
        switch (item) {
        case 0:
            state = 8;
            BandComboReaction(4);
            break;
        case 38:
            state = 9;
            BandComboReaction(39);
            break;
        case 5:
            state = 10;
            ModeComboReaction();
            break;
        case 21:
            // Picking the first entry of a typed selector empties it; the copy into the item box
            // below then stores an empty text instead of that entry's caption.
            if (selector.listIndex() == 0 && !selector.text().isEmpty() && selector.style() == ComboBox::DropDownCombo)
                selector.setText(QString());
            break;
        case 35:
            state = 11;
            // Only an entry after the first one sets the propagation mode; the first entry, or a
            // text that is not in the list, leaves it alone.
            if (selector.listIndex() > 0)
                Common::SetCombo(Fieldcombo[Item::PROP_MODE], QStringLiteral("sat"));
            CorvelModule::SetPrevFieldValue(Item::SAT_NAME, selector.text());
            break;
        case 36:
            state = 12;
            CorvelModule::SetPrevFieldValue(Item::SAT_MODE, selector.text());
            break;
        case 40:
            state = 13;
            CorvelModule::SetPrevFieldValue(Item::PROP_MODE, selector.text());
            break;
        case 81:
            state = 50;
            CorvelModule::SetPrevFieldValue(Item::MS_SHOWER, selector.text());
            break;
        case 8: case 9: case 42: case 46: case 103: case 119: case 123:
            QSLStatusComboReaction(item, state);
            break;
        case 2: case 15: case 26: case 33: case 49: case 84:
            LocationComboReaction(item, theDXCC, state);
            break;
        default:
            break;
        }

        state = 33;
        // Read after the reactions, because they may have changed the selector, as item 21 does.
        const QString chosen = selector.text();
        // Items 35, 36 and 81 treat a choice of blanks as no value: with "  " chosen the box
        // becomes empty. The other items copy the text as it is.
        if (item != 35 && item != 36 && item != 81) {
            if (chosen != Fieldbox[item].text()) {
                state = 36;
                // Tells the box's change handling that this change is already dealt with. It is
                // set only when the texts differ, since an equal text would raise no change and
                // leave the flag standing for the operator's next edit.
                IgnoreFieldBoxChange[item] = true;
                Fieldbox[item].setText(chosen);
            }
        } else if (!chosen.trimmed().isEmpty()) {
            if (chosen != Fieldbox[item].text()) {
                state = 35;
                IgnoreFieldBoxChange[item] = true;
                Fieldbox[item].setText(chosen);
            }
        } else if (!Fieldbox[item].text().isEmpty()) {
            state = 34;
            IgnoreFieldBoxChange[item] = true;
            Fieldbox[item].setText(QString());
            if (!selector.text().isEmpty() && selector.style() == ComboBox::DropDownCombo)
                selector.setText(QString());
        }
        state = 39;
        // Stores the final selector text for each item that gets this far, replacing what the
        // switch stored earlier for the same item.
        CorvelModule::SetPrevFieldValue(item, selector.text());
    } catch (const std::exception& e) {
        QString shown;
        // Reading the selector can fail as well, for instance when the selector itself caused the
        // error; the report then goes out with an empty text.
        try {
            shown = Fieldcombo[item].text();
        } catch (const std::exception&) {
        }
        Common::ReportError(e, QStringLiteral("CorvelMain.Fieldcombo_Click, State = ") + QString::number(state) +
                                   QStringLiteral(", Index = ") + QString::number(item) +
                                   QStringLiteral(", FieldCombo = ") + shown + QStringLiteral(", theDXCC = ") +
                                   QString::number(theDXCC));
    }
}

// A band choice clears a frequency outside the band (and an empty or
// unreadable one), then carries the frequency over.
void QSOItemPanels::BandComboReaction(int freqItem) {
    // Frequency item 4 belongs to band item 0; the other caller passes 39, which belongs to band
    // item 38.
    const int bandItem = freqItem == 4 ? 0 : 38;
    double mhz = 0;
    if (!PanelFormat::ReadNumber(Fieldbox[freqItem].text(), mhz))
        mhz = 0;
    if (mhz > 0) {
        // Letter case is ignored. If 14.2 MHz gives the band name "20M" and "40m" was chosen, the
        // frequency becomes "0"; with "20m" it stays.
        if (CorvelModule::GetBandNameForFreq(mhz).toUpper() != Fieldcombo[bandItem].text().toUpper())
            Fieldbox[freqItem].setText(QStringLiteral("0"));
    } else {
        Fieldbox[freqItem].setText(QStringLiteral("0"));
    }
    // Read back from the box, so a frequency just cleared is carried over as "0" and not as its
    // old value.
    CorvelModule::SetPrevFieldValue(freqItem, Fieldbox[freqItem].text());
}

// Empty signal reports get the chosen mode's default.
void QSOItemPanels::ModeComboReaction() {
    CorvelSetup& setup = corvelSetup();
    // Reports are filled in only when at least one of the two setup checks is on.
    if (setup.RunCheck.value() != 1 && setup.FiveNineRSTCheck.value() != 1)
        return;
    const ComboBox& selector = Fieldcombo[Item::Mode];
    const QString report =
        Common::GetSignalReport(setup.DefaultRSTSentRcvd.text(), selector.list(selector.listIndex()).toUpper());
    // A report of blanks counts as empty; one already entered is kept, even if it does not suit
    // the new mode.
    if (Fieldbox[Item::RST_Sent].text().trimmed().isEmpty())
        Fieldbox[Item::RST_Sent].setText(report);
    if (Fieldbox[Item::RST_Rcvd].text().trimmed().isEmpty())
        Fieldbox[Item::RST_Rcvd].setText(report);
}
