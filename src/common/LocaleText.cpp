/*
 * Reads numbers, dates and measurements typed in the user's locale into doubles, and writes dates
 * and measurements back as text. Separators and the short date picture are fetched from LocaleInfo
 * on each call, so LocaleInfo must be initialised first for the user's settings to count. Numbers
 * and dates first go through a strict quick reader (plainNumber, isoDateTime) and reach the
 * general one only when the form does not fit. Dates are OLE dates, with the day in the whole part
 * and the time in the fraction. The public readers return false for text they cannot read and then
 * leave the caller's value as it was.
 */
#include "common/LocaleText.h"

#include "common/LocaleInfo.h"
#include "platform/core/OleDate.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace Common {

namespace {

// Gives the null character for an empty text. LocaleInfo stores an empty separator as NUL, so
// isNull() on the result covers both cases.
QChar firstChar(const QString& s) { return s.isEmpty() ? QChar() : s.at(0); }

// One- and two-digit years fall in 1930 to 2029: 29 gives 2029 and 30 gives 1930. The count of
// typed digits decides, not the value, so longer years pass unchanged.
int expandYear(int year, int digits) {
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

// Order of day, month and year in the user's short date picture, as three
// letters among 'd', 'M', 'y'.
QString shortDateOrder() {
    QString picture = LocaleInfo::GetSystemShortDateFormat();
    if (picture.isEmpty())
        picture = QLocale::system().dateFormat(QLocale::ShortFormat);
    QString order;
    // Only the first appearance of each letter counts: "dd.MM.yyyy" gives "dMy" and "yyyy-MM-dd"
    // gives "yMd".
    for (QChar c : picture)
        if ((c == u'd' || c == u'M' || c == u'y') && !order.contains(c))
            order += c;
    // A picture that lacks one of the three letters gives no usable order, and parseDatePart
    // indexes three places, so month, day, year is taken.
    if (order.size() != 3)
        order = QStringLiteral("Mdy");
    return order;
}

// Knows English names only, short or full, in either case, plus "sept". Returns 0 for any other
// word, which the caller must check because its patterns accept any run of three to nine letters.
int monthFromName(const QString& name) {
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    static const char* const full[] = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
    const QString lower = name.toLower();
    for (int i = 0; i < 12; ++i)
        if (lower == QLatin1String(names[i]) || lower == QLatin1String(full[i]))
            return i + 1;
    if (lower == u"sept")
        return 9;
    return 0;
}

// The single gate for calendar dates: days that do not exist, such as 30 February, and years
// outside 100 to 9999 are refused, and out is written only on success.
bool makeDate(int y, int m, int d, double& out) {
    if (!QDate::isValid(y, m, d) || y < 100 || y > 9999)
        return false;
    out = platform::ole::fromDate(y, m, d);
    return true;
}

bool parseDatePart(const QString& text, double& out) {
    // The \2 demands the same separator in both places, so "1/2-2024" does not match. One closing
    // dot is allowed, as in "5.3.2024.".
    static const QRegularExpression numeric(QStringLiteral(R"(^(\d{1,4})([/.\-])(\d{1,2})\2(\d{1,4})\.?$)"));
    QRegularExpressionMatch m = numeric.match(text);
    if (m.hasMatch()) {
        const QString a = m.captured(1), b = m.captured(3), c = m.captured(4);
        // Three or four leading digits can only be a year, so the locale's order is ignored:
        // "2024-3-5" is 5 March everywhere. The last part must then be a day of one or two digits.
        if (a.size() >= 3) // year first: ISO order
            return c.size() <= 2 && makeDate(a.toInt(), b.toInt(), c.toInt(), out);
        int y = 0, mo = 0, d = 0;
        const QString order = shortDateOrder();
        const QString parts[3] = {a, b, c};
        int yearDigits = 4;
        // Assigns the three parts by the locale's order. "3/5/24" is 5 March 2024 under "Mdy" and
        // 3 May 2024 under "dMy". A part with more than two digits is accepted only in the year's
        // place.
        for (int i = 0; i < 3; ++i) {
            const int v = parts[i].toInt();
            if (order.at(i) == u'y') {
                y = v;
                yearDigits = int(parts[i].size());
            } else if (parts[i].size() > 2) {
                return false;
            } else if (order.at(i) == u'M') {
                mo = v;
            } else {
                d = v;
            }
        }
        // A three-digit year is accepted only in the leading form above, not here.
        if (yearDigits == 3)
            return false;
        return makeDate(expandYear(y, yearDigits), mo, d, out);
    }
    // Takes forms such as "5 Mar 2024", "5-March-24" and "5 Mar., 2024"; the pattern below it
    // takes "Mar 5, 2024". Years have two or four digits, and the locale's order plays no part
    // because the month is spelled out.
    static const QRegularExpression dayFirst(QStringLiteral(R"(^(\d{1,2})[ \-]([A-Za-z]{3,9})\.?[ \-,]+(\d{2}|\d{4})$)"));
    static const QRegularExpression monthFirst(QStringLiteral(R"(^([A-Za-z]{3,9})\.? (\d{1,2}),? (\d{2}|\d{4})$)"));
    int d = 0, mo = 0;
    QString year;
    if ((m = dayFirst.match(text)).hasMatch()) {
        d = m.captured(1).toInt();
        mo = monthFromName(m.captured(2));
        year = m.captured(3);
    } else if ((m = monthFirst.match(text)).hasMatch()) {
        mo = monthFromName(m.captured(1));
        d = m.captured(2).toInt();
        year = m.captured(3);
    } else {
        return false;
    }
    return mo != 0 && makeDate(expandYear(year.toInt(), int(year.size())), mo, d, out);
}

bool parseTimePart(const QString& text, double& out) {
    QString sep = QRegularExpression::escape(QStringLiteral(":"));
    const QChar localeSep = firstChar(LocaleInfo::GetLocaleTimeSeparator());
    // The colon stays valid beside the locale's own separator. The locale's character is escaped
    // because it goes into a pattern, where "." for instance has a meaning of its own.
    if (!localeSep.isNull() && localeSep != u':')
        sep = QStringLiteral("[:") + QRegularExpression::escape(QString(localeSep)) + u']';
    // Compiled once per separator (the locale's may change between calls).
    static QString compiledSep;
    static QRegularExpression re;
    if (compiledSep != sep) {
        re = QRegularExpression(
            QStringLiteral(R"(^(\d{1,2})(?:%1(\d{1,2}))?(?:%1(\d{1,2}))?\s*([AaPp][Mm]?)?$)").arg(sep));
        compiledSep = sep;
    }
    const QRegularExpressionMatch m = re.match(text);
    // A lone number such as "14" is not a time; an hour needs minutes or an AM/PM mark, as in "2
    // pm".
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty()))
        return false;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4).toLower();
    // With a mark the hour must be 1 to 12. "12 am" becomes hour 0, "12 pm" stays 12 and "1:30p"
    // becomes 13:30. A single "a" or "p" is enough.
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return false;
        if (ampm.startsWith(u'p') && h != 12)
            h += 12;
        else if (ampm.startsWith(u'a') && h == 12)
            h = 0;
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    out = platform::ole::fromTime(h, mi, s);
    return true;
}

