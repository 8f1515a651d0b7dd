/*
 * Converts between numbers, dates and text, maps characters to and from Windows-1252 codes, and
 * compiles and runs LIKE patterns. Dates travel as OLE day numbers: parseDate turns text into one,
 * and dateText, datePart, weekday and datePartOf take their calendar fields from dateParts, so
 * they share its rounding to whole seconds. toNumber, roundToInteger and parseDate report failure
 * to the caller, while val falls back to 0. LikePattern::compile turns a pattern into a list of
 * items, which matches, literalPrefix and slashPart then read without changing it.
 */
#include "platform/dao/jet/Vba.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace dao::jet::vba {

using platform::ole::DateParts;

QString doubleText(double v) {
    // %G would print negative zero as "-0"; this comparison is true for both zeros.
    if (v == 0)
        return QStringLiteral("0"); // also -0
    char buf[48];
    // %G drops trailing zeros and changes to an exponent below 1E-4 or from 1E15 on: 0.0001 stays
    // "0.0001", while 0.00001 becomes "1E-05".
    std::snprintf(buf, sizeof buf, "%.15G", v);
    return QString::fromLatin1(buf);
}

QString singleText(double v) {
    if (v == 0)
        return QStringLiteral("0");
    char buf[48];
    // Seven digits hide what widening a float to a double adds: 0.1f arrives as 0.100000001490116
    // and prints as "0.1".
    std::snprintf(buf, sizeof buf, "%.7G", v);
    return QString::fromLatin1(buf);
}

static QString pad2(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

QString dateText(double d) {
    const DateParts p = dateParts(d);
    // Day 0 stands for a time without a date. It is tested before noTime, so 0.5 gives "12:00:00"
    // and 0 gives "00:00:00", not an empty text.
    const bool noDay = p.year == 1899 && p.month == 12 && p.day == 30;
    const bool noTime = p.hour == 0 && p.minute == 0 && p.second == 0;
    const QString time = pad2(p.hour) + QLatin1Char(':') + pad2(p.minute) + QLatin1Char(':') + pad2(p.second);
    if (noDay)
        return time;
    const QString day = QString::number(p.year).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') +
                        pad2(p.month) + QLatin1Char('-') + pad2(p.day);
    return noTime ? day : day + QLatin1Char(' ') + time;
}

std::optional<double> toNumber(const QString& s) {
    // The digits need at least one figure on either side of the point: "5." and ".5" pass, "."
    // does not. Blanks may stand between sign and digits.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([+-]?)\s*(\d+\.?\d*|\.\d+)(?:[eEdD]([+-]?\d+))?\s*$)"));
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    QString text = m.captured(1) + m.captured(2);
    if (m.capturedLength(3) > 0)
        text += QLatin1Char('e') + m.captured(3);
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double val(const QString& s) {
    QString t;
    t.reserve(s.size());
    // Blanks go before anything is read, so they may split a number: "1 6 15 st" gives 1615.
    for (QChar c : s)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t.append(c);
    const qsizetype n = t.size();
    if (n >= 2 && t[0] == QLatin1Char('&')) {
        const QChar k = t[1].toUpper();
        const int base = k == QLatin1Char('H') ? 16 : k == QLatin1Char('O') ? 8 : 0;
        if (base == 0)
            return 0;
        quint64 v = 0;
        qsizetype i = 2;
        for (; i < n; ++i) {
            const char16_t ch = t[i].toLower().unicode();
            // 99 is a digit in neither base, so any other character ends the number, as does an 8
            // after &O.
            const int digit = ch >= u'0' && ch <= u'9' ? ch - u'0' : ch >= u'a' && ch <= u'f' ? ch - u'a' + 10 : 99;
            if (digit >= base)
                break;
            // Keeping the low 32 bits at each step stops v from overflowing however many digits
            // follow: "&H1FFFFFFFF" ends as FFFFFFFF and gives -1.
            v = (v * static_cast<quint64>(base) + static_cast<quint64>(digit)) & 0xFFFFFFFFULL;
        }
        // Up to four hex digits (six octal) make an Integer, more a Long: both signed.
        const bool shortForm = base == 16 ? (i - 2) <= 4 : (i - 2) <= 6;
        // The count of digits, leading zeros included, picks the type: "&HFFFF" is -1 but
        // "&H0FFFF" is 65535. The value test matters for octal, where the six digits of "&O777777"
        // make 262143, too large for 16 bits.
        if (shortForm && v <= 0xFFFF)
            return static_cast<double>(static_cast<qint16>(static_cast<quint16>(v)));
        return static_cast<double>(static_cast<qint32>(static_cast<quint32>(v)));
    }
    qsizetype i = 0;
    QString num;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        num.append(t[i++]);
    bool digits = false, point = false;
    for (; i < n; ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128) {
            num.append(t[i]);
            digits = true;
        } else if (t[i] == QLatin1Char('.') && !point) {
            num.append(t[i]);
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point without a digit is no number.
    if (!digits)
        return 0;
    // The exponent counts only if a digit follows it, so "5 east" gives 5 and "2e3x" gives 2000.
    if (i < n && QStringLiteral("eEdD").contains(t[i])) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            exp.append(t[j++]);
        const qsizetype start = j;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128)
            exp.append(t[j++]);
        if (j > start)
            num += exp;
    }
    if (num.endsWith(QLatin1Char('.')))
        num.chop(1);
    const double v = num.toDouble();
    return v;
}

std::optional<qint64> roundToInteger(double v, qint64 lo, qint64 hi) {
    // NaN would slip through the range test below, because its comparisons are false, and
    // converting it to an integer is undefined.
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v); // the default mode rounds half to even
    // The range applies to the rounded value: with hi at 32767, 32767.4 passes and 32767.5 rounds
    // to 32768 and fails.
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi))
        return std::nullopt;
    return static_cast<qint64>(r);
}

