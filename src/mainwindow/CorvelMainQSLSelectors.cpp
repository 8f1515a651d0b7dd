// The QSL and confirmation status selectors' reactions to a choice, run
// inside the selector click reaction while the item box still holds the
// status from before the choice: confirmation dates, service memberships,
// the status saved before a submission, the Marathon risks and the upload
// statuses of a changed VUCC verification.
#include "mainwindow/CorvelMain.h"

#include "awards/AwardModules.h"
#include "awards/VerificationNeeded.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "config/CorvelSetup.h"
#include "mainwindow/NoDate.h"
#include "mainwindow/QSOEditState.h"
#include "platform/ui/Dialogs.h"

// Writes the current UTC date only if the item's text passes IsFutureDate and the setup option is
// on. A date that fails that test is kept.
void CorvelMain::SetUnsetQSLDate(int dateItem) {
    if (!CorvelModule::IsFutureDate(Fieldbox[dateItem].text()))
        return;
    if (corvelSetup().AutoSetDateTimeCheck.value() != 1)
        return;
    Fieldbox[dateItem].setText(Common::ISODate(UTC::CurrentTime()));
}

void CorvelMain::MarathonLowRiskRule(int item) {
    if (item != 8 && item != 42 && item != 46 && item != 119 && item != 123)
        return;
    CorvelSetup& setup = corvelSetup();
    if (setup.MarathonConfirmedLowRiskCheck.value() != 1 || setup.MarathonProgressDisplayCheck.value() != 1)
        return;
    // The risks are changed only for a QSO whose year, read from item 19, is the Marathon year.
    if (MarathonProgressTableDefinitions::GetMarathonYear() != Common::ValidYear(Fieldbox[19].text()))
        return;
    const QString chosen = Fieldcombo[item].text();
    if (chosen != QStringLiteral("Y") && chosen != QStringLiteral("S") && chosen != QStringLiteral("V"))
        return;
    // One risk already at "L" is enough to stop. After the first run both are "L", so confirming
    // by a second service doesn't show the message again.
    if (Fieldbox[116].text() == QStringLiteral("L") || Fieldbox[115].text() == QStringLiteral("L"))
        return;
    Fieldbox[116].setText(QStringLiteral("L"));
    Fieldbox[115].setText(QStringLiteral("L"));
    platform::Dialogs::current().msgBox(QStringLiteral("Setting DX Marathon Country and Zone risk to Low"),
                                        platform::vbOKOnly, QStringLiteral("Varnoke DX Marathon Award Tracking"));
}

// Compares the old status in the box with the new one in the selector. The caller must not copy
// the choice to the box first: both would then be equal, and no status would count as newly
// confirmed.
void CorvelMain::QSLStatusComboReaction(int item, int& state) {
    const QString before = Fieldbox[item].text().toUpper();
    const QString chosen = Fieldcombo[item].text().toUpper();
    const bool newlyConfirmed = before != QStringLiteral("Y") && chosen == QStringLiteral("Y");
    switch (item) {
    case 9:
        state = 14;
        if (newlyConfirmed)
            SetUnsetQSLDate(16);
        break;
    case 8:
        state = 15;
        // Keeps the status from before the submission in item 104: going from "Y" to "S" saves
        // "Y". Choosing "S" again is skipped, since it would overwrite the saved status with "S".
        if (before != QStringLiteral("S") && chosen == QStringLiteral("S"))
            Fieldbox[104].setText(Fieldbox[8].text());
        // "S" also dates the confirmation, as a card can be marked submitted without having been
        // "Y" first.
        if (before != QStringLiteral("Y") && (chosen == QStringLiteral("Y") || chosen == QStringLiteral("S")))
            SetUnsetQSLDate(17);
        // The reminder is for a first confirmation, so a status that already implies one is left
        // out: "R" to "Y" can show it, "V" to "Y" can't.
        if (chosen == QStringLiteral("Y") && !QStringList{QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("V"),
                                                          QStringLiteral("E"), QStringLiteral("B"), QStringLiteral("M")}
                                                   .contains(before)) {
            const QString reminder = CorvelModule::VerificationNeeded();
            if (!reminder.isEmpty() && corvelSetup().DXCCSubmissionReminderCheck.value() == 1)
                platform::Dialogs::current().msgBox(reminder, platform::vbOKOnly, CorvelModule::GetProgramName());
        }
        break;
    case 42:
        state = 16;
        if (newlyConfirmed) {
            SetUnsetQSLDate(44);
            // Membership is filled in only when empty, so another entry there is kept.
            if (Fieldbox[71].text().isEmpty())
                Fieldbox[71].setText(QStringLiteral("Y"));
        }
        break;
    case 46:
        state = 17;
        // Here "S" counts as a confirmation too, unlike item 42, where only "Y" does.
        if (before != QStringLiteral("Y") && (chosen == QStringLiteral("Y") || chosen == QStringLiteral("S"))) {
            SetUnsetQSLDate(48);
            if (Fieldbox[70].text().isEmpty())
                Fieldbox[70].setText(QStringLiteral("Y"));
        }
        break;
    case 119:
    case 123:
        state = 171;
        // Each status has its own date item: 119 goes with 120, and 123 with 124.
        if (newlyConfirmed)
            SetUnsetQSLDate(item == 119 ? 120 : 124);
        break;
    case 103:
        state = 7;
        // An upload status of "Y" no longer matches the changed QSO and becomes "M", here and for
        // item 121 below. Other statuses stay as they are.
        if (Fieldbox[105].text() == QStringLiteral("Y"))
            Fieldbox[105].setText(QStringLiteral("M"));
        if (Fieldbox[121].text() == QStringLiteral("Y"))
            Fieldbox[121].setText(QStringLiteral("M"));
        break;
    default:
        break;
    }
}