// The ISO form the program writes itself, "yyyy-m-d" with one blank and
// "h:n" or "h:n:s" after it or not (one or two digits each but the year), read
// without the patterns; false when the text has another form. `value` then
// holds what the general reading gives, or `valid` is false.
bool isoDateTime(const QString& text, bool& valid, double& value) {
    qsizetype i = 0;
    // Reads up to `most` digits at the current position and returns how many it found, so the
    // callers can demand exactly four for the year and at least one elsewhere.
    auto number = [&text, &i](int most, int& v) {
        int n = 0;
        v = 0;
        while (n < most && i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9') {
            v = v * 10 + (text.at(i).unicode() - u'0');
            ++i;
            ++n;
        }
        return n;
    };
    auto take = [&text, &i](char16_t c) {
        if (i >= text.size() || text.at(i) != c)
            return false;
        ++i;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    // The checks run from left to right and each one moves the position on, so their order is the
    // order of the text.
    if (number(4, y) != 4 || !take(u'-') || number(2, mo) == 0 || !take(u'-') || number(2, d) == 0)
        return false;
    if (i < text.size()) {
        if (!take(u' ') || number(2, h) == 0 || !take(u':') || number(2, mi) == 0)
            return false;
        if (i < text.size() && (!take(u':') || number(2, se) == 0))
            return false;
        // Anything left over, such as "pm", makes it another form; the general reading then gets
        // the whole text.
        if (i != text.size())
            return false;
    }
    double day = 0;
    // The form fits from here on, so the result is final even when the values are wrong:
    // "2024-02-30" returns true with `valid` false, and the caller refuses it without trying the
    // other readers.
    valid = makeDate(y, mo, d, day) && h <= 23 && mi <= 59 && se <= 59;
    if (valid) {
        const double time = platform::ole::fromTime(h, mi, se);
        // In OLE dates before 30 December 1899 the day is negative while the fraction still counts
        // forward in time. 29 December 1899 at 06:00 is -1.25, so the time is subtracted there.
        value = day + (day < 0 ? -time : time);
    }
    return true;
}

} // namespace

