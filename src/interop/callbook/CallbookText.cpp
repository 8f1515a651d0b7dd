// The text functions the callbook sources share.
#include "common/Capitalize.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "interop/callbook/CallbookAccess.h"

#include <QStringList>

namespace {

// Cuts free-text names, addresses and callsigns into the pieces a callbook record needs. The
// functions work on strings alone and keep no state, so they can be called in any order. Commas
// part the fields, blanks part the words, and a word holding a digit is dropped where a place name
// is wanted.
bool hasDigit(const QString& word) {
    for (const QChar c : word)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

QString capitalized(const QString& text) { return CorvelModule::CapitalizeFirstLetter(text.toLower()); }

} // namespace

namespace CallbookAccess {

QString RemoveNumberWords(const QString& text) {
    try {
        QString kept;
        for (const QString& word : text.split(QLatin1Char(' ')))
            if (!hasDigit(word))
                kept += word + QLatin1Char(' ');
        return kept.trimmed();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.RemoveNumberWords"));
        return {};
    }
}

QString ExtractCity(const QString& text) {
    try {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma < 0)
            return capitalized(RemoveNumberWords(text));
        const QString city = capitalized(text.left(comma));
        // A bare number before the comma is no city, so "12345,BERLIN" yields what follows the
        // comma.
        if (Common::IsInteger(city))
            return capitalized(text.mid(comma + 1));
        return city;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.ExtractCity"));
        return {};
    }
}

QString ExtractProvince(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    const QString rest = text.mid(comma + 1).trimmed();
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    // The province must be followed by a blank: "Ottawa, on K1A 0B1" gives "ON", while "Ottawa,
    // ON" gives an empty text.
    return blank < 0 ? QString() : rest.left(blank).toUpper();
}

// Changes the caller's text as well: it comes back trimmed with one blank added, which guarantees
// that the search for the first blank succeeds.
QString ExtractFirstName(QString& text) {
    try {
        text = text.trimmed() + QLatin1Char(' ');
        if (text.trimmed().isEmpty())
            return {};
        qsizetype end = text.indexOf(QLatin1Char(' '));
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        // A dot ahead of the first blank ends the name sooner, so "J.R. Smith" gives "J".
        if (dot >= 0 && dot < end)
            end = dot;
        return capitalized(text.left(end));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.ExtractFirstName"));
        return {};
    }
}

QString RemoveCommas(const QString& text) {
    QString result = text;
    result.remove(QLatin1Char(','));
    return result;
}

QString ReformatQTH(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return text;
    // Each comma becomes a line break, and the recursion ends at the piece without one.
    return text.left(comma) + QStringLiteral("\r\n") + ReformatQTH(text.mid(comma + 1).trimmed());
}

QString ExtractRACCity(const QString& text) {
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    QStringList kept;
    for (const QString& word : text.mid(comma + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!hasDigit(word))
            kept << word;
    return kept.join(QLatin1Char(' '));
}

QString FormatAddress2(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return text;
    return CorvelModule::CapitalizeFirstLetter(text.left(comma)) + QLatin1Char(',') + text.mid(comma + 1).toUpper();
}

QString WithoutCallAreaSuffix(const QString& callsign, bool lastSlash) {
    const qsizetype slash = lastSlash ? callsign.lastIndexOf(QLatin1Char('/')) : callsign.indexOf(QLatin1Char('/'));
    // Only one digit after the slash is cut: "K1ABC/4" becomes "K1ABC", "K1ABC/QRP" stays.
    // "VE3/K1ABC/4" is shortened only with lastSlash, since its first slash is not next to last.
    if (slash >= 0 && slash == callsign.size() - 2 && Common::IsDigit(callsign.right(1)))
        return callsign.left(slash);
    return callsign;
}

} // namespace CallbookAccess
