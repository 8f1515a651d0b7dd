#include "awards/was/WASSubmissionFilter.h"

#include "awards/QSOCreditPredicates.h"
#include "logdb/QSORecord.h"

namespace WASModule {

namespace {

bool lotwConfirmsState(const dao::Recordset& qso) {
    return CorvelModule::ConfirmedViaLotW(qso) &&
           CorvelModule::GetQSOField(qso, Item::APP_Varnoke_LotWConfirmation).toUpper().contains(QLatin1Char('S'));
}

} // namespace

bool WASSubmissionConfirms(const dao::Recordset& qso, const WASSubmissionSources& s) {
    const bool card = CorvelModule::ConfirmedViaCard(qso);
    const bool lotw = lotwConfirmsState(qso);
    if (s.preference == 1)
        return (s.lotw && lotw) || (s.cards && card && !lotw);
    return (s.cards && card) || (s.lotw && lotw && !card);
}

QString WASSubmissionFilter(const WASSubmissionSources& s) {
    const QString card = QStringLiteral("(QSL_RCVD in ('Y','S','V','E','B','M'))");
    const QString lotw = QStringLiteral("((APP_Varnoke_LOTW_QSL_RCVD in ('Y','S','V')) and "
                                        "(APP_Varnoke_LotWConfirmation Like '*S*'))");
    const QString submitted = QStringLiteral("(WASVerified='S')");
    // An empty item holds Null, which no "not" turns true: it is asked for first.
    const QString noCard = QStringLiteral("((QSL_RCVD Is Null) or (not ") + card + QStringLiteral("))");
    const QString noLotw =
        QStringLiteral("((APP_Varnoke_LOTW_QSL_RCVD Is Null) or (APP_Varnoke_LotWConfirmation Is Null) "
                       "or (not ") +
        lotw + QStringLiteral("))");
    QString taken;
    if (s.cards && s.lotw)
        taken = QStringLiteral("(") + card + QStringLiteral(" or ") + lotw + QStringLiteral(")");
    else if (s.cards)
        taken = s.preference == 1 ? card + QStringLiteral(" and ") + noLotw : card;
    else if (s.lotw)
        taken = s.preference == 1 ? lotw : lotw + QStringLiteral(" and ") + noCard;
    else
        return QString();
    return QStringLiteral("(") + submitted + QStringLiteral(" and ") + taken + QStringLiteral(")");
}

} // namespace WASModule
