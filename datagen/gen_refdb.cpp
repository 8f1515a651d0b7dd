// gen_refdb <config.xml> <cty.csv> <SwissCantons.csv> <WAECountries.csv> <AlaskaDistricts.csv> <Databases folder>
// Writes DXCC.mdb, PrimarySubdivisionDatabase.mdb and
// SecondarySubdivisionDatabase.mdb, the CQ-WAE region list CQWAE.txt, the Marathon's countries
// (Marathon Driver.csv) and the WAE report's countries (WAE Report Driver.csv) from TrustedQSL's configuration file and
// the country file; the Swiss cantons, which TrustedQSL does not list, come from their own file.
#include "datagen/CQWAERegions.h"
#include "datagen/CtyCsv.h"
#include "datagen/EntityData.h"
#include "datagen/MarathonDriver.h"
#include "datagen/RefDb.h"
#include "datagen/SubdivisionData.h"
#include "datagen/TqslConfig.h"
#include "datagen/WAEDriver.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: gen_refdb <TrustedQSL config.xml> <cty.csv> <SwissCantons.csv> <WAECountries.csv> <AlaskaDistricts.csv> <output folder>\n");
        return 2;
    }
    const QString configPath = QString::fromLocal8Bit(argv[1]);
    const QString ctyPath = QString::fromLocal8Bit(argv[2]);
    const QString cantonsPath = QString::fromLocal8Bit(argv[3]);
    const QString waePath = QString::fromLocal8Bit(argv[4]);
    const QString alaskaPath = QString::fromLocal8Bit(argv[5]);
    const QDir out(QString::fromLocal8Bit(argv[6]));
    try {
        const auto config = datagen::readTqslConfig(configPath);
        const auto cty = datagen::readCtyCsv(ctyPath);
        const auto entities = datagen::buildEntityData(cty, config);
        auto subdivisions = datagen::buildSubdivisionData(config, entities);
        datagen::addPrimarySubdivisions(subdivisions, entities, 287, QStringLiteral("Canton"),
                                        datagen::readPrimaryList(cantonsPath));
        datagen::applyAlaskaDistricts(subdivisions, alaskaPath);
        const QFileInfo configInfo(configPath);
        const datagen::SourceInfo source{
            configInfo.lastModified().toUTC().date().toString(Qt::ISODate), configInfo.absolutePath()};
        datagen::writeEntityDatabase(entities, out.filePath(QStringLiteral("DXCC.mdb")));
        datagen::writeCQWAERegions(cty, out.filePath(QStringLiteral("CQWAE.txt")));
        datagen::writeWAEDriver(waePath, datagen::cqWaeRegionText(cty), out.filePath(QStringLiteral("WAE Report Driver.csv")));
        datagen::writeMarathonDriver(entities, out.filePath(QStringLiteral("Marathon Driver.csv")));
        datagen::writeSubdivisionDatabases(subdivisions, source,
                                           out.filePath(QStringLiteral("PrimarySubdivisionDatabase.mdb")),
                                           out.filePath(QStringLiteral("SecondarySubdivisionDatabase.mdb")));
    } catch (const datagen::Error& e) {
        std::fprintf(stderr, "gen_refdb: %s\n", e.what());
        return 1;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "gen_refdb: database error %d: %s\n", e.number(),
                     qPrintable(e.description()));
        return 1;
    }
    return 0;
}
