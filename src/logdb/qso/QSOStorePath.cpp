#include "logdb/qso/QSOStorePath.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/qso/ZoneText.h"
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

// The row's given dated items, as far as its normalisation reads them.
QSORecord rowItems(const dao::Recordset& row, std::span<const int> dateItems) {
    QSORecord qso;
    for (const int item : dateItems)
        qso[item] = rowDateText(row, item);
    return qso;
}

// The row's given dated items normalised as a row's and written back where they changed.
void normalizeRowDates(dao::Recordset& row, std::span<const int> dateItems) {
    QSORecord qso = rowItems(row, dateItems);
    writeItems(row, qso, NormalizeQSO(qso, NormalizeFor::Row));
}

// A zone item of the row normalised as a row's and written back when it
// changed; returns the text it read.
QString normalizeRowZone(dao::Recordset& row, int item) {
    QSORecord qso;
    qso[item] = GetQSOField(row, item);
    const QString read = qso[item];
    qso[item] = StoredZoneText(read);
    if (qso[item] != read)
        row.setValue(QSOFieldName(item), dao::Value(qso[item]));
    return read;
}

// The row's dated items and zones normalised in their order, then the row
// stored; cqZone receives the CQ zone text as read, once it has been read.
void storeRow(dao::Recordset& row, QString* cqZone) {
    normalizeRowDates(row, kNormalizedDateItems);
    const QString read = normalizeRowZone(row, Item::CQZ);
    if (cqZone)
        *cqZone = read;
    normalizeRowZone(row, Item::ITUZ);
    row.update();
}

QString rowCall(const dao::Recordset& row) {
    try {
        return GetQSOField(row, Item::Call);
    } catch (const std::exception&) {
        return QString();
    }
}

void reportRowFailure(const std::exception& e, const dao::Recordset& row, const QString& cqZone) {
    Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQSORecordset, theCall = ") + rowCall(row) +
                               QStringLiteral(",  theCQZone = ") + cqZone);
}

void reportRowFailure(const std::exception& e, const dao::Recordset& row) {
    QString cqZone;
    try {
        cqZone = GetQSOField(row, Item::CQZ);
    } catch (const std::exception&) {
    }
    reportRowFailure(e, row, cqZone);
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

void StoreQSORow(dao::Recordset& row) { storeRow(row, nullptr); }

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
    // The failure line names the CQ zone as it was read, before it was
    // normalised; empty when the failure came before it was read.
    QString cqZone;
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateQSORecordset start"));
        storeRow(qsoRecordset, &cqZone);
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateQSORecordset complete"));
        CheckpointLog();
        return true;
    } catch (const std::exception& e) {
        reportRowFailure(e, qsoRecordset, cqZone);
        return false;
    }
}

} // namespace CorvelModule
