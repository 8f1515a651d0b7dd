#pragma once

#include "common/LocaleText.h"

#include <QString>
#include <QtGlobal>

class QTextStream;

namespace platform::forms {
class ComboBox;
}

// Small general-purpose helpers: integer min/max, the number and date tests
// that guard every conversion of typed or received text, ampersand escapes,
// blanks, right alignment, colour components and the fixed-width column
// printers of the text reports.
namespace Common {

int Max(int a, int b);
int Min(int a, int b);
// The smaller of two longs as a 16-bit integer; a smaller value outside
// -32768..32767 is reported as an overflow and gives 0.
qint16 MinLong(qint32 a, qint32 b);

// True when the text converts to a date in the user's locale (short date
// format, ISO yyyy-mm-dd, English month names; optionally with a time) or
// is a time of day.
bool IsDate(const QString& text);
// The year (1901-3999) of the date that the text denotes, else 4000.
int ValidYear(const QString& text);

// The first character is "0" to "9".
bool IsDigit(const QString& text);
// Some character is "0" to "9".
bool ContainsDigits(const QString& text);
// 16-bit and 32-bit whole number tests: leading blanks, then digits and signs
// only, holding a digit, and in range when the text converts.
bool IsInteger(const QString& text);
bool IsLong(const QString& text);
// Digits, signs and the user's decimal separator (IsFormattedReal: also the
// digit-grouping separator), holding a digit. The number is not converted.
bool IsReal(const QString& text);
bool IsFormattedReal(const QString& text);

// Selects the first entry of a selector whose text equals the text without
// regard to case, unless the selector already shows such a text; True when
// it then shows it, False (selector unchanged) when no entry matches.
bool SetCombo(platform::forms::ComboBox& control, const QString& text);

// "True" or "False", as debug lines and the error log write a flag.
QString TrueFalseText(bool value);

// Every "&" doubled, so that a caption shows it instead of an access key.
QString DoubleAmpersand(const QString& text);
// Every lone "&" doubled; a pair "&&" stays a pair.
QString DoubleApostrophe(const QString& text);
// The text without blanks and tabs.
QString RemoveBlanks(const QString& text);
// Blanks before the text up to the width (a text holding a number); a width
// smaller than the text is reported and gives the empty text.
QString RightAlign(const QString& text, const QString& width);
// "a, b, c" for the bytes in bits 16-23, 8-15 and 0-7 of the colour.
QString ColorComponents(qint32 colour);

// Column printers of the text reports. They append to the current line of
// the report file and never end it; the column is always exactly width wide.
void PrintField(QTextStream& theFile, const QString& text, int width);      // right-aligned
void PrintLeftField(QTextStream& theFile, const QString& text, int width);  // left-aligned
void PrintRightField(QTextStream& theFile, const QString& text, int width, int gap); // right-aligned, then gap

} // namespace Common
