// The QSL queue's side of the award reports' Add-Unconfirmed offers.
#include "qsl/QSLLinks.h"

#include "common/ErrorLog.h"
#include "logdb/QSORecord.h"
#include "logdb/QSORowStore.h"
#include "logdb/QSOTableDefinitions.h"
#include "qsl/DXQSLModule.h"
#include "qsl/QSLQueueAdd.h"
#include "qsl/QSLQueueFill.h"
#include "reports/AddUnconfirmedQSO.h"

namespace {

// Queues a QSO that an award report still needs, working on the row the caller's recordset stands
// on.
class NeededQueue final : public AddNeededQueueLink {
public:
    void QueueNeededQSO(dao::Recordset& qsos, const QString& award) override {
        using namespace DXQSLModule;
        // The marks go into this copy first, so the queue entry is made from the new values while
        // the row itself is still unchanged.
        QSORecord record = QSORecord::fromRow(qsos);
        const QString via = AddNeededSentVia();
        if (!via.isEmpty())
            record[Item::QSL_SENT_VIA] = via;
        record[Item::APP_Varnoke_SELECT] = QStringLiteral("Y");
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("  ") + award + QStringLiteral(" AddToQSL ") + record[Item::Call] +
                             QLatin1Char(' ') + record[Item::Band] + QLatin1Char(' ') + record[Item::Mode]);
        // A refused QSO leaves the log row untouched, because the edit starts only after this
        // test.
        if (AddToQSL(record, true, false) == QueueOutcome::Refused)
            return;
        qsos.edit();
        if (!via.isEmpty())
            qsos.setValue(CorvelModule::QSOFieldName(Item::QSL_SENT_VIA), dao::Value(via));
        qsos.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_SELECT), dao::Value(QStringLiteral("Y")));
        // A row that cannot be stored has its pending edit dropped; the queue entry stays and the
        // variants are still generated.
        if (!CorvelModule::UpdateQSORecordset(qsos))
            qsos.cancelUpdate();
        GenerateNeededQSLVariants(record);
    }
};

} // namespace

void InstallAddNeededQueueLink() {
    // Static, because the link keeps a pointer to it beyond this call.
    static NeededQueue queue;
    Link<AddNeededQueueLink>::install(&queue);
}
