// The QSL queue's side of the award reports' add-unconfirmed mode: a QSO an
// award still needs a confirmation for, queued as needed.
#include "qsl/QSLLinks.h"

#include "awards/AddUnconfirmed.h"
#include "logdb/QSORecord.h"
#include "logdb/QSORowStore.h"
#include "logdb/QSOTableDefinitions.h"
#include "qsl/QSLQueueAdd.h"
#include "qsl/QSLQueueFill.h"

namespace {

class AddUnconfirmedQueue final : public AddUnconfirmedQueueLink {
public:
    bool QueueNeededQSO(dao::Recordset& qsos) override {
        using namespace CorvelModule;
        const QString via = DXQSLModule::AddNeededSentVia();
        qsos.edit();
        if (!via.isEmpty())
            qsos.setValue(QSOFieldName(Item::QSL_SENT_VIA), dao::Value(via));
        qsos.setValue(QSOFieldName(Item::APP_Varnoke_SELECT), dao::Value(QStringLiteral("Y")));
        StoreQSORecordset(qsos);
        const QSORecord record = QSORecord::fromRow(qsos);
        if (DXQSLModule::AddToQSL(record, true, false) == DXQSLModule::QueueOutcome::Refused)
            return false;
        DXQSLModule::GenerateNeededQSLVariants(record);
        return true;
    }
};

} // namespace

void InstallQSLAddUnconfirmedLink() {
    static AddUnconfirmedQueue queue;
    Link<AddUnconfirmedQueueLink>::install(&queue);
}
