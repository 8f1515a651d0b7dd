// A recordset of a small table on a held file keeps the rows it read: going
// back to one gives what the row holds now, whatever changed it since.
#include "DaoFixture.h"

using daotest::DaoTest;
using daotest::errorOf;
using namespace dao;

// Each case starts from the same three rows, reads them all so that they are kept, makes its
// change with the recordset on the last row, then goes back to the first two rows and compares.
TEST_F(DaoTest, ARowReadBeforeShowsWhatChangedItSince) {
    struct Case {
        const char* change;
        std::function<void(Database&, Recordset&)> apply; // on the first row, "K1A"
        const char* comment;                  // then read there (nullptr: raises 2167)
        // Only the statement, which writes every row, needs another value here.
        const char* second = "b";             // and on the second row
    };
    // A newly opened recordset stands on its first row, so this edits "K1A" without a move and
    // leaves the tested recordset where it is.
    const auto editFirst = [](Database& db, const char* comment) {
        Recordset other = db.openRecordset("QSOs");
        other.edit();
        other.setValue("Comment", comment);
        other.update();
    };
    // Edits whichever row the recordset stands on: "K1C", unless the case has moved it.
    const auto editHere = [](Recordset& rs, const char* comment) {
        rs.edit();
        rs.setValue("Comment", comment);
        rs.update();
    };
    // The new field comes last because the refill restores rows, not fields: a case after it would
    // run with Extra in the table.
    const Case cases[] = {
        {"nothing", [](Database&, Recordset&) {}, "a"},
        {"another recordset's update", [&](Database& db, Recordset&) { editFirst(db, "other"); }, "other"},
        // (rs stands on the last row.)
        {"this recordset's update of another row", [&](Database&, Recordset& rs) { editHere(rs, "own"); }, "a"},
        {"another recordset's update, then this one's of another row",
         [&](Database& db, Recordset& rs) {
             editFirst(db, "other");
             editHere(rs, "own");
         },
         "other"},
        {"a statement", [](Database& db, Recordset&) { db.execute("UPDATE QSOs SET Comment = Call"); }, "K1A", "K1B"},
        {"a rolled back update read in between",
         [&](Database& db, Recordset& rs) {
             db.beginTrans();
             editFirst(db, "gone");
             // Reading inside the transaction makes "gone" the value last read for this row, so
             // the rollback has to undo that too, not just the stored row.
             rs.moveFirst();
             EXPECT_EQ(rs.value("Comment").toString(), QStringLiteral("gone"));
             rs.moveLast();
             rs.value("Comment");
             db.rollback();
         },
         "a"},
        {"its own updates, the other rows read in between",
         [](Database&, Recordset& rs) {
             // Both this row and the first are written through the same recordset, so each must
             // keep its own text, "own" and "mine", with "b" untouched between them.
             rs.edit();
             rs.setValue("Comment", "own");
             rs.update();
             rs.moveFirst();
             rs.edit();
             rs.setValue("Comment", "mine");
             rs.update();
             rs.moveNext();
             EXPECT_EQ(rs.value("Comment").toString(), QStringLiteral("b"));
             rs.moveLast();
             EXPECT_EQ(rs.value("Comment").toString(), QStringLiteral("own"));
         },
         "mine"},
        {"its own update, then another recordset's",
         [&](Database& db, Recordset& rs) {
             rs.edit();
             rs.setValue("Comment", "own");
             rs.update();
             editFirst(db, "other");
         },
         "other"},
        {"a deletion",
         [](Database& db, Recordset&) {
             // The tested recordset still counts the deleted row as its first, so moving there
             // works and only the read raises 2167.
             Recordset other = db.openRecordset("QSOs");
             other.deleteRow();
         },
         nullptr},
        {"a new field", [](Database& db, Recordset&) { db.tableDef("QSOs").appendField(FieldInfo::make("Extra", FieldType::Long)); },
         "a"},
    };
    // Reopened for exclusive use, so that the file is held and rows may be kept between reads.
    db_.close();
    db_ = Engine::instance().openDatabase(path_, Access::Exclusive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        {
            Recordset fill = db_.openRecordset("QSOs");
            while (!fill.eof()) {
                // The recordset stays on the deleted row, hence the moveNext after it.
                fill.deleteRow();
                fill.moveNext();
            }
            for (const char* call : {"K1A", "K1B", "K1C"}) {
                fill.addNew();
                fill.setValue("Call", call);
                // The third character in lower case: "K1B" gets "b".
                fill.setValue("Comment", QString::fromLatin1(call).mid(2).toLower());
                fill.update();
            }
        }
        Recordset rs = db_.openRecordset("QSOs");
        // Back and forth between the rows, each read on every visit.
        for (int pass = 0; pass < 2; ++pass)
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                ASSERT_EQ(rs.value("Comment").toString(), rs.value("Call").toString().mid(2).toLower());
        // Leaves the first row, so that the check has to come back to it.
        rs.moveLast();
        c.apply(db_, rs);
        rs.moveFirst();
        if (!c.comment) {
            EXPECT_EQ(errorOf([&] { rs.value("Comment"); }), 2167);
            continue;
        }
        EXPECT_EQ(rs.value("Comment").toString(), QString::fromLatin1(c.comment));
        EXPECT_EQ(rs.value("Call").toString(), QStringLiteral("K1A"));
        // The recordset was opened before the field was added, yet finds it by name, Null in an
        // older row.
        if (QString::fromLatin1(c.change) == QLatin1String("a new field"))
            EXPECT_TRUE(rs.value("Extra").isNull());
        rs.moveNext();
        EXPECT_EQ(rs.value("Comment").toString(), QString::fromLatin1(c.second));
    }
}
