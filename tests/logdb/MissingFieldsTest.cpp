// Missing field completion and the newer-release refusal.
#include "LogDbFixture.h"

#include "logdb/Items.h"
#include "logdb/qso/MissingFields.h"
#include "logdb/schema/QSOIndexes.h"

#include <map>
#include <tuple>

using namespace logdbtest;
using namespace CorvelModule;

namespace {

// Checks how a log with an older table layout is brought up to the present one: missing columns
// are appended to QSOs and QTHs, missing indexes are made, and a log with items this release does
// not know is refused. A test builds a file in a chosen state, runs the routine on it and reads
// the layout back. AddMissingFieldDefinitions() works on the current log and answers with a result
// code, while the index routines take an open database and need the columns they index to be there
// already.
class MissingFields : public LogDbTest {
protected:
    // The log is closed before the result is returned, so fieldsOf() and rowsOf() then read what
    // has reached the file.
    int complete(const QString& file) {
        openLog(file);
        const int result = AddMissingFieldDefinitions();
        closeLog();
        return result;
    }
};

} // namespace

TEST_F(MissingFields, OlderLogGainsTheLaterItemsInItemOrder) {
    LogLayout layout;
    // With 126 QSOs and 29 QTHs columns in a complete log, this one lacks QSOs items 120 to 125
    // and QTHs fields 11 to 28.
    layout.qsoFields = 120;
    layout.qthFields = 11;
    buildLog(path(), layout);
    // A row is stored before the completion to show that adding columns keeps the data.
    addRows(path(), s("QSOs"), {{{s("Call"), s("K1ABC")}}});
    EXPECT_EQ(complete(path()), MissingFieldsComplete);

    const auto qsos = fieldsOf(path(), s("QSOs"));
    ASSERT_EQ(qsos.size(), 126u);
    // A column's position must equal its item number, so the missing ones have to be appended in
    // item order.
    for (int i = 120; i < 126; ++i)
        EXPECT_EQ(qsos[static_cast<size_t>(i)].name, QSOFieldName(i));
    const auto qths = fieldsOf(path(), s("QTHs"));
    ASSERT_EQ(qths.size(), 29u);
    EXPECT_EQ(qths[11].name, s("StreetAddress"));
    EXPECT_EQ(qths[11].size, 32);
    EXPECT_TRUE(qths[11].allowZeroLength);
    EXPECT_EQ(qths[22].type, FieldType::Memo);
    EXPECT_EQ(rowsOf(path(), s("QSOs"))[0][s("CALL")].toString(), s("K1ABC"));
}

// The log-open index routine (run once the fields are complete and upgraded).
TEST_F(MissingFields, AnOlderLogGainsTheEntityAndQSONumberIndexes) {
    buildLog(path()); // QSO_Begin and Call indexed, as earlier releases made it
    EXPECT_EQ(complete(path()), MissingFieldsComplete);
    dao::Database db = dao::Engine::instance().openDatabase(path());
    // An index an earlier release made under a name now given other fields.
    db.tableDef(s("QSOs")).appendIndex({s("CQZoneProgress"), {s("CQZ"), s("Call")}, false, false});
    EXPECT_TRUE(AddMissingQSOIndexes(db));
    std::map<QString, QStringList> indexes;
    std::map<QString, dao::IndexKey> keys;
    const dao::TableDef qsos = db.tableDef(s("QSOs"));
    for (const dao::IndexInfo& i : qsos.indexes()) {
        indexes[i.name] = i.fields;
        keys[i.name] = i.key;
    }
    db.close();
    EXPECT_EQ(indexes[s("CallsignBehindPrefix")], QStringList{s("Call")});
    EXPECT_EQ(keys[s("CallsignBehindPrefix")], dao::IndexKey::AfterLastSlash);
    EXPECT_EQ(keys[s("CallsignBetweenSlashes")], dao::IndexKey::BetweenSlashes);
    EXPECT_EQ(indexes[s("Timestamp")], QStringList{s("QSO_Begin")});
    EXPECT_EQ(indexes[s("Callsign")], QStringList{s("Call")});
    EXPECT_EQ(indexes[s("Entity")], QStringList{s("DXCCID")});
    EXPECT_EQ(indexes[s("QSONumber")], QStringList{QSOFieldName(Item::APP_Varnoke_QSO_NUMBER)});
    EXPECT_EQ(indexes[s("GridSquare")], (QStringList{s("GRIDSQUARE"), s("QSO_Begin")}));
    // The expected fields come from the release's own list, which shows that the outdated index
    // was replaced.
    for (const dao::IndexInfo& wanted : QSOTableIndexes())
        if (wanted.name == s("CQZoneProgress"))
            EXPECT_EQ(indexes[wanted.name], wanted.fields);
    db = dao::Engine::instance().openDatabase(path());
    EXPECT_TRUE(AddMissingQSOIndexes(db)) << "a second look finds them all";
    // Equal counts show that the second run added no duplicates and that no index outside the list
    // is left over.
    EXPECT_EQ(db.tableDef(s("QSOs")).indexes().size(), QSOTableIndexes().size());
    db.close();
}

