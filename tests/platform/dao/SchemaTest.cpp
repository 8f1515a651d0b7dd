// Table definitions: types, sizes and flags read back as defined; indexes
// named per table; the statements of a schema upgrade.
#include "DaoFixture.h"

#include <cmath>

using daotest::DaoTest;
using daotest::errorOf;
using namespace dao;

// The table made here is described twice, by the TableDef read back from the database and by a
// recordset opened on it, and both descriptions are held to the same list of cases.
TEST_F(DaoTest, FieldsReadBackAsDefinedThroughTableDefAndRecordset) {
    struct Case {
        const char* name;
        FieldType type;
        int size;     // asked for
        int reported; // read back
    };
    // Fixed-size types are asked for with size 0 and report their own size, such as 2 for Integer
    // and 8 for Date. A Text asked for with 0 becomes 50, while a Memo stays at 0.
    const Case cases[] = {
        {"B", FieldType::Boolean, 0, 1}, {"I", FieldType::Integer, 0, 2}, {"L", FieldType::Long, 0, 4},
        {"S", FieldType::Single, 0, 4},  {"D", FieldType::Double, 0, 8},  {"T", FieldType::Date, 0, 8},
        {"X", FieldType::Text, 37, 37},  {"M", FieldType::Memo, 0, 0},    {"Y", FieldType::Text, 0, 50},
    };
    TableDef t = db_.createTableDef("Types");
    for (const Case& c : cases)
        t.appendField(FieldInfo::make(c.name, c.type, c.size));
    t.setAllowZeroLength("Y", false);
    // Field names clash without regard to case, so "b" is refused beside "B". The refused field
    // must not stay in the definition either, or the field counts below would be one too high.
    EXPECT_EQ(errorOf([&] { t.appendField(FieldInfo::make("b", FieldType::Long)); }), 3191);
    db_.appendTableDef(t);
    // Table names clash the same way: "TYPES" meets the existing "Types".
    EXPECT_EQ(errorOf([&] { TableDef again = db_.createTableDef("TYPES");
                            again.appendField(FieldInfo::make("A", FieldType::Long));
                            db_.appendTableDef(again); }),
              3010);

    Recordset rs = db_.openRecordset("Types");
    const TableDef back = db_.tableDef("types");
    // Both counts are asserted, not just expected, because the loop indexes the two field lists by
    // the position in cases.
    ASSERT_EQ(back.fields().size(), std::size(cases));
    ASSERT_EQ(rs.fieldCount(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        for (const FieldInfo& f : {back.fields()[i], rs.field(static_cast<int>(i))}) {
            EXPECT_EQ(f.name, cases[i].name);
            EXPECT_EQ(f.type, cases[i].type);
            EXPECT_EQ(f.size, cases[i].reported);
            EXPECT_EQ(f.attributes, kUpdatableField);
            EXPECT_EQ(f.allowZeroLength, isTextType(f.type) && QString(cases[i].name) != "Y");
        }
    }
    // A lookup ignores case but returns the name as it was defined.
    EXPECT_EQ(rs.field("m").name, "M");
    EXPECT_EQ(errorOf([&] { rs.field("Nope"); }), 3265);
    EXPECT_EQ(db_.tableNames(), QStringList({"QSOs", "Types"}));
    // The recordset rs is still open on the table at this point, and the deletion has to succeed
    // all the same.
    db_.deleteTableDef("types");
    EXPECT_FALSE(db_.hasTable("Types"));
    EXPECT_EQ(errorOf([&] { db_.deleteTableDef("Types"); }), 3265);
}

// In SQLite a column of numeric affinity would turn "05" into 5, "1e3" into 1000 and " 12.50" into
// 12.5. Call signs and comments have to come back character for character, including leading zeros
// and blanks.
TEST_F(DaoTest, AffinityNeverRewritesStoredText) {
    Recordset rs = db_.openRecordset("QSOs");
    rs.addNew();
    rs.setValue("Call", "05");
    rs.setValue("Comment", "007");
    rs.update();
    rs.addNew();
    rs.setValue("Call", "1e3");
    rs.setValue("Comment", " 12.50");
    rs.update();
    // Requery leaves the set on its first row, so the checks start at "05" without a moveFirst.
    rs.requery();
    EXPECT_EQ(rs.value("Call"), Value("05"));
    EXPECT_EQ(rs.value("Comment"), Value("007"));
    rs.moveNext();
    EXPECT_EQ(rs.value("Call"), Value("1e3"));
    EXPECT_EQ(rs.value("Comment"), Value(" 12.50"));
    // Freq was never set in either added row, and an unset field reads as Null.
    EXPECT_TRUE(rs.value("Freq").isNull());
}

// Indexes on the parts of a text between slashes read back as made; rows
// cannot run in their order, and they take one text field only.
TEST_F(DaoTest, SlashPartIndexesReadBackAndServeNoSeek) {
    TableDef q = db_.tableDef("QSOs");
    // The field is given as "call" but reads back as "Call", the table's own spelling.
    q.appendIndex({"CallLast", {"call"}, false, false, IndexKey::AfterLastSlash});
    q.appendIndex({"CallInner", {"Call"}, false, false, IndexKey::BetweenSlashes});
    // The fixture's table already has one index, so the two added here stand at positions 1 and 2,
    // in the order they were appended.
    const auto idx = db_.tableDef("QSOs").indexes();
    ASSERT_EQ(idx.size(), 3u);
    EXPECT_EQ(idx[1], (IndexInfo{"CallLast", {"Call"}, false, false, IndexKey::AfterLastSlash}));
    EXPECT_EQ(idx[2], (IndexInfo{"CallInner", {"Call"}, false, false, IndexKey::BetweenSlashes}));
    Recordset t = db_.openRecordset("QSOs", RecordsetType::Table);
    // The index exists, yet choosing it raises 3015, the same error as a name that is not there.
    EXPECT_EQ(errorOf([&] { t.setIndex("CallLast"); }), 3015);
    // Zone is a number, which has no slash parts; the next check fails for its two fields instead,
    // although one of them is text.
    EXPECT_EQ(errorOf([&] { q.appendIndex({"ZoneLast", {"Zone"}, false, false, IndexKey::AfterLastSlash}); }), 3001);
    EXPECT_EQ(errorOf([&] { q.appendIndex({"Both", {"Call", "Zone"}, false, false, IndexKey::BetweenSlashes}); }),
              3001);
}

// An index of the rows holding one value reads back as made, survives a
// compaction, serves a filter on that value with the rows a scan finds, and
// no seek; it takes one text field.
TEST_F(DaoTest, IndexOfOneValueReadsBackAndServesItsFilterOnly) {
    TableDef q = db_.tableDef("QSOs");
    // The apostrophe in the value tests quoting wherever the value is written into a statement:
    // when the index is made, when it is read back and when it is copied by the compaction.
    q.appendIndex({"marked", {"call"}, false, false, IndexKey::Value, "it's"});
    ASSERT_EQ(db_.tableDef("QSOs").indexes().size(), 2u);
    EXPECT_EQ(db_.tableDef("QSOs").indexes()[1], (IndexInfo{"marked", {"Call"}, false, false, IndexKey::Value, "it's"}));
    add({"it's", "K1ABC", "IT'S", "W1AW"});
    const auto found = [](Database& db, const QString& filter) {
        Recordset rs = db.openRecordset("QSOs", filter, QString());
        QStringList calls;
        for (; !rs.eof(); rs.moveNext())
            calls << rs.value("Call").toString();
        return calls;
    };
    // Text compares without regard to case, as in every other filter.
    EXPECT_EQ(found(db_, "[Call]='it''s'"), (QStringList{"it's", "IT'S"}));
    // K1ABC has no entry in the index of "it's", so a filter on it must find its row some other
    // way.
    EXPECT_EQ(found(db_, "[Call]='K1ABC'"), QStringList{"K1ABC"});
    Recordset t = db_.openRecordset("QSOs", RecordsetType::Table);
    EXPECT_EQ(errorOf([&] { t.setIndex("Marked"); }), 3015);
    t.close();
    EXPECT_EQ(errorOf([&] { q.appendIndex({"Zoned", {"Zone"}, false, false, IndexKey::Value, "5"}); }), 3001);
    EXPECT_EQ(errorOf([&] { q.appendIndex({"Two", {"Call", "Zone"}, false, false, IndexKey::Value, "x"}); }), 3001);

    const QString dst = tmp_.file("compacted.db");
    // The source database is still open through db_ while it is compacted into the new file.
    engine().compactDatabase(path_, dst);
    Database d = engine().openDatabase(dst);
    EXPECT_EQ(d.tableDef("QSOs").indexes()[1].onlyValue, QStringLiteral("it's"));
    EXPECT_EQ(found(d, "[Call]='IT''S'"), (QStringList{"it's", "IT'S"}));
    d.close();
}

// SQLite keeps index names unique across a whole database, whereas here two tables each have a
// "PrimaryKey". Each table must still report the plain name it was given.
TEST_F(DaoTest, IndexNamesArePerTableAndSeekIgnoresCase) {
    for (const char* name : {"Prefixes", "Locations"}) {
        TableDef t = db_.createTableDef(name);
        t.appendField(FieldInfo::make("Key", FieldType::Text, 10));
        t.appendField(FieldInfo::make("Info", FieldType::Long));
        t.appendIndex({"PrimaryKey", {"Key"}, true, true});
        db_.appendTableDef(t);
    }
    for (const char* name : {"Prefixes", "Locations"}) {
        const auto idx = db_.tableDef(name).indexes();
        ASSERT_EQ(idx.size(), 1u);
        EXPECT_EQ(idx[0], (IndexInfo{"PrimaryKey", {"Key"}, true, true}));
    }
    TableDef q = db_.tableDef("QSOs");
    // Within one table, index names clash without regard to case: "callsign" meets the fixture's
    // "Callsign". The count of 2 below shows that the refused index left nothing behind.
    EXPECT_EQ(errorOf([&] { q.appendIndex({"callsign", {"Call"}, false, false}); }), 3284);
    q.appendIndex({"Timestamp", {"QSO_Begin"}, false, false});
    EXPECT_EQ(db_.tableDef("QSOs").indexes().size(), 2u);

    Recordset t = db_.openRecordset("Prefixes", RecordsetType::Table);
    // The keys go in as VE, K, DL, which is not their sorted order, so finding DL first later
    // proves that the index is being followed.
    for (auto [k, n] : {std::pair{"VE", 1}, {"K", 2}, {"DL", 3}}) {
        t.addNew();
        t.setValue("Key", k);
        t.setValue("Info", n);
        t.update();
    }
    // A unique key keeps its first spelling; a second in another case is refused.
    t.addNew();
    t.setValue("Key", "dl");
    EXPECT_EQ(errorOf([&] { t.update(); }), 3022);
    // Abandons the refused row, so that the seeks and moves below run with no addition open.
    t.cancelUpdate();

    // A seek needs a current index, and none has been chosen on t yet.
    EXPECT_EQ(errorOf([&] { t.seek("=", Value("K")); }), 3019);
    EXPECT_EQ(errorOf([&] { t.setIndex("Nothing"); }), 3015);
    t.setIndex("PrimaryKey");
    t.moveFirst();
    EXPECT_EQ(t.value("Key"), Value("DL")); // index order
    t.seek("=", Value("k"));
    EXPECT_FALSE(t.noMatch());
    EXPECT_EQ(t.value("Info"), Value(2));
    t.seek("=", Value("XX"));
    EXPECT_TRUE(t.noMatch());
    EXPECT_EQ(t.value("Key"), Value("K")); // a miss leaves the hit current
    t.seek("=", Value("dl"));
    EXPECT_EQ(t.value("Key"), Value("DL"));
    EXPECT_EQ(errorOf([&] { t.seek(">", Value("A")); }), 3001);

    // The same table opened without the Table type is a dynaset, which takes neither an index nor
    // a seek.
    Recordset d = db_.openRecordset("Prefixes");
    EXPECT_EQ(errorOf([&] { d.setIndex("PrimaryKey"); }), 3251);
    EXPECT_EQ(errorOf([&] { d.seek("=", Value("K")); }), 3251);

    // The last argument opens the set read-only, so both ways of starting a change are refused at
    // once, before a value is set.
    Recordset ro = db_.openRecordset("Prefixes", RecordsetType::Table, true);
    EXPECT_EQ(errorOf([&] { ro.addNew(); }), 3027);
    EXPECT_EQ(errorOf([&] { ro.edit(); }), 3027);
}

// Seeks run the statement of their index and their pattern of Null keys,
// whichever ran before on the recordset, and after the table's definition
// changed under them.
TEST_F(DaoTest, SeeksFollowTheirIndexNullKeysAndTableDefinition) {
    db_.tableDef("QSOs").appendIndex({"CallZone", {"Call", "Zone"}, false, false});
    Recordset rs = db_.openRecordset("QSOs");
    // A zone of -1 marks the row whose Zone is left unset, and so Null. K1ABC thus has three rows,
    // with zones 4, Null and 3 in the order added.
    for (auto [call, zone] : {std::pair{"W1AW", 5}, {"K1ABC", 4}, {"K1ABC", -1}, {"K1ABC", 3}}) {
        rs.addNew();
        rs.setValue("Call", call);
        if (zone >= 0)
            rs.setValue("Zone", zone);
        rs.update();
    }
    Recordset t = db_.openRecordset("QSOs", RecordsetType::Table);
    Recordset other = db_.openRecordset("QSOs", RecordsetType::Table);
    t.setIndex("CallZone");
    other.setIndex("CallZone");
    // Reduces a seek to one word for comparison. noMatch has to be asked first: a miss leaves the
    // earlier row current, so reading Zone then would give the zone of the last hit.
    const auto zoneAfter = [](Recordset& r, std::vector<Value> keys) {
        r.seek("=", keys);
        return r.noMatch() ? QString("miss") : r.value("Zone").isNull() ? QString("null") : r.value("Zone").toString();
    };
    EXPECT_EQ(zoneAfter(t, {Value("k1abc"), Value(4)}), "4");
    // In SQL "Zone = NULL" matches no row, so a Null key needs a different condition from a key
    // with a value.
    EXPECT_EQ(zoneAfter(t, {Value("K1ABC"), Value()}), "null");
    // The seeks switch between two recordsets and between Null and set keys, so a statement kept
    // from an earlier seek must not be used for a key pattern it does not fit.
    EXPECT_EQ(zoneAfter(other, {Value("K1ABC"), Value(3)}), "3");
    EXPECT_EQ(zoneAfter(t, {Value("K1ABC"), Value(3)}), "3");
    // Fewer keys than the index has fields are allowed. SQLite sorts Null before numbers, so the
    // K1ABC rows stand as Null, 3, 4 and the first is the Null one.
    EXPECT_EQ(zoneAfter(t, {Value("K1ABC")}), "null") << "the first of the key in the index's order";
    EXPECT_EQ(zoneAfter(t, {Value("K1ABC"), Value(7)}), "miss");
    // A key that does not convert to its field's type is an error, not a miss.
    EXPECT_EQ(errorOf([&] { t.seek("=", {Value("K1ABC"), Value("four")}); }), 3421);

    t.setIndex("Callsign");
    EXPECT_EQ(zoneAfter(t, {Value("w1aw")}), "5");
    // Callsign covers one field, so a second key is refused.
    EXPECT_EQ(errorOf([&] { t.seek("=", {Value("W1AW"), Value(5)}); }), 3001);

    // Both recordsets stay open, each with its index chosen, while the table gains a column and an
    // index.
    db_.execute("ALTER TABLE QSOs ADD COLUMN Note TEXT(10)");
    db_.tableDef("QSOs").appendIndex({"ByZone", {"Zone"}, false, false});
    EXPECT_EQ(zoneAfter(t, {Value("K1ABC")}), "4") << "first of the key in the Callsign order (rowid)";
    EXPECT_EQ(zoneAfter(other, {Value("K1ABC"), Value(3)}), "3");
    // An index made after t was opened can be chosen on it without reopening.
    t.setIndex("ByZone");
    EXPECT_EQ(zoneAfter(t, {Value(5)}), "5");
    EXPECT_EQ(zoneAfter(t, {Value()}), "null");
}

// The set is opened while the table is empty. Unlike a dynaset, which keeps the rows of its
// opening, it counts and finds the rows added afterwards.
TEST_F(DaoTest, TableTypeSetsTakeInRowsAddedElsewhere) {
    Recordset t = db_.openRecordset("QSOs", RecordsetType::Table);
    t.setIndex("Callsign");
    add({"W1AW", "AA1A"});
    EXPECT_EQ(t.recordCount(), 2);
    t.seek("=", Value("w1aw"));
    EXPECT_FALSE(t.noMatch());
    // AA1A was added second but comes first in the Callsign order.
    t.moveFirst();
    EXPECT_EQ(t.value("Call"), Value("AA1A"));
}

// The upgrade of a field to another type: add a temporary field, copy the
// values across converted, drop the old field, give the new one its name.
TEST_F(DaoTest, SchemaUpgradeConvertsValuesAndMovesTheFieldLast) {
    TableDef t = db_.createTableDef("Old");
    t.appendField(FieldInfo::make("Call", FieldType::Text, 10));
    t.appendField(FieldInfo::make("Begin", FieldType::Text, 30));
    t.appendField(FieldInfo::make("Power", FieldType::Single));
    t.appendField(FieldInfo::make("Note", FieldType::Text, 10));
    db_.appendTableDef(t);
    Recordset rs = db_.openRecordset("Old");
    // The three Begin texts cover a year-first date with a time, a text that is no date, and a
    // slash date read month first: "3/4/2001" becomes 4 March 2001.
    const struct {
        const char* begin;
        float power;
    } rows[] = {{"2024-03-05 14:30:00", 14.025f}, {"garbage", 100.5f}, {"3/4/2001", 5.0f}};
    for (const auto& r : rows) {
        rs.addNew();
        rs.setValue("Call", "K1ABC");
        rs.setValue("Begin", r.begin);
        rs.setValue("Power", r.power);
        rs.update();
    }
    rs.close();

    db_.execute("ALTER TABLE Old ADD COLUMN TempField1 DATE");
    // Without fail-on-error the "garbage" row gets Null and the other rows are still converted.
    db_.execute("UPDATE Old SET Old.TempField1 = [Old].[Begin]");
    db_.execute("ALTER TABLE Old DROP COLUMN Begin");
    // The old field must be dropped first, since a rename to a name already in the table is
    // refused.
    db_.tableDef("Old").renameField("TempField1", "BEGIN");
    db_.execute("ALTER TABLE [Old] ADD COLUMN [TempField2] NUMBER;");
    db_.execute("UPDATE [Old] SET [Old].[TempField2] = [Old].[Power]");
    db_.execute("ALTER TABLE Old DROP COLUMN Power");
    db_.tableDef("Old").renameField("TempField2", "Power");

    // Each new column goes to the end. Call, Begin, Power, Note becomes Call, Power, Note, BEGIN
    // after the first round and Call, Note, BEGIN, Power after the second.
    const auto fields = db_.tableDef("Old").fields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1].name, "Note");
    EXPECT_EQ(fields[2], FieldInfo::make("BEGIN", FieldType::Date));
    EXPECT_EQ(fields[3].type, FieldType::Double);
    EXPECT_EQ(fields[3].size, 8);

    rs = db_.openRecordset("Old");
    EXPECT_EQ(rs.field("Begin").type, FieldType::Date);
    EXPECT_EQ(rs.value("begin"), Value::date(platform::ole::fromParts(2024, 3, 5, 14, 30, 0)));
    // The value was stored as a Single, and widening it keeps the rounding: 14.025f is about
    // 14.0249996 as a double. Comparing with a plain 14.025 would fail.
    EXPECT_EQ(rs.value("Power"), Value(static_cast<double>(14.025f)));
    rs.moveNext();
    EXPECT_TRUE(rs.value("Begin").isNull()); // did not convert
    EXPECT_EQ(rs.value("Power"), Value(100.5));
    rs.moveNext();
    EXPECT_EQ(rs.value("Begin"), Value::date(platform::ole::fromParts(2001, 3, 4)));

    // With fail-on-error a value that does not convert fails the whole statement.
    db_.execute("ALTER TABLE Old ADD COLUMN N INTEGER");
    EXPECT_EQ(errorOf([&] { db_.execute("UPDATE Old SET N = Call", true); }), 3421);
    db_.execute("UPDATE Old SET N = Call");
    // Column N was added after rs was opened; the requery makes it readable there.
    rs.requery();
    EXPECT_TRUE(rs.value("N").isNull());
}

