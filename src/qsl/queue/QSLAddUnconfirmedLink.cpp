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
    // The marks are stored only once the queue took the QSO, as the Add
    // Needed passes store theirs.
    bool QueueNeededQSO(dao::Recordset& qsos) override {
        using namespace CorvelModule;
        const QString via = DXQSLModule::AddNeededSentVia();
        QSORecord record = QSORecord::fromRow(qsos);
        if (!via.isEmpty())
            record[Item::QSL_SENT_VIA] = via;
        record[Item::APP_Varnoke_SELECT] = QStringLiteral("Y");
        if (DXQSLModule::AddToQSL(record, true, false) == DXQSLModule::QueueOutcome::Refused)
            return false;
        qsos.edit();
        if (!via.isEmpty())
            qsos.setValue(QSOFieldName(Item::QSL_SENT_VIA), dao::Value(via));
        qsos.setValue(QSOFieldName(Item::APP_Varnoke_SELECT), dao::Value(QStringLiteral("Y")));
        StoreQSORecordset(qsos);
        DXQSLModule::GenerateNeededQSLVariants(record);
        return true;
    }
};

} // namespace

void InstallQSLAddUnconfirmedLink() {
    static AddUnconfirmedQueue queue;
    Link<AddUnconfirmedQueueLink>::install(&queue);
}
