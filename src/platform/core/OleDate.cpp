/*
 * Converts between calendar fields, day-count doubles and text. Both directions meet in an integer
 * day number counted from 1970-01-01, which kEpoch shifts to the OLE base. fromParts and toParts
 * are the central pair: the Qt conversions, the formatting and parse all pass through one of them.
 * Below zero a double carries its time as a magnitude, so day and time are joined by sign and not
 * by plain addition.
 */
#include "platform/core/OleDate.h"

#include <cmath>

namespace platform::ole {

namespace {

// Days from 0000-03-01 based civil calendar (Howard Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, so the leap day falls at
    // the year's end. 2000-02-29 is worked out with y = 1999.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // doy counts from 1 March. The -3 becomes unsigned and wraps, which still gives m - 3: 30
    // December is (153 * 9 + 2) / 5 + 29 = 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days come out before the division by 365: day 1460 is the 29 February that ends the
    // fourth year, and (1460 - 1) / 365 gives 3 where 1460 / 365 would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Comes to -25569; subtracting it makes 1899-12-30 day 0.
const long long kEpoch = daysFromCivil(1899, 12, 30);

} // namespace

double fromDate(int year, int month, int day) {
    // Normalise the month first, then let the day run over freely.
    long long y = year + (month - 1) / 12;
    // The remainder takes the sign of month - 1: month 0 gives -1, which becomes 11 with the year
    // one lower, so December of the year before. Month 14 gives 1, the next year's February.
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    // Counting from the first lets day be 0 or negative although daysFromCivil takes it unsigned:
    // day 0 of March 2024 is 29 February.
    return static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m + 1), 1) - kEpoch + (day - 1));
}

double fromTime(int hour, int minute, int second, int millisecond) {
    const double secs = hour * 3600.0 + minute * 60.0 + second;
    if (millisecond == 0)
        return secs / 86400.0;
    return (secs * 1000.0 + millisecond) / 86400000.0;
}

double fromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const double days = fromDate(year, month, day);
    const double t = fromTime(hour, minute, second, millisecond);
    // OLE dates before the epoch keep a positive time part: -1.25 is 1899-12-29 06:00.
    return days >= 0 ? days + t : days - t;
}

double fromParts(const DateParts& p) {
    return fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
}

DateParts toParts(double date) {
    DateParts p;
    // Truncation goes towards zero, so -1.25 splits into -1 and 0.25, matching what fromParts
    // builds.
    double whole = std::trunc(date);
    double frac = std::fabs(date - whole);
    long long ms = std::llround(frac * 86400000.0);
    // Rounding can fill the day: 1.9999999999 gives 86400000 ms, which becomes 0:00 of day 2
    // instead of hour 24.
    if (ms >= 86400000LL) {
        ms -= 86400000LL;
        whole += date >= 0 ? 1 : -1;
    }
    civilFromDays(static_cast<long long>(whole) + kEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

double fromQDateTime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    return fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime toQDateTime(double date, Qt::TimeSpec spec) {
    const DateParts p = toParts(date);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.millisecond), spec);
}

static QString pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

namespace {

// "yyyy-mm-dd" and, with time, " hh:nn:ss" written digit by digit; a year
// outside 0..9999 is written as pad writes it.
QString isoText(const DateParts& p, bool time) {
    if (p.year < 0 || p.year > 9999) {
        QString text = pad(p.year, 4) + QLatin1Char('-') + pad(p.month, 2) + QLatin1Char('-') + pad(p.day, 2);
        if (time)
            text += QLatin1Char(' ') + pad(p.hour, 2) + QLatin1Char(':') + pad(p.minute, 2) + QLatin1Char(':') +
                    pad(p.second, 2);
        return text;
    }
    // Uninitialised, so the calls below must fill every place: 4+1+2+1+2 = 10 for the date, 9 more
    // for the time.
    QString text(time ? 19 : 10, Qt::Uninitialized);
    QChar* o = text.data();
    auto digits = [&o](int v, int width) {
        for (int i = width - 1; i >= 0; --i, v /= 10)
            o[i] = QChar(u'0' + v % 10);
        o += width;
    };
    auto put = [&o](char16_t c) { *o++ = QChar(c); };
    digits(p.year, 4);
    put(u'-');
    digits(p.month, 2);
    put(u'-');
    digits(p.day, 2);
    if (time) {
        put(u' ');
        digits(p.hour, 2);
        put(u':');
        digits(p.minute, 2);
        put(u':');
        digits(p.second, 2);
    }
    return text;
}

} // namespace

