/*
 * Prepares the current row of a QSO recordset and saves it. Blank dates are replaced by a fixed
 * no-date text and the two zones are brought to their stored form before the row is updated.
 * StoreQSORecordset lets exceptions through to its caller, while UpdateQSORecordset wraps it,
 * checkpoints the log and turns an exception into a report and false.
 */
#include "logdb/QSORowStore.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "logdb/LogFile.h"
#include "logdb/QSORecord.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/ZoneText.h"
#include "platform/core/OleDate.h"

namespace CorvelModule {

void NormalizeRecordsetDate(dao::Recordset& qsoRecordset, int item) {
    const QString name = QSOFieldName(item);
    const dao::Value value = qsoRecordset.value(name);
    // A date or number is never blank; only a text is read as one.
    if (value.isNull() || (!value.isNumeric() && value.toString().remove(QLatin1Char(' ')).isEmpty()))
        qsoRecordset.setValue(name, dao::Value(platform::ole::kNoDateText));
}

void NormalizeRecordsetDates(dao::Recordset& qsoRecordset) {
    for (const int item : kNormalizedDateItems)
        NormalizeRecordsetDate(qsoRecordset, item);
}

void StoreQSORecordset(dao::Recordset& qsoRecordset) {
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateQSORecordset start"));
    NormalizeRecordsetDates(qsoRecordset);
    // Runs before update(), which writes the row, so a zone changed later would miss this save.
    for (const int item : {Item::CQZ, Item::ITUZ}) {
        const QString text = GetQSOField(qsoRecordset, item);
        // A zone already in its stored form is left as it is (not written again).
        const QString stored = StoredZoneText(text);
        if (stored != text)
            qsoRecordset.setValue(QSOFieldName(item), dao::Value(stored));
    }
    qsoRecordset.update();
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateQSORecordset complete"));
}

bool UpdateQSORecordset(dao::Recordset& qsoRecordset) {
    try {
        StoreQSORecordset(qsoRecordset);
        // Reached only when the update has not thrown; an exception from here gives false although
        // the row's update has already run.
        CheckpointLog();
        return true;
    } catch (const std::exception& e) {
        QString call, cqZone;
        // Reading the row may throw again after a failure. That second exception is dropped and
        // the texts not yet read stay empty, so the first error is still reported.
        try {
            call = GetQSOField(qsoRecordset, Item::Call);
            cqZone = GetQSOField(qsoRecordset, Item::CQZ);
        } catch (const std::exception&) {
        }
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQSORecordset, theCall = ") + call +
                                   QStringLiteral(",  theCQZone = ") + cqZone);
        return false;
    }
}

} // namespace CorvelModule
