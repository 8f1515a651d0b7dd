#include "logdb/QSOIndexes.h"

#include "logdb/Items.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/dao/Database.h"

namespace CorvelModule {

const std::vector<dao::IndexInfo>& QSOTableIndexes() {
    static const std::vector<dao::IndexInfo> indexes = [] {
        auto field = [](int item) { return QSOFieldName(item); };
        if (QSOFieldName(Item::Band).isEmpty())
            InitializeQSOTableDefinitions();
        return std::vector<dao::IndexInfo>{
            {QStringLiteral("Timestamp"), {field(Item::QSO_Begin)}, false, false},
            {QStringLiteral("Callsign"), {field(Item::Call)}, false, false},
            {QStringLiteral("Entity"), {field(Item::DXCCID)}, false, false},
            {QStringLiteral("QSONumber"), {field(Item::APP_Varnoke_QSO_NUMBER)}, false, false},
            {QStringLiteral("CallsignBehindPrefix"), {field(Item::Call)}, false, false, dao::IndexKey::AfterLastSlash},
            {QStringLiteral("CallsignBetweenSlashes"), {field(Item::Call)}, false, false,
             dao::IndexKey::BetweenSlashes},
            // An entity's QSOs in a mode (the Call box's need colour).
            {QStringLiteral("EntityMode"), {field(Item::DXCCID), field(Item::Mode)}, false, false},
            // An entity's QSOs with every column its progress rebuild reads,
            // so that the rebuild's grouped count reads this index alone.
            {QStringLiteral("EntityProgress"),
             {field(Item::DXCCID), field(Item::Band), field(Item::Mode), field(Item::QSL_Rcvd), field(Item::QSL_Sent),
              field(Item::APP_Varnoke_LotW_QSL_RCVD), field(Item::APP_Varnoke_EQSL_QSL_RCVD), field(Item::SAT_NAME),
              field(Item::PROP_MODE), field(Item::TX_Power), field(Item::QSO_Begin), field(Item::Call)},
             false,
             false},
            // A station's QSOs on a band and mode around a time (the
            // duplicate check of an import).
            {QStringLiteral("CallBandModeBegin"),
             {field(Item::Call), field(Item::Band), field(Item::Mode), field(Item::QSO_Begin)},
             false,
             false},
        };
    }();
    return indexes;
}

bool AddMissingQSOIndexes(dao::Database& db) {
    dao::TableDef qsos = db.tableDef(QStringLiteral("QSOs"));
    for (const dao::IndexInfo& wanted : QSOTableIndexes()) {
        bool present = false;
        for (const dao::IndexInfo& have : qsos.indexes())
            present = present || have.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
        if (!present)
            qsos.appendIndex(wanted);
    }
    return qsos.indexes().size() >= QSOTableIndexes().size();
}

} // namespace CorvelModule
