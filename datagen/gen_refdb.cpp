// gen_refdb <config.xml> <cty.csv> <SwissCantons.csv> <WAECountries.csv> <AlaskaDistricts.csv>
//           <subdivision lists folder> <Databases folder>
// Writes DXCC.mdb, PrimarySubdivisionDatabase.mdb and
// SecondarySubdivisionDatabase.mdb, the CQ-WAE region list CQWAE.txt, the Marathon's countries
// (Marathon Driver.csv) and the WAE report's countries (WAE Report Driver.csv) from TrustedQSL's configuration file and
// the country file; the Swiss cantons, which TrustedQSL does not list, come from their own file, and so do the
// lists of the lists folder: each Primary_<nnn>_<Kind>.csv is entity nnn's primary subdivisions.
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

// The exit code is 2 for a wrong argument count, 1 for a reported failure and 0 when every output
// was written. The steps in the try block build on each other: the entities need both the country
// file and the configuration, and the subdivisions need the entities.
int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: gen_refdb <TrustedQSL config.xml> <cty.csv> <SwissCantons.csv> <WAECountries.csv> <AlaskaDistricts.csv> <subdivision lists folder> <output folder>\n");
        return 2;
    }
    const QString configPath = QString::fromLocal8Bit(argv[1]);
    const QString ctyPath = QString::fromLocal8Bit(argv[2]);
    const QString cantonsPath = QString::fromLocal8Bit(argv[3]);
    const QString waePath = QString::fromLocal8Bit(argv[4]);
    const QString alaskaPath = QString::fromLocal8Bit(argv[5]);
    const QDir lists(QString::fromLocal8Bit(argv[6]));
    const QDir out(QString::fromLocal8Bit(argv[7]));
    try {
        const auto config = datagen::readTqslConfig(configPath);
        const auto cty = datagen::readCtyCsv(ctyPath);
        const auto entities = datagen::buildEntityData(cty, config);
        auto subdivisions = datagen::buildSubdivisionData(config, entities);
        // The cantons go in by the same call as the lists below, with the entity number and kind
        // given here instead of read from a file name.
        datagen::addPrimarySubdivisions(subdivisions, entities, 287, QStringLiteral("Canton"),
                                        datagen::readPrimaryList(cantonsPath));
        // Sorting by name makes the lists go in in the same order on every run. The pattern also
        // lets through names with extra underscores, such as "Primary_1_A_B.csv", which the check
        // in the loop turns down.
        for (const QString& name : lists.entryList({QStringLiteral("Primary_*_*.csv")}, QDir::Files, QDir::Name)) {
            const QStringList parts = QFileInfo(name).completeBaseName().split(QLatin1Char('_'));
            bool ok = false;
            // ok stays false when the name has not exactly three parts, so the one test below
            // catches both a wrong shape and a number that does not parse. "Primary_291_State.csv"
            // gives entity 291 and kind "State", while "Primary_x_State.csv" ends the run.
            const int entity = parts.size() == 3 ? parts[1].toInt(&ok) : 0;
            if (!ok)
                throw datagen::Error(QStringLiteral("%1: not a Primary_<nnn>_<Kind>.csv name").arg(name));
            datagen::addPrimarySubdivisions(subdivisions, entities, entity, parts[2],
                                            datagen::readPrimaryList(lists.filePath(name)));
        }
        // Works on the subdivisions gathered above, so it must come before
        // writeSubdivisionDatabases for the districts to reach the databases.
        datagen::applyAlaskaDistricts(subdivisions, alaskaPath);
        const QFileInfo configInfo(configPath);
        // The date is the configuration file's last change, not the time of the run, and is taken
        // in UTC so that the time zone of the machine does not alter it.
        const datagen::SourceInfo source{
            configInfo.lastModified().toUTC().date().toString(Qt::ISODate), configInfo.absolutePath()};
        // Writing begins here, after the configuration, country file and subdivision lists have
        // been read, so an error in one of those stops the run before any of these writers is
        // called.
        datagen::writeEntityDatabase(entities, out.filePath(QStringLiteral("DXCC.mdb")));
        datagen::writeCQWAERegions(cty, out.filePath(QStringLiteral("CQWAE.txt")));
        datagen::writeRegionLists(cty, out.absolutePath());
        // The WAE country list is first read in this call. An error in it therefore ends the run
        // with the outputs above already written and the Marathon and subdivision files not yet
        // begun.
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