QString isoDate(double date) { return isoText(toParts(date), false); }

DateParts wholeSecondParts(double date) {
    DateParts p = toParts(date);
    // The second is added to the double and the sum split again so that it carries: 23:59:59.600
    // today becomes 00:00:00 tomorrow. Under 500 the milliseconds stay in the parts.
    if (p.millisecond >= 500)
        p = toParts(fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second) +
                    (date >= 0 ? 1.0 : -1.0) / 86400.0);
    return p;
}

QString isoDateTime(double date) { return isoText(wholeSecondParts(date), true); }

namespace {

// The regular expressions' \s and \d: ASCII white space and digits.
bool isSpaceChar(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}
bool isDigitChar(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// A text read left to right.
struct DateScanner {
    const QString& text;
    qsizetype pos = 0;
    bool atEnd() const { return pos >= text.size(); }
    void skipSpaces() {
        while (!atEnd() && isSpaceChar(text[pos]))
            ++pos;
    }
    bool take(char16_t c) {
        if (atEnd() || text[pos].unicode() != c)
            return false;
        ++pos;
        return true;
    }
    // from to most digits (as many as there are, up to most), at least from.
    bool number(int from, int most, int& value) {
        int n = 0;
        value = 0;
        while (n < most && !atEnd() && isDigitChar(text[pos])) {
            value = value * 10 + (text[pos].unicode() - u'0');
            ++pos;
            ++n;
        }
        return n >= from;
    }
    // "h:n" or "h:n:s" (one or two digits each); the position stays when
    // there is none.
    bool time(int& h, int& n, int& s) {
        const qsizetype start = pos;
        s = 0;
        if (number(1, 2, h) && take(u':') && number(1, 2, n)) {
            // Seconds without digits are given back with their colon: "12:30:" reads as 12:30 and
            // leaves the colon for parse to refuse.
            const qsizetype beforeSeconds = pos;
            if (!(take(u':') && number(1, 2, s))) {
                pos = beforeSeconds;
                s = 0;
            }
            return true;
        }
        pos = start;
        return false;
    }
};

} // namespace

// ISO ^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$ and
// US ^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$, read by hand
// (the import parses a date or two per record).
bool parse(const QString& text, double& out) {
    DateScanner sc{text};
    sc.skipSpaces();
    const qsizetype first = sc.pos;
    int y = 0, m = 0, d = 0;
    int a = 0;
    bool iso = false;
    // Four digits and a hyphen settle on ISO, with no way back to the US form. For 1/2/2024 the
    // one-digit number fails here and reading restarts at first.
    if (sc.number(1, 4, a) && sc.pos - first == 4 && sc.take(u'-')) {
        iso = true;
        y = a;
        if (!(sc.number(1, 2, m) && sc.take(u'-') && sc.number(1, 2, d)))
            return false;
    } else {
        sc.pos = first;
        if (!(sc.number(1, 2, m) && sc.take(u'/') && sc.number(1, 2, d) && sc.take(u'/')))
            return false;
        const qsizetype yearStart = sc.pos;
        if (!sc.number(4, 4, y) || (!sc.atEnd() && isDigitChar(text[sc.pos])) || sc.pos - yearStart != 4)
            return false;
    }
    int h = 0, n = 0, s = 0;
    const qsizetype afterDate = sc.pos;
    qsizetype p = sc.pos;
    while (p < text.size() && (iso ? (text[p] == QLatin1Char(' ') || text[p] == QLatin1Char('T')) : isSpaceChar(text[p])))
        ++p;
    bool timed = false;
    // A time needs a separator before it. When no time follows, the position goes back, so
    // trailing blanks pass below but a lone T does not.
    if (p > afterDate) {
        sc.pos = p;
        timed = sc.time(h, n, s);
        if (!timed)
            sc.pos = afterDate;
    }
    if (!timed)
        h = n = s = 0;
    sc.skipSpaces();
    if (!sc.atEnd()) {
        // The seconds may have been the start of something else: without
        // them the rest must be blank too, which it is not (":" is no blank).
        return false;
    }
    // Checked before fromParts, which would run 30 February over into March; out is written only
    // on success.
    if (!QDate::isValid(y, m, d))
        return false;
    if (h > 23 || n > 59 || s > 59)
        return false;
    out = fromParts(y, m, d, h, n, s);
    return true;
}

} // namespace platform::ole
