/*
 * Turns the country list into the driver's text and checks each entry against the CQ-WAE regions
 * on the way. waeDriverText first gathers the valid pairs of entity and region in a set, then
 * walks the list and throws at the first bad line. writeWAEDriver has the whole text built before
 * writeTextFile is called, so a rejected list leaves the output file as it was.
 */
#include "datagen/WAEDriver.h"

#include "datagen/ConfigFiles.h"
#include "datagen/TqslConfig.h"

#include <QFile>
#include <QSet>
#include <QStringList>

namespace datagen {

QString waeDriverText(const QString& countryList, const QString& cqWaeRegions) {
    // "<entity> <code>" of every WAE region.
    QSet<QString> waeRegions;
    for (const QString& line : cqWaeRegions.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList items = line.split(QLatin1Char(','));
        if (items.size() == 7 && items.at(5) == QLatin1String("WAE"))
            waeRegions.insert(items.at(1) + QLatin1Char(' ') + items.at(2));
    }
    QString text;
    int n = 0, countries = 0;
    for (const QString& raw : countryList.split(QLatin1Char('\n'))) {
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // list file.
        ++n;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList items = line.split(QLatin1Char(','));
        bool numeric = false;
        const int entity = items.value(0).trimmed().toInt(&numeric);
        const QString region = items.value(1).trimmed();
        // Only the first two commas separate fields. "230,,DL Name, Part" keeps "DL Name, Part" as
        // its country.
        const QString country = items.mid(2).join(QLatin1Char(',')).trimmed();
        if (items.size() < 3 || !numeric || entity <= 0 || !country.contains(QLatin1Char(' ')))
            throw Error(QStringLiteral("WAE country list line %1: entity, region, prefix and name expected").arg(n));
        // An entry without a region skips this check.
        if (!region.isEmpty() && !waeRegions.contains(QString::number(entity) + QLatin1Char(' ') + region))
            throw Error(QStringLiteral("WAE country list line %1: %2 is no WAE region of entity %3 in the CQ-WAE "
                                       "region list")
                            .arg(n)
                            .arg(region)
                            .arg(entity));
        if (++countries > 200)
            throw Error(QStringLiteral("WAE country list: more than 200 countries"));
        // Region and name are filled in by one arg call, so a "%2" or "%3" inside them is not
        // taken for a placeholder. An empty region keeps its field: "230, , DL Name".
        text += QStringLiteral("%1, %2, %3\r\n").arg(entity).arg(region, country);
    }
    return text;
}

void writeWAEDriver(const QString& countryListPath, const QString& cqWaeRegions, const QString& path) {
    QFile list(countryListPath);
    if (!list.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read %1").arg(countryListPath));
    writeTextFile(path, waeDriverText(QString::fromUtf8(list.readAll()), cqWaeRegions));
}

} // namespace datagen
