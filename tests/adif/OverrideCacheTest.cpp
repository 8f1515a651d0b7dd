// The entity-lookup sibling's overrides read from its override database,
// where one callsign may have overrides for several periods.
#include "adif/import/Overrides.h"
#include "common/Settings.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "reference/entities/OverrideDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace overridecachetest {

// Looks up callsign overrides by callsign and date, with the overrides loaded either from a
// database file or from numbered settings. SetUp writes a small database, saves its path as a
// setting and calls UpdateQuindleOverrides, which loads from whatever the settings name at that
// moment. The tests then ask FindOverride for a row and OverrideValue for its fields. A test that
// changes the settings has to call UpdateQuindleOverrides again before it searches, and TearDown
// clears the path, since settings outlast the fixture.
class OverrideCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = tmp.file(QStringLiteral("Overrides.mdb"));
        dao::Database db = dao::Engine::instance().createDatabase(path);
        // An older file: the 17 fields before POTA and SOTA, read by position.
        dao::TableDef t = db.createTableDef(QStringLiteral("Overrides"));
        // The fields are appended in the order of their definitions, so a definition's index is
        // also its position in the table; the rows below are written by that position.
        for (int i = 0; i < 17; ++i) {
            const OverrideDefinitions::OverrideDefinition d = OverrideDefinitions::Definition(i);
            t.appendField(dao::FieldInfo::make(d.FieldName, d.FieldType, d.FieldType == dao::FieldType::Memo ? 0 : d.FieldSize));
        }
        // K1ABC is stored twice, so this index on Callsign has to accept repeated values.
        t.appendIndex({QStringLiteral("OverrideIndex"), {QStringLiteral("Callsign")}, false, false});
        db.appendTableDef(t);
        dao::Recordset rs = db.openRecordset(QStringLiteral("Overrides"));
        // The two K1ABC periods meet without a gap: one ends on 2020-12-31 and the next starts on
        // 2021-01-01. An empty date leaves that side of the period open.
        const char* rows[][5] = {{"K1ABC", "1", "5", "2020-01-01", "2020-12-31"},
                                 {"K1ABC", "291", "4", "2021-01-01", ""},
                                 {"VP8XX", "240", "13", "", "2019-06-30"}};
        for (const auto& row : rows) {
            rs.addNew();
            int i = 0;
            // The five texts of a row go to these field positions in turn, i moving along with
            // them; the remaining fields get no value.
            for (const int position : {0, 1, 3, 14, 15})
                rs.setValue(position, QString::fromLatin1(row[i++]));
            rs.update();
        }
        // The recordset and the database are closed before the overrides are loaded, as the loader
        // opens the same file by its path.
        rs.close();
        db.close();
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("OverrideDatabase"),
                            QStringLiteral("OverrideDatabasePathname"), path);
        // The reset comes first, so that nothing loaded by an earlier test is left when the
        // overrides are read again.
        ADIF::ResetOverrideState();
        ADIF::UpdateQuindleOverrides();
    }
    void TearDown() override {
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("OverrideDatabase"),
                            QStringLiteral("OverrideDatabasePathname"), QString());
        ADIF::ResetOverrideState();
    }
    testsupport::TempDir tmp;
};

} // namespace overridecachetest
using namespace overridecachetest;

