// The US callsign-grid database (USAP.mdb beside the entity database): the
// callsign's grid and state, the state's location data and the version; a
// folder without the file leaves every answer empty.
#include "EntityFixture.h"

#include "reference/locations/LocationDatabases.h"
#include "support/DialogScript.h"

using namespace entitytest;
using dao::Value;

namespace {

// Checks the callsign, state and version lookups of CallGridDatabaseModule against a small
// database made for the test. writeUSAP puts USAP.mdb into a temporary folder,
// OpenCallGridDatabase is given that folder, and the queries then read from the opened file. The
// module keeps its state outside the fixture, so it is reset before and after each test. Queries
// report success through Found, which can be false even when other fields are filled.
class CallGridDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { CallGridDatabaseModule::ResetCallGridDatabaseState(); }
    // TearDown runs before the fixture's members are destroyed, so the reset happens while the
    // temporary folder still exists.
    void TearDown() override { CallGridDatabaseModule::ResetCallGridDatabaseState(); }
    // Only the Settings rows vary between tests; an empty list gives a database without a version.
    // Call this before OpenCallGridDatabase.
    void writeUSAP(std::vector<QMap<QString, Value>> settings) {
        using Row = QMap<QString, Value>;
        auto call = [](const char* c, const char* grid, const char* state) {
            return Row{{qs("Call"), qs(c)}, {qs("Grid"), qs(grid)}, {qs("State"), qs(state)}};
        };
        // The HI row has a value in every Info field and the GU row lacks one, which gives the
        // tests a complete and an incomplete state.
        writeDatabase(
            dir.file(qs("USAP.mdb")),
            {TableSpec{qs("CallGrid"),
                       {textField("Call", 16), textField("Grid", 8), textField("State", 2)},
                       {qs("Call")},
                       {call("W1AW", "FN31", "CT"), call("K3DC", "FM18", "DC"), call("N0APO", "JN49", "AP")},
                       qs("CallIndex")},
             TableSpec{qs("Info"),
                       {textField("STATE", 2), textField("DXCC", 4), textField("LOCATION", 32), textField("CONT", 2),
                        textField("CQ", 2), textField("ITU", 2), textField("IOTA", 8),
                        typedField("TIME", dao::FieldType::Double), textField("SEARCH", 16), textField("MAP", 16)},
                       {qs("STATE")},
                       {Row{{qs("STATE"), qs("HI")}, {qs("DXCC"), qs("110")}, {qs("LOCATION"), qs("Hawaii")},
                            {qs("CONT"), qs("OC")}, {qs("CQ"), qs("31")}, {qs("ITU"), qs("61")},
                            {qs("IOTA"), qs("OC-019")}, {qs("TIME"), Value(-10.0)}, {qs("SEARCH"), qs("KH6")},
                            {qs("MAP"), qs("hi")}},
                        // (no MAP)
                        Row{{qs("STATE"), qs("GU")}, {qs("DXCC"), qs("103")}, {qs("LOCATION"), qs("Guam")},
                            {qs("CONT"), qs("OC")}, {qs("CQ"), qs("27")}, {qs("ITU"), qs("64")},
                            {qs("IOTA"), qs("OC-026")}, {qs("TIME"), Value(10.0)}, {qs("SEARCH"), qs("KH2")}}},
                       qs("InfoIndex")},
             TableSpec{qs("Settings"), {textField("Name", 32), textField("Value", 32)}, {}, settings}});
    }
    testsupport::TempDir dir;
    testsupport::DialogScript dialogs; // no message box is expected
};