namespace {

// A plain number: a sign or none, 1 to 15 digits in all, and at most one
// decimal separator with digits on both sides (no blank, grouping mark or
// exponent). Its value is the whole number of the digits divided by a power
// of ten, both exact in a double, so the quotient is the decimal's correctly
// rounded value, as the general reading below gives it.
bool plainNumber(const QString& text, QChar dec, double& value) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype size = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (size > 0 && (text.at(0) == u'+' || text.at(0) == u'-')) {
        negative = text.at(0) == u'-';
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    int decimals = -1; // digits after the separator, once it was seen
    bool digitBefore = false;
    for (; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            // Fifteen digits stay below 2^53, which keeps the whole number exact. Leading zeros
            // count as digits too; longer texts go to the general reading.
            if (++digits > 15)
                return false;
            whole = whole * 10 + (c - u'0');
            if (decimals >= 0)
                ++decimals;
            digitBefore = true;
        } else if (c == dec.unicode() && decimals < 0 && digitBefore) {
            decimals = 0;
        } else {
            return false;
        }
    }
    // Refuses a text without digits and one that ends in the separator. For "12.50" the whole
    // number is 1250 with two decimals, giving 1250 / 100 = 12.5.
    if (!digitBefore || decimals == 0)
        return false;
    const double magnitude = decimals > 0 ? static_cast<double>(whole) / kTens[decimals] : static_cast<double>(whole);
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool LocaleTextToNumber(const QString& input, double& value) {
    {
        const QChar dec = firstChar(LocaleInfo::GetLocaleDecimalSeparator());
        // The quick reader is used only with a real decimal separator that is not itself a digit.
        // It gets the untrimmed text, so surrounding blanks lead to the general reading below.
        if (!dec.isNull() && (dec.unicode() < u'0' || dec.unicode() > u'9') && plainNumber(input, dec, value))
            return true;
    }
    const QString text = input.trimmed();
    if (text.isEmpty())
        return false;
    const QChar dec = firstChar(LocaleInfo::GetLocaleDecimalSeparator());
    const QChar group = firstChar(LocaleInfo::GetLocaleThousandSeparator());
    QString standard;
    qsizetype i = 0;
    if (text.at(0) == u'+' || text.at(0) == u'-') {
        if (text.at(0) == u'-')
            standard += u'-';
        ++i;
    }
    bool digits = false;
    bool decimalSeen = false;
    // Rewrites the text into the C locale's form: with "." for grouping and "," for decimals,
    // "1.234,5" becomes "1234.5". Grouping marks count only after a digit and before the decimal
    // separator. The loop stops at the first character that fits nothing, and i stays on it for
    // the exponent test.
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            standard += c;
            digits = true;
        } else if (!dec.isNull() && c == dec && !decimalSeen) {
            standard += u'.';
            decimalSeen = true;
        } else if (!group.isNull() && c == group && !decimalSeen && digits) {
            // grouping marks are passed over among the whole digits
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    // An exponent needs at least one digit of its own, so "1e" is refused while "1E+3" gives 1000.
    if (i < text.size() && (text.at(i) == u'E' || text.at(i) == u'e')) {
        standard += u'e';
        ++i;
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
            standard += text.at(i++);
        bool expDigits = false;
        while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9') {
            standard += text.at(i++);
            expDigits = true;
        }
        if (!expDigits)
            return false;
    }
    // The whole text must have been used up; a unit or a second decimal separator ends here.
    if (i != text.size())
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(standard, &ok);
    // A number too large for a double, such as "1e999", is refused and not passed on as infinity.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool LocaleTextToDate(const QString& input, double& value) {
    const QString text = input.trimmed();
    if (text.isEmpty())
        return false;
    bool valid = false;
    double iso = 0;
    // The return value says whether the form was recognised, `valid` whether the date exists. A
    // recognised form is decided here, valid or not.
    if (isoDateTime(text, valid, iso)) {
        if (valid)
            value = iso;
        return valid;
    }
    double day = 0, time = 0;
    // A time without a date gives just the fraction, which is day 0. It is tried before the date,
    // so a text that fits both patterns is read as a time.
    if (parseTimePart(text, time)) {
        value = time;
        return true;
    }
    if (parseDatePart(text, day)) {
        value = day;
        return true;
    }
    // A date followed by a time: try each blank from the right as the split.
    for (qsizetype i = text.lastIndexOf(u' '); i > 0; i = text.lastIndexOf(u' ', i - 1)) {
        const QString datePart = text.left(i).trimmed();
        const QString timePart = text.mid(i + 1).trimmed();
        if (parseDatePart(datePart, day) && parseTimePart(timePart, time)) {
            // The time is subtracted for negative days, as in isoDateTime.
            value = day + (day < 0 ? -time : time);
            return true;
        }
    }
    return false;
}