TEST_F(OverrideCacheTest, TheOverrideOfTheQSOsPeriodIsFoundWithBothEndsInclusive) {
    // Without an open database the lookups would not be testing the rows written in SetUp, so the
    // test stops here.
    ASSERT_TRUE(OverrideModule::GetOverrideDatabaseOpen());
    // The times probe the edges. An end date covers its whole day, so 23:59:59 on 2020-12-31 still
    // gives entity 1, and one second later gives 291. One second before 2020-01-01 finds nothing.
    // VP8XX has no start date, so 1990 matches. The callsign in small letters is found too.
    struct Case {
        const char* call;
        const char* when;
        const char* entity; // nullptr: no override
    } cases[] = {
        {"K1ABC", "2020-01-01 00:00:00", "1"},   {"K1ABC", "2020-12-31 23:59:59", "1"},
        {"K1ABC", "2021-01-01 00:00:00", "291"}, {"K1ABC", "2019-12-31 23:59:59", nullptr},
        {"k1abc", "2020-06-01 12:00:00", "1"},   {"VP8XX", "1990-01-01 00:00:00", "240"},
        {"VP8XX", "", nullptr}, // no date: now, after the override's end
        {"W1AW", "2020-06-01 12:00:00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.when);
        const qint16 row = ADIF::FindOverride(QString::fromLatin1(c.call), QString::fromLatin1(c.when));
        if (!c.entity) {
            EXPECT_EQ(row, -1);
            continue;
        }
        // Both K1ABC overrides come back as row 0 though they are different records. The row's
        // values therefore belong to the latest lookup and must be read before the next one.
        ASSERT_EQ(row, 0);
        EXPECT_EQ(ADIF::OverrideValue(0, ADIF::kOverrideEntity), QString::fromLatin1(c.entity));
    }
    // The table was made with positions 0 to 16, so 17 is the first one it lacks; asking for it
    // gives an empty result, not a failure.
    EXPECT_TRUE(ADIF::GetOverrideField(17).isEmpty()) << "a database without POTA";
}

TEST_F(OverrideCacheTest, ANamedDatabaseThatIsMissingLeavesTheSettingsOverrides) {
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("OverrideDatabase"),
                        QStringLiteral("OverrideDatabasePathname"), tmp.file(QStringLiteral("none.mdb")));
    // The number at the end ties a callsign to its entity: SpecialCall7 goes with EntityOveride7.
    // The spelling of the section and key names is part of the lookup and has to match what the
    // loader reads.
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"), QStringLiteral("SpecialCall7"),
                        QStringLiteral("K1ABC"));
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"), QStringLiteral("EntityOveride7"),
                        QStringLiteral("6"));
    ADIF::UpdateQuindleOverrides();
    EXPECT_EQ(ADIF::FindOverride(QStringLiteral("K1ABC"), QStringLiteral("2020-06-01")), 0);
    // For this callsign and date the database from SetUp would give entity 1, so 6 proves that the
    // settings were used.
    EXPECT_EQ(ADIF::OverrideValue(0, ADIF::kOverrideEntity), QStringLiteral("6"));
    // TearDown clears just the database path, so the callsign is removed here to keep it out of
    // later tests.
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"), QStringLiteral("SpecialCall7"), QString());
}

TEST_F(OverrideCacheTest, TheSettingsOverridesAreSortedAndSearchedByHalves) {
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("OverrideDatabase"),
                        QStringLiteral("OverrideDatabasePathname"), QString());
    const char* const calls[] = {"W1AW", "DL1ABC", "k1low", "VP8XX", "3A2MW", "JA1XYZ", "G4ABC", "ZL1AAA"};
    // The numbers run down from 15 to 1 in steps of 2, so every second number is unused and the
    // loader has to pass over the gaps. W1AW gets 15 and ZL1AAA gets 1, which makes the stored
    // order differ from the sorted one.
    int number = 15;
    for (const char* call : calls) {
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"), QStringLiteral("SpecialCall%1").arg(number),
                            QString::fromLatin1(call));
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"), QStringLiteral("EntityOveride%1").arg(number),
                            QString::number(number));
        number -= 2;
    }
    ADIF::UpdateQuindleOverrides();
    // Sorted by character code; the callsign in small letters is not loaded.
    const char* const sorted[] = {"3A2MW", "DL1ABC", "G4ABC", "JA1XYZ", "VP8XX", "W1AW", "ZL1AAA"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(ADIF::OverrideValue(row, ADIF::kOverrideCallsign), QString::fromLatin1(sorted[row])) << row;
    // Eight callsigns were saved but seven loaded, so row 7 is already past the end and reads as
    // empty.
    EXPECT_TRUE(ADIF::OverrideValue(7, ADIF::kOverrideCallsign).isEmpty());
    // Looking up every row, the first and last included, catches a search by halves that misses an
    // end of the list.
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(sorted[row]);
        EXPECT_EQ(ADIF::FindOverride(QString::fromLatin1(sorted[row]), QString()), row);
    }
    // These misses fall in different places: K1LOW between JA1XYZ and VP8XX, AAAA between 3A2MW
    // and DL1ABC, and ZZ9ZZ after the last row. Each must end the search with -1.
    EXPECT_EQ(ADIF::FindOverride(QStringLiteral("K1LOW"), QString()), -1);
    EXPECT_EQ(ADIF::FindOverride(QStringLiteral("k1low"), QString()), -1);
    EXPECT_EQ(ADIF::FindOverride(QStringLiteral("AAAA"), QString()), -1);
    EXPECT_EQ(ADIF::FindOverride(QStringLiteral("ZZ9ZZ"), QString()), -1);
    // W1AW was saved under number 15 and sorts to row 5. Its entity is still 15, so sorting moved
    // whole rows and not callsigns alone.
    EXPECT_EQ(ADIF::OverrideValue(ADIF::FindOverride(QStringLiteral("W1AW"), QString()), ADIF::kOverrideEntity),
              QStringLiteral("15"));
    for (int n = 0; n < 16; ++n) {
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"), QStringLiteral("SpecialCall%1").arg(n), QString());
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"), QStringLiteral("EntityOveride%1").arg(n), QString());
    }
}
