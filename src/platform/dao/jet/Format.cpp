// Format(value, pattern): the named formats, date patterns (d m y h n s w q,
// AM/PM), digit patterns (0 # . , % E+) with up to four sections, and the text
// patterns (@ & < >). Names of months and days are English.
#include "platform/dao/jet/Vba.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace dao::jet::vba {

namespace {

// Indexed by month - 1, so January must stay first; three-letter month names are cut from these
// with left(3).
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first because QDate::dayOfWeek() runs from 1 for Monday to 7 for Sunday, and taking
// it % 7 turns Sunday into 0.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// One piece of a pattern: a literal run or a placeholder token.
struct Piece {
    bool literal;
    QString text; // literal text, or the token (e.g. "mm", "AM/PM")
};

// Splits a pattern on ';' outside quotes and escapes.
QStringList sections(const QString& pattern) {
    // Quotes and backslashes stay in the returned sections, because digitTokens reads them again
    // later. At least one section comes back, even for an empty pattern, which is why formatNumber
    // can use parts[0] unchecked. For example, 0.0;"a;b" gives two sections, 0.0 and "a;b".
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // Copying the escaped character along with its backslash keeps \; from splitting the
        // pattern and \" from opening a quoted run.
        if (!quoted && c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

bool isDateLetter(QChar c) {
    return QStringLiteral("dmyhnswqcDMYHNSWQC").contains(c);
}

// Tokenises a date pattern into literals and runs of one letter.
std::vector<Piece> datePieces(const QString& p) {
    // Neighbouring literals merge into one piece, while each token stays separate. A token is
    // never empty, so formatDate may read its first character without a check.
    std::vector<Piece> out;
    auto lit = [&](const QString& s) {
        if (!out.empty() && out.back().literal)
            out.back().text += s;
        else
            out.push_back({true, s});
    };
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        if (c == QLatin1Char('"')) {
            // An unclosed quote makes the rest of the pattern literal.
            const qsizetype end = p.indexOf(QLatin1Char('"'), i + 1);
            lit(p.mid(i + 1, (end < 0 ? p.size() : end) - i - 1));
            i = end < 0 ? p.size() : end + 1;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < p.size())
                lit(QString(p[i + 1]));
            // Stepping by two also ends the loop when the backslash is the last character; that
            // backslash then adds nothing.
            i += 2;
        } else if (p.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            // The marker has to be matched as a whole before its M could be taken for a month
            // token. Its case is kept because formatDate prints the half as written: "am/pm" gives
            // am or pm.
            out.push_back({false, p.mid(i, 5)});
            i += 5;
        } else if (p.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            out.push_back({false, p.mid(i, 3)});
            i += 3;
        } else if (isDateLetter(c)) {
            qsizetype j = i;
            while (j < p.size() && p[j].toLower() == c.toLower())
                ++j;
            // A run ignores case and is stored in lower case, so "Mm" is the single token "mm" and
            // formatDate can compare against lower-case letters.
            out.push_back({false, p.mid(i, j - i).toLower()});
            i = j;
        } else {
            lit(QString(c));
            ++i;
        }
    }
    return out;
}

QString two(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

QString formatDate(double d, const QString& pattern) {
    const std::vector<Piece> pieces = datePieces(pattern);
    const platform::ole::DateParts p = dateParts(d);
    const QDate date(p.year, p.month, p.day);
    // The marker usually follows the hour, so the whole pattern is scanned before any output. A
    // slash in a token can only come from AM/PM or A/P, since the one in "m/d" is a literal.
    bool twelve = false;
    for (const Piece& pc : pieces)
        if (!pc.literal && pc.text.contains(QLatin1Char('/')))
            twelve = true;
    QString out;
    // Walks by index because an m token has to look at its neighbours on both sides.
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& pc = pieces[k];
        if (pc.literal) {
            out += pc.text;
            continue;
        }
        const QString& t = pc.text;
        const QChar c = t[0].toLower();
        const int len = static_cast<int>(t.size());
        if (t.contains(QLatin1Char('/'))) { // AM/PM, A/P in the case written
            // Noon counts as PM and midnight as AM.
            const bool pm = p.hour >= 12;
            const QStringList halves = t.split(QLatin1Char('/'));
            out += pm ? halves.value(1) : halves.value(0);
        } else if (c == QLatin1Char('d')) {
            // One or two letters give the day number, three or four the weekday name, five the
            // short date and six or more the long date. The last two call formatDate again; this
            // ends because neither inner pattern has a run of more than four d.
            if (len <= 2)
                out += len == 1 ? QString::number(p.day) : two(p.day);
            else if (len <= 4)
                out += len == 3 ? QString::fromLatin1(kDays[date.dayOfWeek() % 7]).left(3)
                                : QString::fromLatin1(kDays[date.dayOfWeek() % 7]);
            else
                out += formatDate(d, len == 5 ? QStringLiteral("m/d/yyyy") : QStringLiteral("dddd, mmmm d, yyyy"));
        } else if (c == QLatin1Char('m')) {
            // m next to an hour before it or a second after it is a minute.
            bool minute = false;
            // Finds the nearest token to the left, skipping literals such as ":". In "yyyy-mm-dd
            // hh:mm:ss" the first mm has yyyy before it and dd after it, so it is the month; the
            // second follows hh, so it is the minute.
            for (size_t b = k; b-- > 0;)
                if (!pieces[b].literal) {
                    minute = pieces[b].text[0] == QLatin1Char('h');
                    break;
                }
            // Looks right only when the left side did not settle it, which makes the m in "m:ss" a
            // minute.
            for (size_t a = k + 1; !minute && a < pieces.size(); ++a)
                if (!pieces[a].literal) {
                    minute = pieces[a].text[0] == QLatin1Char('s');
                    break;
                }
            // Three or more letters give a month name even next to an hour; the neighbour test
            // matters only for m and mm.
            if (minute && len <= 2)
                out += len == 1 ? QString::number(p.minute) : two(p.minute);
            else if (len <= 2)
                out += len == 1 ? QString::number(p.month) : two(p.month);
            else
                out += len == 3 ? QString::fromLatin1(kMonths[p.month - 1]).left(3)
                                : QString::fromLatin1(kMonths[p.month - 1]);
        } else if (c == QLatin1Char('y')) {
            // A single y is the day of the year, not a short year. Three or more letters give the
            // full year, padded to four digits.
            if (len == 1)
                out += QString::number(date.dayOfYear());
            else if (len == 2)
                out += two(p.year % 100);
            else
                out += QString::number(p.year).rightJustified(4, QLatin1Char('0'));
        } else if (c == QLatin1Char('h')) {
            int h = p.hour;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (twelve)
                h = h % 12 == 0 ? 12 : h % 12;
            out += len == 1 ? QString::number(h) : two(h);
        } else if (c == QLatin1Char('n')) {
            // Unlike m, n means minutes whatever stands next to it.
            out += len == 1 ? QString::number(p.minute) : two(p.minute);
        } else if (c == QLatin1Char('s')) {
            out += len == 1 ? QString::number(p.second) : two(p.second);
        } else if (c == QLatin1Char('w')) {
            out += QString::number(*datePartOf(len == 1 ? QStringLiteral("w") : QStringLiteral("ww"), d, 1, 1));
        } else if (c == QLatin1Char('q')) {
            // Integer division groups the months in threes: month 3 gives 2 / 3 + 1 = 1, and month
            // 11 gives 10 / 3 + 1 = 4.
            out += QString::number((p.month - 1) / 3 + 1);
        } else if (c == QLatin1Char('c')) {
            out += dateText(d);
        }
    }
    return out;
}

// Rounds half away from zero to a number of decimals, as Format does.
double roundAway(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // std::round takes halves away from zero, so 0.125 to two decimals goes 12.5, 13, 0.13. Doing
    // this before printing matters because printf may settle an exact tie the other way.
    const double r = std::round(v * scale) / scale;
    // Scaling a huge value can overflow to infinity, as 1e308 does with two decimals. The value is
    // then returned unrounded.
    return std::isfinite(r) ? r : v;
}

QString group(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: in "1234567" that is before
        // the 2 (six left) and the 5 (three left), giving 1,234,567. The i > 0 test prevents a
        // leading comma. The count is only right if the text holds nothing but digits.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// One element of a digit-pattern section.
struct DigitToken {
    enum Kind { Zero, Hash, Point, Comma, Exponent, Literal } kind;
    QString text; // Literal: the text; Exponent: "E+", "e-" ...
};

bool isPlaceholder(const DigitToken& t) { return t.kind == DigitToken::Zero || t.kind == DigitToken::Hash; }

// Splits one section into tokens. Quoted and escaped characters are always
// literal, so that a quoted "0" or "e" is never read as a placeholder or an
// exponent; "." and "," count only next to placeholders, E+/E-/e+/e- only
// after one. Sets percent when the section holds an unquoted "%".
std::vector<DigitToken> digitTokens(const QString& pattern, bool& percent) {
    std::vector<DigitToken> out;
    // Set at the first 0 or # and never cleared. Until then a comma or an E+ is plain text, so a
    // comma ahead of the number is printed as it stands.
    bool seenPlaceholder = false;
    auto literal = [&](const QString& s) {
        if (!out.empty() && out.back().kind == DigitToken::Literal)
            out.back().text += s;
        else
            out.push_back({DigitToken::Literal, s});
    };
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        // Lets a point open the number, as in ".00", while a point in leading text stays a
        // literal.
        const bool placeholderNext = i + 1 < n && (pattern[i + 1] == QLatin1Char('0') || pattern[i + 1] == QLatin1Char('#'));
        if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            literal(pattern.mid(i + 1, (end < 0 ? n : end) - i - 1));
            // Stops on the closing quote, because the loop's own ++i then steps past it.
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < n)
                literal(QString(pattern[++i]));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            out.push_back({c == QLatin1Char('0') ? DigitToken::Zero : DigitToken::Hash, {}});
            seenPlaceholder = true;
        } else if (c == QLatin1Char('.') && (seenPlaceholder || placeholderNext)) {
            out.push_back({DigitToken::Point, {}});
        } else if (c == QLatin1Char(',') && seenPlaceholder) {
            out.push_back({DigitToken::Comma, {}});
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && seenPlaceholder && i + 1 < n &&
                   (pattern[i + 1] == QLatin1Char('+') || pattern[i + 1] == QLatin1Char('-'))) {
            // Both characters are kept: formatDigits prints the letter in the case given and uses
            // the sign to decide whether a plus is shown.
            out.push_back({DigitToken::Exponent, pattern.mid(i, 2)});
            ++i;
        } else {
            // The sign is also kept as a literal, so it prints where it was written. The flag is
            // never reset here, so the caller must pass it in as false.
            if (c == QLatin1Char('%'))
                percent = true;
            literal(QString(c));
        }
    }
    return out;
}