TEST_F(DaoTest, ExecuteAddsColumnsOfEachTypeAndRefusesOtherStatements) {
    // The type words do not map by name: INTEGER makes a four-byte Long, and SHORT makes the
    // two-byte Integer.
    const struct {
        const char* sql;
        FieldType type;
        int size;
    } cases[] = {
        {"MEMO", FieldType::Memo, 0},   {"TEXT(30)", FieldType::Text, 30}, {"NUMBER", FieldType::Double, 8},
        {"INTEGER", FieldType::Long, 4}, {"DATE", FieldType::Date, 8},      {"SHORT", FieldType::Integer, 2},
        {"BIT", FieldType::Boolean, 1},  {"SINGLE", FieldType::Single, 4},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QString("F%1").arg(n++);
        db_.execute(QString("ALTER TABLE QSOs ADD COLUMN %1 %2").arg(name, c.sql));
        const FieldInfo f = db_.openRecordset("QSOs").field(name);
        EXPECT_EQ(f.type, c.type) << c.sql;
        EXPECT_EQ(f.size, c.size) << c.sql;
    }
    EXPECT_EQ(db_.tableDef("QSOs").fields().back().name, "F7");

    // Statements are refused by kind, by unknown names and by form. An unknown name on the right
    // of SET counts as a missing parameter (3061), and Call cannot be dropped while an index uses
    // it.
    const struct {
        const char* sql;
        int error;
    } bad[] = {
        {"SELECT * FROM QSOs", 3129},
        {"DELETE FROM QSOs", 3129},
        {"ALTER TABLE Nothing ADD COLUMN X TEXT(5)", 3078},
        {"ALTER TABLE QSOs ADD COLUMN call TEXT(5)", 3380},
        {"ALTER TABLE QSOs ADD COLUMN X BLOB", 3293},
        {"ALTER TABLE QSOs ADD COLUMN X TEXT(5); DROP TABLE QSOs", 3293},
        {"ALTER TABLE QSOs DROP COLUMN Nothing", 3265},
        {"ALTER TABLE QSOs DROP COLUMN Call", 3280},
        {"UPDATE QSOs SET Zone = Nothing", 3061},
        {"UPDATE QSOs SET Zone = 5", 3144},
    };
    for (const auto& b : bad)
        EXPECT_EQ(errorOf([&] { db_.execute(b.sql); }), b.error) << b.sql;
    // One of the refused strings carried a DROP TABLE after its first statement; the table must
    // still be there.
    EXPECT_TRUE(db_.hasTable("QSOs"));
}

// A rename that changes only the case of a name is allowed, so the check for clashes must not
// count the field being renamed. "Zone" to "call" does clash, with the other field Call.
TEST_F(DaoTest, RenamedFieldsAreReportedAsStored) {
    db_.tableDef("QSOs").renameField("comment", "COMMENT");
    EXPECT_EQ(db_.openRecordset("QSOs").field("Comment").name, "COMMENT");
    EXPECT_EQ(errorOf([&] { db_.tableDef("QSOs").renameField("Zone", "call"); }), 3191);
    EXPECT_EQ(errorOf([&] { db_.tableDef("QSOs").renameField("Nothing", "X"); }), 3265);
}
