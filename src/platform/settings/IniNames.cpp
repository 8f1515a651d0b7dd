/*
 * Turns names into a form that QSettings can hold as one key or group, and back, and finds stored
 * names by what they decode to. Lists read from a file go through findName or decodedNames, which
 * pass over the layer's markers and decode the rest. findName hands back the stored spelling, not
 * the decoded one, so its result can go straight to QSettings.
 */
#include "platform/settings/IniNames.h"

#include "platform/core/Error.h"

namespace platform::ini {

// Goes over the input once, so the "%" of an escape is not escaped again: "a/b%" becomes
// "a%2Fb%25".
QString encodeName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

QString decodeName(const QString& encoded) {
    QString out;
    out.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        // A "%" that begins none of the three escapes is copied as it stands. Decoded text is not
        // looked at again, so "%252F" gives "%2F", not "/".
        if (encoded[i] == u'%' && i + 2 < encoded.size()) {
            const QStringView esc = QStringView(encoded).mid(i, 3);
            if (esc == u"%25") { out += u'%'; i += 2; continue; }
            if (esc.compare(u"%2F", Qt::CaseInsensitive) == 0) { out += u'/'; i += 2; continue; }
            if (esc.compare(u"%5C", Qt::CaseInsensitive) == 0) { out += u'\\'; i += 2; continue; }
        }
        out += encoded[i];
    }
    return out;
}

bool isMarker(const QString& encoded) {
    return encoded == kKeyMarker || encoded == kDefaultValue;
}

std::optional<QString> findName(const QStringList& encodedCandidates, const QString& wanted) {
    std::optional<QString> caseless;
    for (const QString& candidate : encodedCandidates) {
        if (isMarker(candidate))
            continue;
        const QString name = decodeName(candidate);
        if (name == wanted)
            return candidate;
        // Kept aside rather than returned, as an exact match may still follow; of several caseless
        // matches the first in the list wins.
        if (!caseless && name.compare(wanted, Qt::CaseInsensitive) == 0)
            caseless = candidate;
    }
    return caseless;
}

QStringList decodedNames(const QStringList& encoded) {
    QStringList out;
    for (const QString& e : encoded)
        if (!isMarker(e))
            out << decodeName(e);
    return out;
}

void syncOrThrow(QSettings& settings) {
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Error(75, QStringLiteral("Path/File access error"));
}

} // namespace platform::ini