// Formats a non-negative number with one digit-pattern section; nullopt
// (Null) when the number cannot be shown, as when % scales it past the range.
std::optional<QString> formatDigits(double v, const QString& pattern) {
    bool percent = false;
    const std::vector<DigitToken> tokens = digitTokens(pattern, percent);
    // Scaling comes before rounding, so the decimals apply to the percentage: 0.125 with "0%"
    // becomes 12.5 and prints as 13%.
    if (percent)
        v *= 100;
    if (!std::isfinite(v))
        return std::nullopt;

    // Literals before the first placeholder and after the last one frame the number.
    size_t first = tokens.size(), last = 0;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (isPlaceholder(tokens[i])) {
            first = std::min(first, i);
            last = i;
        }
    QString prefix, suffix;
    // Lets a section be plain words, such as a quoted "none" for zero; the number itself is not
    // shown.
    if (first == tokens.size()) { // no placeholder: the literals alone
        for (const DigitToken& t : tokens)
            prefix += t.kind == DigitToken::Literal ? t.text : QString();
        return prefix;
    }
    for (size_t i = 0; i < first; ++i)
        if (tokens[i].kind == DigitToken::Literal)
            prefix += tokens[i].text;
    // A point just before the first placeholder belongs to the number (".00").
    if (first > 0 && tokens[first - 1].kind == DigitToken::Point)
        --first;
    // A point after the last placeholder is still printed, so 5 with "0." gives "5.". A comma
    // there is dropped and does not switch on grouping.
    for (size_t i = last + 1; i < tokens.size(); ++i)
        if (tokens[i].kind == DigitToken::Literal)
            suffix += tokens[i].text;
        else if (tokens[i].kind == DigitToken::Point || tokens[i].kind == DigitToken::Comma)
            suffix += tokens[i].kind == DigitToken::Point ? QStringLiteral(".") : QString();

    // The integer part, the fraction and the exponent of the core.
    std::vector<DigitToken> intPart, fracPart, expPart;
    // Points into tokens, which must therefore stay alive and unchanged until the exponent is
    // written at the end.
    const DigitToken* exponentMark = nullptr;
    bool hasPoint = false;
    for (size_t i = first; i <= last; ++i) {
        const DigitToken& t = tokens[i];
        // Once the exponent mark is seen, every later token belongs to the exponent. Before it,
        // the first point divides integer from fraction. In "$#,##0.00" the $ is already in the
        // prefix, #,##0 goes to intPart and the two last zeros go to fracPart.
        if (exponentMark) {
            expPart.push_back(t);
        } else if (t.kind == DigitToken::Exponent) {
            exponentMark = &t;
        } else if (t.kind == DigitToken::Point && !hasPoint) {
            hasPoint = true;
        } else if (hasPoint) {
            if (t.kind != DigitToken::Comma && t.kind != DigitToken::Point)
                fracPart.push_back(t);
        } else {
            intPart.push_back(t);
        }
    }
    const auto placeholders = [](const std::vector<DigitToken>& ts, bool zerosOnly) {
        return static_cast<int>(std::count_if(ts.begin(), ts.end(), [zerosOnly](const DigitToken& t) {
            return zerosOnly ? t.kind == DigitToken::Zero : isPlaceholder(t);
        }));
    };

    int exponent = 0;
    // Zero is left out because its logarithm is not finite; it prints with exponent 0.
    if (exponentMark && v != 0) {
        const int lead = std::max(1, placeholders(intPart, false));
        // Chooses the exponent so that as many digits stand before the point as there are integer
        // placeholders. With 12345, "0.00E+00" gives exponent 4 and 1.2345, while "00.0E+0" gives
        // exponent 3 and 12.345.
        exponent = static_cast<int>(std::floor(std::log10(v))) - (lead - 1);
        // In two steps: 10^exponent alone may leave the range of a double.
        v /= std::pow(10.0, exponent / 2);
        v /= std::pow(10.0, exponent - exponent / 2);
    }
    // Both kinds of placeholder set how many decimals are computed, but only zeros set how many
    // must remain.
    const int fracMax = placeholders(fracPart, false);
    const int fracMin = placeholders(fracPart, true);

    v = roundAway(v, fracMax);
    // Rounding can add an integer digit: 9.996 with "0.00E+00" becomes 10.00, which this turns
    // into 1.00 with the exponent raised by one.
    if (exponentMark && v >= std::pow(10.0, std::max(1, placeholders(intPart, false))) && v != 0) {
        v /= 10; // rounding carried into another digit
        ++exponent;
    }
    if (!std::isfinite(v))
        return std::nullopt;
    // The first call only measures. A large double can have over 300 digits before the point, so
    // the buffer is sized from the result, plus one for the terminating zero.
    std::string buf(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", fracMax, v)) + 1, '\0');
    std::snprintf(buf.data(), buf.size(), "%.*f", fracMax, v);
    const QString text = QString::fromLatin1(buf.c_str());
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString intDigits = point < 0 ? text : text.left(point);
    QString frac = point < 0 ? QString() : text.mid(point + 1);
    // Drops trailing zeros that only a # asked for. With "0.0##", 2.5 is computed as 2.500 and its
    // fraction is cut back to "5"; 2 keeps one zero.
    while (frac.size() > fracMin && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // An empty integer part lets the placeholder decide: 0.5 gives ".50" with "#.00" and "0.50"
    // with "0.00".
    if (intDigits == QLatin1String("0"))
        intDigits.clear();

    // Integer placeholders fill from the right; surplus digits go before the first.
    const bool thousands = std::any_of(intPart.begin(), intPart.end(),
                                       [](const DigitToken& t) { return t.kind == DigitToken::Comma; });
    // group counts characters, so a literal among the integer digits, as in "000-0000", turns
    // grouping off.
    const bool onlyPlaceholders = std::all_of(intPart.begin(), intPart.end(), [](const DigitToken& t) {
        return isPlaceholder(t) || t.kind == DigitToken::Comma;
    });
    QString intOut;
    // Counts the digits not yet placed; they are taken from the right end.
    qsizetype d = intDigits.size();
    size_t firstPlaceholder = 0;
    while (firstPlaceholder < intPart.size() && !isPlaceholder(intPart[firstPlaceholder]))
        ++firstPlaceholder;
    // Works from right to left so that literals fall between the right digits: 1234567 with
    // "000-0000" gives 123-4567.
    for (size_t i = intPart.size(); i-- > 0;) {
        const DigitToken& t = intPart[i];
        if (isPlaceholder(t)) {
            if (d > 0)
                intOut.prepend(intDigits[--d]);
            else if (t.kind == DigitToken::Zero)
                intOut.prepend(QLatin1Char('0'));
            // The leftmost placeholder takes everything left over, so no digit is lost: 1234 with
            // "00" places 4, then 3, then puts "12" in front.
            if (i == firstPlaceholder && d > 0) {
                intOut.prepend(intDigits.left(d));
                d = 0;
            }
        } else if (t.kind == DigitToken::Literal) {
            intOut.prepend(t.text);
        }
    }
    if (d > 0) // no integer placeholder (".00"): the digits go first
        intOut.prepend(intDigits.left(d));
    // Grouping runs after zero padding, so the padding is grouped too: 12 with "0,000" becomes
    // 0012 and then 0,012.
    if (thousands && onlyPlaceholders)
        intOut = group(intOut);

    QString out = prefix + intOut;
    // The point is printed even if no decimals remain, so 5 with "0.##" gives "5.".
    if (hasPoint) {
        out += QLatin1Char('.');
        qsizetype k = 0;
        for (const DigitToken& t : fracPart) {
            if (t.kind == DigitToken::Literal)
                out += t.text;
            else if (k < frac.size())
                out += frac[k++];
        }
    }
    if (exponentMark) {
        // Zeros after the mark give the minimum width: exponent 4 with "E+00" prints as 04, and a
        // longer exponent is not cut.
        const int expDigits = std::max(1, placeholders(expPart, true));
        out += exponentMark->text[0];
        // A negative exponent shows its minus with either mark; E- merely leaves out the plus.
        if (exponent < 0)
            out += QLatin1Char('-');
        else if (exponentMark->text[1] == QLatin1Char('+'))
            out += QLatin1Char('+');
        out += QString::number(std::abs(exponent)).rightJustified(expDigits, QLatin1Char('0'));
        for (const DigitToken& t : expPart)
            if (t.kind == DigitToken::Literal)
                out += t.text;
    }
    return out + suffix;
}

bool isDigitPattern(const QString& p) {
    // Quotes and escapes are skipped as in digitTokens, so a 0 inside quoted text does not make
    // the pattern numeric.
    bool quoted = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && p[i] == QLatin1Char('\\'))
            ++i;
        else if (!quoted && (p[i] == QLatin1Char('0') || p[i] == QLatin1Char('#')))
            return true;
    }
    return false;
}

