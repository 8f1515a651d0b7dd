// Moving through recordsets: BOF/EOF and 3021, counts, positions,
// bookmarks, clones, finds, and the recordsets opened from a recordset.
#include "DaoFixture.h"

#include <QFile>

using daotest::DaoTest;
using daotest::errorOf;
using namespace dao;

namespace {
QString call(const Recordset& rs) { return rs.value("Call").toString(); }
} // namespace

TEST_F(DaoTest, MovesFollowBofEofAndNoCurrentRecord) {
    Recordset empty = db_.openRecordset("QSOs");
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.absolutePosition(), -1);
    for (auto move : {&Recordset::moveFirst, &Recordset::moveLast, &Recordset::moveNext, &Recordset::movePrevious})
        EXPECT_EQ(errorOf([&] { (empty.*move)(); }), 3021);
    EXPECT_EQ(errorOf([&] { empty.value("Call"); }), 3021);
    EXPECT_EQ(errorOf([&] { empty.edit(); }), 3021);
    EXPECT_EQ(errorOf([&] { empty.deleteRow(); }), 3021);

    add({"A1", "B2"});
    Recordset rs = db_.openRecordset("QSOs");
    EXPECT_EQ(call(rs), "A1");
    EXPECT_FALSE(rs.bof());
    // Step by step: the state after each move, and the error a further move raises.
    struct Step {
        void (Recordset::*move)();
        bool bof, eof;
        int position;
    };
    const Step steps[] = {
        {&Recordset::moveNext, false, false, 1},    {&Recordset::moveNext, false, true, -1},
        {&Recordset::movePrevious, false, false, 1}, {&Recordset::movePrevious, false, false, 0},
        {&Recordset::movePrevious, true, false, -1}, {&Recordset::moveNext, false, false, 0},
        {&Recordset::moveLast, false, false, 1},     {&Recordset::moveFirst, false, false, 0},
    };
    for (const Step& s : steps) {
        (rs.*s.move)();
        EXPECT_EQ(rs.bof(), s.bof);
        EXPECT_EQ(rs.eof(), s.eof);
        EXPECT_EQ(rs.absolutePosition(), s.position);
        if (rs.eof()) {
            EXPECT_EQ(errorOf([&] { rs.moveNext(); }), 3021);
            EXPECT_EQ(errorOf([&] { rs.value("Call"); }), 3021);
        }
        if (rs.bof()) {
            EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), 3021);
        }
    }
    rs.setAbsolutePosition(1);
    EXPECT_EQ(call(rs), "B2");
    EXPECT_EQ(errorOf([&] { rs.setAbsolutePosition(2); }), 3001);
    EXPECT_EQ(call(rs), "B2");
}

TEST_F(DaoTest, DeleteLowersTheCountAndLeavesNoCurrentRow) {
    add({"A1", "B2", "C3"});
    Recordset rs = db_.openRecordset("QSOs");
    Recordset clone = rs.clone();
    clone.moveNext(); // on B2
    rs.moveNext();
    rs.deleteRow();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(clone.recordCount(), 2);
    EXPECT_FALSE(rs.bof() || rs.eof());
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { rs.value("Call"); }), 3021);
    EXPECT_EQ(errorOf([&] { clone.value("Call"); }), 2167);
    rs.moveNext();
    EXPECT_EQ(call(rs), "C3");
    clone.movePrevious();
    EXPECT_EQ(call(clone), "A1");
    // Deleting until the count is 0, as the program empties a set.
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.deleteRow();
    }
    rs.moveNext();
    EXPECT_TRUE(rs.bof() && rs.eof());
}

TEST_F(DaoTest, KeysetKeepsItsRowsUntilRequery) {
    add({"A1", "B2", "C3"});
    Recordset all = db_.openRecordset("QSOs");
    all.setFilter("Call <> 'C3'");
    Recordset child = all.openRecordset();
    EXPECT_EQ(calls(child), QStringList({"A1", "B2"}));

    // AddNew: the new row goes at the end; the row current before AddNew stays current.
    child.moveFirst();
    child.addNew();
    child.setValue("Call", "Z9");
    EXPECT_EQ(child.value("Call"), Value("Z9")); // the edit buffer is readable
    child.update();
    EXPECT_EQ(call(child), "A1");
    child.setBookmark(child.lastModified());
    EXPECT_EQ(call(child), "Z9");
    EXPECT_EQ(child.absolutePosition(), 2);

    // An edited row that no longer meets the filter stays.
    child.moveFirst();
    child.edit();
    child.setValue("Call", "C3");
    child.update();
    EXPECT_EQ(calls(child), QStringList({"C3", "B2", "Z9"}));
    EXPECT_EQ(errorOf([&] { child.bookmark(); }), 3021); // at EOF
}