// Award tables of an older log get a unique index on their key, unless
// their entries repeat a key (then they go on without one, and the error
// log says so).
TEST_F(MissingFields, AwardTablesGainAUniqueKey) {
    buildLog(path());
    dao::Database db = dao::Engine::instance().openDatabase(path());
    // The three tables cover three outcomes. K1 and W1 differ, so the unique index can be made.
    // EU-005 and eu-005 count as one key because letter case is disregarded, so it cannot. The
    // Marathon table is not considered at all.
    for (const auto& [table, key, entries] :
         {std::tuple{"WPXProgress", "PREFIX", QStringList{s("K1"), s("W1")}},
          std::tuple{"IOTAProgress", "GROUP", QStringList{s("EU-005"), s("eu-005")}},
          std::tuple{"MarathonProgress", "CODE", QStringList{s("248"), s("248")}}}) {
        dao::TableDef def = db.createTableDef(s(table));
        def.appendField(dao::FieldInfo::make(s(key), dao::FieldType::Text, 16));
        db.appendTableDef(def);
        dao::Recordset rs = db.openRecordset(s(table));
        for (const QString& entry : entries) {
            rs.addNew();
            rs.setValue(0, entry);
            rs.update();
        }
        rs.close();
    }
    AddMissingAwardKeyIndexes(db);
    const auto wpx = db.tableDef(s("WPXProgress")).indexes();
    ASSERT_EQ(wpx.size(), 1u);
    EXPECT_TRUE(wpx[0].unique);
    EXPECT_EQ(wpx[0].fields, QStringList{s("PREFIX")});
    EXPECT_TRUE(db.tableDef(s("IOTAProgress")).indexes().empty());
    EXPECT_TRUE(errorLog().contains(s("AddMissingAwardKeyIndexes, Table = IOTAProgress")));
    // The Marathon's table is left without one, whatever its codes.
    EXPECT_TRUE(db.tableDef(s("MarathonProgress")).indexes().empty());
    // The Marathon table repeats 248, so an attempt to index it would have left a report here.
    EXPECT_FALSE(errorLog().contains(s("Table = MarathonProgress")));
    db.close();
}

TEST_F(MissingFields, AddedFieldsHaveTheirTypesWidthsAndFlags) {
    LogLayout layout;
    // Columns 31 to 125 are missing, so the columns looked at below, 33, 34 and 53, were all added
    // by the completion.
    layout.qsoFields = 31;
    buildLog(path(), layout);
    EXPECT_EQ(complete(path()), MissingFieldsComplete);
    const auto qsos = fieldsOf(path(), s("QSOs"));
    ASSERT_EQ(qsos.size(), 126u);
    const FieldInfo& address = qsos[34];
    EXPECT_EQ(address.name, s("ADDRESS"));
    EXPECT_EQ(address.type, FieldType::Memo);
    EXPECT_TRUE(address.allowZeroLength);
    const FieldInfo& myqth = qsos[33];
    EXPECT_EQ(myqth.type, FieldType::Text);
    EXPECT_EQ(myqth.size, 64);
    EXPECT_TRUE(myqth.allowZeroLength);
    EXPECT_EQ(qsos[53].type, FieldType::Long);
    EXPECT_FALSE(qsos[53].allowZeroLength);
    // Columns that were there before and columns just added must carry the same attributes.
    for (const FieldInfo& f : qsos)
        EXPECT_EQ(f.attributes, 32);
    // A second call finds nothing to add.
    EXPECT_EQ(complete(path()), MissingFieldsComplete);
    EXPECT_EQ(fieldsOf(path(), s("QSOs")).size(), 126u);
}

