// The QSL queue's side of the award reports' add-unconfirmed mode: a QSO an
// award still needs a confirmation for, queued as needed.
#include "qsl/QSLLinks.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "qsl/queue/QSLQueueAdd.h"
#include "qsl/queue/QSLQueueFill.h"

namespace {

class AddUnconfirmedQueue final : public AddUnconfirmedQueueLink {
public:
    // The QSO gets the Add Needed Sent Via and the Select mark and is
    // stored before it is queued; its variants are queued whatever the
    // queue made of the QSO itself.
    bool QueueNeededQSO(dao::Recordset& qsos) override {
        using namespace CorvelModule;
        const QString via = DXQSLModule::AddNeededSentVia();
        qsos.edit();
        if (!via.isEmpty())
            qsos.setValue(QSOFieldName(Item::QSL_SENT_VIA), dao::Value(via));
        qsos.setValue(QSOFieldName(Item::APP_Varnoke_SELECT), dao::Value(QStringLiteral("Y")));
        StoreQSORecordset(qsos);
        const QSORecord record = QSORecord::fromRow(qsos);
        const bool queued = DXQSLModule::AddToQSL(record, true, false) != DXQSLModule::QueueOutcome::Refused;
        DXQSLModule::GenerateNeededQSLVariants(record);
        return queued;
    }
};

} // namespace

void InstallQSLAddUnconfirmedLink() {
    static AddUnconfirmedQueue queue;
    Link<AddUnconfirmedQueueLink>::install(&queue);
}