TEST_F(DaoTest, RowsDeletedElsewhereRaise2167WhenTouched) {
    add({"A1", "B2"});
    Recordset rs = db_.openRecordset("QSOs");
    Recordset other = db_.openRecordset("QSOs");
    other.deleteRow(); // A1, through another keyset
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(errorOf([&] { rs.value("Call"); }), 2167);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), 2167);
    rs.findFirst("Call = 'A1'");
    EXPECT_TRUE(rs.noMatch());
    rs.moveNext();
    EXPECT_EQ(call(rs), "B2");
    // A row added later never takes over the deleted row's place.
    add({"C3"});
    rs.moveFirst();
    EXPECT_EQ(errorOf([&] { rs.value("Call"); }), 2167);
    rs.requery();
    EXPECT_EQ(calls(rs), QStringList({"B2", "C3"}));
}

// On a held file a whole table's dynaset reads its rows when first needed;
// whatever changes the table in between (rows added, deleted or edited
// elsewhere, a statement, a rollback), it has the rows of its opening, as a
// dynaset that read them at once has.
TEST_F(DaoTest, AWholeTableDynasetOnAHeldFileHasTheRowsOfItsOpening) {
    add({"A1", "B2", "C3"});
    db_.close();
    db_ = Engine::instance().openDatabase(path_, Access::Exclusive);
    const auto same = [](Recordset& late, Recordset& read) {
        ASSERT_EQ(late.recordCount(), read.recordCount());
        for (int i = 0; i < read.recordCount(); ++i) {
            late.setAbsolutePosition(i);
            read.setAbsolutePosition(i);
            EXPECT_EQ(late.bookmark().rowid, read.bookmark().rowid) << i;
            EXPECT_EQ(errorOf([&] { late.value("Call"); }), errorOf([&] { read.value("Call"); })) << i;
        }
    };
    {
        Recordset late = db_.openRecordset("QSOs");
        Recordset read = db_.openRecordset("QSOs", "Zone = 0");
        EXPECT_EQ(call(late), "A1"); // on its first row before its rows are read
        add({"D4"});
        Recordset other = db_.openRecordset("QSOs", "Call = 'B2'");
        other.deleteRow();
        db_.execute("UPDATE QSOs SET QSOs.Freq = [QSOs].[Zone]");
        same(late, read);
        EXPECT_EQ(late.recordCount(), 3);
    }
    {
        db_.beginTrans();
        add({"E5"});
        Recordset late = db_.openRecordset("QSOs");
        Recordset read = db_.openRecordset("QSOs", "Call Is Not Null");
        db_.rollback();
        same(late, read);
        EXPECT_EQ(late.recordCount(), 4);
    }
    {
        // Its own changes, and a clone that shares its rows.
        Recordset late = db_.openRecordset("QSOs");
        late.addNew();
        late.setValue("Call", "F6");
        late.update();
        EXPECT_EQ(calls(late), QStringList({"A1", "C3", "D4", "F6"}));
        late.moveLast();
        late.deleteRow();
        Recordset twin = late.clone();
        EXPECT_EQ(calls(twin), QStringList({"A1", "C3", "D4"}));
    }
    {
        // The highest row deleted elsewhere, then a row added: the new row
        // takes no rowid of the opening.
        Recordset late = db_.openRecordset("QSOs");
        Recordset other = db_.openRecordset("QSOs", "Call = 'D4'");
        other.deleteRow();
        add({"G7"});
        EXPECT_EQ(late.recordCount(), 3);
        late.moveLast();
        EXPECT_EQ(errorOf([&] { late.value("Call"); }), 2167);
    }
    {
        // Whether it is empty, before and after its rows are read, agrees
        // with its count: rows deleted elsewhere stay counted, its own
        // deletions do not.
        Recordset late = db_.openRecordset("QSOs");
        Recordset other = db_.openRecordset("QSOs");
        EXPECT_FALSE(late.isEmpty());
        while (!other.eof()) {
            other.deleteRow();
            other.moveNext();
        }
        EXPECT_FALSE(late.isEmpty());
        EXPECT_EQ(late.recordCount(), 3);
        Recordset none = db_.openRecordset("QSOs");
        EXPECT_TRUE(none.isEmpty());
        EXPECT_TRUE(none.bof() && none.eof());
    }
}