// ---------------------------------------------------------------- dates

static int monthFromName(const QString& name) {
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    const QString lower = name.toLower();
    if (lower.size() < 3)
        return 0;
    // Any prefix of three letters or more will do ("sep", "sept"). Three letters tell all twelve
    // names apart, so the first match is the only one. The 0 for an unknown name makes the date
    // check in parseDay fail.
    for (int i = 0; i < 12; ++i)
        if (QLatin1String(names[i]).startsWith(lower))
            return i + 1;
    return 0;
}

static int fullYear(const QString& digits) {
    const int y = digits.toInt();
    // The number of digits decides, not the value: "29" is 2029 and "30" is 1930, while "0029"
    // stays 29 and is then refused by parseDay.
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

static bool parseDay(const QString& s, int& y, int& m, int& d) {
    // The back-reference \2 demands the same separator twice, so "2020-1/5" is no date. A
    // four-digit start belongs to this form alone, which keeps it apart from the month-first form
    // below.
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})([-/.])(\d{1,2})\2(\d{1,2})$)"));
    static const QRegularExpression us(QStringLiteral(R"(^(\d{1,2})([-/.])(\d{1,2})\2(\d{4}|\d{2})$)"));
    static const QRegularExpression dayName(
        QStringLiteral(R"(^(\d{1,2})[-\s]+([A-Za-z]+)\.?[-\s,]+(\d{4}|\d{2})$)"));
    static const QRegularExpression nameDay(
        QStringLiteral(R"(^([A-Za-z]+)\.?[-\s]+(\d{1,2})\s*,?[-\s]*(\d{4}|\d{2})$)"));
    QRegularExpressionMatch mt;
    if ((mt = iso.match(s)).hasMatch()) {
        y = mt.captured(1).toInt();
        m = mt.captured(3).toInt();
        d = mt.captured(4).toInt();
    } else if ((mt = us.match(s)).hasMatch()) {
        m = mt.captured(1).toInt();
        d = mt.captured(3).toInt();
        y = fullYear(mt.captured(4));
        // "13/2/2020" becomes 13 February, while "3/2/2020" keeps the month first. With both
        // numbers above 12 nothing is swapped and the validity check fails.
        if (m > 12 && d <= 12) // not a month: the day came first
            std::swap(m, d);
    } else if ((mt = dayName.match(s)).hasMatch()) {
        d = mt.captured(1).toInt();
        m = monthFromName(mt.captured(2));
        y = fullYear(mt.captured(3));
    } else if ((mt = nameDay.match(s)).hasMatch()) {
        m = monthFromName(mt.captured(1));
        d = mt.captured(2).toInt();
        y = fullYear(mt.captured(3));
    } else {
        return false;
    }
    // Year, month and day may already be overwritten when this returns false, so the caller must
    // not use them then.
    return y >= 100 && y <= 9999 && QDate::isValid(y, m, d);
}

