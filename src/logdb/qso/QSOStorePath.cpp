#include "logdb/qso/QSOStorePath.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"

#include <span>

namespace CorvelModule {

namespace {

// Writes the items into the row as texts (an empty one as an empty text).
void writeItems(dao::Recordset& row, const QSORecord& qso, const ItemSet& items) {
    for (int item = 0; item < Item::Count; ++item)
        if (items.test(static_cast<size_t>(item)))
            row.setValue(QSOFieldName(item), dao::Value(qso[item]));
}

// A dated item's text as far as the row's rules read it: whether it is
// blank. A date or number is never blank and is not turned into text.
QString rowDateText(const dao::Recordset& row, int item) {
    const dao::Value value = row.value(QSOFieldName(item));
    if (value.isNull())
        return QString();
    return value.isNumeric() ? QStringLiteral("0") : value.toString();
}

// The row's items its normalisation reads: the given dated items, and the zones.
QSORecord rowItems(const dao::Recordset& row, std::span<const int> dateItems, bool zones) {
    QSORecord qso;
    for (const int item : dateItems)
        qso[item] = rowDateText(row, item);
    if (zones)
        for (const int item : {Item::CQZ, Item::ITUZ})
            qso[item] = GetQSOField(row, item);
    return qso;
}

// The row's given dated items normalised as a row's and written back where they changed.
void normalizeRowDates(dao::Recordset& row, std::span<const int> dateItems) {
    QSORecord qso = rowItems(row, dateItems, false);
    writeItems(row, qso, NormalizeQSO(qso, NormalizeFor::Row));
}

void reportRowFailure(const std::exception& e, const dao::Recordset& row) {
    QString call, cqZone;
    try {
        call = GetQSOField(row, Item::Call);
        cqZone = GetQSOField(row, Item::CQZ);
    } catch (const std::exception&) {
    }
    Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQSORecordset, theCall = ") + call +
                               QStringLiteral(",  theCQZone = ") + cqZone);
}

} // namespace

void StoreQSOOrThrow(dao::Recordset& row, QSORecord& qso, const StoreOptions& options) {
    const ItemSet changed = NormalizeQSO(qso, options.form);
    if (options.writeAllItems)
        qso.toRow(row);
    else
        writeItems(row, qso, changed);
    row.update();
    if (options.checkpoint)
        CheckpointLog();
}

bool StoreQSO(dao::Recordset& row, QSORecord& qso, const StoreOptions& options, QString* failure) {
    try {
        StoreQSOOrThrow(row, qso, options);
        return true;
    } catch (const std::exception& e) {
        reportRowFailure(e, row);
        if (failure)
            *failure = Common::ErrorDescription(e);
        return false;
    }
}

void StoreQSORow(dao::Recordset& row) {
    QSORecord qso = rowItems(row, kNormalizedDateItems, true);
    StoreQSOOrThrow(row, qso, {NormalizeFor::Row, false, false});
}

void NormalizeRecordsetDate(dao::Recordset& qsoRecordset, int item) {
    normalizeRowDates(qsoRecordset, {&item, 1});
}

void NormalizeRecordsetDates(dao::Recordset& qsoRecordset) {
    normalizeRowDates(qsoRecordset, kNormalizedDateItems);
}

void StoreQSORecordset(dao::Recordset& qsoRecordset) {
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateQSORecordset start"));
    StoreQSORow(qsoRecordset);
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateQSORecordset complete"));
}

bool UpdateQSORecordset(dao::Recordset& qsoRecordset) {
    try {
        StoreQSORecordset(qsoRecordset);
        CheckpointLog();
        return true;
    } catch (const std::exception& e) {
        reportRowFailure(e, qsoRecordset);
        return false;
    }
}

} // namespace CorvelModule
