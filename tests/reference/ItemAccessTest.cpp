// The QSO item accessors: field names and widths, the selector flags, and
// reading items and DXCC progress fields from recordsets with their defaults.
#include "logdb/Items.h"
#include "reference/ItemAccess.h"

#include "DatabasesFolder.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"

#include <gtest/gtest.h>

using namespace CorvelModule;
using namespace reflisttest;

namespace {

// Gives each test a fresh log database with an empty QSOs table and an empty Progress table, both
// built from the program's own field definitions, so that item numbers and table fields agree.
class ItemAccessTest : public ::testing::Test {
protected:
    DatabasesFolder db;
    testsupport::TempDir dir;
    dao::Database log;

    void SetUp() override {
        // The definitions have to be filled before they are copied below, as the tables are
        // created from those copies.
        InitializeQSOTableDefinitions();
        ProgressTableDefinitions::Initialize();
        log = dao::Engine::instance().createDatabase(dir.file(s("log.mdb")));
        std::vector<FieldDefinition> qso(QSOTableDefinitions().begin(), QSOTableDefinitions().end());
        CreateTableFromDefinitions(log, s("QSOs"), qso);
        const auto& progress = ProgressTableDefinitions::ProgressFields();
        CreateTableFromDefinitions(log, s("Progress"), std::vector<FieldDefinition>(progress.begin(), progress.end()));
    }
    // The fixture's members are destroyed only after this call, so the database is closed before
    // its folder goes.
    void TearDown() override { log.close(); }

    // A recordset over QSOs positioned on one new row holding the values.
    dao::Recordset qso(const std::vector<std::pair<const char*, dao::Value>>& values) {
        dao::Recordset rs = log.openRecordset(s("QSOs"));
        rs.addNew();
        // Fields that are not listed stay unset; the Null test below relies on this.
        for (const auto& [field, value] : values)
            rs.setValue(s(field), value);
        rs.update();
        // Puts the recordset on the row just added, which the item readers then take as the
        // current row.
        rs.moveLast();
        return rs;
    }
};

} // namespace

TEST_F(ItemAccessTest, NamesAndWidthsByItemNumber) {
    EXPECT_EQ(FieldName(Item::Mode), s("Mode"));
    EXPECT_EQ(FieldName(Item::APP_Varnoke_QRZcom_LogID), QSOFieldName(Item::APP_Varnoke_QRZcom_LogID));
    EXPECT_EQ(FieldWidth(Item::Mode), 12);
    EXPECT_EQ(FieldWidth(Item::Freq), 0);     // Freq, a Double
    EXPECT_EQ(FieldWidth(Item::Name), 1024);  // Name, a Memo
    EXPECT_EQ(FieldWidth(Item::SAT_NAME), 32);
    EXPECT_EQ(FieldWidth(Item::SAT_MODE), 8);
    // Checked before the bad item numbers are tried, so that the entries counted further down can
    // only come from those.
    EXPECT_EQ(db.logCount(s("program error")), 0);

    // An item number outside the table does not throw: the caller gets an empty name, width 0 or
    // false, and one log entry is written for each call. FieldWidth is called with 126 and with
    // -1, hence its count of 2.
    EXPECT_EQ(FieldName(126), s(""));
    EXPECT_EQ(FieldWidth(126), 0);
    EXPECT_EQ(FieldWidth(-1), 0);
    EXPECT_FALSE(FieldIsCombo(126));
    EXPECT_EQ(db.logCount(s("program error 9 in module CorvelModule.FieldName")), 1);
    EXPECT_EQ(db.logCount(s("program error 9 in module CorvelModule.FieldWidth")), 2);
    EXPECT_EQ(db.logCount(s("program error 9 in module CorvelModule.FieldIsCombo")), 1);
}

TEST_F(ItemAccessTest, SelectorFlagsAreSetForTheFortyTwoSelectorItems) {
    // The flags are kept outside the fixture, so they are cleared first to give a known start
    // whatever ran before.
    ClearFieldComboFlags();
    EXPECT_FALSE(FieldIsCombo(Item::Mode));
    SetFieldComboFlags();
    int flagged = 0;
    for (qint16 i = 0; i < kQSOFieldCount; ++i)
        flagged += FieldIsCombo(i) ? 1 : 0;
    EXPECT_EQ(flagged, 42);
    EXPECT_TRUE(FieldIsCombo(Item::Mode));
    EXPECT_TRUE(FieldIsCombo(Item::APP_Varnoke_QRZcom_QSL_Rcvd));
    EXPECT_FALSE(FieldIsCombo(Item::Call)); // Call
    EXPECT_FALSE(FieldIsCombo(Item::Freq)); // Freq
}

