// The click reaction of the current QSO's item selectors: the chosen entry
// becomes the item's value, with its marks, its edit snapshot and its
// carry-over value, and the item's own reaction; a locked QSO gets its
// selector put back instead.
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "awards/dxcc/VerificationNeeded.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/Modes.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"

#include <cmath>
#include <limits>

// Fills the box from the selector, but only after the switch: until then Fieldbox[item] still
// holds the old value, which the snapshot and the status rules compare with the new selector text.
// state records the last step reached, and the error report carries it with the item and entity
// code.
void QSOItemPanels::Fieldcombo_Click(int item) {
    Common::ProcedureScope scope("CorvelMain");
    int state = 0;
    qint16 theDXCC = 0;
    try {
        if (IgnoreFieldChanges)
            return;
        state = 1;
        // A set flag swallows one click and is cleared as it does so. Code that raises it around
        // SetCombo also clears it afterwards, so a SetCombo that raises no click cannot leave it
        // standing to swallow the operator's next choice.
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
            // The flag must be up before SetCombo, since a click raised by the restore would
            // otherwise come back into this method. The events are run while it is still up, so a
            // click that arrives late is swallowed as well.
            IgnoreFieldComboClick[item] = true;
            Common::SetCombo(selector, Fieldbox[item].text());
            platform::forms::doEvents();
            IgnoreFieldComboClick[item] = false;
            return;
        }
        // Reads the boxes at the moment of each call, so the rules see values written earlier in
        // this method, not a snapshot.
        const ItemValueRules::ItemText box = [this](int i) { return Fieldbox[i].text(); };
        theDXCC = PanelFormat::EntityCode(Fieldbox[Item::DXCCID].text());
        state = 3;
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        // Edit needs a current row, hence the tests for an empty set and for standing before the
        // first or after the last row. A row already being edited or added keeps its mode.
        if (rs.isOpen() && rs.editMode() == dao::EditMode::None && rs.recordCount() > 0 && !rs.bof() && !rs.eof())
            rs.edit();
        state = 4;
        CorvelModule::SetModified(true, QStringLiteral("CorvelMain.FieldCombo_Click, field = ") +
                                            CorvelModule::QSOFieldName(item) + QStringLiteral(", value = ") +
                                            selector.text());
        // warn goes to SetFieldModified. It stays true except for the two upload status items and
        // for an X chosen in one of three received items.
        bool warn = true;
        if (item == Item::APP_Varnoke_ClubLog || item == Item::QRZcom_QSO_Upload_Status) {
            warn = false;
        } else if (ItemValueRules::IsReceivedStatusItem(item)) {
            if (ItemValueRules::MarathonLowRisk(item, selector.text(), box)) {
                Fieldbox[Item::MarathonCountryRisk].setText(QStringLiteral("L"));
                Fieldbox[Item::MarathonZoneRisk].setText(QStringLiteral("L"));
                platform::Dialogs::current().msgBox(QStringLiteral("Setting DX Marathon Country and Zone risk to Low"),
                                                    platform::vbOKOnly,
                                                    QStringLiteral("Varnoke DX Marathon Award Tracking"));
            }
            // For QSL_Rcvd, X gives false and Y gives true. The other received status items keep
            // the warning even for X.
            warn = !(selector.text() == QStringLiteral("X") &&
                     (item == Item::QSL_Rcvd || item == Item::APP_Varnoke_EQSL_QSL_RCVD ||
                      item == Item::APP_Varnoke_LotW_QSL_RCVD));
        }
        CorvelModule::SetFieldModified(item, true, warn);
        state = 5;
        // The ~ stands for a snapshot not yet taken. The box still holds the value from before the
        // click, and later choices find the snapshot filled: with N in the box, choosing Y and
        // then R keeps N as the original while the current value ends as R.
        if (qsoCommands().OriginalValue(item) == QStringLiteral("~"))
            qsoCommands().SetOriginalValue(item, Fieldbox[item].text().toUpper());
        state = 6;
        qsoCommands().SetCurrentValue(item, selector.text().toUpper());

        state = 7;
        switch (item) {
        case Item::Band:
        case Item::BAND_RX: {
            // A band choice clears a frequency outside the band (and an
            // empty or unreadable one), then carries the frequency over.
            state = item == Item::Band ? 8 : 9;
            const int freqItem = item == Item::Band ? Item::Freq : Item::FREQ_RX;
            // The band is taken from the selector because the band's own box is not updated until
            // after the switch.
            if (!ItemValueRules::FrequencyFitsBand(Fieldbox[freqItem].text(), selector.text()))
                Fieldbox[freqItem].setText(QStringLiteral("0"));
            CorvelModule::SetPrevFieldValue(freqItem, Fieldbox[freqItem].text());
            break;
        }
        case Item::Mode: {
            // Empty signal reports get the chosen mode's default.
            state = 10;
            CorvelSetup& setup = corvelSetup();
            // Either option with the value 1 is enough; with neither, the reports stay as they
            // are.
            if (setup.RunCheck.value() != 1 && setup.FiveNineRSTCheck.value() != 1)
                break;
            const QString report =
                Common::GetSignalReport(setup.DefaultRSTSentRcvd.text(), selector.list(selector.listIndex()).toUpper());
            // Each report is judged alone, so one already entered survives while the other is
            // filled. Spaces alone count as empty.
            for (const int rst : {Item::RST_Sent, Item::RST_Rcvd})
                if (Fieldbox[rst].text().trimmed().isEmpty())
                    Fieldbox[rst].setText(report);
            break;
        }
        case Item::QSLMsg:
            // The first entry of the editable list stands for no message. Clearing the selector
            // here makes the empty text the value that is copied to the box below.
            if (selector.listIndex() == 0 && !selector.text().isEmpty() && selector.style() == ComboBox::DropDownCombo)
                selector.setText(QString());
            break;
        case Item::SAT_NAME:
            state = 11;
            // The first entry leaves the propagation mode alone. No ignore flag is raised for
            // PROP_MODE, so a click raised by this SetCombo runs the whole reaction for that item
            // too.
            if (selector.listIndex() > 0)
                Common::SetCombo(Fieldcombo[Item::PROP_MODE], QStringLiteral("sat"));
            CorvelModule::SetPrevFieldValue(Item::SAT_NAME, selector.text());
            break;
        case Item::SAT_MODE:
            state = 12;
            CorvelModule::SetPrevFieldValue(Item::SAT_MODE, selector.text());
            break;
        case Item::PROP_MODE:
            state = 13;
            CorvelModule::SetPrevFieldValue(Item::PROP_MODE, selector.text());
            break;
        case Item::MS_SHOWER:
            state = 50;
            CorvelModule::SetPrevFieldValue(Item::MS_SHOWER, selector.text());
            break;
        case Item::QSL_Rcvd:
        case Item::QSL_Sent:
        case Item::APP_Varnoke_EQSL_QSL_RCVD:
        case Item::APP_Varnoke_LotW_QSL_RCVD:
        case Item::VUCCVerified:
        case Item::APP_Varnoke_ClubLog_QSL_Rcvd:
        case Item::APP_Varnoke_QRZcom_QSL_Rcvd:
        {
            // Works from the old status in the box and the new one in the selector, and returns
            // the changes to other boxes as a list, applied in order. Its state number replaces
            // the local one, so that a later error shows which case was taken.
            const ItemValueRules::QSLStatusEffects effects = ItemValueRules::QSLStatusChoice(
                item, Fieldbox[item].text().toUpper(), selector.text().toUpper(), box, Options::AutoSetDateTimeCheck());
            state = effects.state;
            for (const ItemValueRules::ItemChange& change : effects.changes)
                Fieldbox[change.item].setText(change.value);
            if (effects.remindVerification) {
                const QString reminder = CorvelModule::VerificationNeeded();
                if (!reminder.isEmpty() && Options::DXCCSubmissionReminderCheck())
                    platform::Dialogs::current().msgBox(reminder, platform::vbOKOnly, CorvelModule::GetProgramName());
            }
            break;
        }
        case Item::DXCCPrefix:
        case Item::State:
        case Item::CNTY:
        case Item::MYQTHID:
        case Item::ARRL_SECT:
        case Item::ANT_PATH:
            // theDXCC was read before this click wrote to any box, so a new DXCCPrefix is handled
            // with the entity code that stood before it.
            LocationComboReaction(item, theDXCC, state);
            break;
        default:
            break;
        }

        state = 33;
        // Read again after the switch, because a reaction may have changed the selector, as the
        // QSLMsg case does.
        const QString chosen = selector.text();
        if (item != Item::SAT_NAME && item != Item::SAT_MODE && item != Item::MS_SHOWER) {
            if (chosen != Fieldbox[item].text()) {
                state = 36;
                // Marks the coming change of the box as the code's own. The flag goes up only
                // together with a write that alters the text, so it does not wait for a change
                // that never comes.
                IgnoreFieldBoxChange[item] = true;
                Fieldbox[item].setText(chosen);
            }
        } else if (!chosen.trimmed().isEmpty()) {
            // These three items take typed text, so a choice of spaces alone is not stored: the
            // branch below empties the box, and the editable selector with it.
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
        CorvelModule::SetPrevFieldValue(item, selector.text());
    } catch (const std::exception& e) {
        QString shown;
        // Reading the selector can itself throw, and that must not keep the first error from being
        // reported.
        try {
            shown = Fieldcombo[item].text();
        } catch (const std::exception&) {
        }
        Common::ReportError(e, scope.name() + QStringLiteral(", State = ") + QString::number(state) +
                                   QStringLiteral(", Index = ") + QString::number(item) +
                                   QStringLiteral(", FieldCombo = ") + shown + QStringLiteral(", theDXCC = ") +
                                   QString::number(theDXCC));
    }
}