// "yyyy-mm-dd hh:mm:ss" in ASCII digits, the form the program writes its
// dates in: read straight, as the general reading below would read it.
static bool parseIsoDateTime(const QString& text, double& out) {
    if (text.size() != 19)
        return false;
    const QChar* c = text.constData();
    int digits[14];
    int n = 0;
    for (qsizetype i = 0; i < 19; ++i) {
        const char16_t ch = c[i].unicode();
        // A nonzero sep marks one of the five separator positions; the other 14 of the 19
        // characters fill digits exactly.
        const char16_t sep = i == 4 || i == 7 ? u'-' : i == 10 ? u' ' : i == 13 || i == 16 ? u':' : 0;
        if (sep) {
            if (ch != sep)
                return false;
        } else if (ch >= u'0' && ch <= u'9') {
            digits[n++] = ch - u'0';
        } else {
            return false;
        }
    }
    const auto number = [&digits](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + digits[i];
        return v;
    };
    const int y = number(0, 4), m = number(4, 2), d = number(6, 2);
    const int h = number(8, 2), mi = number(10, 2), s = number(12, 2);
    // A refusal here is not final: parseDate goes on to its general reading, which applies the
    // same limits.
    if (y < 100 || !QDate::isValid(y, m, d) || h > 23 || mi > 59 || s > 59)
        return false;
    out = platform::ole::fromParts(y, m, d, h, mi, s);
    return true;
}

bool parseDate(const QString& text, double& out) {
    if (parseIsoDateTime(text, out))
        return true;
    // The text is taken apart from its end: the AM/PM mark, then the time, and what remains must
    // be a date. "1 Jan 2020 2:05 PM" loses "PM", then "2:05", leaves "1 Jan 2020" for parseDay
    // and ends at 14:05. out is written only on success.
    QString s = text.trimmed();
    static const QRegularExpression ampmRe(QStringLiteral(R"(\s*([AaPp])\.?[Mm]\.?$)"));
    // The blank or T before the time is part of the match, so cutting at its start removes that
    // too: "2020-01-05T10:00" leaves "2020-01-05".
    static const QRegularExpression timeRe(QStringLiteral(R"((?:^|[\sT])(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)"));
    int ampm = 0; // 1 AM, 2 PM
    QRegularExpressionMatch mt = ampmRe.match(s);
    if (mt.hasMatch()) {
        ampm = mt.captured(1).toUpper() == QLatin1String("A") ? 1 : 2;
        s.truncate(mt.capturedStart());
    }
    int h = 0, n = 0, sec = 0;
    bool hasTime = false;
    mt = timeRe.match(s);
    if (mt.hasMatch()) {
        h = mt.captured(1).toInt();
        n = mt.captured(2).toInt();
        sec = mt.capturedLength(3) > 0 ? mt.captured(3).toInt() : 0;
        hasTime = true;
        s.truncate(mt.capturedStart());
        s = s.trimmed();
    }
    if (ampm != 0 && !hasTime)
        return false;
    // These defaults are day 0, so a time alone yields just a fraction: "18:00" gives 0.75.
    int y = 1899, m = 12, d = 30;
    if (!s.isEmpty()) {
        if (!parseDay(s, y, m, d))
            return false;
    } else if (!hasTime) {
        return false;
    }
    if (ampm != 0) {
        // With AM or PM the hour must be 1 to 12. 12 AM becomes 0 and 12 PM stays 12; "13:00 PM"
        // is refused.
        if (h < 1 || h > 12)
            return false;
        if (ampm == 1 && h == 12)
            h = 0;
        else if (ampm == 2 && h < 12)
            h += 12;
    }
    if (h > 23 || n > 59 || sec > 59)
        return false;
    out = platform::ole::fromParts(y, m, d, h, n, sec);
    return true;
}