// A table whose rowids run without a gap has its rows made from their span:
// on a held file, rows added after a whole table's dynaset opened stay out of
// it, and its first row need not be rowid 1.
TEST_F(DaoTest, AWholeTableWithoutGapsHasTheRowsOfItsOpening) {
    add({"A1", "B2", "C3", "D4"});
    Recordset first = db_.openRecordset("QSOs");
    first.deleteRow(); // rowids 2 to 4 left
    first.close();
    for (const Access access : {Access::Shared, Access::Exclusive}) {
        db_.close();
        db_ = Engine::instance().openDatabase(path_, access);
        Recordset late = db_.openRecordset("QSOs");
        add({"E5"});
        EXPECT_EQ(calls(late), QStringList({"B2", "C3", "D4"})) << static_cast<int>(access);
        Recordset table = db_.openRecordset("QSOs", RecordsetType::Table);
        EXPECT_EQ(table.recordCount(), 4);
        Recordset e5 = db_.openRecordset("QSOs", "Call = 'E5'");
        e5.deleteRow();
    }
}

// A whole table with a few gaps in its rowids, opened again and again:
// each opening has the rows a filtered reading gives then, after every kind
// of change in between (another program's only on a file not held).
TEST_F(DaoTest, AWholeTableWithGapsOpenedAgainHasTheRowsAsTheyStand) {
    const auto deleteCall = [](Database& db, const char* call) {
        Recordset rs = db.openRecordset("QSOs", QStringLiteral("Call = '") + call + "'");
        rs.deleteRow();
    };
    struct Change {
        const char* what;
        std::function<void(Database&)> apply;
        int rows; // of the table after it
        bool otherProgram = false;
    };
    const QString path = path_;
    const std::vector<Change> changes = {
        {"nothing", [](Database&) {}, 62},
        {"a recordset's deletion", [&](Database& db) { deleteCall(db, "C30"); }, 61},
        {"a recordset's addition",
         [](Database& db) {
             Recordset rs = db.openRecordset("QSOs");
             rs.addNew();
             rs.setValue("Call", "N1");
             rs.update();
         },
         62},
        {"an edit by filter", [](Database& db) { db.setFieldWhere("QSOs", "Call = 'C3'", "Zone", Value(3)); }, 62},
        {"a deletion by filter", [](Database& db) { EXPECT_EQ(db.deleteWhere("QSOs", "Call = 'C0'"), 1); }, 61},
        {"a deletion rolled back",
         [&](Database& db) {
             db.beginTrans();
             deleteCall(db, "C3");
             db.rollback();
         },
         61},
        {"another program's deletion and addition",
         [path](Database&) {
             daotest::OtherProgram other(path);
             EXPECT_EQ(other.exec("DELETE FROM QSOs WHERE Call = 'C40'; INSERT INTO QSOs(Call) VALUES('N2')"),
                       SQLITE_OK);
         },
         61, true},
    };
    for (const Access access : {Access::Shared, Access::Exclusive}) {
        SCOPED_TRACE(static_cast<int>(access));
        db_.close();
        QFile::remove(path_);
        db_ = Engine::instance().createDatabase(path_);
        TableDef t = db_.createTableDef("QSOs");
        t.appendField(FieldInfo::make("Call", FieldType::Text, 20));
        t.appendField(FieldInfo::make("Zone", FieldType::Integer));
        db_.appendTableDef(t);
        {
            Recordset rs = db_.openRecordset("QSOs");
            for (int i = 0; i < 64; ++i) {
                rs.addNew();
                rs.setValue("Call", QStringLiteral("C%1").arg(i));
                rs.update();
            }
        }
        deleteCall(db_, "C10");
        deleteCall(db_, "C20");
        db_.close();
        db_ = Engine::instance().openDatabase(path_, access);
        for (const Change& change : changes) {
            if (change.otherProgram && access == Access::Exclusive)
                continue;
            SCOPED_TRACE(change.what);
            {
                // Opened and read before the change.
                Recordset before = db_.openRecordset("QSOs");
                EXPECT_GT(before.recordCount(), 0);
                Recordset table = db_.openRecordset("QSOs", RecordsetType::Table);
                EXPECT_GT(table.recordCount(), 0);
            }
            change.apply(db_);
            Recordset rs = db_.openRecordset("QSOs");
            Recordset read = db_.openRecordset("QSOs", "Not Call Is Null");
            const QStringList expected = calls(read);
            EXPECT_EQ(expected.size(), change.rows);
            EXPECT_EQ(calls(rs), expected);
            Recordset table = db_.openRecordset("QSOs", RecordsetType::Table);
            EXPECT_EQ(table.recordCount(), change.rows);
        }
    }
}

