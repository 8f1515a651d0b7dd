/*
 * Reads and writes the letter that puts a QSO into an award submission, and builds the filters
 * that find those QSOs again. MarkItem picks the item for an award, and the reading and writing
 * functions go through it, doing nothing for an index that is no award. The writers only set
 * values on the row, so the caller opens the edit before and saves it after. PreferredSourceTakes
 * and PreferredSubmissionFilter state one choice twice, for a QSO in hand and as query text, and
 * must be changed together.
 */
#include "awards/SubmissionMark.h"

#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"

namespace SubmissionMark {

int MarkItem(int award, bool lotw) {
    switch (award) {
    case IOTA: return Item::IOTAVerified;
    case VUCC: return Item::VUCCVerified;
    case WAS: return Item::WASVerified;
    case WPX: return Item::WPXVerified;
    case DXCC: return lotw ? Item::APP_Varnoke_LotW_QSL_RCVD : Item::QSL_Rcvd;
    case WAZ: return Item::WAZVerified;
    default: return -1;
    }
}

QString MarkTipName(int award, bool lotw) {
    switch (award) {
    case IOTA: return QStringLiteral("IOTA_VFY");
    case VUCC: return QStringLiteral("VUCC_VFY");
    case WAS: return QStringLiteral("WAS_VFY");
    case WPX: return QStringLiteral("WPX_VFY");
    case DXCC: return lotw ? QStringLiteral("LotW_Rcvd") : QStringLiteral("QSL_Rcvd");
    case WAZ: return QStringLiteral("WAZ_VFY");
    default: return QString();
    }
}

bool IsSubmitted(const dao::Recordset& qsos, int award, bool lotw) {
    const int item = MarkItem(award, lotw);
    return item >= 0 && CorvelModule::GetQSOField(qsos, item) == kSubmitted;
}

namespace {
void writeMarkItem(dao::Recordset& qsos, int item, const QString& value) {
    qsos.setValue(CorvelModule::QSOFieldName(item), value);
}
} // namespace

void MarkSubmitted(dao::Recordset& qsos, int award, bool lotw) {
    const int item = MarkItem(award, lotw);
    if (item < 0)
        return;
    // The save must come before the mark, because a card's mark goes into QSL_Rcvd itself and the
    // letter read would already be "S".
    if (award == DXCC && !lotw)
        writeMarkItem(qsos, Item::APP_Varnoke_QSL_Rcvd_Save, CorvelModule::GetQSOField(qsos, Item::QSL_Rcvd));
    writeMarkItem(qsos, item, kSubmitted);
}

void MarkVerified(dao::Recordset& qsos, int award, bool lotw) {
    const int item = MarkItem(award, lotw);
    if (item >= 0)
        writeMarkItem(qsos, item, kVerified);
}

void MarkReset(dao::Recordset& qsos, int award, bool lotw) {
    const int item = MarkItem(award, lotw);
    if (item < 0)
        return;
    // LoTW has no saved letter, so its reset writes a fixed "Y"; the card gets back what
    // MarkSubmitted put aside.
    if (award == DXCC)
        writeMarkItem(qsos, item, lotw ? QStringLiteral("Y") : CorvelModule::GetQSOField(qsos, Item::APP_Varnoke_QSL_Rcvd_Save));
    else
        writeMarkItem(qsos, item, QString());
}

QString ConfirmedSubmissionFilter(const QString& markField, bool cards, bool eqsl, bool lotw) {
    QString filter;
    auto add = [&filter, &markField](const char* condition) {
        // The first condition brings the mark test and the outer bracket, later ones only " OR ".
        // With field X, cards and LoTW the result is (X='S') and ((QSL_RCVD in ...) OR
        // (APP_Varnoke_LoTW_QSL_RCVD in ...)).
        filter += filter.isEmpty() ? QLatin1Char('(') + markField + QStringLiteral("='S') and (") : QStringLiteral(" OR ");
        filter += QLatin1String(condition);
    };
    if (cards)
        add("(QSL_RCVD in ('Y','S','V', 'E','B','M'))");
    if (eqsl)
        add("(APP_Varnoke_EQSL_QSL_RCVD in ('Y','S','V'))");
    if (lotw)
        add("(APP_Varnoke_LoTW_QSL_RCVD in ('Y','S','V'))");
    if (!filter.isEmpty())
        filter += QLatin1Char(')');
    return filter;
}

qint16 MarkedLevel(const QString& mark) {
    if (mark == kSubmitted)
        return 4;
    if (mark == kVerified)
        return 5;
    return mark == QLatin1String("I") ? 0 : -1;
}

bool PreferredSourceTakes(bool card, bool lotw, const PreferredSources& s) {
    // With preference 1 and only cards chosen, a QSO confirmed both ways fails both halves: s.lotw
    // is false, and so is !lotw. With preference 0 the same QSO goes in by its card.
    if (s.preference != 0)
        return (s.lotw && lotw) || (s.cards && card && !lotw);
    return (s.cards && card) || (s.lotw && lotw && !card);
}

QString PreferredSubmissionFilter(const QString& markField, const QString& lotwTest, const PreferredSources& s) {
    const QString card = QStringLiteral("(QSL_RCVD in ('Y','S','V','E','B','M'))");
    const QString submitted = QLatin1Char('(') + markField + QStringLiteral("='S')");
    const QString noCard = QStringLiteral("((QSL_RCVD Is Null) or (not ") + card + QStringLiteral("))");
    const QString noLotw =
        QStringLiteral("((APP_Varnoke_LOTW_QSL_RCVD Is Null) or (APP_Varnoke_LotWConfirmation Is Null) "
                       "or (not ") +
        lotwTest + QStringLiteral("))");
    QString taken;
    // With both sources chosen the preference drops out, since either confirmation is enough. It
    // matters only when a single source is chosen and the other one is preferred.
    if (s.cards && s.lotw)
        taken = QStringLiteral("(") + card + QStringLiteral(" or ") + lotwTest + QStringLiteral(")");
    else if (s.cards)
        taken = s.preference != 0 ? card + QStringLiteral(" and ") + noLotw : card;
    else if (s.lotw)
        taken = s.preference != 0 ? lotwTest : lotwTest + QStringLiteral(" and ") + noCard;
    else
        return QString();
    return QStringLiteral("(") + submitted + QStringLiteral(" and ") + taken + QStringLiteral(")");
}

} // namespace SubmissionMark