bool isDatePattern(const QString& p) {
    // Any unquoted date letter is enough, so many ordinary words qualify. formatNumber therefore
    // asks this only after the named formats and isDigitPattern have been ruled out.
    for (const Piece& pc : datePieces(p))
        if (!pc.literal)
            return true;
    return false;
}

} // namespace

std::optional<QString> formatNumber(double v, const QString& pattern, bool isDate) {
    if (!std::isfinite(v))
        return std::nullopt;
    // Trimming and lower-casing serve the name lookup alone; the pattern itself keeps its spaces
    // and case. Names must be tried first, because "standard" or "percent" contains date letters
    // and would otherwise be read as a date pattern.
    const QString named = pattern.trimmed().toLower();
    // This is the one place where isDate matters, which is why the recursive calls below can pass
    // false.
    if (named.isEmpty())
        return isDate ? dateText(v) : doubleText(v);
    if (named == QLatin1String("general date"))
        return dateText(v);
    if (named == QLatin1String("long date"))
        return formatDate(v, QStringLiteral("dddd, mmmm d, yyyy"));
    if (named == QLatin1String("medium date"))
        return formatDate(v, QStringLiteral("dd-mmm-yy"));
    if (named == QLatin1String("short date"))
        return formatDate(v, QStringLiteral("m/d/yyyy"));
    if (named == QLatin1String("long time"))
        return formatDate(v, QStringLiteral("h:nn:ss AM/PM"));
    if (named == QLatin1String("medium time"))
        return formatDate(v, QStringLiteral("hh:nn AM/PM"));
    if (named == QLatin1String("short time"))
        return formatDate(v, QStringLiteral("hh:nn"));
    if (named == QLatin1String("general number"))
        return doubleText(v);
    // The second section carries the sign as brackets, so -1234.5 gives ($1,234.50).
    if (named == QLatin1String("currency"))
        return formatNumber(v, QStringLiteral("$#,##0.00;($#,##0.00)"), false);
    if (named == QLatin1String("fixed"))
        return formatNumber(v, QStringLiteral("0.00"), false);
    if (named == QLatin1String("standard"))
        return formatNumber(v, QStringLiteral("#,##0.00"), false);
    if (named == QLatin1String("percent"))
        return formatNumber(v, QStringLiteral("0.00%"), false);
    if (named == QLatin1String("scientific"))
        return formatNumber(v, QStringLiteral("0.00E+00"), false);
    if (named == QLatin1String("yes/no"))
        return v != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (named == QLatin1String("true/false"))
        return v != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (named == QLatin1String("on/off"))
        return v != 0 ? QStringLiteral("On") : QStringLiteral("Off");

    // Digit placeholders win over date letters: "0 days" is a number followed by text, although d,
    // y and s are date letters.
    if (!isDigitPattern(pattern) && isDatePattern(pattern))
        return formatDate(v, pattern);
    const QStringList parts = sections(pattern);
    // The second section gets the absolute value and supplies its own sign: -5 with "0;(0)" gives
    // (5). If that section is empty, the first one is used and a minus is added below.
    if (v < 0 && parts.size() > 1 && !parts[1].isEmpty())
        return formatDigits(-v, parts[1]);
    // An empty third section also falls back to the first.
    if (v == 0 && parts.size() > 2 && !parts[2].isEmpty())
        return formatDigits(0, parts[2]);
    const std::optional<QString> body = formatDigits(std::fabs(v), parts[0]);
    if (!body)
        return std::nullopt;
    // A negative number rounded to all zeros shows no sign.
    const bool showsDigit = body->indexOf(QRegularExpression(QStringLiteral("[1-9]"))) >= 0;
    // The minus goes ahead of the whole text, prefix included, so -5 with "$0" gives -$5, while
    // -0.004 with "0.00" gives 0.00.
    return v < 0 && showsDigit ? QLatin1Char('-') + *body : *body;
}