DateParts dateParts(double d) {
    // The negated form also catches NaN. Both bounds are exclusive so that the first and last day
    // count whole: -657434.75 is 18:00 on 100-01-01, as the fraction of a negative OLE date still
    // runs forward from midnight.
    if (!(d > -657435.0 && d < 2958466.0))
        return DateParts{}; // outside 100-01-01 .. 9999-12-31: no calendar date (day 0)
    DateParts p = platform::ole::toParts(d);
    // Half a second or more moves on to the next second, through the serial number so that minutes
    // and hours carry: 10:59:59.600 becomes 11:00:00. The step is negative for dates below day 0,
    // whose time grows away from zero: -1.25 is 06:00 and -1.5 is 12:00.
    if (p.millisecond >= 500)
        p = platform::ole::toParts(platform::ole::fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second) +
                                   (d >= 0 ? 1.0 : -1.0) / 86400.0);
    p.millisecond = 0;
    return p;
}

double datePart(double d) {
    const DateParts p = dateParts(d);
    return platform::ole::fromDate(p.year, p.month, p.day);
}

static int weekdayOf(const QDate& date, int firstDay) {
    if (firstDay < 1 || firstDay > 7)
        firstDay = 1;
    // QDate counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0 before 1 is
    // added.
    const int fromSunday = date.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
    // Adding 7 keeps the dividend from going negative: a Sunday (1) with weeks starting on Monday
    // (2) gives (1 - 2 + 7) % 7 + 1 = 7.
    return (fromSunday - firstDay + 7) % 7 + 1;
}

int weekday(double d, int firstDay) {
    const DateParts p = dateParts(d);
    return weekdayOf(QDate(p.year, p.month, p.day), firstDay);
}

static QDate firstWeekStart(int year, int firstDay, int firstWeek) {
    const QDate jan1(year, 1, 1);
    const int wd = weekdayOf(jan1, firstDay);
    // Start from the week that holds January 1, which is also the answer for any firstWeek other
    // than 2 and 3. For 2021, with Monday first, January 1 is a Friday (wd 5), so the week starts
    // on December 28. Only three of its days lie in 2021, so firstWeek 2 moves on to January 4.
    QDate start = jan1.addDays(-(wd - 1));
    if (firstWeek == 2 && wd > 4) // the first week with four days of the year
        start = start.addDays(7);
    else if (firstWeek == 3 && wd != 1) // the first full week
        start = start.addDays(7);
    return start;
}

