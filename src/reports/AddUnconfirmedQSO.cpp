/*
 * Decides from the QSL fields of one QSO row whether it still lacks a confirmation, and if so
 * hands it to the QSL queue's link. The send status is tested first; then card, LoTW and eQSL are
 * each reduced to an empty or filled text, and one filled text is enough to stop. Exceptions are
 * reported and answered with false.
 */
#include "reports/AddUnconfirmedQSO.h"

#include "common/ErrorLog.h"
#include "logdb/QSORecord.h"
#include "reports/AddUnconfirmed.h"

namespace CorvelModule {

bool AddUnconfirmedQSOIfNeeded(dao::Recordset& qsos, bool considerLoTW, bool considerEQSL, const QString& award) {
    try {
        const QString sent = GetQSOField(qsos, Item::QSL_Sent).toUpper();
        if (sent == QLatin1String("N") || sent == QLatin1String("I")) {
            Common::DebugLog(QStringLiteral("   QSO not added to Queue: QSL_Sent = ") + GetQSOField(qsos, Item::QSL_Sent));
            return false;
        }
        auto noRequest = [](QString s) { return s == QLatin1String("R") ? QString() : s; };
        QString card = GetQSOField(qsos, Item::QSL_Rcvd).toUpper();
        // With QSL_Sent "Y" an "R" stays and keeps the QSO out of the queue; with QSL_Sent "R" or
        // empty it is cleared.
        if (card == QLatin1String("R") && sent != QLatin1String("Y"))
            card.clear();
        const QString lotw =
            considerLoTW ? noRequest(GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper()) : QString();
        const QString eqsl =
            considerEQSL && GetQSOField(qsos, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A")
                ? noRequest(GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper())
                : QString();
        if (!GetAddUnconfirmedToQSLQueue() || !card.isEmpty() || !lotw.isEmpty() || !eqsl.isEmpty())
            return false;
        Link<AddNeededQueueLink>::current().QueueNeededQSO(qsos, award);
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AddUnconfirmedQSOIfNeeded"));
        return false;
    }
}

} // namespace CorvelModule