TEST_F(CallGridDatabaseTest, CallsStatesAndVersion) {
    // The LastUpdate row comes second, so the version has to be found by its name and not by
    // taking the first row.
    writeUSAP({{{qs("Name"), qs("Other")}, {qs("Value"), qs("x")}},
               {{qs("Name"), qs("LastUpdate")}, {qs("Value"), qs("2025-11-02")}}});
    CallGridDatabaseModule::OpenCallGridDatabase(dir.path());
    ASSERT_TRUE(CallGridDatabaseModule::Opened());
    EXPECT_EQ(CallGridDatabaseModule::GetLastUpdate(), qs("2025-11-02"));

    auto entry = CallGridDatabaseModule::QueryCallGridDB(qs("W1AW"));
    EXPECT_TRUE(entry.Found);
    EXPECT_EQ(entry.Grid + entry.State, qs("FN31CT"));
    // The table stores DC for this call, so the change to MD happens in the query.
    entry = CallGridDatabaseModule::QueryCallGridDB(qs("K3DC"));
    EXPECT_TRUE(entry.Found);
    EXPECT_EQ(entry.State, qs("MD")); // DC counts as Maryland
    entry = CallGridDatabaseModule::QueryCallGridDB(qs("N0APO"));
    EXPECT_FALSE(entry.Found); // a forces' postal code is no place
    // Grid and State are filled although Found is false, so a caller has to test Found and not
    // look for empty fields.
    EXPECT_EQ(entry.Grid + entry.State, qs("JN49AP"));
    EXPECT_FALSE(CallGridDatabaseModule::QueryCallGridDB(qs("K9ZZZ")).Found);
    // The quotes must stay part of the callsign. Read as a condition, 'A'='A' would hold for every
    // row and Found would be true.
    EXPECT_FALSE(CallGridDatabaseModule::QueryCallGridDB(qs("W1AW' OR 'A'='A")).Found);

    const auto info = CallGridDatabaseModule::QueryCallGridInfo(qs("HI"));
    EXPECT_TRUE(info.Found);
    // Joined in this order the fields read 110, OC, 31, 61, OC-019 and KH6, so one comparison
    // covers all six.
    EXPECT_EQ(info.DXCC + info.CONT + info.CQ + info.ITU + info.IOTA + info.SEARCH, qs("110OC3161OC-019KH6"));
    EXPECT_EQ(info.TIME, -10.0);
    EXPECT_FALSE(CallGridDatabaseModule::QueryCallGridInfo(qs("TX")).Found);
}

TEST_F(CallGridDatabaseTest, AMissingFileOrVersionAnswersNothing) {
    CallGridDatabaseModule::OpenCallGridDatabase(dir.path()); // no file: silent
    EXPECT_FALSE(CallGridDatabaseModule::Opened());
    // Queries without an open database answer with Found false.
    EXPECT_FALSE(CallGridDatabaseModule::QueryCallGridDB(qs("W1AW")).Found);
    EXPECT_FALSE(CallGridDatabaseModule::QueryCallGridInfo(qs("HI")).Found);
    EXPECT_EQ(CallGridDatabaseModule::GetLastUpdate(), QString());

    writeUSAP({});
    // Opening works after the earlier failed attempt, with no reset between them.
    CallGridDatabaseModule::OpenCallGridDatabase(dir.path());
    ASSERT_TRUE(CallGridDatabaseModule::Opened());
    // The version is empty here too, so an empty version does not mean that the database is
    // closed.
    EXPECT_EQ(CallGridDatabaseModule::GetLastUpdate(), QString());
}

TEST_F(CallGridDatabaseTest, AStateRowWithAFieldWithoutValueIsNotFound) {
    writeUSAP({});
    CallGridDatabaseModule::OpenCallGridDatabase(dir.path());
    ASSERT_TRUE(CallGridDatabaseModule::Opened());
    testsupport::TempDir log;
    // The error log is pointed at a fresh file before the queries, so the text found below can
    // only come from this test.
    Common::Initialize(log.file(qs("ErrorLog.txt")));
    EXPECT_TRUE(CallGridDatabaseModule::QueryCallGridInfo(qs("HI")).Found);
    // GU has a row, but its MAP has no value, and the whole answer counts as not found.
    EXPECT_FALSE(CallGridDatabaseModule::QueryCallGridInfo(qs("GU")).Found);
    QFile f(Common::ErrorLogPathname());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log entry tells this case from a state without a row: the query ran into an error while
    // reading the fields.
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(qs("in module CallGridDatabasemodule.QueryCallGridInfo")));
}

TEST_F(CallGridDatabaseTest, StatesToEntities) {
    const struct {
        const char* state;
        // Signed, because AE answers -1, which is kept apart from the 0 of an unknown or empty
        // state. Lower case is accepted, but " TX" with its leading blank is unknown.
        qint16 entity;
    } cases[] = {{"dc", 291}, {"tx", 291}, {"AK", 6}, {"HI", 110}, {"PR", 202}, {"AE", -1},
                 {"", 0},     {" TX", 0},  {"XX", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CallGridDatabaseModule::StateToEntity(qs(c.state)), c.entity) << c.state;
    EXPECT_TRUE(CallGridDatabaseModule::AppropriateEntity(134));
    EXPECT_TRUE(CallGridDatabaseModule::AppropriateEntity(291));
    EXPECT_FALSE(CallGridDatabaseModule::AppropriateEntity(1));
    // 0 is what StateToEntity gives for an unknown state, so it must not pass as an entity.
    EXPECT_FALSE(CallGridDatabaseModule::AppropriateEntity(0));
}

} // namespace
