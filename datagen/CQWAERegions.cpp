#include "datagen/CQWAERegions.h"

#include <QFile>
#include <QSaveFile>

namespace datagen {

namespace {

// The region code where it is not the country file's prefix upper-cased:
// African Italy is known by both of its prefixes.
QString regionCode(const CtyEntity& area) {
    QString code = area.prefix.mid(1).toUpper();
    if (code == QLatin1String("IG9"))
        code = QStringLiteral("IG9/IH9");
    return code;
}

} // namespace

QString cqWaeRegionText(const CtyFile& cty) {
    QString text;
    int number = 0;
    for (const CtyEntity& area : cty.entities) {
        if (!area.isWaeArea())
            continue;
        if (++number > 99)
            throw Error(QStringLiteral("more than 99 CQ-WAE regions in the country file"));
        // Every area of the country file counts for the CQ awards; WAE counts
        // only the European ones.
        const bool wae = area.continent == QLatin1String("EU");
        if (area.name.contains(QLatin1Char(',')) || area.name.contains(QLatin1Char('"')))
            throw Error(QStringLiteral("CQ-WAE region name with a comma or quote: ") + area.name);
        text += QStringLiteral("%1,%2,%3,%4,CQ,%5,%6\r\n")
                    .arg(number)
                    .arg(area.dxcc)
                    .arg(regionCode(area), area.name, wae ? QStringLiteral("WAE") : QStringLiteral("-"),
                         area.continent);
    }
    // Kosovo is a country of CQ's own on the CQ WAE country list (the list
    // of the CQ WW DX Contest, cqww.com), in Europe, inside Serbia (entity
    // 296); the country file has no row for it.
    if (++number > 99)
        throw Error(QStringLiteral("more than 99 CQ-WAE regions in the country file"));
    text += QStringLiteral("%1,296,YU8,Kosovo,CQ,WAE,EU\r\n").arg(number);
    return text;
}

namespace {

void writeText(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    file.write(text.toLatin1());
    if (!file.commit())
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace

std::map<int, QString> regionListTexts(const CtyFile& cty) {
    std::map<int, QString> lists;
    for (const QString& line : cqWaeRegionText(cty).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList items = line.split(QLatin1Char(','));
        if (items.size() < 4)
            throw Error(QStringLiteral("CQ-WAE region line without code and name: ") + line);
        lists[items[1].toInt()] += items[2] + QLatin1Char(',') + items[3] + QStringLiteral("\r\n");
    }
    return lists;
}

void writeRegionLists(const CtyFile& cty, const QString& folder) {
    for (const auto& [entity, text] : regionListTexts(cty))
        writeText(folder + QStringLiteral("/Award%1.txt").arg(entity), text);
}

void writeCQWAERegions(const CtyFile& cty, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    file.write(cqWaeRegionText(cty).toLatin1());
    if (!file.commit())
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace datagen
