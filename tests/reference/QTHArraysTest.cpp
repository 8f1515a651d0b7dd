// The QTH definitions the program ships (generated into its Databases
// folder) as start-up loads them.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "platform/sys/Paths.h"
#include "reference/locations/QTHArrays.h"
#include "support/ShippedQTHFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

using namespace CorvelModule;

namespace {

TEST(QTHArrays, TheShippedDefinitionsLoadInKeyOrderWithTheirZonesAndNoErrorLine) {
    testsupport::TempDir dir;
    Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
    const QString target = testsupport::InstallShippedQTHFile();
    ASSERT_FALSE(target.isEmpty());

    InitializeQTHArrays();
    QFile::remove(target);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("ErrorLog.txt"))))
        << testsupport::readFile(dir.file(QStringLiteral("ErrorLog.txt"))).toStdString();

    // The 50 states, DC, the 13 provinces and territories and the ARRL and
    // RAC sections, each key once, ascending by character code (the lookups
    // search by halves).
    ASSERT_EQ(QTHDefinitionCount(), 100);
    QHash<QString, QTHDefinition> byKey;
    for (int row = 0; row < QTHDefinitionCount(); ++row) {
        const QTHDefinition d = QTHDefinitionRow(row);
        if (row > 0) {
            EXPECT_LT(QTHDefinitionRow(row - 1).Key, d.Key);
        }
        byKey.insert(d.Key, d);
    }
    for (const char* section : {"EMA", "CT", "MDC", "PAC", "AK", "ONS", "QC", "TER"})
        EXPECT_FALSE(byKey.value(QLatin1String(section)).SectionMark.isEmpty()) << section;
    for (const char* place : {"MA", "CA", "HI", "ON", "NT", "YT"})
        EXPECT_TRUE(byKey.value(QLatin1String(place)).SectionMark.isEmpty()) << place;
    EXPECT_EQ(byKey.value(QStringLiteral("EMA")).Area, QStringLiteral("U"));
    EXPECT_EQ(byKey.value(QStringLiteral("SK")).Area, QStringLiteral("C"));
    const struct {
        const char *key, *state, *province, *cq, *itu;
    } cases[] = {
        {"MA", "MA", "", "5", "8"},  {"EMA", "MA", "", "5", "8"}, {"ONS", "", "ON", "4", "4"},  {"HI", "HI", "", "31", "61"}, {"AK", "AK", "", "1", "*"},
        {"DC", "DC", "", "5", "8"},  {"WI", "WI", "", "4", "*"},   {"QC", "", "QC", "*", "*"},
        {"NL", "", "NL", "*", "9"},  {"YT", "", "YT", "1", "2"},   {"BC", "", "BC", "3", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(byKey.contains(QLatin1String(c.key)));
        const QTHDefinition& d = byKey[QLatin1String(c.key)];
        EXPECT_EQ(d.KeyState, QLatin1String(c.state));
        EXPECT_EQ(d.KeyProvince, QLatin1String(c.province));
        EXPECT_EQ(d.KeyCQ, QLatin1String(c.cq));
        EXPECT_EQ(d.KeyITU, QLatin1String(c.itu));
    }
    // The current province codes, not the old ones of the source data.
    EXPECT_FALSE(byKey.contains(QStringLiteral("PQ")));
    EXPECT_FALSE(byKey.contains(QStringLiteral("NF")));
    ResetQTHArraysState();
}

} // namespace