QString ShortDateTimeText(double date) {
    QString picture = LocaleInfo::GetSystemShortDateFormat();
    if (picture.isEmpty())
        picture = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Shows the century even when the user's picture has a two-digit year: "dd/MM/yy" becomes
    // "dd/MM/yyyy". The test is needed because replacing "yy" inside "yyyy" would double it.
    if (!picture.contains(QStringLiteral("yyyy")))
        picture.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const platform::ole::DateParts p = platform::ole::toParts(date);
    // The time part ignores the locale: 24-hour clock, colons, two digits each.
    return QDate(p.year, p.month, p.day).toString(picture) + QStringLiteral("   ") +
           QString::asprintf("%02d:%02d:%02d", p.hour, p.minute, p.second);
}

QString GeneralDateTimeText(double date) {
    const platform::ole::DateParts p = platform::ole::toParts(date);
    QString picture = LocaleInfo::GetSystemShortDateFormat();
    if (picture.isEmpty())
        picture = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!picture.contains(QStringLiteral("yyyy")))
        picture.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QString day = QDate(p.year, p.month, p.day).toString(picture);
    const bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
    // Midnight shows the date alone. This comes before the test for day 0 below, so the value 0
    // gives a date and not an empty-looking time.
    if (midnight)
        return day;
    // The time picture: Qt's "AP"/"ap" or the system's "tt" mark the 12-hour
    // clock, "hh"/"HH" a two-digit hour.
    const QString timePicture = LocaleInfo::GetUserLocaleInfo(LocaleInfo::LOCALE_USER_DEFAULT,
                                                             LocaleInfo::LOCALE_STIMEFORMAT);
    const bool twelveHour = timePicture.contains(u'a', Qt::CaseInsensitive) || timePicture.contains(u't');
    const bool twoDigitHour = timePicture.contains(QStringLiteral("hh"), Qt::CaseInsensitive);
    QString sep = LocaleInfo::GetLocaleTimeSeparator();
    if (sep.isEmpty())
        sep = QStringLiteral(":");
    int hour = p.hour;
    // Hours 0 and 12 both show as 12, and 13 shows as 1; the AM or PM added below tells them apart
    // and is taken from the 24-hour value.
    if (twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    QString time = twoDigitHour ? QString::asprintf("%02d", hour) : QString::number(hour);
    time += sep + QString::asprintf("%02d", p.minute) + sep + QString::asprintf("%02d", p.second);
    if (twelveHour)
        time += p.hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM");
    // Values between -1 and 1 have no day part, so 0.5 gives only the time of noon.
    if (std::trunc(date) == 0)
        return time;
    return day + u' ' + time;
}

// Stricter than LocaleTextToNumber: no grouping marks and no exponent, but "." is a decimal mark
// in every locale beside the locale's own. With "." for grouping and "," for decimals, "1.234" is
// 1.234 here and 1234 there.
bool MeasurementToNumber(const QString& text, double& value) {
    const QString trimmed = text.trimmed();
    const QChar dec = firstChar(LocaleInfo::GetLocaleDecimalSeparator());
    QString standard;
    standard.reserve(trimmed.size());
    bool digits = false;
    bool mark = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // isDigit() also accepts digits of other scripts; the limit of 128 keeps to 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            standard += c;
        } else if ((c == u'.' || (!dec.isNull() && c == dec)) && !mark) {
            mark = true;
            standard += u'.';
        } else if ((c == u'-' || c == u'+') && i == 0) {
            standard += c;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    bool ok = false;
    const double parsed = standard.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads "0.3". Trailing zeros are
// dropped, and values from 1e15 up are written with an exponent.
QString StandardMeasurementText(double value) { return QString::number(value, 'g', 15); }

// The standard text has at most one "." and no grouping marks, so a plain replacement is enough:
// 2.5 becomes "2,5" where the comma is the decimal symbol.
QString LocaleMeasurementText(double value) {
    QString text = StandardMeasurementText(value);
    const QString dec = LocaleInfo::GetLocaleDecimalSeparator();
    if (!dec.isEmpty())
        text.replace(QLatin1Char('.'), dec);
    return text;
}

} // namespace Common