std::optional<int> datePartOf(const QString& interval, double d, int firstDay, int firstWeek) {
    const DateParts p = dateParts(d);
    const QDate date(p.year, p.month, p.day);
    // The names ignore case and outer blanks. Minutes are "n" because "m" is the month, and "y" is
    // the day of the year.
    const QString i = interval.trimmed().toLower();
    if (i == QLatin1String("yyyy"))
        return p.year;
    if (i == QLatin1String("q"))
        return (p.month - 1) / 3 + 1;
    if (i == QLatin1String("m"))
        return p.month;
    if (i == QLatin1String("y"))
        return date.dayOfYear();
    if (i == QLatin1String("d"))
        return p.day;
    if (i == QLatin1String("w"))
        return weekdayOf(date, firstDay);
    if (i == QLatin1String("ww")) {
        QDate start = firstWeekStart(p.year, firstDay, firstWeek);
        // Days before the first week belong to the last week of the year before. With Monday first
        // and firstWeek 2, 2021-01-01 counts from 2019-12-30: 368 days / 7 + 1 = week 53.
        if (date < start)
            start = firstWeekStart(p.year - 1, firstDay, firstWeek);
        return static_cast<int>(start.daysTo(date) / 7 + 1);
    }
    if (i == QLatin1String("h"))
        return p.hour;
    if (i == QLatin1String("n"))
        return p.minute;
    if (i == QLatin1String("s"))
        return p.second;
    return std::nullopt;
}

// ---------------------------------------------------------------- Windows-1252

static const char16_t kAnsi80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int ansiCode(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // Table index i stands for code 0x80 + i. A character found nowhere gives the code of "?", so
    // the result is never negative.
    for (int i = 0; i < 32; ++i)
        if (kAnsi80[i] == u)
            return 0x80 + i;
    return '?';
}

