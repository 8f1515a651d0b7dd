// What a QRZ logbook synchronisation run reads of one record: a field by its
// tag's length, the log search that finds the record's QSO, and the
// callsign repair of the logbook's "_".
#include "online/qrz/QRZLogbook.h"

#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "common/Utc.h"

#include <QDateTime>

namespace ADIF {

namespace {

QString& previousQSLStamp() {
    static QString stamp;
    return stamp;
}

// A date literal of the log's criteria ("#yyyy-mm-dd hh:nn:ss#").
QString dateLiteral(double date) { return QLatin1Char('#') + Common::ISODateTime(date, QStringLiteral(" ")) + QLatin1Char('#'); }

} // namespace

QString GetPreviousQRZQSLDateTimeStamp() { return previousQSLStamp(); }
void SetPreviousQRZQSLDateTimeStamp(const QString& stamp) { previousQSLStamp() = stamp; }

QString ExtractFieldValue(const QString& record, const QString& name) {
    if (name == CorvelModule::QSOFieldName(Item::QSO_Begin)) {
        const QString date = ExtractFieldValue(record, QStringLiteral("QSO_DATE"));
        const QString time = ExtractFieldValue(record, QStringLiteral("TIME_ON"));
        return date.left(4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6, 2) + QLatin1Char(' ') +
               time.left(2) + QLatin1Char(':') + time.mid(2, 2);
    }
    const QString tag = QLatin1Char('<') + name.toUpper() + QLatin1Char(':');
    const qsizetype at = record.indexOf(tag);
    if (at < 0)
        return QString();
    const qsizetype from = at + tag.size();
    const qsizetype close = record.indexOf(QLatin1Char('>'), from);
    if (close < 0)
        return QString();
    // The length alone: a type indicator after it makes no whole number.
    bool ok = false;
    const int length = QStringView(record).mid(from, close - from).toInt(&ok);
    if (!ok || length < 0)
        return QString();
    return record.mid(close + 1, length);
}

QString GenerateADIFQuery(const QString& record) {
    auto field = [](int item) { return CorvelModule::QSOFieldName(item); };
    const QString band = ExtractFieldValue(record, field(Item::Band));
    const QString call = ExtractFieldValue(record, field(Item::Call));
    const QString mode = ExtractFieldValue(record, field(Item::Mode));
    if (band.isEmpty() || call.isEmpty() || mode.isEmpty())
        return QString();
    const QDateTime begin =
        QDateTime::fromString(ExtractFieldValue(record, field(Item::QSO_Begin)), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!begin.isValid())
        return QString();
    const double minute = platform::ole::fromParts(begin.date().year(), begin.date().month(), begin.date().day(),
                                                   begin.time().hour(), begin.time().minute());
    // Less than 60 seconds either side of the record's minute, as a range the
    // index of call, band, mode and begin serves.
    constexpr double kMinute = 60.0 / 86400.0;
    const QString beginField = QLatin1Char('[') + field(Item::QSO_Begin) + QLatin1Char(']');
    return QLatin1Char('(') + CorvelModule::CriteriaEquals(field(Item::Band), band) + QStringLiteral(") AND (") +
           CorvelModule::CriteriaEquals(field(Item::Call), call) + QStringLiteral(") AND (") +
           CorvelModule::CriteriaEquals(field(Item::Mode), mode) + QStringLiteral(") AND (") + beginField +
           QStringLiteral(" > ") + dateLiteral(minute - kMinute) + QStringLiteral(" AND ") + beginField +
           QStringLiteral(" < ") + dateLiteral(minute + kMinute) + QLatin1Char(')');
}

} // namespace ADIF

namespace QRZModule {

QString ReplaceQRZUnderscores(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('_'), QLatin1Char('/'));
}

} // namespace QRZModule
