// The text reference lists generated from TrustedQSL's config.xml, checked
// against the formats in which the program reads them.
#include "datagen/ConfigFiles.h"
#include "datagen/TqslConfig.h"
#include "support/TempDir.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace datagen;

namespace {

// Turns one parsed config.xml into the reference texts and takes these apart again as a reader of
// the files would, comparing chosen entries and the limits on order, length and count. The parsed
// configuration is shared by the tests: it is read once, on the first call, and handed out as
// const. Tests of refused input build a small TqslConfig of their own instead. The last test
// compares the written files with freshly generated text, so the other tests can work on strings
// alone.
const TqslConfig& debianConfig() {
    static const TqslConfig config = readTqslConfig(QStringLiteral(DATAGEN_TQSL_CONFIG));
    return config;
}

// Empty parts are skipped so that the line break at the end of a text does not count as one more
// entry.
QStringList lines(const QString& text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A file that cannot be opened gives an empty string, which then fails the comparison with any
// text that is not empty.
QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The tags stay empty for a line without a comma.
struct ParsedMode {
    QString name;
    QString tags;
};

// A mode definition line as the program splits it: name before the first
// comma, trimmed; tag text after it, trimmed.
ParsedMode parseModeLine(const QString& line) {
    // Only the first comma separates, because the tag text has commas of its own: "DSTAR,
    // DXCC_PHONE, WPX_PHONE" gives the name "DSTAR" and the tags "DXCC_PHONE, WPX_PHONE".
    const int comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {line.trimmed(), {}};
    return {line.left(comma).trimmed(), line.mid(comma + 1).trimmed()};
}

} // namespace

TEST(DefaultBands, KnownBandsHaveTheirEdgesInMHz) {
    QMap<QString, std::pair<QString, QString>> byName;
    // Spaces, signs and lower-case letters are not accepted anywhere in a line; the dot in the
    // name part lets through bands such as 1.25M.
    const QRegularExpression lineFormat(QStringLiteral("^([0-9.A-Z]+),([0-9.]+),([0-9.]+)$"));
    for (const QString& line : lines(defaultBandsText(debianConfig()))) {
        const auto m = lineFormat.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        byName.insert(m.captured(1), {m.captured(2), m.captured(3)});
    }
    // The edges are compared as text, so their form is fixed as well: 160M must end at "2", not
    // "2.0".
    const std::map<std::string, std::pair<const char*, const char*>> expected = {
        {"2190M", {"0.135", "0.138"}}, {"160M", {"1.8", "2"}},    {"80M", {"3.5", "4"}},
        {"20M", {"14", "14.35"}},       {"17M", {"18.068", "18.168"}},
        {"6M", {"50", "54"}},          {"2M", {"144", "148"}},   {"70CM", {"420", "450"}},
        {"23CM", {"1240", "1300"}},    {"SUBMM", {"300000", "2000000000"}}};
    for (const auto& [name, edges] : expected) {
        const auto it = byName.find(QString::fromStdString(name));
        // This has to stop the test, since the lines below dereference the iterator.
        ASSERT_NE(it, byName.end()) << name;
        EXPECT_EQ(it->first, QLatin1String(edges.first)) << name;
        EXPECT_EQ(it->second, QLatin1String(edges.second)) << name;
    }
    // The map holds one entry per name, so a band written twice, or left out, makes the sizes
    // differ.
    EXPECT_EQ(byName.size(), debianConfig().bands.size());
}

TEST(DefaultBands, RowsRunByFrequencyAndKeepTheWholeMHzCacheUsable) {
    const auto rows = bandRows(debianConfig());
    ASSERT_FALSE(rows.isEmpty());
    // Below 54 MHz the program caches one band per whole MHz and gives the
    // cache up when two bands round into the same slot.
    QMap<int, QString> claimed;
    double previous = 0;
    for (const BandRow& row : rows) {
        EXPECT_GE(row.lower, previous) << row.name.toStdString();
        previous = row.lower;
        // Both edges are rounded and every slot between them is claimed. 160M, 1.8 to 2, takes
        // slot 2 alone; 80M, 3.5 to 4, takes slot 4 alone, as nearbyint by default rounds a half
        // to the even number; 6M takes 50 to 54.
        for (int i = int(std::nearbyint(row.lower)); i <= int(std::nearbyint(row.upper)) && i <= 54; ++i) {
            // Bands below half a MHz round to 0, as 2190M does with 0.135, and claim no slot.
            if (i < 1)
                continue;
            EXPECT_FALSE(claimed.contains(i)) << "slot " << i << " shared by " << row.name.toStdString();
            claimed.insert(i, row.name);
        }
    }
}

TEST(DefaultBands, EdgesThatDoNotFitTheBandNameAreRefused) {
    TqslConfig config;
    // HF edges are given in kHz and VHF edges in MHz. Marked as VHF, these figures mean 14000 MHz,
    // a wavelength of about 2 cm, which cannot be 20M.
    config.bands = {{QStringLiteral("20M"), QStringLiteral("VHF"), QStringLiteral("14000"),
                     QStringLiteral("14350")}};
    EXPECT_THROW(bandRows(config), Error);
    // The reverse case: taken as kHz, 144 is 0.144 MHz, a wavelength of about 2 km.
    config.bands = {{QStringLiteral("2M"), QStringLiteral("HF"), QStringLiteral("144"),
                     QStringLiteral("148")}};
    EXPECT_THROW(bandRows(config), Error);
    // Unit and name agree here; the range is refused because it runs backwards.
    config.bands = {{QStringLiteral("2M"), QStringLiteral("VHF"), QStringLiteral("148"),
                     QStringLiteral("144")}};
    EXPECT_THROW(bandRows(config), Error);
}

TEST(DefaultModes, ModesCarryTheTagsOfTheirGroup) {
    QMap<QString, QString> tags;
    for (const QString& line : lines(defaultModesText(debianConfig()))) {
        const ParsedMode m = parseModeLine(line);
        ASSERT_FALSE(m.name.isEmpty()) << line.toStdString();
        EXPECT_LE(m.name.size(), 12) << line.toStdString();
        // Names are compared in upper case, so two that differ only in case count as duplicates.
        EXPECT_FALSE(tags.contains(m.name.toUpper())) << "duplicate " << line.toStdString();
        tags.insert(m.name.toUpper(), m.tags);
    }
    // The tag text is compared as a whole, so the order of the tags and the ", " between them are
    // fixed too.
    const QString data = QStringLiteral("DXCC_DIGI, WAZ_DIGITAL, WPX_DIGITAL, WAS_DIGITAL");
    EXPECT_EQ(tags.value(QStringLiteral("FT8")), data);
    EXPECT_EQ(tags.value(QStringLiteral("JS8")), data);  // an ADIF submode counted as DATA
    EXPECT_EQ(tags.value(QStringLiteral("PSK63")), data + QStringLiteral(", PSK"));
    EXPECT_EQ(tags.value(QStringLiteral("BPSK31")), data + QStringLiteral(", PSK"));
    EXPECT_EQ(tags.value(QStringLiteral("DSTAR")), QStringLiteral("DXCC_PHONE, WPX_PHONE"));
    EXPECT_EQ(tags.value(QStringLiteral("USB")), QStringLiteral("DXCC_PHONE, WPX_PHONE"));
    EXPECT_EQ(tags.value(QStringLiteral("PCW")), QStringLiteral("DXCC_CW, WPX_CW"));
    // QMap's value() gives an empty string for a missing key too, so this line is needed to tell a
    // mode without tags from a mode that was left out.
    EXPECT_TRUE(tags.contains(QStringLiteral("SSTV")));
    EXPECT_EQ(tags.value(QStringLiteral("SSTV")), QString());
    EXPECT_FALSE(tags.value(QStringLiteral("PSKHELL")).contains(QStringLiteral("PSK,")));
    // The program defines these itself and refuses them in the file.
    for (const char* builtIn : {"AM", "FM", "PSK31", "RTTY", "CW", "SSB"})
        EXPECT_FALSE(tags.contains(QLatin1String(builtIn))) << builtIn;
    // Names too long for the log's Mode item are left out.
    EXPECT_FALSE(tags.contains(QStringLiteral("OLIVIA 16/1000")));
    // At exactly 12 characters this is the longest name that fits; the one above has 14.
    EXPECT_TRUE(tags.contains(QStringLiteral("OLIVIA 8/500")));
    // With the program's own seven modes the table stays within 256 entries.
    EXPECT_LE(tags.size() + 7, 256);
}

TEST(ConfigXml, AdifMapLinesHaveTheExactElementForm) {
    const QStringList text = configXmlText(debianConfig()).split(QLatin1Char('\n'));
    int open = -1, close = -1;
    for (int i = 0; i < text.size(); ++i) {
        // The closing tag is looked for only on lines after the opening one, and the search ends
        // at the first found.
        if (open < 0 && text[i].contains(QLatin1String("<adifmap>"), Qt::CaseInsensitive))
            open = i;
        else if (open >= 0 && text[i].contains(QLatin1String("</adifmap>"), Qt::CaseInsensitive)) {
            close = i;
            break;
        }
    }
    ASSERT_GE(open, 0);
    // At least one line must stand between the two tags, or the loop below would check nothing.
    ASSERT_GT(close, open + 1);
    // White space may lead the line, but nothing may follow the closing tag. A line that fits is
    // <ADIFMODE MODE="PSK31">BPSK31</ADIFMODE>, with the mode captured first and the submode
    // second.
    const QRegularExpression element(
        QStringLiteral("^\\s*<ADIFMODE MODE=\"([^\"<>]+)\">([^\"<>]+)</ADIFMODE>$"));
    QMultiMap<QString, QString> submodes;
    for (int i = open + 1; i < close; ++i) {
        const auto m = element.match(text[i]);
        // The text was split with its empty parts kept, so a blank line inside the map fails here
        // too.
        ASSERT_TRUE(m.hasMatch()) << text[i].toStdString();
        EXPECT_NE(m.captured(1), m.captured(2)) << "self map " << text[i].toStdString();
        submodes.insert(m.captured(1), m.captured(2));
    }
    EXPECT_TRUE(submodes.values(QStringLiteral("PSK31")).contains(QStringLiteral("BPSK31")));
    EXPECT_TRUE(submodes.values(QStringLiteral("DATA")).contains(QStringLiteral("JS8")));
    EXPECT_TRUE(submodes.values(QStringLiteral("SSB")).contains(QStringLiteral("USB")));
    EXPECT_FALSE(submodes.values(QStringLiteral("FT8")).contains(QStringLiteral("FT8")));
}

TEST(DefaultSatellites, OneNamePerLine) {
    const QStringList names = lines(defaultSatellitesText(debianConfig()));
    // A name with a line break in it would come apart into two lines and upset this count.
    EXPECT_EQ(names.size(), debianConfig().satellites.size());
    EXPECT_TRUE(names.contains(QStringLiteral("AO-7")));
    EXPECT_TRUE(names.contains(QStringLiteral("XW-2F")));
    for (const QString& n : names) {
        EXPECT_EQ(n, n.trimmed());
        EXPECT_LE(n.size(), 32) << n.toStdString();  // SAT_NAME item size
    }
}

// A line holds the entity code, then the CQ zones and the ITU zones, each list in brackets. Entity
// 291 has CQ zones 3, 4 and 5 and ITU zones 6, 7 and 8.
TEST(ValidZones, EachMappedEntityHasItsCQAndITUZonesDeletedOnesIncluded) {
    QMap<QString, QString> byEntity;
    // The whole line is kept under the text before its first comma, so the commas within the zone
    // lists do no harm.
    for (const QString& line : lines(validZonesText(debianConfig())))
        byEntity.insert(line.section(QLatin1Char(','), 0, 0), line);
    EXPECT_EQ(byEntity.value(QStringLiteral("291")), QStringLiteral("291,(3,4,5),(6,7,8)"));
    EXPECT_EQ(byEntity.value(QStringLiteral("1")), QStringLiteral("1,(1,2,3,4,5),(2,3,4,9,75)"));
    EXPECT_EQ(byEntity.value(QStringLiteral("2")), QStringLiteral("2,(21),(39)")); // deleted
    EXPECT_FALSE(byEntity.contains(QStringLiteral("0")));                          // no zone map
}

TEST(DXCCVerification, OneNameAndCodeLinePerEntitySortedByName) {
    const QStringList rows = lines(dxccVerificationText(debianConfig()));
    // Counted in the file itself: every <entity> element but the "-NONE-"
    // placeholder of code 0, deleted ones included.
    QFile file(QStringLiteral(DATAGEN_TQSL_CONFIG));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    // This count does not pass through readTqslConfig, so an entity lost in parsing shows up as a
    // difference.
    const qsizetype entities = xml.count(QRegularExpression(QStringLiteral("<entity\\s")));
    // The [^>]* keeps the match within one tag, and the quotes on both sides of the 0 keep out
    // codes such as 10.
    const qsizetype placeholders = xml.count(QRegularExpression(QStringLiteral("<entity\\s[^>]*arrlId=\"0\"")));
    EXPECT_EQ(placeholders, 1);
    EXPECT_EQ(rows.size(), entities - placeholders);
    EXPECT_TRUE(rows.contains(QStringLiteral("UNITED STATES OF AMERICA\t291")));
    EXPECT_TRUE(rows.contains(QStringLiteral("ABU AIL ISLANDS (DELETED)\t2")));
    QStringList names;
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char('\t'));
        // Stops the test before parts[1] is read from a row without a tab.
        ASSERT_EQ(parts.size(), 2) << row.toStdString();
        bool numeric = false;
        const int code = parts[1].toInt(&numeric);
        EXPECT_TRUE(numeric && code > 0 && code <= 1000) << row.toStdString();
        names << parts[0];
    }
    // The order is that of QString's operator<, by character code and not by locale; equal names
    // next to each other are allowed.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(DXCCVerification, ANameThatWouldBreakTheLineIsRefused) {
    // The tab would give a row three parts, the line break would start a second row, and the blank
    // would leave no name.
    for (const char* name : {"BAD\tNAME", "BAD\nNAME", " "}) {
        TqslConfig config;
        // A good entity comes first, so one bad name is enough to refuse the whole text.
        config.entities = {{291, false, QStringLiteral("UNITED STATES OF AMERICA")}, {1, false, QLatin1String(name)}};
        EXPECT_THROW(dxccVerificationText(config), Error) << name;
    }
}

