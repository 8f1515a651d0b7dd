// The POTA park database named by the entity-lookup sibling's settings, and
// the park references the operator types.
#include "EntityFixture.h"

#include "common/Settings.h"
#include "reference/LocationDatabases.h"
#include "reference/POTATags.h"

using namespace entitytest;
using dao::Value;

namespace {

class POTADatabaseTest : public ::testing::Test {
protected:
    void TearDown() override {
        POTADatabaseModule::ResetPOTADatabaseState();
        Common::SaveSetting(qs("Quindle"), qs("POTADatabase"), qs("POTADatabasePathname"), QString());
    }
    testsupport::TempDir dir;
};

TEST_F(POTADatabaseTest, ParksByReferenceWithEachColumnOnItsOwn) {
    using Row = QMap<QString, Value>;
    const QString path = dir.file(qs("POTA.mdb"));
    writeDatabase(path, {TableSpec{qs("Parks"),
                                   {textField("Reference", 16), textField("Name", 64), typedField("Active", dao::FieldType::Boolean),
                                    textField("DXCCID", 8), textField("Location", 32), textField("Latitude", 16),
                                    textField("Longitude", 16), textField("Grid", 8), textField("LocationValid", 1)},
                                   {qs("Reference")},
                                   {Row{{qs("Reference"), qs("K-0001")}, {qs("Name"), qs("Acadia")},
                                        {qs("Active"), Value(true)}, {qs("DXCCID"), qs("291")},
                                        {qs("Location"), qs("US-ME")}, {qs("Latitude"), qs("44.35")},
                                        {qs("Longitude"), qs("-68.21")}, {qs("Grid"), qs("FN54")},
                                        {qs("LocationValid"), qs("Y")}},
                                    Row{{qs("Reference"), qs("VE-0012")}, {qs("Name"), qs("Banff")},
                                        {qs("Latitude"), qs("north")}, {qs("LocationValid"), qs("y")}}}},
                         TableSpec{qs("Settings"), {textField("Name", 32), textField("Value", 32)}, {},
                                   {Row{{qs("Name"), qs("LastUpdate")}, {qs("Value"), qs("2025-10-01")}}}}});
    EXPECT_FALSE(POTADatabaseModule::GetPOTA(qs("K-0001")).Found); // not open yet
    Common::SaveSetting(qs("Quindle"), qs("POTADatabase"), qs("POTADatabasePathname"), path);
    POTADatabaseModule::Initialize();
    ASSERT_TRUE(POTADatabaseModule::GetPOTADatabaseOpen());
    EXPECT_EQ(POTADatabaseModule::GetDatabaseVersion(), qs("2025-10-01"));

    const POTADatabaseModule::POTAPark acadia = POTADatabaseModule::GetPOTA(qs("k-0001"));
    EXPECT_TRUE(acadia.Found);
    EXPECT_EQ(acadia.Name, qs("Acadia"));
    EXPECT_TRUE(acadia.Active);
    EXPECT_EQ(acadia.DXCCID, 291);
    EXPECT_EQ(acadia.Location + acadia.Grid, qs("US-MEFN54"));
    EXPECT_FLOAT_EQ(acadia.Latitude, 44.35f);
    EXPECT_FLOAT_EQ(acadia.Longitude, -68.21f);
    EXPECT_TRUE(acadia.LocationValid);

    const POTADatabaseModule::POTAPark banff = POTADatabaseModule::GetPOTA(qs("VE-0012"));
    EXPECT_TRUE(banff.Found);
    EXPECT_EQ(banff.DXCCID, 0);
    EXPECT_EQ(banff.Latitude, 0.0f); // not a number: the default
    EXPECT_FALSE(banff.LocationValid);
    EXPECT_FALSE(POTADatabaseModule::GetPOTA(qs("K-9999")).Found);
}

TEST(POTATags, TypedReferencesNormalised) {
    const struct {
        const char* typed;
        const char* normal;
    } cases[] = {
        {"k-1", "K-0001"},    {"ve-12", "VE-0012"}, {"K-123", "K-0123"}, {" K-1 ", "K-0001"},
        {"K-1234", "K-1234"}, {"K-12345", "K-12345"},
        {"k-1234", "K-1234"}, // every reference in the one form, whatever its length
        {"K-40000", "K-40000"}, // park numbers are not limited to 16 bits
        {"K-+1", ""},         {"K-123456", ""},     {"K-12A", ""},       {"K1234", ""},
        {"K-", ""},           {"K1", ""},           {"", ""},            {"US-K-12", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(POTADatabaseModule::NormalizePOTATag(qs(c.typed)), qs(c.normal)) << c.typed;
}

} // namespace
