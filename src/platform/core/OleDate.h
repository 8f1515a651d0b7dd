#pragma once

#include <QDateTime>
#include <QString>

// Dates and times are OLE Automation dates: days since 1899-12-30 00:00 as a
// double, the fraction being the time of day. Every conversion goes through
// these functions so that equal seconds always give bit-equal doubles.
namespace platform::ole {

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// 4000-01-01, the value the log stores for "no date", and its text.
constexpr double kNoDate = 767011.0;
inline const QString kNoDateText = QStringLiteral("4000-01-01");

// Serial day number of a calendar date (proleptic Gregorian; month and day
// may run over their ranges as DateSerial allows).
double fromDate(int year, int month, int day);
// Time of day as a fraction; whole seconds are computed as (h*3600+m*60+s)/86400.
double fromTime(int hour, int minute, int second, int millisecond = 0);
double fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                 int millisecond = 0);
double fromParts(const DateParts& p);
// Splits a date; times are rounded to the nearest millisecond.
DateParts toParts(double date);

double fromQDateTime(const QDateTime& dt); // the wall-clock fields, zone ignored
QDateTime toQDateTime(double date, Qt::TimeSpec spec = Qt::UTC);

// The parts "yyyy-mm-dd hh:nn:ss" shows: the time rounded to whole seconds.
DateParts wholeSecondParts(double date);
// "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss" built field by field.
QString isoDate(double date);
QString isoDateTime(double date);

// Parses ISO "yyyy-mm-dd[ hh:nn[:ss]]" (unpadded fields allowed) and US "m/d/yyyy [h:n[:s]]".
bool parse(const QString& text, double& out);

} // namespace platform::ole