QString formatText(const QString& v, const QString& pattern) {
    int placeholders = 0;
    bool upper = false, lower = false;
    // The full count is needed before filling starts, since the right-to-left pass recognises the
    // leftmost placeholder by it.
    for (QChar c : pattern) {
        if (c == QLatin1Char('@') || c == QLatin1Char('&'))
            ++placeholders;
        else if (c == QLatin1Char('>'))
            upper = true;
        else if (c == QLatin1Char('<'))
            lower = true;
    }
    QString out;
    if (placeholders == 0) {
        out = v;
    } else {
        // Characters fill the placeholders from the right; surplus goes before the first.
        qsizetype d = v.size();
        int seen = 0;
        // "1234567" with "@@@-@@@@" gives 123-4567. When characters run out, @ leaves a space and
        // & leaves nothing, so "ab" is padded to four characters by "@@@@" but stays "ab" with
        // "&&&&".
        for (qsizetype i = pattern.size(); i-- > 0;) {
            const QChar c = pattern[i];
            if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
                ++seen;
                if (d > 0)
                    out.prepend(v[--d]);
                else if (c == QLatin1Char('@'))
                    out.prepend(QLatin1Char(' '));
                // True at the leftmost placeholder. "abcde" with "@@" places e and d there, then
                // puts "abc" in front, so nothing is cut off.
                if (seen == placeholders && d > 0) {
                    out.prepend(v.left(d));
                    d = 0;
                }
            } else if (c != QLatin1Char('<') && c != QLatin1Char('>') && c != QLatin1Char('!')) {
                out.prepend(c);
            }
        }
    }
    // Case is applied to the finished text, so letters copied from the pattern change as well. If
    // both > and < occur, upper case wins, whatever their order.
    if (upper)
        return out.toUpper();
    if (lower)
        return out.toLower();
    return out;
}

} // namespace dao::jet::vba
