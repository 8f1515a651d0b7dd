#include "reference/ItemAccess.h"

#include "logdb/QSOTableDefinitions.h"

namespace CorvelModule {

namespace {

QString nullDefault(int item) {
    if (item == 4 || item == 39 || item == 54)
        return QStringLiteral("0");
    const qint16 t = QSOFieldType(item);
    if (t == kDoubleType || t == kSingleType)
        return QStringLiteral("0");
    if (t == kLongType)
        return QStringLiteral("-1");
    return QString();
}

} // namespace

QString GetQSOField(const dao::Recordset& qsoRecordset, int item) {
    if (item < 0 || item >= kQSOFieldCount)
        return QString();
    try {
        const dao::Value v = qsoRecordset.value(QSOFieldName(item));
        return v.isNull() ? nullDefault(item) : v.toString();
    } catch (const std::exception&) {
        return nullDefault(item);
    }
}

} // namespace CorvelModule
