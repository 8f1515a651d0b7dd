/*
 * Puts one rule in two forms, a test of a single QSO row and a database filter string; both pass
 * the same three choices to SubmissionMark, so a change to either form has to be matched in the
 * other.
 */
#include "awards/was/WASSubmissionFilter.h"

#include "awards/QSOCreditPredicates.h"
#include "awards/SubmissionMark.h"
#include "logdb/qso/QSORecord.h"

namespace WASModule {

namespace {

bool lotwConfirmsState(const dao::Recordset& qso) {
    // Needs both the LoTW confirmation itself and an S, in either case, anywhere in its detail
    // text.
    return CorvelModule::ConfirmedViaLotW(qso) &&
           CorvelModule::GetQSOField(qso, Item::APP_Varnoke_LotWConfirmation).toUpper().contains(QLatin1Char('S'));
}

} // namespace

bool WASSubmissionConfirms(const dao::Recordset& qso, const WASSubmissionSources& s) {
    return SubmissionMark::PreferredSourceTakes(CorvelModule::ConfirmedViaCard(qso), lotwConfirmsState(qso),
                                                {s.cards, s.lotw, s.preference});
}

QString WASSubmissionFilter(const WASSubmissionSources& s) {
    return SubmissionMark::PreferredSubmissionFilter(
        QStringLiteral("WASVerified"),
        QStringLiteral("((APP_Varnoke_LOTW_QSL_RCVD in ('Y','S','V')) and (APP_Varnoke_LotWConfirmation Like '*S*'))"),
        {s.cards, s.lotw, s.preference});
}

} // namespace WASModule
