/*
 * Tests callsigns and takes them apart by text rules alone, without looking anything up. Nothing
 * is kept between calls. BaseCallsign shortens its text and calls itself until at most one slash
 * matters, then picks a side. GetWPXPrefix cleans the input, decides which side of the slash
 * determines the prefix and hands that slashless piece to WPXPrefix. Neither checks that its text
 * is a callsign, so a caller that needs this has to test first.
 */
#include "common/Callsigns.h"

#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"

#include <QStringList>

namespace Common {

namespace {

// Narrower than QChar::isDigit, which also accepts the digits of other scripts.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "b", "a", "m" or "p" in any case: the marker of a portable operation.
bool isPortableMarker(const QString& part) {
    const QString p = part.toLower();
    return p == u"b" || p == u"a" || p == u"m" || p == u"p";
}

// Trims blanks only (not tabs), as the program's trimming does.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

bool IsCallsign(const QString& value) {
    if (value.size() > 13)
        return false;
    const QString text = trimBlanks(value);
    // The ends are trimmed by now, so a blank found here lies inside the text.
    if (text.contains(u' '))
        return false;
    bool digitSeen = false;
    bool letterSeen = false;
    for (QChar c : text) {
        const int code = Cp1252::code(c);
        if ((code >= '0' && code <= '9') || code == 216)
            digitSeen = true;
        else if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'))
            letterSeen = true;
        else if (code != '/')
            return false;
    }
    // "XX1XX" passes; "1234", "XXXX" and an empty text fail.
    return digitSeen && letterSeen;
}

bool ValidCallsign(const QString& text) {
    // A callsign of plain ASCII (nearly every one) needs no upper-case copy:
    // upper-casing changes only its letters. Any other text is upper-cased
    // first, as one character may become several ("ß" becomes "SS").
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 128) {
            ascii = false;
            break;
        }
    const QString upper = ascii ? text : text.toUpper();
    bool digitSeen = false;
    bool letterSeen = false;
    for (QChar c : upper) {
        if (ascii && c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        // The signs count as digits, as a one-character integer test takes them.
        if (isAsciiDigit(c) || c == u'+' || c == u'-')
            digitSeen = true;
        else if (c >= u'A' && c <= u'Z')
            letterSeen = true;
        else if (c != u' ' && c != u'/')
            return false;
    }
    return digitSeen && letterSeen;
}

// Every recursive call passes a text at least one character shorter, so the recursion ends.
// "F/XX1XX/P" loses its marker, becomes "F/XX1XX" and gives "XX1XX".
QString BaseCallsign(const QString& text) {
    const qsizetype p = text.indexOf(u'/');
    if (p < 0)
        return text;
    if (p == 0)
        return BaseCallsign(text.mid(1));
    const qsizetype q = text.indexOf(u'/', p + 1);
    if (q >= 0) {
        // A slash at the very end carries nothing: "XX1XX/P/" is read as "XX1XX/P".
        if (q == text.size() - 1)
            return BaseCallsign(text.left(text.size() - 1));
        // Two adjacent slashes count as one: "XX1XX//P" is read as "XX1XX/P".
        if (q == p + 1)
            return BaseCallsign(text.left(p) + u'/' + text.mid(q + 1));
        const QString first = text.left(p);
        const QString middle = text.mid(p + 1, q - p - 1);
        const QString last = text.mid(q + 1);
        if (isPortableMarker(last))
            return BaseCallsign(first + u'/' + middle);
        return middle;
    }
    const QString left = text.left(p);
    const QString right = text.mid(p + 1);
    // The longer side is taken as the callsign; at equal length the right side wins.
    return left.size() > right.size() ? left : right;
}

QString WPXPrefix(const QString& text) {
    if (text.isEmpty())
        return QString();
    // Scans from the right and returns at the first non-digit before the last group of digits:
    // "XX1XX" gives "XX1", "3D2XX" gives "3D2".
    qsizetype lastDigit = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (isAsciiDigit(text.at(i))) {
            if (lastDigit < 0)
                lastDigit = i;
        } else if (lastDigit >= 0) {
            return text.left(lastDigit + 1).left(8);
        }
    }
    // Reached when there is no digit, or when digits occur only at the start: "XXXX" gives "XX0"
    // and "9A" gives "9A0".
    return text.left(2) + u'0';
}

QString GetWPXPrefix(const QString& input) {
    QString text = RemoveBlanks(input);
    if (text.isEmpty())
        return QString();
    if (text.at(0) == u'!') {
        text.remove(0, 1);
        if (text.isEmpty())
            return QString();
    }
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return WPXPrefix(text);

    QString left = text.left(slash);
    const QString rest = text.mid(slash + 1);
    const QString lowerRest = rest.toLower();

    const qsizetype second = rest.indexOf(u'/');
    if (second >= 0) {
        const QString middle = rest.left(second);
        const QString last = rest.mid(second + 1);
        // A closing marker is dropped and the rest judged again: "XX1XX/2/P" becomes "XX1XX/2" and
        // gives "XX2". With any other ending the first part decides.
        if (isPortableMarker(last))
            return GetWPXPrefix(left + u'/' + middle);
        return WPXPrefix(left);
    }

    switch (rest.size()) {
    case 1: {
        const QChar digit = rest.at(0);
        if (!isAsciiDigit(digit) || left.size() < 3)
            return WPXPrefix(left);
        // A new call area: the suffix digit replaces the call area digit of left.
        qsizetype i = -1;
        // Starts at the second character because a leading digit belongs to the prefix: "3D2XX/4"
        // becomes "3D4XX" and gives "3D4".
        for (qsizetype k = 1; k < left.size(); ++k)
            if (isAsciiDigit(left.at(k))) {
                i = k;
                break;
            }
        // With no digit to replace, the new one goes in third place: "XXXX/3" becomes "XX3XX". If
        // the second and third characters are both digits, the third is replaced: "X12AB/5"
        // becomes "X15AB". The length test above guarantees a third character.
        if (i < 0)
            left.insert(2, digit);
        else if (i == 1 && isAsciiDigit(left.at(2)))
            left[2] = digit;
        else
            left[i] = digit;
        return WPXPrefix(left);
    }
    case 2: {
        static const QStringList kept = {QStringLiteral("mm"), QStringLiteral("am"), QStringLiteral("ag"),
                                         QStringLiteral("aa"), QStringLiteral("ae"), QStringLiteral("kt")};
        // These endings and plain numbers say nothing about the prefix, so the left side decides.
        // Any other pair is itself a prefix: "XX1XX/YY" gives "YY0".
        if (kept.contains(lowerRest) || IsInteger(rest))
            return WPXPrefix(left);
        return WPXPrefix(rest);
    }
    case 3: {
        if (lowerRest == u"qrp")
            return WPXPrefix(left);
        const QString firstTwo = lowerRest.left(2);
        // "XX1XX/MM1" keeps "XX1", while a letter in third place makes the suffix the prefix.
        if (firstTwo == u"mm" || firstTwo == u"am")
            return WPXPrefix(isAsciiDigit(rest.at(2)) ? left : rest);
        return WPXPrefix(IsInteger(rest) ? left : rest);
    }
    default:
        // A left side no longer than the right is taken as a portable prefix: "F/XX1XX" gives
        // "F0".
        if (lowerRest == u"mobile" || left.size() <= rest.size())
            return WPXPrefix(left);
        return WPXPrefix(IsInteger(rest) ? left : rest);
    }
}

bool IsIOTATag(const QString& input) {
    const QString text = trimBlanks(input).toUpper();
    // The length test comes first, so that the third character exists and at least one character
    // follows the dash.
    if (text.size() < 4 || text.at(2) != u'-')
        return false;
    const QString number = text.mid(3);
    if (!IsInteger(number))
        return false;
    double value = 0;
    if (!LocaleTextToNumber(number, value)) {
        ReportError(13, QStringLiteral("Common.IsIOTATag"));
        return false;
    }
    if (value > 999)
        return false;
    static const QStringList continents = {QStringLiteral("NA"), QStringLiteral("SA"), QStringLiteral("EU"),
                                           QStringLiteral("AF"), QStringLiteral("OC"), QStringLiteral("AS"),
                                           QStringLiteral("AN")};
    return continents.contains(text.left(2));
}

} // namespace Common
