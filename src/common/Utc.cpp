#include "common/Utc.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"

#include <QDateTime>
#include <array>

namespace {

QString pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

// The user locale's time separator, which the stamps of the error log put
// between hours, minutes and seconds; ":" while the locale has not been read
// or its separator could not be (the buffer's NUL or "a").
QChar stampTimeSeparator() {
    const QString s = LocaleInfo::GetLocaleTimeSeparator();
    if (s.size() == 1 && s[0] != QChar(0) && !s[0].isLetterOrNumber())
        return s[0];
    return QLatin1Char(':');
}

// "yyyy-mm-dd hh:nn:ss", the colons the locale's time separator.
QString stampOf(int year, int month, int day, int hour, int minute, int second) {
    const QChar sep = stampTimeSeparator();
    return pad(year, 4) + QLatin1Char('-') + pad(month, 2) + QLatin1Char('-') + pad(day, 2) + QLatin1Char(' ') +
           pad(hour, 2) + sep + pad(minute, 2) + sep + pad(second, 2);
}

// An ISO date whose year is written as a plain number, without leading zeros.
QString plainYear(QString iso) {
    int zeros = 0;
    while (zeros < 3 && zeros < iso.size() && iso[zeros] == QLatin1Char('0') && iso.indexOf(QLatin1Char('-')) == 4)
        ++zeros;
    return iso.mid(zeros);
}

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
    return stampOf(t.year, t.month, t.day, t.hour, t.minute, t.second) + QLatin1Char('.') + pad(t.millisecond, 3);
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

QString ISODate(double date) { return plainYear(platform::ole::isoDate(date)); }

QString ISODateTime(double date, const QString& separator) {
    const QString text = plainYear(platform::ole::isoDateTime(date));
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return text.left(blank) + separator + text.mid(blank + 1);
}

QString StampText(double date) {
    const platform::ole::DateParts p = platform::ole::wholeSecondParts(date);
    if (p.year < 0 || p.year > 9999)
        return platform::ole::isoDateTime(date);
    return stampOf(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

} // namespace Common
