#include "reference/ItemAccess.h"

#include "common/ErrorLog.h"
#include "logdb/ProgressTableDefinitions.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/core/Error.h"

namespace CorvelModule {

namespace {

bool isQSOItem(qint16 item) { return item >= 0 && item < kQSOFieldCount; }

} // namespace

bool FieldIsCombo(qint16 item) {
    if (!isQSOItem(item)) {
        Common::ReportError(platform::err::SubscriptOutOfRange, QStringLiteral("CorvelModule.FieldIsCombo"));
        return false;
    }
    return QSOTableDefinitions()[static_cast<size_t>(item)].Selector;
}

void ClearFieldComboFlags() {
    for (QSOItemDefinition& d : QSOTableDefinitions())
        d.Selector = false;
}

void SetFieldComboFlags() {
    for (const qint16 item : kFieldComboItems)
        QSOTableDefinitions()[static_cast<size_t>(item)].Selector = true;
}

QString GetProgressField(const dao::Recordset& progressRecordset, int index) {
    if (index < 0 || index >= ProgressTableDefinitions::kProgressFieldCount)
        return QString();
    try {
        return progressRecordset.value(ProgressTableDefinitions::ProgressFields()[static_cast<size_t>(index)].FieldName)
            .toString();
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace CorvelModule
