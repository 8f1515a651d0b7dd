#include "datagen/MarathonDriver.h"

#include "datagen/ConfigFiles.h"

#include <algorithm>

namespace datagen {

namespace {

// The deleted entities the Marathon counted up to a year (85 and 255 to
// 2010, 151 to 2012, 134 to 2016), with their DXCC prefixes and names as
// the ARRL's DXCC List (its "Deleted Entities" section) gives them.
struct DeletedEntity {
    int code;
    const char* prefix;
    const char* name;
};
constexpr DeletedEntity kDeletedEntities[] = {
    {85, "PJ2", "Netherlands Antilles"},
    {134, "KH5K", "Kingman Reef"},
    {151, "R1MV", "Malyj Vysotskij Island"},
    {255, "PJ7", "Sint Maarten, Saba, St Eustatius"},
};

struct Row {
    int code;
    QString prefix, name;
};

QString csvItem(const QString& text) {
    return text.contains(QLatin1Char(',')) ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

} // namespace

QString marathonDriverText(const EntityData& entities) {
    QList<Row> rows;
    for (const DxccRow& e : entities.dxcc)
        if (e.endDate.isEmpty())
            rows.append({e.countryCode, e.dxccPrefix, e.name});
    for (const DeletedEntity& d : kDeletedEntities) {
        // The name the program shows for it, where the entity data has it.
        const DxccRow* known = entities.entity(d.code);
        rows.append({d.code, QString::fromLatin1(d.prefix),
                     known && !known->name.isEmpty() ? known->name : QString::fromLatin1(d.name)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.prefix < b.prefix; });
    if (rows.size() > 1001)
        throw Error(QStringLiteral("more than 1,001 Marathon countries"));
    QString text;
    for (const Row& r : rows) {
        if (r.name.contains(QLatin1Char('"')) || r.prefix.contains(QLatin1Char(',')))
            throw Error(QStringLiteral("Marathon country with a quote or a comma in its prefix: ") + r.name);
        text += QString::number(r.code) + QLatin1Char(',') + r.prefix + QLatin1Char(',') + csvItem(r.name) +
                QStringLiteral("\r\n");
    }
    return text;
}

void writeMarathonDriver(const EntityData& entities, const QString& path) {
    writeTextFile(path, marathonDriverText(entities));
}

} // namespace datagen
