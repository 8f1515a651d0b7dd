#include "logdb/QSORowStore.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "logdb/LogFile.h"
#include "logdb/QSORecord.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"

#include <cmath>

namespace CorvelModule {

namespace {

// A zone text as a 16-bit whole number (a locale number, rounded half to
// even); false when it is no number of that range.
bool zoneNumber(const QString& text, qint16& zone) {
    double d = 0;
    if (!Common::LocaleTextToNumber(text, d) || !std::isfinite(d))
        return false;
    const double r = std::nearbyint(d);
    if (r < -32768.0 || r > 32767.0)
        return false;
    zone = static_cast<qint16>(r);
    return true;
}

} // namespace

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
    for (const int item : {Item::CQZ, Item::ITUZ}) {
        const QString text = GetQSOField(qsoRecordset, item);
        if (text.isEmpty())
            continue;
        qint16 zone = 0;
        if (!zoneNumber(text, zone))
            zone = 0;
        // A zone already in its stored form is left as it is (not written again).
        const QString stored = zone != 0 ? QString::number(zone) : QString();
        if (stored != text)
            qsoRecordset.setValue(QSOFieldName(item), dao::Value(stored));
    }
    qsoRecordset.update();
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateQSORecordset complete"));
}

bool UpdateQSORecordset(dao::Recordset& qsoRecordset) {
    try {
        StoreQSORecordset(qsoRecordset);
        CheckpointLog();
        return true;
    } catch (const std::exception& e) {
        QString call, cqZone;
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
