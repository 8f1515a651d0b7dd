#pragma once

#include <QString>
#include <QtGlobal>

// The UTC clock of the program. Every time is read from platform::Clock, so
// tests can fix it; the values are OLE dates (days since 1899-12-30).
namespace UTC {

// Current UTC date-time, whole seconds.
double CurrentTime();

// Current UTC time as "yyyy-mm-dd hh:nn:ss.mmm" (the error log's stamp); the
// colons are the user locale's time separator.
QString MillisecondDateTimeStamp();

// Number of days of the month before the given one (0 for January and for
// numbers outside 1-12).
qint16 MonthDays(qint16 month, bool leap);

} // namespace UTC

namespace Common {

// Fills the English month-name table (called by Initialize).
void InitializeMonths();

// "Jan" to "Dec"; empty (and an error line) for a number outside 1-12 or
// before InitializeMonths.
QString MonthName(qint16 month);

// "yyyy-mm-dd", the year a plain number without leading zeros.
QString ISODate(double date);

// "yyyy-mm-dd", the separator, "hh:nn:ss" (colons whatever the locale).
QString ISODateTime(double date, const QString& separator);

// "yyyy-mm-dd hh:nn:ss" of a date-time, the colons the user locale's time
// separator: the stamp of the log's header lines.
QString StampText(double date);

} // namespace Common
