/*
 * Reads user-locale text into numbers and OLE dates and writes values in pattern-driven display
 * forms. FormatNumberText and FormatDateText read first, then hand the value to FormatNumber or
 * FormatDate; text they cannot read comes back as it stands, so an entry is not lost. Locale
 * separators are fetched anew by each call that needs them. The one state that changes between
 * calls is the date-time display format, filled by DateTimeFormat and replaced by
 * SetDateTimeFormat.
 */
#include "common/PanelFormats.h"

#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "platform/core/OleDate.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <limits>

namespace PanelFormat {

namespace {

struct NumberPattern {
    bool grouping = false;
    int minWhole = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Only the counts matter, not where the characters stand: "#,###,##0.000###" gives grouping, at
// least one whole digit, at least 3 decimals and at most 3 + 3 = 6. A "#" in the whole part is not
// counted, as whole digits are never cut off.
NumberPattern parsePattern(const QString& pattern) {
    NumberPattern p;
    const int point = static_cast<int>(pattern.indexOf(QLatin1Char('.')));
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    p.grouping = whole.contains(QLatin1Char(','));
    p.minWhole = static_cast<int>(whole.count(QLatin1Char('0')));
    p.minDecimals = static_cast<int>(fraction.count(QLatin1Char('0')));
    p.maxDecimals = p.minDecimals + static_cast<int>(fraction.count(QLatin1Char('#')));
    return p;
}

QString shortDatePicture() {
    QString picture = LocaleInfo::GetSystemShortDateFormat();
    if (picture.isEmpty())
        picture = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Without this test a four-digit year would be doubled to eight letters. "M/d/yy" becomes
    // "M/d/yyyy"; a picture without a year stays without one.
    if (!picture.contains(QStringLiteral("yyyy")))
        picture.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return picture;
}

} // namespace

bool ReadNumber(const QString& text, double& value) { return Common::LocaleTextToNumber(text, value); }

QString PowerText(const QString& power) {
    // The whole-number form "#": digits only, no leading zeros, "" for zero.
    auto wholeNumber = [](const QString& text) {
        double value = 0;
        if (!Common::LocaleTextToNumber(text, value))
            return text;
        const double rounded = std::round(value);
        if (rounded == 0)
            return QString();
        return QString::number(rounded, 'f', 0);
    };
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
    const qsizetype at = separator.isEmpty() ? -1 : power.indexOf(separator);
    if (at < 0)
        return wholeNumber(power);
    const qsizetype fractionStart = at + separator.size();
    // Works on the text without parsing it, so the remaining digits stay exactly as typed. With
    // "." as separator, "100.50" has its fraction from index 4: the scan passes the 0 at index 5,
    // stops at the 5 and gives "100.5".
    for (qsizetype i = power.size() - 1; i >= fractionStart; --i)
        if (power.at(i) != QLatin1Char('0'))
            return power.left(i + 1);
    // Only zeros, or nothing, after the separator: the whole part alone.
    return wholeNumber(power.left(at));
}

QString FormatNumber(double value, const QString& pattern) {
    const NumberPattern p = parsePattern(pattern);
    const double scale = std::pow(10.0, p.maxDecimals);
    double rounded = value;
    // Scaled values from 9e15 up come close to 2^53, beyond which a double cannot hold every whole
    // number, so they skip this step. Below it, 0.125 under "0.00" goes to 12.5, 13 and then 0.13.
    if (std::fabs(value * scale) < 9.0e15)
        rounded = std::round(value * scale) / scale; // halves away from zero
    // The magnitude is written without its sign, so padding and grouping never meet a minus.
    // QString::number uses "." in any locale, which the split below relies on.
    QString digits = QString::number(std::fabs(rounded), 'f', p.maxDecimals);
    QString whole = digits, fraction;
    const int point = static_cast<int>(digits.indexOf(QLatin1Char('.')));
    if (point >= 0) {
        whole = digits.left(point);
        fraction = digits.mid(point + 1);
    }
    while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole == QStringLiteral("0") && p.minWhole == 0)
        whole.clear();
    while (whole.size() < p.minWhole)
        whole.prepend(QLatin1Char('0'));
    if (p.grouping) {
        const QString sep = LocaleInfo::GetLocaleThousandSeparator();
        // Runs from the right so that an insertion does not shift the positions still to come:
        // "1234567" takes separators at 4, then 1. Padded zeros are grouped too: 5 under "0,000"
        // gives "0,005" where the separator is a comma.
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, sep);
    }
    QString out = whole;
    if (!fraction.isEmpty())
        out += LocaleInfo::GetLocaleDecimalSeparator() + fraction;
    // A negative value that rounds to zero loses its sign: -0.001 under "0.00" shows no minus.
    const bool zero = rounded == 0.0;
    if (rounded < 0 && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

// The pattern spans the first to the last digit character, index 2 to 6 in "  0.000". Other
// characters inside that span are not copied to the result.
QString FormatNumberAmongLiterals(double value, const QString& format) {
    static const QString digitChars = QStringLiteral("0#.,");
    int first = 0;
    while (first < format.size() && !digitChars.contains(format[first]))
        ++first;
    int last = static_cast<int>(format.size()) - 1;
    while (last >= first && !digitChars.contains(format[last]))
        --last;
    if (last < first)
        return format;
    return format.left(first) + FormatNumber(value, format.mid(first, last - first + 1)) + format.mid(last + 1);
}

QString FormatNumberText(const QString& text, const QString& pattern) {
    if (text.isEmpty())
        return QString();
    double value = 0;
    if (!ReadNumber(text, value))
        return text;
    return FormatNumber(value, pattern);
}

bool ReadDate(const QString& text, double& value) {
    if (text.trimmed().isEmpty())
        return false;
    return Common::LocaleTextToDate(text, value);
}

QString FormatDate(double date, const QString& format) {
    const platform::ole::DateParts p = platform::ole::toParts(date);
    QString out;
    const auto two = [](int n) { return QString::asprintf("%02d", n); };
    for (int i = 0; i < format.size();) {
        const QString rest = format.mid(i);
        // Tested before "dd", which would otherwise take the same text as two day numbers and a
        // stray "d". Matching is case-sensitive, so "MM" is copied as it is.
        if (rest.startsWith(QStringLiteral("ddddd"))) {
            out += QDate(p.year, p.month, p.day).toString(shortDatePicture());
            i += 5;
        } else if (rest.startsWith(QStringLiteral("yyyy"))) {
            out += QString::asprintf("%04d", p.year);
            i += 4;
        } else if (rest.startsWith(QStringLiteral("mm"))) {
            out += two(p.month);
            i += 2;
        } else if (rest.startsWith(QStringLiteral("dd"))) {
            out += two(p.day);
            i += 2;
        } else if (rest.startsWith(QStringLiteral("hh"))) {
            out += two(p.hour);
            i += 2;
        } else if (rest.startsWith(QStringLiteral("nn"))) {
            out += two(p.minute);
            i += 2;
        } else if (rest.startsWith(QStringLiteral("ss"))) {
            out += two(p.second);
            i += 2;
        } else {
            out += format.at(i);
            ++i;
        }
    }
    return out;
}

QString FormatDateText(const QString& text, const QString& format) {
    double date = 0;
    if (!ReadDate(text, date))
        return text;
    return FormatDate(date, format);
}

qint16 EntityCode(const QString& text) {
    double value = 0;
    if (!ReadNumber(text, value))
        return 0;
    // Rounding precedes the range test: 32767.4 is accepted as 32767, while 32767.6 becomes 32768
    // and gives 0. A result of 0 therefore does not tell a typed zero from unusable text.
    value = std::nearbyint(value);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(value);
}

namespace {
// An empty format means that none has been read or set yet.
QString& cachedDateTimeFormat() {
    static QString format;
    return format;
}
} // namespace

QString DateTimeFormat() {
    QString& format = cachedDateTimeFormat();
    if (format.isEmpty()) {
        try {
            // If this throws, the cache stays empty: the default serves this call only and the
            // next call reads the setting again. Only a non-empty format is kept.
            format = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                              QStringLiteral("DateTimeFormat"), kDefaultDateTimeFormat);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.GetDateTimeFormat"));
            return kDefaultDateTimeFormat;
        }
    }
    // Kept (b): an empty format writes every begin and end as empty text.
    return format.isEmpty() ? kDefaultDateTimeFormat : format;
}

// Changes the format in memory only; an empty one makes the next DateTimeFormat call read the
// setting again.
void SetDateTimeFormat(const QString& format) { cachedDateTimeFormat() = format; }

} // namespace PanelFormat
