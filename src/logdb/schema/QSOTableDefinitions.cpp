/*
 * Keeps the shared table that maps a QSO item number to its column's name, size and type. The item
 * list macro expands into constant entries, which InitializeQSOTableDefinitions copies into the
 * table as QStrings; lookups made before that find empty names. GetQSOFieldType, FieldName and
 * FieldWidth check the item number and log an error, while the QSOField functions index the table
 * directly.
 */
#include "logdb/schema/QSOTableDefinitions.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "platform/core/Error.h"

namespace CorvelModule {

namespace {

std::array<QSOItemDefinition, kQSOFieldCount> qsoTable;

struct ItemEntry {
    const char* name;
    qint16 type;
    qint16 size;
};

constexpr qint16 Text = kTextType, Memo = kMemoType, Date = kDateType, Long = kLongType, Double = kDoubleType,
                 SameAsQSL_Rcvd = 0;

// Items 0-125 in item order; item 104 is completed from item 8.
constexpr ItemEntry kItems[kQSOFieldCount] = {
#define VARNOKE_ITEM_ENTRY(number, name, type, size) {#name, type, size},
    VARNOKE_QSO_ITEMS(VARNOKE_ITEM_ENTRY)
#undef VARNOKE_ITEM_ENTRY
};

} // namespace

std::array<QSOItemDefinition, kQSOFieldCount>& QSOTableDefinitions() { return qsoTable; }

// Leaves Selector alone, so running it again rewrites the same names, sizes and types without
// losing that flag.
void InitializeQSOTableDefinitions() {
    try {
        for (int i = 0; i < kQSOFieldCount; ++i) {
            QSOItemDefinition& d = qsoTable[static_cast<size_t>(i)];
            const ItemEntry& s = kItems[i];
            // Size and type come from the QSL_Rcvd entry filled earlier in this same loop, so that
            // item must keep the lower number.
            if (i == Item::APP_Varnoke_QSL_Rcvd_Save) {
                d.FieldName = QString::fromLatin1(s.name);
                d.FieldSize = qsoTable[Item::QSL_Rcvd].FieldSize;
                d.FieldType = qsoTable[Item::QSL_Rcvd].FieldType;
                continue;
            }
            d.FieldName = QString::fromLatin1(s.name);
            d.FieldSize = s.size;
            d.FieldType = s.type;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeQSOTableDefinitions"));
    }
}

qint16 GetQSOFieldType(qint16 item) {
    if (item < 0 || item >= kQSOFieldCount) {
        Common::ReportError(9, QStringLiteral("CorvelModule.GetQSOFieldType"));
        return 0;
    }
    return qsoTable[static_cast<size_t>(item)].FieldType;
}

// The item must lie within 0 to kQSOFieldCount - 1, as a negative number becomes a huge index in
// the cast.
const QString& QSOFieldName(int item) { return qsoTable[static_cast<size_t>(item)].FieldName; }
qint16 QSOFieldSize(int item) { return qsoTable[static_cast<size_t>(item)].FieldSize; }
qint16 QSOFieldType(int item) { return qsoTable[static_cast<size_t>(item)].FieldType; }

QString FieldName(qint16 item) {
    if (item < 0 || item >= kQSOFieldCount) {
        Common::ReportError(platform::err::SubscriptOutOfRange, QStringLiteral("CorvelModule.FieldName"));
        return QString();
    }
    return QSOFieldName(item);
}

qint16 FieldWidth(qint16 item) {
    if (item < 0 || item >= kQSOFieldCount) {
        Common::ReportError(platform::err::SubscriptOutOfRange, QStringLiteral("CorvelModule.FieldWidth"));
        return 0;
    }
    return QSOFieldSize(item);
}

} // namespace CorvelModule
