#pragma once

#include <QString>

// The display and write-back forms of the item panels' numbers and dates,
// in the user locale.
//
// Number patterns: "0" a digit always shown, "#" a digit shown when
// needed, "." the locale's decimal separator, "," (among the whole digits)
// grouping with the locale's grouping separator: "0.000###" gives 14.025,
// "00000.000000" gives 00100.000000, "#,###,##0.000###" gives 1,296.100.
// Decimals beyond the pattern are rounded half away from zero.
//
// Date formats are built from "yyyy", "mm", "dd", "hh", "nn" (minutes), "ss"
// and "ddddd", the locale's short date with a four-digit year; any other
// character is copied.
namespace PanelFormat {

// A number in the user locale (blanks around it, a sign, grouping
// separators among the whole digits); false when the text is none.
bool ReadNumber(const QString& text, double& value);
// The text as a 16-bit whole number (an entity code), rounded; 0 when it is
// no number or lies outside the 16-bit range.
qint16 EntityCode(const QString& text);
QString FormatNumber(double value, const QString& pattern);
// A number in a format whose pattern stands among literal characters
// ("  0.000": two blanks, then the number); a format without a pattern
// comes back as it is.
QString FormatNumberAmongLiterals(double value, const QString& format);
// The text read as a number and written in the pattern; an empty text gives
// the empty text and a text that is no number comes back unchanged.
QString FormatNumberText(const QString& text, const QString& pattern);
// The display form of a transmit power: with the locale's decimal separator,
// the text up to its last non-zero digit after it (100.50 gives 100.5; only
// zeros after it give the whole part as below); without one, the whole
// number "#" (the empty text for zero; a text that is no number unchanged).
QString PowerText(const QString& power);

// A date, a time or both in the user's forms (short date, ISO), as an OLE date.
bool ReadDate(const QString& text, double& value);
QString FormatDate(double date, const QString& format);
// The text read as a date-time and written in the format; a text that is no
// date-time comes back unchanged.
QString FormatDateText(const QString& text, const QString& format);

// The item boxes' forms of a date item and of the begin and end.
inline const QString kISODate = QStringLiteral("yyyy-mm-dd");
inline const QString kISODateTime = QStringLiteral("yyyy-mm-dd hh:nn:ss");
inline const QString kShortDate = QStringLiteral("ddddd");
// The display format of the begin and end while no other is configured.
inline const QString kDefaultDateTimeFormat = QStringLiteral("ddddd   hh:nn");
// The same with seconds.
inline const QString kSecondsDateTimeFormat = QStringLiteral("ddddd   hh:nn:ss");
// The display form of QSO date-times: the form the configuration window
// settled, or else Configuration\DateTimeFormat as stored, read once
// (kDefaultDateTimeFormat when absent or unreadable).
QString DateTimeFormat();
// The configuration window settles the form in use.
void SetDateTimeFormat(const QString& format);

} // namespace PanelFormat