std::optional<QChar> ansiChar(int code) {
    if (code < 0 || code > 255)
        return std::nullopt;
    if (code >= 0x80 && code < 0xA0)
        return QChar(kAnsi80[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}

// ---------------------------------------------------------------- LIKE

static char16_t fold(char16_t c) { return QChar::toCaseFolded(c); }

std::optional<LikePattern> LikePattern::compile(const QString& pattern) {
    LikePattern out;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        Item item;
        if (c == u'*') {
            // A run of stars means the same as one. Collapsing it also lets slashPart rely on
            // fixed item positions.
            if (!out.items_.empty() && out.items_.back().kind == Item::Star)
                continue;
            item.kind = Item::Star;
        } else if (c == u'?') {
            item.kind = Item::AnyChar;
        } else if (c == u'#') {
            item.kind = Item::Digit;
        } else if (c == u'[') {
            // The first "]" closes the set, so a set cannot contain one. "!" negates only directly
            // after "[".
            qsizetype j = i + 1;
            bool negated = false;
            if (j < n && pattern[j] == QLatin1Char('!')) {
                negated = true;
                ++j;
            }
            const qsizetype start = j;
            while (j < n && pattern[j] != QLatin1Char(']'))
                ++j;
            if (j >= n)
                return std::nullopt; // no closing bracket
            const QString body = pattern.mid(start, j - start);
            // Continue from the closing bracket; the loop's own step then passes it.
            i = j;
            if (body.isEmpty()) {
                if (!negated)
                    continue; // "[]" stands for nothing
                item.kind = Item::Literal; // "[!]" is the character "!"
                item.ch = u'!';
                out.items_.push_back(item);
                continue;
            }
            item.kind = Item::Set;
            item.negated = negated;
            for (qsizetype k = 0; k < body.size();) {
                const char16_t a = body[k].unicode();
                // A "-" makes a range only between two characters; in "[a-]" and "[-a]" it stands
                // for itself.
                if (k + 2 < body.size() && body[k + 1] == QLatin1Char('-')) {
                    const char16_t b = body[k + 2].unicode();
                    if (a > b)
                        return std::nullopt; // a descending range
                    item.ranges.push_back({a, b});
                    k += 3;
                } else {
                    item.ranges.push_back({a, a});
                    ++k;
                }
            }
            // As a Literal the character counts in literalPrefix and slashPart, so "a[*]b" has the
            // prefix "a*b". It has to be folded, because itemMatches compares it with folded text.
            if (!negated && item.ranges.size() == 1 && item.ranges[0].lo == item.ranges[0].hi) {
                item.kind = Item::Literal; // "[*]" and the like: one escaped character
                item.ch = fold(item.ranges[0].lo);
                item.ranges.clear();
            }
        } else {
            item.kind = Item::Literal;
            item.ch = fold(c);
        }
        out.items_.push_back(std::move(item));
    }
    return out;
}

bool LikePattern::itemMatches(const Item& item, QChar c) const {
    switch (item.kind) {
    case Item::Literal:
        return fold(c.unicode()) == item.ch;
    case Item::AnyChar:
        return true;
    case Item::Digit:
        return c.unicode() >= u'0' && c.unicode() <= u'9';
    case Item::Set: {
        // Ranges keep the case they were written in, so each form of the character is tried: "b"
        // falls in [A-C] through its upper case. Negation comes after all forms, so [!A-C] refuses
        // "b" too.
        const char16_t forms[4] = {c.unicode(), fold(c.unicode()), c.toUpper().unicode(), c.toLower().unicode()};
        bool hit = false;
        for (const Range& r : item.ranges)
            for (char16_t f : forms)
                hit = hit || (f >= r.lo && f <= r.hi);
        return hit != item.negated;
    }
    case Item::Star:
        break;
    }
    return false;
}

QString LikePattern::literalPrefix(bool* whole) const {
    QString prefix;
    size_t i = 0;
    // Surrogates end the prefix because fold sees one UTF-16 unit at a time and cannot fold the
    // character that a pair makes.
    for (; i < items_.size() && items_[i].kind == Item::Literal && !QChar::isSurrogate(items_[i].ch); ++i)
        prefix += QChar(items_[i].ch);
    // An empty pattern has no items, so it gives an empty prefix with whole set to true.
    if (whole)
        *whole = i == items_.size();
    return prefix;
}

std::optional<std::pair<LikePattern::SlashPart, QString>> LikePattern::slashPart() const {
    const auto isSlash = [this](size_t i) { return items_[i].kind == Item::Literal && items_[i].ch == u'/'; };
    const size_t m = items_.size();
    if (m < 3 || items_[0].kind != Item::Star || !isSlash(1))
        return std::nullopt;
    // The inner form needs five items, star, slash, one character, slash, star; end then leaves
    // out the closing slash and star.
    const bool inner = m >= 5 && items_[m - 1].kind == Item::Star && isSlash(m - 2);
    const size_t end = inner ? m - 2 : m;
    QString part;
    for (size_t i = 2; i < end; ++i) {
        if (items_[i].kind != Item::Literal || isSlash(i) || QChar::isSurrogate(items_[i].ch))
            return std::nullopt;
        part += QChar(items_[i].ch);
    }
    if (part.isEmpty())
        return std::nullopt;
    return std::make_pair(inner ? SlashPart::Inner : SlashPart::Last, part);
}

bool LikePattern::matches(const QString& text) const {
    // Every item but * takes exactly one character, so the classic greedy
    // match with one back-track point for the last * is exact and linear-ish.
    const size_t n = static_cast<size_t>(text.size());
    const size_t m = items_.size();
    size_t t = 0, p = 0;
    bool haveStar = false;
    size_t starP = 0, starT = 0;
    while (t < n) {
        if (p < m && items_[p].kind == Item::Star) {
            haveStar = true;
            starP = p++;
            starT = t;
        } else if (p < m && itemMatches(items_[p], text[static_cast<qsizetype>(t)])) {
            ++p;
            ++t;
        } else if (haveStar) {
            // Only the last star is retried, letting it take one character more. For "*ab" on
            // "aab", the try from 0 fails at the second "a"; the star then takes the first "a" and
            // "ab" matches from 1.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // A star left over at the end of the text matches nothing, so "a*" accepts "a". Any other item
    // left over means no match.
    while (p < m && items_[p].kind == Item::Star)
        ++p;
    return p == m;
}

} // namespace dao::jet::vba
