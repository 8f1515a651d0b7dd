#pragma once

// The value rules of the expression language (those of the Basic runtime the
// engine shares): conversions between numbers, dates and text, Val, rounding,
// the LIKE pattern dialect and Format. They are plain functions of Qt values so
// that the SQL functions and the translator apply the same rules.

#include "platform/core/OleDate.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace dao::jet::vba {

// Field type codes used as conversion tags (how a value is rendered as text).
enum Tag { kAny = 0, kBool = 1, kSingle = 6, kDate = 8 };

// Text of a Double as CStr gives it: up to 15 significant digits, "1E+16", "1E-05".
QString doubleText(double v);
// Text of a Single: up to 7 significant digits.
QString singleText(double v);
// Text of a date: "yyyy-mm-dd", "hh:nn:ss" or both, leaving out a zero part as CStr does.
QString dateText(double d);

// Strict conversion of text to a number (CDbl): optional blanks and sign, digits,
// one decimal point, an exponent. Anything else fails.
std::optional<double> toNumber(const QString& s);
// Val: the number at the start of the text, 0 when there is none ("20M" -> 20).
// Blanks, tabs and line feeds are ignored anywhere; &H and &O prefixes are read.
double val(const QString& s);
// Rounds half to even and checks the range; fails outside [lo, hi] or for NaN.
std::optional<qint64> roundToInteger(double v, qint64 lo, qint64 hi);

// A date/time text as # literals, CDate and criteria accept: ISO "yyyy-mm-dd",
// US "m/d/yyyy" (day/month taken when the month would exceed 12), two-digit
// years (00-29 -> 20xx), month names ("1 Jan 2020", "Jan 1, 2020"), unpadded
// times "h:n[:s]" with optional AM/PM, a time alone (day 0).
bool parseDate(const QString& text, double& out);
// The calendar fields of a date with the time rounded to whole seconds (day 0
// for a number outside the years 100-9999).
platform::ole::DateParts dateParts(double d);
// The whole-day part of a date (towards zero, as the date part of an OLE date).
double datePart(double d);
// Weekday 1..7 counted from firstDay (1 = Sunday; 0 means Sunday too).
int weekday(double d, int firstDay);
// DatePart for "yyyy","q","m","y","d","w","ww","h","n","s"; nullopt for others.
std::optional<int> datePartOf(const QString& interval, double d, int firstDay, int firstWeek);

// Windows-1252 code of a character (Asc) and back (Chr); -1 / empty when outside it.
int ansiCode(QChar c);
std::optional<QChar> ansiChar(int code);

// Format(value, pattern). value is a number (or date serial, when isDate or the
// pattern is a date pattern) or text; nullopt means Null (a number that cannot
// be shown, such as one that % scales beyond the range of a double).
std::optional<QString> formatNumber(double v, const QString& pattern, bool isDate);
QString formatText(const QString& v, const QString& pattern);

// A compiled LIKE pattern: * any run, ? one character, # one digit,
// [a-c] [!a-c] sets (case-insensitive), brackets escape * ? # [; every other
// character (including % _ ! ]) stands for itself; case is ignored.
class LikePattern {
public:
    static std::optional<LikePattern> compile(const QString& pattern);
    bool matches(const QString& text) const;
    // The characters every match starts with, case-folded: the literal items
    // before the first wildcard or set (characters outside the Basic
    // Multilingual Plane end it too). whole: the pattern is that text alone.
    QString literalPrefix(bool* whole = nullptr) const;
    // For "*/x" (Last) and "*/x/*" (Inner), x one or more literal characters
    // other than "/": x, case-folded; nullopt for every other pattern. A text
    // matches "*/x" exactly when its part after its last "/" is x, and "*/x/*"
    // exactly when one of the parts between its first and last "/" is x.
    enum class SlashPart { Last, Inner };
    std::optional<std::pair<SlashPart, QString>> slashPart() const;

private:
    struct Range {
        char16_t lo, hi;
    };
    struct Item {
        enum Kind { Literal, AnyChar, Digit, Star, Set } kind;
        char16_t ch = 0;           // Literal, folded
        bool negated = false;      // Set
        std::vector<Range> ranges; // Set
    };
    bool itemMatches(const Item& item, QChar c) const;
    std::vector<Item> items_;
};

} // namespace dao::jet::vba
