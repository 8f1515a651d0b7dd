/*
 * Small helpers that test, convert and lay out text for forms and printed files. The number tests
 * scan characters first and share two functions, one for whole numbers with a range and one for
 * reals. Numbers and dates follow the user's locale through LocaleTextToNumber, LocaleTextToDate
 * and LocaleInfo. Nothing is kept between calls, and bad arguments are reported with ReportError
 * and answered with a neutral result instead of an exception.
 */
#include "common/TextHelpers.h"

#include "common/ErrorLog.h"
#include "platform/core/Error.h"
#include "common/LocaleInfo.h"
#include "platform/core/OleDate.h"
#include "platform/forms/Lists.h"

#include <QFile>
#include <QTextStream>
#include <cmath>

namespace Common {

namespace {

// QChar::isDigit would also accept the digits of other scripts, so the range is tested directly.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// An empty text gives the null character, which callers test before comparing.
QChar firstChar(const QString& s) { return s.isEmpty() ? QChar() : s.at(0); }

// Shared test of IsInteger and IsLong.
bool isWholeNumberIn(const QString& text, double low, double high) {
    // Leading blanks are skipped, but a blank further on fails, so a text ending in a blank is
    // refused. A decimal separator fails as well.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    if (i == text.size())
        return false;
    bool digitSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'+' || c == u'-')
            continue;
        if (!isAsciiDigit(c))
            return false;
        digitSeen = true;
    }
    if (text.size() == 1)
        return true;
    double value = 0;
    // The range separates the two callers: 40000 fails IsInteger and passes IsLong.
    if (LocaleTextToNumber(text, value))
        return value >= low && value <= high && digitSeen;
    return digitSeen;
}

// Shared test of IsReal and IsFormattedReal.
bool isRealWith(const QString& text, bool grouping) {
    // Looks at the characters alone and converts nothing, so there is no range check, and an
    // exponent such as 1E5 is refused for its letter.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    if (i == text.size())
        return false;
    bool digitSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isAsciiDigit(c)) {
            digitSeen = true;
            continue;
        }
        if (c == u'+' || c == u'-')
            continue;
        const QChar dec = firstChar(LocaleInfo::GetLocaleDecimalSeparator());
        if (!dec.isNull() && c == dec)
            continue;
        // Where the point is the decimal separator and the comma groups, 1,234.5 passes
        // IsFormattedReal and fails IsReal.
        if (grouping) {
            const QChar group = firstChar(LocaleInfo::GetLocaleThousandSeparator());
            if (!group.isNull() && c == group)
                continue;
        }
        return false;
    }
    return digitSeen;
}

QString fileTrace(const char* name, QTextStream& theFile) {
    QString which = QStringLiteral("?");
    // A stream that writes to a string has no device, and the cast of a null pointer gives null,
    // so the trace shows a question mark.
    if (auto* file = qobject_cast<QFile*>(theFile.device()))
        which = file->fileName();
    return QLatin1String(name) + which;
}

} // namespace

int Max(int a, int b) { return a > b ? a : b; }

int Min(int a, int b) { return a > b ? b : a; }

qint16 MinLong(qint32 a, qint32 b) {
    const qint32 smaller = a > b ? b : a;
    // The result is 16 bits wide although the arguments are 32: 40000 and 5 give 5, while 40000
    // and 50000 are reported as an overflow and give 0.
    if (smaller < -32768 || smaller > 32767) {
        ReportError(platform::err::Overflow, QStringLiteral("Common.MinLong"));
        return 0;
    }
    return static_cast<qint16>(smaller);
}

bool IsDate(const QString& text) {
    if (text.isEmpty())
        return false;
    double value = 0;
    return LocaleTextToDate(text, value);
}

int ValidYear(const QString& text) {
    double value = 0;
    if (!LocaleTextToDate(text, value))
        return 4000;
    const int year = platform::ole::toParts(value).year;
    // Years 1901 to 3999 pass. 4000 stands both for a year outside them and for a text that is no
    // date.
    return year > 1900 && year < 4000 ? year : 4000;
}

// Looks at the first character alone, so 7a counts as a digit.
bool IsDigit(const QString& text) { return !text.isEmpty() && isAsciiDigit(text.at(0)); }

bool ContainsDigits(const QString& text) {
    for (QChar c : text)
        if (isAsciiDigit(c))
            return true;
    return false;
}

bool IsInteger(const QString& text) { return isWholeNumberIn(text, -32768.0, 32767.0); }

