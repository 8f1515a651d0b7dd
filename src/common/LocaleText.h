#pragma once

#include <QString>

// Conversions of texts typed by the operator or stored in the user's
// locale form, shared by the number and date tests and the settings getters.
namespace Common {

// A number may have blanks around it, one leading sign, the user's
// digit-grouping separators among its whole digits, the user's decimal
// separator and an exponent ("1E5"). False when the text is no such number.
bool LocaleTextToNumber(const QString& text, double& value);

// A measurement (a length of a print layout): digits with at most one
// decimal mark, "." or the user's decimal separator, and an optional leading
// sign; never a grouping separator ("3.875" is 3.875 wherever "." groups
// digits; ".25" and "2," are read). Blanks around it are allowed. False for
// anything else, the empty text included.
bool MeasurementToNumber(const QString& text, double& value);
// A measurement as stored: "." as decimal mark, no grouping ("5.5", "0.25").
QString StandardMeasurementText(double value);
// A measurement as the operator reads it: the user's decimal separator.
QString LocaleMeasurementText(double value);

// A date, a time of day or both, as an OLE date: the user's short date order
// with "/", "-" or "." between the numbers, ISO yyyy-mm-dd, English month
// names ("5 Jan 2024", "Jan 5, 2024", "5-Jan-2024"); a time follows the date
// after a blank as h:nn[:ss] with an optional AM/PM. Two-digit years 00-29
// are 2000-2029, 30-99 are 1930-1999. A time alone gives day 0.
bool LocaleTextToDate(const QString& text, double& value);

// A date-time in the user's form "ddddd   hh:nn:ss": the short date (with a
// four-digit year, so that LocaleTextToDate reads it back), three blanks
// and the 24-hour time.
QString ShortDateTimeText(double date);

// A date-time in the user's general date form: the short date (with a
// four-digit year, so that LocaleTextToDate reads it back), and unless the
// time is midnight a blank and the time in the locale's time form (12- or
// 24-hour, its separator, AM/PM in English letters); a time on day 0 alone.
QString GeneralDateTimeText(double date);

} // namespace Common
