// Recordsets that read only some fields of each row (setReadFields): the
// values they give, and that everything else still sees the whole row.
#include "DaoFixture.h"

using daotest::DaoTest;
using daotest::errorOf;
using namespace dao;

namespace {

const QStringList kNarrowFields = {"Call", "QSO_Begin", "Freq", "Valid", "Zone", "Comment"};

// Adds rows with every field set (the second one has Nulls).
void narrowAddRows(Database& db) {
    Recordset rs = db.openRecordset("QSOs");
    rs.addNew();
    rs.setValue("Call", "K1ABC");
    rs.setValue("QSO_Begin", Value::date(46000.5));
    rs.setValue("Freq", 14.074);
    rs.setValue("Valid", true);
    rs.setValue("Zone", 5);
    rs.setValue("Comment", "first");
    rs.update();
    rs.addNew();
    rs.setValue("Call", "N2QQ");
    rs.update();
    rs.addNew();
    rs.setValue("Call", "DL1ABC");
    rs.setValue("QSO_Begin", Value::date(46001.25));
    rs.setValue("Freq", 7.03);
    rs.setValue("Valid", false);
    rs.setValue("Zone", 14);
    rs.setValue("Comment", "third");
    rs.update();
    rs.close();
}

// Every field of every row, as a recordset reading whole rows sees them.
std::vector<std::vector<Value>> narrowAllRows(Database& db) {
    std::vector<std::vector<Value>> out;
    Recordset rs = db.openRecordset("QSOs");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        std::vector<Value> row;
        for (const QString& f : kNarrowFields)
            row.push_back(rs.value(f));
        out.push_back(row);
    }
    return out;
}

} // namespace

TEST_F(DaoTest, NarrowReadsGiveTheValuesOfWholeRowReads) {
    narrowAddRows(db_);
    const auto expected = narrowAllRows(db_);
    ASSERT_EQ(expected.size(), 3u);
    // Listed in another case and order, with a repeat and an unknown name;
    // Valid and Comment unlisted, read in between and after.
    Recordset rs = db_.openRecordset("QSOs");
    rs.setReadFields({"zone", "CALL", "Nope", "Freq", "Call", "QSO_Begin"});
    EXPECT_EQ(rs.readFields().size(), 6);
    size_t row = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
        SCOPED_TRACE(row);
        for (int pass = 0; pass < 2; ++pass)
            for (int f = 0; f < kNarrowFields.size(); ++f)
                EXPECT_EQ(rs.value(kNarrowFields[f]), expected[row][static_cast<size_t>(f)]) << kNarrowFields[f].toStdString();
        EXPECT_EQ(rs.value(rs.fieldIndex("Call")), expected[row][0]);
    }
    EXPECT_EQ(row, 3u);
    EXPECT_EQ(errorOf([&] { rs.value("Nope"); }), 3265);
    EXPECT_EQ(errorOf([&] { rs.value("Call"); }), 3021); // at EOF

    // Moving back and by bookmark reads the row it lands on, not the last one read.
    rs.moveLast();
    const Bookmark last = rs.bookmark();
    rs.moveFirst();
    EXPECT_EQ(rs.value("Call"), expected[0][0]);
    rs.setBookmark(last);
    EXPECT_EQ(rs.value("Call"), expected[2][0]);

    // A clone reads whole rows; copies share the setting; empty turns it off.
    EXPECT_TRUE(rs.clone().readFields().isEmpty());
    Recordset copy = rs;
    EXPECT_EQ(copy.readFields(), rs.readFields());
    rs.setReadFields({});
    EXPECT_EQ(rs.value("Zone"), expected[2][4]);
}

// Edit, AddNew and Update after narrow reads work on the whole row: no
// field is lost or nulled, and the narrow values follow every write.
TEST_F(DaoTest, WritesAfterNarrowReadsKeepEveryField) {
    narrowAddRows(db_);
    auto expected = narrowAllRows(db_);
    Recordset rs = db_.openRecordset("QSOs");
    rs.setReadFields({"Call", "Zone"});
    rs.moveFirst();
    ASSERT_EQ(rs.value("Call"), Value("K1ABC"));
    rs.edit();
    EXPECT_EQ(rs.value("Comment"), Value("first")); // the edit buffer has the whole row
    rs.setValue("Zone", 8);
    rs.update();
    expected[0][4] = Value(static_cast<qint16>(8));
    EXPECT_EQ(rs.value("Zone"), expected[0][4]);

    // A write elsewhere on the connection, then an edit of an unlisted field.
    rs.moveNext();
    EXPECT_EQ(rs.value("Call"), Value("N2QQ"));
    db_.setFieldWhere("QSOs", QString(), "Call", Value("W1AW"));
    EXPECT_EQ(rs.value("Call"), Value("W1AW"));
    rs.edit();
    rs.setValue("Comment", "second");
    rs.update();
    EXPECT_EQ(rs.value("Zone"), expected[1][4]);
    EXPECT_EQ(rs.value("Comment"), Value("second"));
    for (auto& r : expected)
        r[0] = Value("W1AW");
    expected[1][5] = Value("second");

    // A row added while reading narrowly.
    rs.addNew();
    rs.setValue("Call", "G4XYZ");
    rs.setValue("Freq", 3.5);
    rs.update();
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.value("Call"), Value("G4XYZ"));
    EXPECT_EQ(rs.value("Freq"), Value(3.5));
    rs.close();

    const auto now = narrowAllRows(db_);
    ASSERT_EQ(now.size(), 4u);
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t f = 0; f < expected[r].size(); ++f)
            EXPECT_EQ(now[r][f], expected[r][f]) << "row " << r << " " << kNarrowFields[static_cast<int>(f)].toStdString();
    EXPECT_EQ(now[3][0], Value("G4XYZ"));
    EXPECT_TRUE(now[3][5].isNull());
}

TEST_F(DaoTest, NarrowReadsOfRowsDeletedElsewhereRaise2167) {
    narrowAddRows(db_);
    Recordset rs = db_.openRecordset("QSOs");
    rs.setReadFields({"Call"});
    rs.moveFirst();
    EXPECT_EQ(rs.value("Call"), Value("K1ABC")); // read before the delete
    Recordset other = db_.openRecordset("QSOs");
    other.deleteRow();
    other.moveNext();
    other.deleteRow();
    EXPECT_EQ(errorOf([&] { rs.value("Call"); }), 2167);
    EXPECT_EQ(errorOf([&] { rs.value("Zone"); }), 2167);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), 2167);
    rs.moveNext(); // never read before the delete
    EXPECT_EQ(errorOf([&] { rs.value("Call"); }), 2167);
    rs.moveNext();
    EXPECT_EQ(rs.value("Call"), Value("DL1ABC"));
    // Deleted through a clone, and here.
    Recordset twin = rs.clone();
    twin.moveLast();
    twin.deleteRow();
    EXPECT_EQ(errorOf([&] { rs.value("Call"); }), 2167);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 0);
}