bool IsLong(const QString& text) { return isWholeNumberIn(text, -2147483648.0, 2147483647.0); }

bool IsReal(const QString& text) { return isRealWith(text, false); }

bool IsFormattedReal(const QString& text) { return isRealWith(text, true); }

bool SetCombo(platform::forms::ComboBox& control, const QString& text) {
    try {
        const QString wanted = text.toUpper();
        // When the control already shows the text, its list index is left as it is, even if the
        // text is not in the list.
        if (control.text().toUpper() == wanted)
            return true;
        const int count = control.listCount();
        for (int i = 0; i < count; ++i) {
            if (control.list(i).toUpper() == wanted) {
                control.setListIndex(i);
                return true;
            }
        }
        return false;
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.SetCombo: ") + control.objectName());
        return false;
    }
}

QString DoubleAmpersand(const QString& text) {
    QString result;
    result.reserve(text.size() + 4);
    for (QChar c : text) {
        result += c;
        // Ampersands are doubled without a look at their neighbours, so A&B becomes A&&B and A&&B
        // gets four.
        if (c == u'&')
            result += c;
    }
    return result;
}

QString DoubleApostrophe(const QString& text) {
    QString result;
    result.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        result += c;
        if (c != u'&')
            continue;
        // Doubles an ampersand that stands alone and leaves pairs as they are, so a second pass
        // changes nothing. The neighbours are looked up in the input, because the result already
        // holds added ones.
        const bool pairedBefore = i > 0 && text.at(i - 1) == u'&';
        const bool pairedAfter = i + 1 < text.size() && text.at(i + 1) == u'&';
        if (!pairedBefore && !pairedAfter)
            result += c;
    }
    return result;
}

QString RemoveBlanks(const QString& text) {
    QString result = text;
    result.remove(u' ');
    result.remove(u'\t');
    return result;
}

QString RightAlign(const QString& text, const QString& width) {
    double w = 0;
    if (!LocaleTextToNumber(width, w)) {
        ReportError(platform::err::TypeMismatch, QStringLiteral("Common.RightAlign"));
        return QString();
    }
    // A width of 10.5 rounds to 10, so a text of 3 characters gets 7 blanks. A text longer than
    // the width is not cut: it is reported and the result is empty.
    const double pad = std::nearbyint(w) - double(text.size());
    if (pad < 0) {
        ReportError(platform::err::InvalidProcedureCall, QStringLiteral("Common.RightAlign"));
        return QString();
    }
    return QString(qsizetype(pad), u' ') + text;
}

QString ColorComponents(qint32 colour) {
    // Unsigned, so that shifting a negative colour brings in no sign bits. 0x00FF8040 gives 255,
    // 128, 64, and the top byte is ignored.
    const quint32 c = static_cast<quint32>(colour);
    return QStringLiteral("%1, %2, %3").arg((c >> 16) & 0xFF).arg((c >> 8) & 0xFF).arg(c & 0xFF);
}

void PrintField(QTextStream& theFile, const QString& text, int width) {
    // Refused first because left with a negative count returns the whole text.
    if (width < 0) {
        ReportError(platform::err::InvalidProcedureCall, fileTrace("Common.PrintField, theFile = ", theFile));
        return;
    }
    // A long text loses its end: abcdef in width 4 prints abcd, while ab prints two blanks and ab.
    const QString s = text.left(width);
    theFile << QString(width - s.size(), u' ') << s;
}

void PrintLeftField(QTextStream& theFile, const QString& text, int width) {
    if (width < 0) {
        ReportError(platform::err::InvalidProcedureCall, fileTrace("Common.PrintLeftField, theFile = ", theFile));
        return;
    }
    const QString s = text.left(width);
    theFile << s << QString(width - s.size(), u' ');
}

void PrintRightField(QTextStream& theFile, const QString& text, int width, int gap) {
    // A gap as wide as the field is allowed and prints nothing but blanks.
    if (width < 0 || gap < 0 || gap > width) {
        ReportError(platform::err::InvalidProcedureCall, fileTrace("Common.PrintRightField, theFile = ", theFile));
        return;
    }
    const QString s = text.left(width - gap);
    // The three parts add up to width: 123 in width 8 with gap 2 prints three blanks, 123 and two
    // blanks.
    theFile << QString(width - gap - s.size(), u' ') << s << QString(gap, u' ');
}

// The words do not follow the locale, so toBoolean in the settings code can read them back
// anywhere.
QString TrueFalseText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace Common
