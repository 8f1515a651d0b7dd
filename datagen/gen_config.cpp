// gen_config <config.xml> <Databases folder>
// Writes DefaultBands.txt, DefaultModes.txt, Config.xml, DefaultSatellites.txt,
// QTH.txt, ValidZones.txt and DXCCVerification.txt from TrustedQSL's
// configuration file.
#include "datagen/ConfigFiles.h"
#include "datagen/TqslConfig.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_config <TrustedQSL config.xml> <output folder>\n");
        return 2;
    }
    try {
        const auto config = datagen::readTqslConfig(QString::fromLocal8Bit(argv[1]));
        datagen::writeConfigFiles(config, QString::fromLocal8Bit(argv[2]));
    } catch (const datagen::Error& e) {
        std::fprintf(stderr, "gen_config: %s\n", e.what());
        return 1;
    }
    return 0;
}