TEST(ConfigFiles, WrittenIntoTheFolderAndIntoTheBuild) {
    testsupport::TempDir dir;
    // The Databases folder is not made here; the call gets only its path.
    writeConfigFiles(debianConfig(), dir.path() + QStringLiteral("/Databases"));
    // If the variable is unset the path becomes "/Databases/", and the comparisons with the build
    // output fail rather than being skipped.
    const QString built = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/");
    const std::pair<const char*, QString> files[] = {
        {"DefaultBands.txt", defaultBandsText(debianConfig())},
        {"DefaultModes.txt", defaultModesText(debianConfig())},
        {"Config.xml", configXmlText(debianConfig())},
        {"DefaultSatellites.txt", defaultSatellitesText(debianConfig())},
        {"QTH.txt", qthDefinitionsText(debianConfig())},
        {"ValidZones.txt", validZonesText(debianConfig())},
        {"DXCCVerification.txt", dxccVerificationText(debianConfig())}};
    // The expected texts are generated anew in this run, so files in the build that lag behind the
    // generator or its input fail on the second comparison.
    for (const auto& [name, text] : files) {
        EXPECT_EQ(readFile(dir.file(QStringLiteral("Databases/") + QLatin1String(name))), text) << name;
        EXPECT_EQ(readFile(built + QLatin1String(name)), text) << "build output " << name;
    }
}