// A set opened again with the filter and sort of one still open, nothing
// written in between, has the rows a reading gives, and rows of its own.
TEST_F(DaoTest, ASetOpenedAgainAsItWasHasTheRowsAReadingGives) {
    add({"C3", "A1", "B2"});
    db_.close();
    db_ = Engine::instance().openDatabase(path_, Access::Exclusive);
    Recordset log = db_.openRecordset("QSOs");
    log.setSort("Call");
    Recordset first = log.openRecordset();
    Recordset again = log.openRecordset();
    EXPECT_EQ(calls(again), QStringList({"A1", "B2", "C3"}));
    // An edit that moves a row in the order: the next set reads it so.
    again.moveFirst();
    again.edit();
    again.setValue("Call", "Z9");
    again.update();
    Recordset third = log.openRecordset();
    EXPECT_EQ(calls(third), QStringList({"B2", "C3", "Z9"}));
    // A row deleted, through the first set: the next set has it no more.
    first.moveFirst();
    first.deleteRow();
    Recordset fourth = log.openRecordset();
    EXPECT_EQ(calls(fourth), QStringList({"B2", "C3"}));
    // Deleting through a copy leaves the set it was copied from as it was.
    Recordset fifth = log.openRecordset();
    fifth.moveFirst();
    fifth.deleteRow();
    EXPECT_EQ(fifth.recordCount(), 1);
    EXPECT_EQ(fourth.recordCount(), 2);
    fourth.moveFirst();
    EXPECT_EQ(errorOf([&] { fourth.value("Call"); }), 2167);
}

// A row once read is kept for the next reads of its fields; every write on
// the connection, through another recordset, an executed statement or a
// transaction, shows in the next read.
TEST_F(DaoTest, ReadRowFollowsWritesElsewhereOnTheConnection) {
    const std::pair<const char*, std::function<void(Database&)>> writes[] = {
        {"K1ABC/P", [](Database& db) {
             Recordset o = db.openRecordset("QSOs");
             o.edit();
             o.setValue("Call", "K1ABC/P");
             o.update();
         }},
        {"Null", [](Database& db) { db.execute("UPDATE QSOs SET Call = Null"); }},
        {"K1ABC", [](Database& db) {
             db.beginTrans();
             db.execute("UPDATE QSOs SET Call = Null");
             db.rollback();
         }},
        {"DL1ABC", [](Database& db) {
             db.beginTrans();
             Recordset o = db.openRecordset("QSOs");
             o.edit();
             o.setValue("Call", "DL1ABC");
             o.update();
             db.commitTrans();
         }},
        {"2167", [](Database& db) { db.openRecordset("QSOs").deleteRow(); }},
    };
    for (const auto& [expected, write] : writes) {
        SCOPED_TRACE(expected);
        add({"K1ABC", "N2QQ"}, 7);
        Recordset rs = db_.openRecordset("QSOs");
        ASSERT_EQ(rs.value("Call"), Value("K1ABC"));
        EXPECT_EQ(rs.value("Zone"), Value(static_cast<qint16>(7)));
        write(db_);
        const int error = errorOf([&] { rs.value("Zone"); });
        const Value now = error ? Value() : rs.value("Call");
        EXPECT_EQ(error ? QString::number(error) : now.isNull() ? QString("Null") : now.toString(),
                  QString::fromLatin1(expected));
        rs.close();
        Recordset all = db_.openRecordset("QSOs");
        while (all.recordCount() > 0) {
            all.moveFirst();
            all.deleteRow();
        }
    }
}

TEST_F(DaoTest, BookmarksAndClonesShareRows) {
    add({"A1", "B2", "C3"});
    Recordset rs = db_.openRecordset("QSOs");
    rs.moveLast();
    const Bookmark b = rs.bookmark();
    Recordset clone = rs.clone();
    clone.setBookmark(b);
    EXPECT_EQ(call(clone), "C3");
    clone.edit();
    clone.setValue("Call", "C4");
    clone.update();
    EXPECT_EQ(call(rs), "C4"); // a change through the clone is a change of the rows
    clone.addNew();
    clone.setValue("Call", "D5");
    clone.update();
    EXPECT_EQ(rs.recordCount(), 4);

    Recordset other = db_.openRecordset("QSOs");
    EXPECT_EQ(errorOf([&] { other.setBookmark(b); }), 3159);
    EXPECT_EQ(errorOf([&] { rs.setBookmark(Bookmark{}); }), 3159);
    rs.setBookmark(b);
    rs.deleteRow();
    EXPECT_EQ(errorOf([&] { clone.setBookmark(b); }), 3159);
    rs.requery();
    rs.moveLast();
    EXPECT_EQ(call(rs), "D5");
}

