// The QSL and confirmation status selectors' reactions to a choice, run
// inside the selector click reaction while the item box still holds the
// status from before the choice: confirmation dates, service memberships,
// the status saved before a submission, the Marathon risks and the upload
// statuses of a changed VUCC verification.
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "awards/AwardModules.h"
#include "awards/VerificationNeeded.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "config/CorvelSetup.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/itempanels/NoDate.h"
#include "platform/ui/Dialogs.h"

// Carries a newly chosen confirmation status over to dates, memberships, saved status and upload
// statuses. QSLStatusComboReaction compares the old status in the item box with the new one in the
// selector and acts on the transition, so it must run before the box is overwritten. Dates go
// through SetUnsetQSLDate, which writes the current UTC date only if IsFutureDate accepts the
// present text and the automatic option is on. MarathonLowRiskRule stands apart from that
// comparison and looks at the chosen status alone.
void QSOItemPanels::SetUnsetQSLDate(int dateItem) {
    if (!CorvelModule::IsFutureDate(Fieldbox[dateItem].text()))
        return;
    if (!Options::AutoSetDateTimeCheck())
        return;
    Fieldbox[dateItem].setText(Common::ISODate(UTC::CurrentTime()));
}

// Passes through a row of conditions, each of which ends the rule without a change: the item must
// be one of five received statuses, and the options, the year and the chosen status must all fit.
void QSOItemPanels::MarathonLowRiskRule(int item) {
    if (item != Item::QSL_Rcvd && item != Item::APP_Varnoke_EQSL_QSL_RCVD && item != Item::APP_Varnoke_LotW_QSL_RCVD &&
        item != Item::APP_Varnoke_ClubLog_QSL_Rcvd && item != Item::APP_Varnoke_QRZcom_QSL_Rcvd)
        return;
    CorvelSetup& setup = corvelSetup();
    if (setup.MarathonConfirmedLowRiskCheck.value() != 1 || setup.MarathonProgressDisplayCheck.value() != 1)
        return;
    // The QSO's start must fall in the Marathon year: with that year at 2025, confirming a QSO
    // from 2024 changes no risk.
    if (MarathonProgressTableDefinitions::GetMarathonYear() != Common::ValidYear(Fieldbox[Item::QSO_Begin].text()))
        return;
    const QString chosen = Fieldcombo[item].text();
    if (chosen != QStringLiteral("Y") && chosen != QStringLiteral("S") && chosen != QStringLiteral("V"))
        return;
    // Once the rule has run, both risks are L, so a further confirmation of the same QSO passes
    // here without a second message.
    if (Fieldbox[Item::MarathonCountryRisk].text() == QStringLiteral("L") || Fieldbox[Item::MarathonZoneRisk].text() == QStringLiteral("L"))
        return;
    Fieldbox[Item::MarathonCountryRisk].setText(QStringLiteral("L"));
    Fieldbox[Item::MarathonZoneRisk].setText(QStringLiteral("L"));
    platform::Dialogs::current().msgBox(QStringLiteral("Setting DX Marathon Country and Zone risk to Low"),
                                        platform::vbOKOnly, QStringLiteral("Varnoke DX Marathon Award Tracking"));
}

void QSOItemPanels::QSLStatusComboReaction(int item, int& state) {
    const QString before = Fieldbox[item].text().toUpper();
    const QString chosen = Fieldcombo[item].text().toUpper();
    // True for a change such as N to Y or S to Y, false when Y is chosen again.
    const bool newlyConfirmed = before != QStringLiteral("Y") && chosen == QStringLiteral("Y");
    switch (item) {
    case Item::QSL_Sent:
        state = 14;
        if (newlyConfirmed)
            SetUnsetQSLDate(Item::QSLSDATE);
        break;
    case Item::QSL_Rcvd:
        state = 15;
        // The item box still holds the earlier status, so going from Y to S saves Y. Choosing S
        // again does not overwrite the saved status.
        if (before != QStringLiteral("S") && chosen == QStringLiteral("S"))
            Fieldbox[Item::APP_Varnoke_QSL_Rcvd_Save].setText(Fieldbox[Item::QSL_Rcvd].text());
        // S counts as a receipt here as well as Y. A later step from S to Y calls this again, but
        // a date that is already set is left alone.
        if (before != QStringLiteral("Y") && (chosen == QStringLiteral("Y") || chosen == QStringLiteral("S")))
            SetUnsetQSLDate(Item::QSLRDATE);
        // The reminder is considered only when the earlier status is none of these six: R to Y can
        // bring it up, S to Y cannot.
        if (chosen == QStringLiteral("Y") && !QStringList{QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("V"),
                                                          QStringLiteral("E"), QStringLiteral("B"), QStringLiteral("M")}
                                                   .contains(before)) {
            const QString reminder = CorvelModule::VerificationNeeded();
            if (!reminder.isEmpty() && Options::DXCCSubmissionReminderCheck())
                platform::Dialogs::current().msgBox(reminder, platform::vbOKOnly, CorvelModule::GetProgramName());
        }
        break;
    case Item::APP_Varnoke_EQSL_QSL_RCVD:
        state = 16;
        if (newlyConfirmed) {
            SetUnsetQSLDate(Item::APP_Varnoke_EQSL_QSLRDATE);
            // Being confirmed through the service implies membership, but an entry already present
            // is kept.
            if (Fieldbox[Item::APP_Varnoke_EQSL_MEMBER].text().isEmpty())
                Fieldbox[Item::APP_Varnoke_EQSL_MEMBER].setText(QStringLiteral("Y"));
        }
        break;
    case Item::APP_Varnoke_LotW_QSL_RCVD:
        state = 17;
        // Unlike the eQSL case, S is accepted here too, and the date and membership steps then run
        // for either status.
        if (before != QStringLiteral("Y") && (chosen == QStringLiteral("Y") || chosen == QStringLiteral("S"))) {
            SetUnsetQSLDate(Item::APP_Varnoke_LotW_QSLRDATE);
            if (Fieldbox[Item::APP_Varnoke_LotW_MEMBER].text().isEmpty())
                Fieldbox[Item::APP_Varnoke_LotW_MEMBER].setText(QStringLiteral("Y"));
        }
        break;
    case Item::APP_Varnoke_ClubLog_QSL_Rcvd:
    case Item::APP_Varnoke_QRZcom_QSL_Rcvd:
        state = 171;
        // Both services share this step, and the item decides which date is filled.
        if (newlyConfirmed)
            SetUnsetQSLDate(item == Item::APP_Varnoke_ClubLog_QSL_Rcvd ? Item::APP_Varnoke_ClubLog_QSLRDate
                                                                       : Item::APP_Varnoke_QRZcom_QSLRDate);
        break;
    case Item::VUCCVerified:
        state = 7;
        // Only an upload status of Y turns into M; an empty or different one stays, for this
        // service and the next.
        if (Fieldbox[Item::APP_Varnoke_ClubLog].text() == QStringLiteral("Y"))
            Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("M"));
        if (Fieldbox[Item::QRZcom_QSO_Upload_Status].text() == QStringLiteral("Y"))
            Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QStringLiteral("M"));
        break;
    default:
        break;
    }
}
