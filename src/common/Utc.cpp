#include "common/Utc.h"

#include "common/ErrorLog.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"

#include <QDateTime>
#include <array>

namespace {

QString pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

// The fields of the system time as the clock gives them.
struct SystemTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

SystemTime readSystemTime(bool& valid) {
    const QDateTime now = platform::Clock::current().nowUtc();
    SystemTime t;
    valid = now.isValid();
    if (!valid)
        return t;
    const QDate d = now.date();
    const QTime tm = now.time();
    t = {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(), tm.msec()};
    // An OLE date holds years 100 to 9999 only.
    valid = t.year >= 100 && t.year <= 9999;
    return t;
}

void writeTimeDetails(const SystemTime& t, bool wide) {
    const QStringList names = {QStringLiteral("wYear"),   QStringLiteral("wMonth"),  QStringLiteral("wDay"),
                               QStringLiteral("wHour"),   QStringLiteral("wMinute"), QStringLiteral("wSecond"),
                               QStringLiteral("wMilliseconds")};
    const int values[] = {t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond};
    const int width = wide ? 13 : 7;
    const int count = wide ? 7 : 6;
    for (int i = 0; i < count; ++i)
        Common::WriteErrorLog(QStringLiteral("   UTCTime.") + names[i].leftJustified(width) + QStringLiteral(" = ") +
                              QString::number(values[i]));
}

// A clock outside the range of dates is reported once, not at every call
// until it comes back: the stamp is needed by every log line, including the
// lines that report its own failure, which would otherwise never end.
bool currentTimeFailed = false;
bool stampFailed = false;

std::array<QString, 12> monthNames;

} // namespace

namespace UTC {

double CurrentTime() {
    bool valid = false;
    const SystemTime t = readSystemTime(valid);
    if (!valid) {
        if (!currentTimeFailed) {
            currentTimeFailed = true;
            Common::ReportError(5, QStringLiteral("UTC.CurrentTime, State = 0"));
            writeTimeDetails(t, false);
        }
        return 0;
    }
    currentTimeFailed = false;
    return platform::ole::fromParts(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

QString MillisecondDateTimeStamp() {
    bool valid = false;
    const SystemTime t = readSystemTime(valid);
    if (!valid) {
        if (!stampFailed) {
            stampFailed = true;
            Common::ReportError(5, QStringLiteral("UTC.MillisecondDateTimeStamp, State = 0"));
            writeTimeDetails(t, true);
        }
        return QString();
    }
    stampFailed = false;
    return pad(t.year, 4) + QLatin1Char('-') + pad(t.month, 2) + QLatin1Char('-') + pad(t.day, 2) +
           QLatin1Char(' ') + pad(t.hour, 2) + QLatin1Char(':') + pad(t.minute, 2) + QLatin1Char(':') +
           pad(t.second, 2) + QLatin1Char('.') + pad(t.millisecond, 3);
}

qint16 MonthDays(qint16 month, bool leap) {
    switch (month) {
    case 2: case 4: case 6: case 8: case 9: case 11:
        return 31;
    case 3:
        return leap ? 29 : 28;
    case 5: case 7: case 10: case 12:
        return 30;
    default:
        return 0;
    }
}

} // namespace UTC

namespace Common {

void InitializeMonths() {
    monthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                  QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                  QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
}

QString MonthName(qint16 month) {
    if (month < 1 || month > 12) {
        ReportError(9, QStringLiteral("Common.MonthName"));
        return QString();
    }
    return monthNames[month - 1];
}

QString ISODate(double date) { return platform::ole::isoDate(date); }

QString ISODateTime(double date, const QString& separator) {
    const QString text = platform::ole::isoDateTime(date);
    return text.left(10) + separator + text.mid(11);
}

QString StampText(double date) { return platform::ole::isoDateTime(date); }

} // namespace Common