TEST_F(DaoTest, ChildSetsFilterAndSortWithoutMovingTheParent) {
    add({"W1AW", "k1abc", "DL1XYZ", "K2XX"});
    Recordset parent = db_.openRecordset("QSOs");
    parent.moveLast();
    parent.setFilter("Call LIKE 'K*' OR Call = 'W1AW'");
    parent.setSort("Call DESC");
    Recordset child = parent.openRecordset();
    EXPECT_EQ(calls(child), QStringList({"W1AW", "K2XX", "k1abc"}));
    EXPECT_EQ(call(parent), "K2XX");
    EXPECT_EQ(parent.recordCount(), 4);

    // A grandchild: the child's rows meeting its own filter, in the child's order.
    child.setFilter("Call <> 'W1AW'");
    Recordset grand = child.openRecordset();
    EXPECT_EQ(calls(grand), QStringList({"K2XX", "k1abc"}));
    child.setFilter("");
    child.setSort("Call");
    EXPECT_EQ(calls(grand), QStringList({"K2XX", "k1abc"}));
    Recordset sorted = child.openRecordset();
    EXPECT_EQ(calls(sorted), QStringList({"k1abc", "K2XX", "W1AW"}));

    // Requery rebuilds from the set's own source, not from its Filter.
    add({"KH6A"});
    sorted.setFilter("Call = 'W1AW'");
    sorted.requery();
    EXPECT_EQ(calls(sorted), QStringList({"k1abc", "K2XX", "KH6A", "W1AW"}));

    parent.setFilter("Nothing = 1");
    EXPECT_EQ(errorOf([&] { parent.openRecordset(); }), 3070);

    // Straight from the database, as the table's dynaset would give them.
    Recordset direct = db_.openRecordset("QSOs", "Call LIKE 'K*' OR Call = 'W1AW'", "Call DESC");
    EXPECT_EQ(calls(direct), QStringList({"W1AW", "KH6A", "K2XX", "k1abc"}));
    direct.addNew();
    direct.setValue("Call", "DL2AA");
    direct.update();
    EXPECT_EQ(direct.recordCount(), 5);
    EXPECT_EQ(errorOf([&] { db_.openRecordset("QSOs", "Nothing = 1"); }), 3070);
    EXPECT_EQ(errorOf([&] { db_.openRecordset("Nothing", "Call = 'x'"); }), 3078);
}

TEST_F(DaoTest, FindMovesToMatchesAndLeavesTheRowWithoutOne) {
    add({"A1", "B2", "A1", "C3"});
    Recordset rs = db_.openRecordset("QSOs");
    rs.moveLast();
    rs.findFirst("Call = 'a1'");
    EXPECT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.absolutePosition(), 0);
    rs.findNext("Call = 'A1'");
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.findNext("Call = 'A1'");
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.findFirst("Call = 'Q9'");
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.findFirst("Call = 'C3'");
    EXPECT_EQ(call(rs), "C3");
    // Criteria that do not translate are rejected, with no move.
    EXPECT_EQ(errorOf([&] { rs.findFirst("Call = "); }), 3075);
    EXPECT_EQ(errorOf([&] { rs.findFirst("Nothing = 1"); }), 3070);
    EXPECT_EQ(call(rs), "C3");
}

// Booleans are stored -1/0 and filters compare them so; TRUE alone is a filter.
TEST_F(DaoTest, BooleansAreMinusOneAndZero) {
    Recordset rs = db_.openRecordset("QSOs");
    for (bool v : {true, false}) {
        rs.addNew();
        rs.setValue("Call", v ? "YES" : "NO");
        rs.setValue("Valid", v);
        rs.update();
    }
    rs.addNew();
    rs.setValue("Call", "TXT");
    rs.setValue("Valid", "True");
    rs.update();
    for (auto [filter, expected] : {std::pair{"Valid = -1", QStringList{"YES", "TXT"}},
                                    {"Valid = 0", QStringList{"NO"}},
                                    {"Valid = True", QStringList{"YES", "TXT"}},
                                    {"TRUE", QStringList{"YES", "NO", "TXT"}},
                                    {"FALSE", QStringList{}}}) {
        rs.setFilter(filter);
        Recordset f = rs.openRecordset();
        EXPECT_EQ(calls(f), expected) << filter;
    }
    rs.moveFirst();
    EXPECT_EQ(rs.value("Valid"), Value(true));
    EXPECT_EQ(rs.value("Valid").toDouble(), -1.0);
}
