/*
 * Holds the mode and the report pathname that the award reports share while needed unconfirmed
 * QSOs go to the QSL queue. A report offers a QSO here, its sent and received statuses decide
 * whether it is passed on through AddUnconfirmedQueueLink, and the growth of the queue is
 * afterwards listed in the results window. With the mode off nothing is queued or listed. Standard
 * exceptions are reported here and do not reach the calling report.
 */
#include "awards/unconfirmed/AddUnconfirmed.h"

#include "awards/unconfirmed/AddUnconfirmedResults.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"

namespace {

// The report's pathname, set at start-up, and the add-unconfirmed mode.
struct AddUnconfirmedState {
    QString filename;
    bool toQSLQueue = false;
};

// The static is built on first use, so the setters and getters work whatever the order in which
// other static objects are made.
AddUnconfirmedState& addUnconfirmed() {
    static AddUnconfirmedState state;
    return state;
}

} // namespace

namespace CorvelModule {

void ResetAddUnconfirmedState() { addUnconfirmed() = AddUnconfirmedState(); }
void SetAddUnconfirmedFilename(const QString& pathname) { addUnconfirmed().filename = pathname; }
QString GetAddUnconfirmedFilename() { return addUnconfirmed().filename; }

void SetAddUnconfirmedToQSLQueue(bool flag) { addUnconfirmed().toQSLQueue = flag; }
bool GetAddUnconfirmedToQSLQueue() { return addUnconfirmed().toQSLQueue; }

// queueCount comes in as the queue's size before the award's scan and goes out as the difference:
// 40 on entry with 47 entries now becomes 7. A fresh count must be taken before the next award,
// since the number handed back is no baseline. With the mode off it stays unchanged.
void DisplayQSLAdditions(qint32& queueCount, const QString& award) {
    try {
        if (!addUnconfirmed().toQSLQueue)
            return;
        const std::function<qint32()>& counter = GetQSLQueueCounter();
        // Without an installed counter the size is taken as 0, since calling an empty
        // std::function throws.
        const qint32 now = counter ? counter() : 0;
        queueCount = now - queueCount;
        Common::DebugLog(QStringLiteral("CorvelModule.DisplayQSLAdditions, Award = ") + award +
                         QStringLiteral(", QSLCount = ") + QString::number(queueCount));
        addUnconfirmedResults().ReportQSLs(award, queueCount);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DisplayQSLAdditions"));
    }
}

bool AddUnconfirmedQSOIfNeeded(dao::Recordset& qsos, bool considerLoTW, bool considereQSL, const QString& award) {
    try {
        const bool debug = Common::GetDebug();
        if (debug) {
            bool dated = false;
            // A QSO_Begin that does not convert to a number leaves dated false and is logged as
            // blank, not as the date that 0 stands for.
            const double begin = qsos.value(QSOFieldName(Item::QSO_Begin)).toDouble(&dated);
            Common::WriteErrorLog(QStringLiteral("CorvelModule.AddUnconfirmedQSOIfNeeded, Call = ") +
                                  GetQSOField(qsos, Item::Call) + QStringLiteral(", Band = ") +
                                  GetQSOField(qsos, Item::Band) + QStringLiteral(", Mode = ") +
                                  GetQSOField(qsos, Item::Mode) + QStringLiteral(", QSO_Begin = ") +
                                  (dated ? platform::ole::isoDateTime(begin) : QString()));
        }
        // Only the capitals keep a QSO out here; the statuses below are
        // compared in capitals.
        const QString sent = GetQSOField(qsos, Item::QSL_Sent);
        if (sent == QLatin1String("N") || sent == QLatin1String("I")) {
            Common::DebugLog(QStringLiteral("   QSO not added to Queue: QSL_Sent = ") + sent);
            return false;
        }
        // A LoTW or eQSL request is no answer yet; a card "R" is one only once a card went out.
        QString card = GetQSOField(qsos, Item::QSL_Rcvd).toUpper();
        if (card == QLatin1String("R") && sent != QLatin1String("Y"))
            card.clear();
        QString lotw;
        // A source that is not considered keeps an empty status, so a QSO confirmed only there
        // still counts as needed.
        if (considerLoTW) {
            lotw = GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
            if (lotw == QLatin1String("R"))
                lotw.clear();
        }
        QString eqsl;
        // The same holds for a station whose member field is not "A": its eQSL status stays empty,
        // even where a confirmation is recorded.
        if (considereQSL && GetQSOField(qsos, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A")) {
            eqsl = GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
            if (eqsl == QLatin1String("R"))
                eqsl.clear();
        }
        if (debug)
            Common::WriteErrorLog(QStringLiteral("   CardRcvd = ") + card + QStringLiteral(", LotWRcvd = ") + lotw +
                                  QStringLiteral(", eQSLRcvd = ") + eqsl);
        // Any letter keeps the QSO out, a blank one none.
        if (!addUnconfirmed().toQSLQueue || !card.trimmed().isEmpty() || !lotw.trimmed().isEmpty() ||
            !eqsl.trimmed().isEmpty())
            return false;
        Common::DebugLog(QStringLiteral("   QSO added to Queue for ") + award + QStringLiteral(": ") +
                         GetQSOField(qsos, Item::Call));
        return Link<AddUnconfirmedQueueLink>::current().QueueNeededQSO(qsos);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AddUnconfirmedQSOIfNeeded"));
        // False also stands for a failed check, so the caller cannot tell it from a QSO that was
        // not needed.
        return false;
    }
}

} // namespace CorvelModule