TEST_F(MissingFields, NewerLogsAreRefusedBeforeAnythingChanges) {
    LogLayout newer;
    // QTHs is short as well, so a completion that began before the refusal would have grown it
    // from 20 to 29 fields.
    newer.qthFields = 20;
    newer.extraQSOFields = {s("FUTURE_ITEM")};
    buildLog(path(), newer);
    EXPECT_EQ(complete(path()), MissingFieldsNewerLog);
    EXPECT_EQ(fieldsOf(path(), s("QTHs")).size(), 20u);

    // A Progress table with 21 fields refuses the log before QSOs is completed.
    LogLayout progress;
    progress.qsoFields = 100;
    // The layout's own Progress table is left out to make room for the one with an extra field.
    progress.progress = false;
    buildLog(path("P.mdb"), progress);
    {
        dao::Database db = dao::Engine::instance().openDatabase(path("P.mdb"));
        std::vector<FieldDefinition> defs(ProgressTableDefinitions::ProgressFields().begin(),
                                          ProgressTableDefinitions::ProgressFields().end());
        // One field beyond this release's list brings the table to 21.
        defs.push_back({s("M4"), 1, kTextType});
        CreateTableFromDefinitions(db, s("Progress"), defs);
        db.close();
    }
    EXPECT_EQ(complete(path("P.mdb")), MissingFieldsNewerLog);
    EXPECT_EQ(fieldsOf(path("P.mdb"), s("QSOs")).size(), 100u);

    // Without a Progress table the log is completed as usual.
    LogLayout none;
    none.qsoFields = 100;
    none.progress = false;
    buildLog(path("N.mdb"), none);
    EXPECT_EQ(complete(path("N.mdb")), MissingFieldsComplete);
}

TEST_F(MissingFields, ALeftoverUpgradeColumnIsNotTakenForANewerRelease) {
    // An older release's interrupted field upgrade left a temporary column:
    // 127 columns, but every one of them this release's or the upgrade's.
    LogLayout layout;
    layout.extraQSOFields = {s("TempField5")};
    buildLog(path(), layout);
    EXPECT_EQ(complete(path()), MissingFieldsComplete);
    // A rebuilt column at the end of the table still counts as its item.
    LogLayout moved;
    // The last item is missing. Dropping Comment and adding it again keeps the count at 125 but
    // puts Comment at the end.
    moved.qsoFields = 125;
    buildLog(path("M.mdb"), moved);
    {
        dao::Database db = dao::Engine::instance().openDatabase(path("M.mdb"));
        db.execute(s("ALTER TABLE QSOs DROP COLUMN Comment"));
        db.execute(s("ALTER TABLE QSOs ADD COLUMN Comment MEMO"));
        db.close();
    }
    EXPECT_EQ(complete(path("M.mdb")), MissingFieldsComplete);
    const auto fields = fieldsOf(path("M.mdb"), s("QSOs"));
    ASSERT_EQ(fields.size(), 126u);
    // Columns are recognised by name and not by place: Comment is not added a second time, and
    // only the missing last item is appended behind it.
    EXPECT_EQ(fields.back().name, QSOFieldName(Item::APP_Varnoke_QRZcom_LogID));
}

TEST_F(MissingFields, MissingTablesAndCoreItems) {
    LogLayout noQths;
    noQths.qths = false;
    buildLog(path(), noQths);
    EXPECT_EQ(complete(path()), MissingFieldsError);
    EXPECT_TRUE(errorLog().contains(s("in module CorvelModule.AddMissingFieldDefinitions")));

    LogLayout short30;
    // This is one column fewer than the 31 from which an earlier test completes a log. Here the
    // result is an error and the table is left at 30.
    short30.qsoFields = 30;
    buildLog(path("S.mdb"), short30);
    EXPECT_EQ(complete(path("S.mdb")), MissingFieldsError);
    EXPECT_EQ(fieldsOf(path("S.mdb"), s("QSOs")).size(), 30u);

    // A log without QSOs.
    {
        dao::Database db = dao::Engine::instance().createDatabase(path("E.mdb"));
        CreateQTHTable(db);
        db.close();
    }
    // The database is made the current log directly, without complete(), because it has a QTHs
    // table but no QSOs.
    SetLogDatabase(dao::Engine::instance().openDatabase(path("E.mdb")));
    EXPECT_EQ(AddMissingFieldDefinitions(), MissingFieldsNoQSOs);
    CloseLogDatabase();
}

TEST_F(MissingFields, ALockedTableGivesOneAndASecondCallGoesOn) {
    LogLayout layout;
    layout.qsoFields = 120;
    buildLog(path(), layout);
    openLog(path());
    {
        // The lock lasts as long as this object, so it is gone at the end of the block. Without
        // the helper program there is no lock to test against, and the test is skipped.
        LockHolder sibling(path());
        if (!sibling.held())
            GTEST_SKIP() << "no sqlite3 program to hold a lock";
        EXPECT_EQ(AddMissingFieldDefinitions(), MissingFieldsLocked);
    }
    // The refused call must leave the log open and its recordset usable, still with the 120
    // columns it had.
    EXPECT_EQ(LogRecordset().fieldCount(), 120);
    EXPECT_FALSE(errorLog().contains(s("program error")));
    // The same open log is completed once the lock is gone, so a caller may simply try again
    // without reopening it.
    EXPECT_EQ(AddMissingFieldDefinitions(), MissingFieldsComplete);
    closeLog();
    EXPECT_EQ(fieldsOf(path(), s("QSOs")).size(), 126u);
}