TEST_F(ItemAccessTest, UserDefinedItemsAreSelectorsWhileTheOpenLogGivesThemTheListStyle) {
    // Position 10 among the twelve names is List and 11 is Comma-delimited List; counting starts
    // at 0, so 12 is past the end and gives an empty style. The name must match in case, so "list"
    // does not count, but blanks around it are ignored. UDFStyle4 has no row at all and is no
    // selector either.
    SetFieldComboFlags();
    InitializeSettingsTableDefinitions();
    CreateSettingsTable(log);
    // The log stores a style by name or by its number among the twelve names.
    const std::pair<const char*, const char*> styles[] = {
        {"UDFStyle0", "List"}, {"UDFStyle1", "10"}, {"UDFStyle2", "Comma-delimited List"}, {"UDFStyle3", "list"},
        {"UDFStyle5", " List "}, {"UDFStyle6", "11"}, {"UDFStyle7", "12"}};
    dao::Recordset settings = log.openRecordset(s("Settings"));
    for (const auto& [name, value] : styles) {
        settings.addNew();
        settings.setValue(s("Name"), s(name));
        settings.setValue(s("Value"), s(value));
        settings.update();
    }
    // The program reads the styles through this shared recordset, and only while the log counts as
    // open, so both are set before the first check.
    SettingsRecordset() = settings;
    SetLogOpen(true);
    const bool expected[] = {true, true, false, false, false, true, false, false};  // items 86-93
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(FieldIsCombo(static_cast<qint16>(Item::FirstUserDefined + i)), expected[i]) << "UDFStyle" << i;
    EXPECT_EQ(UserItemStyle(1), s("List"));
    EXPECT_EQ(UserItemStyle(6), s("Comma-delimited List"));
    EXPECT_EQ(UserItemStyle(7), s(""));
    int flagged = 0;
    for (qint16 i = 0; i < kQSOFieldCount; ++i)
        flagged += FieldIsCombo(i) ? 1 : 0;
    // The 42 fixed selectors plus user-defined items 0, 1 and 5.
    EXPECT_EQ(flagged, 42 + 3);

    // A style changed in the log counts at the next call.
    settings.findFirst(s("Name = 'UDFStyle0'"));
    settings.edit();
    settings.setValue(s("Value"), s("Integer"));
    settings.update();
    EXPECT_FALSE(FieldIsCombo(Item::FirstUserDefined));
    // Without an open log no user-defined item is a selector.
    SetLogOpen(false);
    // Item 1 is used because its style is still List; item 0 has just been changed and would give
    // false even with the log open.
    EXPECT_FALSE(FieldIsCombo(Item::FirstUserDefined + 1));
    // The recordset is held outside the fixture and would otherwise stay open on a database that
    // TearDown closes.
    CloseQuietly(SettingsRecordset());
    EXPECT_EQ(db.logCount(s("program error")), 0);
}

// Only Call is named, and as Null, so every item in the row reads as its default: "0", "-1" or an
// empty text, depending on the item's type. Here 126 and -1 give an empty text without a log
// entry, unlike the name and width functions.
TEST_F(ItemAccessTest, NullItemsReadAsTheirTypeDefault) {
    dao::Recordset rs = qso({{"Call", dao::Value::null()}});
    struct Case {
        int item;
        const char* expected;
    } cases[] = {
        {4, "0"},   {18, "0"},  {39, "0"},  {54, "0"},     // Freq, TX_Power, FREQ_RX, DISTANCE
        {53, "-1"}, {72, "-1"}, {85, "-1"}, {64, "-1"},    // Long items
        {1, ""},    {16, ""},   {19, ""},   {86, ""},      // Call, QSLSDATE, QSO_Begin, a user-defined item
        {126, ""},  {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetQSOField(rs, c.item), s(c.expected)) << c.item;
    EXPECT_EQ(db.logCount(s("program error")), 0);
}

TEST_F(ItemAccessTest, StoredItemsReadAsText) {
    dao::Recordset rs = qso({{"Call", s("K1ABC")}, {"Freq", 14.074}, {"SFI", dao::Value(150)}});
    EXPECT_EQ(GetQSOField(rs, Item::Call), s("K1ABC"));
    EXPECT_EQ(GetQSOField(rs, Item::Freq), s("14.074"));
    EXPECT_EQ(GetQSOField(rs, Item::SFI), s("150"));
    // Without a current row every item reads as its default.
    rs.moveLast();
    // Steps past the last row, so there is no current record to read from.
    rs.moveNext();
    EXPECT_EQ(GetQSOField(rs, Item::Freq), s("0"));
    EXPECT_EQ(GetQSOField(rs, Item::Call), s(""));
}

// The values are written by field name and read back by index, which ties each index to the
// field's place in the table: a field inserted before M20 would move it away from 7.
TEST_F(ItemAccessTest, ProgressFieldsByIndex) {
    dao::Recordset rs = log.openRecordset(s("Progress"));
    rs.addNew();
    rs.setValue(s("CountryCode"), s("291"));
    rs.setValue(s("M20"), s("C"));
    rs.update();
    rs.moveFirst();
    EXPECT_EQ(GetProgressField(rs, 0), s("291"));
    EXPECT_EQ(GetProgressField(rs, 7), s("C"));   // M20
    EXPECT_EQ(GetProgressField(rs, 19), s(""));   // Null
    // An index with no field behind it reads as empty and logs nothing, just like a Null field.
    EXPECT_EQ(GetProgressField(rs, 20), s(""));
    EXPECT_EQ(GetProgressField(rs, -1), s(""));
    rs.close();
    // A closed recordset also gives an empty text instead of an error.
    EXPECT_EQ(GetProgressField(rs, 0), s(""));
    EXPECT_EQ(db.logCount(s("program error")), 0);
}
