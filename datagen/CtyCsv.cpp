/*
 * Turns the text of a country file into a list of entities with their prefix lists. The file is
 * read whole and cut into lines, each line into comma-separated fields, and the last field into
 * blank-separated items that are parsed one by one. The first line to fail a check throws with the
 * source name and line number, so a caller gets a complete result or none.
 */
#include "datagen/CtyCsv.h"

#include <QFile>
#include <QRegularExpression>

namespace datagen {

CtyToken parseCtyToken(const QString& item) {
    CtyToken token;
    QString s = item;
    if (s.startsWith(QLatin1Char('='))) {
        token.exact = true;
        s.remove(0, 1);
    }
    static const QRegularExpression overrideStart(QStringLiteral("[(\\[{<~]"));
    // The text ends at the first opening mark of any kind: "=gb2inv(14)[27]" gives exact, text
    // "GB2INV", CQ zone "14" and ITU zone "27".
    const int cut = s.indexOf(overrideStart);
    token.text = (cut < 0 ? s : s.left(cut)).toUpper();
    if (cut < 0)
        return token;
    const QString overrides = s.mid(cut);
    static const QRegularExpression cq(QStringLiteral("\\(([0-9]+)\\)"));
    static const QRegularExpression itu(QStringLiteral("\\[([0-9]+)\\]"));
    static const QRegularExpression cont(QStringLiteral("\\{([A-Za-z]+)\\}"));
    // Each override is searched for on its own, so their order is free and an absent one leaves
    // its field empty. Position and offset overrides are dropped.
    if (const auto m = cq.match(overrides); m.hasMatch())
        token.cqZone = m.captured(1);
    if (const auto m = itu.match(overrides); m.hasMatch())
        token.ituZone = m.captured(1);
    if (const auto m = cont.match(overrides); m.hasMatch())
        token.continent = m.captured(1).toUpper();
    return token;
}

CtyFile parseCtyCsv(const QString& text, const QString& sourceName) {
    CtyFile file;
    static const QRegularExpression version(QStringLiteral("^VER([0-9]{4})([0-9]{2})([0-9]{2})$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also removes the "\r" of a CRLF line end.
        const QString line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char(','));
        auto fail = [&](const QString& why) {
            return Error(QStringLiteral("%1 line %2: %3").arg(sourceName).arg(n + 1).arg(why));
        };
        // Quotes are not interpreted, so a comma inside a name makes 11 fields and is rejected
        // here.
        if (f.size() != 10)
            throw fail(QStringLiteral("expected 10 fields, found %1").arg(f.size()));
        CtyEntity e;
        e.prefix = f[0].trimmed();
        e.name = f[1].trimmed();
        bool ok = false;
        e.dxcc = f[2].trimmed().toInt(&ok);
        if (!ok || e.dxcc <= 0 || e.prefix.isEmpty() || e.name.isEmpty())
            throw fail(QStringLiteral("bad prefix, name or entity number"));
        e.continent = f[3].trimmed().toUpper();
        e.cqZone = f[4].trimmed();
        e.ituZone = f[5].trimmed();
        QString list = f[9].trimmed();
        // Otherwise a last item without overrides would keep the semicolon in its text.
        if (list.endsWith(QLatin1Char(';')))
            list.chop(1);
        for (const QString& item : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            CtyToken t = parseCtyToken(item);
            if (t.text.isEmpty())
                throw fail(QStringLiteral("empty prefix \"%1\"").arg(item));
            if (t.exact) {
                // "=VER20230502" sets the version to "2023.05.02" and is not stored as a callsign.
                if (const auto m = version.match(t.text); m.hasMatch()) {
                    file.version = m.captured(1) + QLatin1Char('.') + m.captured(2) +
                                   QLatin1Char('.') + m.captured(3);
                    continue;
                }
            }
            e.tokens.append(t);
        }
        file.entities.append(e);
    }
    if (file.entities.isEmpty())
        throw Error(QStringLiteral("%1 holds no entities").arg(sourceName));
    return file;
}

CtyFile readCtyCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // The file is ASCII; Latin-1 keeps any stray byte instead of failing.
    return parseCtyCsv(QString::fromLatin1(file.readAll()), path);
}

} // namespace datagen
