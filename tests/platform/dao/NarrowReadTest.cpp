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

namespace {

// `count` rows on the fixture's file, held (so that walks forward read ahead):
// calls out of rowid order, every seventh row with Nulls.
void aheadAddRows(Database& db, int count) {
    Recordset rs = db.openRecordset("QSOs");
    for (int i = 0; i < count; ++i) {
        rs.addNew();
        rs.setValue("Call", QString("K%1X").arg((i * 7919) % count, 4, 10, QLatin1Char('0')));
        if (i % 7) {
            rs.setValue("QSO_Begin", Value::date(46000 + i / 8.0));
            rs.setValue("Freq", 1.8 + i * 0.25);
            rs.setValue("Valid", i % 2 == 0);
            rs.setValue("Zone", i % 40);
            rs.setValue("Comment", QString("c%1").arg(i));
        }
        rs.update();
    }
    rs.close();
}

// Every listed field of every row of the set, as whole-row reads give them.
std::vector<std::vector<Value>> wholeRows(Recordset rs) {
    std::vector<std::vector<Value>> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        std::vector<Value> row;
        for (const QString& f : kNarrowFields)
            row.push_back(rs.value(f));
        out.push_back(row);
    }
    return out;
}

void expectRow(const Recordset& rs, const std::vector<Value>& expected) {
    for (int f = 0; f < kNarrowFields.size(); ++f) {
        const Value v = rs.value(kNarrowFields[f]);
        EXPECT_EQ(v, expected[static_cast<size_t>(f)]) << kNarrowFields[f].toStdString();
        EXPECT_EQ(v.type(), expected[static_cast<size_t>(f)].type()) << kNarrowFields[f].toStdString();
        const Value& kept = rs.valueInPlace(rs.fieldIndex(kNarrowFields[f]));
        EXPECT_EQ(kept, v) << kNarrowFields[f].toStdString();
        EXPECT_EQ(kept.type(), v.type()) << kNarrowFields[f].toStdString();
    }
}

class ReadAheadTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        aheadAddRows(db_, 700);
        db_.close();
        db_ = Engine::instance().openDatabase(path_, Access::Exclusive);
    }
};

} // namespace

// A walk forward reads its rows ahead in chunks: every row of the whole
// table (read when first needed), of a sorted table (read in parts) and of
// a filtered set gives the values and types of whole-row reads, across every
// chunk's edge, and rows deleted here on the way are stepped over.
TEST_F(ReadAheadTest, ForwardWalksGiveTheValuesOfWholeRowReads) {
    Recordset table = db_.openRecordset("QSOs");
    Recordset sorted = db_.openRecordset("QSOs", QString(), "Call DESC");
    Recordset filtered = db_.openRecordset("QSOs", "Zone < 30 or Zone is null", QString());
    for (Recordset* rs : {&sorted, &table, &filtered}) {
        SCOPED_TRACE(rs == &table ? "table" : rs == &sorted ? "sorted" : "filtered");
        auto expected = wholeRows(rs->clone());
        ASSERT_GT(expected.size(), 520u); // past the chunks of 2, 4, ... 64 rows, many times
        rs->setReadFields({"Call", "QSO_Begin", "Freq", "Valid", "Zone"}); // Comment unlisted
        size_t row = 0, step = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++row, ++step) {
            SCOPED_TRACE(row);
            ASSERT_TRUE(rs->rowStored());
            ASSERT_LT(row, expected.size());
            expectRow(*rs, expected[row]);
            if (rs == &filtered && (step == 300 || step == 301 || step == 555)) { // deleted here: the walk goes on past them
                rs->deleteRow();
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row));
                --row;
            }
        }
        EXPECT_EQ(row, expected.size());
        // Every 20th row alone, then back and forth: no walk, the same values.
        for (size_t r = 0; r < expected.size(); r += 20) {
            rs->setAbsolutePosition(static_cast<int>(r));
            expectRow(*rs, expected[r]);
        }
        rs->setAbsolutePosition(400);
        rs->moveNext();
        expectRow(*rs, expected[401]);
        rs->movePrevious();
        expectRow(*rs, expected[400]);
        rs->moveNext();
        rs->moveNext();
        expectRow(*rs, expected[402]);
    }
}

// Short texts that repeat down a column are kept and shared as a walk reads
// ahead: each row still gives its own text, whether a few texts repeat
// (bands) or many do, with empty, non-ASCII, 16-byte and longer ones among
// them.
TEST_F(ReadAheadTest, RepeatedTextsReadAheadAsStored) {
    QStringList texts = {"", "20M", "40M", "SSB", "CW", "\u00dcber", "\u00fc", "0123456789abcdef", "0123456789abcdefg", "Y"};
    for (int i = 0; i < 60; ++i)
        texts << QString("t%1").arg(i);
    std::vector<Value> stored;
    {
        Recordset rs = db_.openRecordset("QSOs");
        for (int row = 0; !rs.eof(); rs.moveNext(), ++row) {
            // A few texts for the first 600 rows, then many.
            const qsizetype pick = row < 600 ? (row * 7) % 10 : (row * 13) % texts.size();
            rs.edit();
            rs.setValue("Comment", row % 11 == 0 ? Value() : Value(texts[pick]));
            rs.update();
            stored.push_back(rs.value("Comment"));
        }
    }
    Recordset rs = db_.openRecordset("QSOs");
    rs.setReadFields({"Comment", "Call"});
    size_t row = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
        ASSERT_LT(row, stored.size());
        const Value& kept = rs.valueInPlace(rs.fieldIndex("Comment"));
        EXPECT_EQ(kept, stored[row]) << row;
        EXPECT_EQ(kept.type(), stored[row].type()) << row;
    }
    EXPECT_EQ(row, stored.size());
}

// Writes between the steps of a walk are seen at the rows ahead: an edit
// through another recordset or a statement, a row deleted elsewhere before
// or during the walk (skipped as not stored, 2167 when read), and an edit
// made by the walking recordset itself.
TEST_F(ReadAheadTest, WritesBetweenStepsAreSeenAhead) {
    Recordset rs = db_.openRecordset("QSOs");
    const auto before = wholeRows(rs.clone());
    {
        Recordset other = db_.openRecordset("QSOs");
        other.setAbsolutePosition(5);
        other.deleteRow(); // behind the walking set: still one of its rows
    }
    rs.setReadFields({"Call", "Zone"});
    QStringList calls;
    int gone = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int at = rs.absolutePosition();
        if (!rs.rowStored()) {
            ++gone;
            EXPECT_EQ(errorOf([&] { rs.value("Call"); }), 2167) << at;
            continue;
        }
        calls << rs.value("Call").toString();
        if (at == 10) {
            Recordset other = db_.openRecordset("QSOs");
            other.setAbsolutePosition(at); // the next row (row 5 is not one of its rows)
            other.edit();
            other.setValue("Call", "EDITED");
            other.update();
        } else if (at == 300) {
            Recordset other = db_.openRecordset("QSOs"); // without row 5
            other.setAbsolutePosition(at + 1);
            other.deleteRow();
        } else if (at == 400) {
            db_.setFieldWhere("QSOs", "Zone = 3", "Call", Value("ZONE3"));
        } else if (at == 500) {
            rs.edit();
            rs.setValue("Zone", 39);
            rs.update();
            EXPECT_EQ(rs.value("Zone"), Value(static_cast<qint16>(39)));
        }
    }
    EXPECT_EQ(gone, 2);
    ASSERT_EQ(calls.size(), 698);
    EXPECT_EQ(calls[10], "EDITED");
    for (int i = 0; i < calls.size(); ++i) {
        const size_t at = static_cast<size_t>(i < 5 ? i : i < 301 ? i + 1 : i + 2);
        const bool zone3 = at > 400 && before[at][4] == Value(static_cast<qint16>(3));
        if (i != 10)
            EXPECT_EQ(calls[i], zone3 ? "ZONE3" : before[at][0].toString()) << i;
    }
}

// A walk that edits the rows it reads (as a full recompute does) edits
// only the listed fields it read: an unlisted field read while editing
// comes from the stored row, one set unread is written, one neither read
// nor set keeps its value; a field set to the value it holds stays. The
// walk's own updates keep the rows read ahead, and each row then gives what
// is stored, also when another recordset writes a row ahead between an
// edit and its update.
TEST_F(ReadAheadTest, EditsOnAWalkKeepEveryFieldAndTheRowsAhead) {
    Recordset rs = db_.openRecordset("QSOs");
    auto expected = wholeRows(rs.clone());
    rs.setReadFields({"Call", "QSO_Begin", "Freq", "Valid", "Zone"}); // Comment unlisted
    size_t row = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
        SCOPED_TRACE(row);
        ASSERT_LT(row, expected.size());
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(rs.value(kNarrowFields[f]), expected[row][static_cast<size_t>(f)]) << kNarrowFields[f].toStdString();
        rs.edit();
        EXPECT_EQ(rs.value("Zone"), expected[row][4]);
        if (row % 3 == 0)
            EXPECT_EQ(rs.value("Comment"), expected[row][5]);
        if (row % 3 == 1) {
            expected[row][5] = Value(QString("e%1").arg(row));
            rs.setValue("Comment", expected[row][5]);
        }
        expected[row][4] = Value(static_cast<qint16>((row * 3) % 40));
        rs.setValue("Zone", expected[row][4]);
        rs.setValue("Call", rs.value("Call"));
        if (row == 300 || row == 301) {
            Recordset other = db_.openRecordset("QSOs");
            other.setAbsolutePosition(static_cast<int>(row + 1));
            other.edit();
            other.setValue("Call", "OTHER");
            other.setValue("Comment", "other");
            other.update();
            expected[row + 1][0] = Value("OTHER");
            expected[row + 1][5] = Value("other");
        }
        rs.update();
        EXPECT_EQ(rs.value("Zone"), expected[row][4]);
        EXPECT_EQ(rs.value("Call"), expected[row][0]);
        if (row % 3 == 2)
            EXPECT_EQ(rs.value("Comment"), expected[row][5]);
    }
    EXPECT_EQ(row, expected.size());
    const auto now = wholeRows(rs.clone());
    ASSERT_EQ(now.size(), expected.size());
    for (size_t r = 0; r < now.size(); ++r)
        for (size_t f = 0; f < kNarrowFields.size(); ++f) {
            EXPECT_EQ(now[r][f], expected[r][f]) << "row " << r << " " << kNarrowFields[static_cast<int>(f)].toStdString();
            EXPECT_EQ(now[r][f].type(), expected[r][f].type()) << "row " << r << " " << kNarrowFields[static_cast<int>(f)].toStdString();
        }
}

// On a file other programs may change, a walk reads each row as it comes:
// another program's write between two steps is seen.
TEST_F(DaoTest, WalksOnASharedFileSeeOtherProgramsWrites) {
    aheadAddRows(db_, 40);
    Recordset rs = db_.openRecordset("QSOs");
    rs.setReadFields({"Call"});
    daotest::OtherProgram other(path_);
    QStringList calls;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        calls << rs.value("Call").toString();
        if (calls.size() == 20)
            ASSERT_EQ(other.exec("UPDATE QSOs SET Call = 'OTHER' WHERE rowid > 20"), 0);
    }
    ASSERT_EQ(calls.size(), 40);
    EXPECT_NE(calls[19], "OTHER");
    EXPECT_EQ(calls[20], "OTHER");
    EXPECT_EQ(calls[39], "OTHER");
}

// A layout taken from a recordset is known to the table's other
// recordsets and their clones until a field is added; a recordset opened
// then has a new one (what finds its ordinals once per layout sees it).
TEST_F(DaoTest, FieldLayoutsAreKnownUntilTheFieldsChange) {
    narrowAddRows(db_);
    std::shared_ptr<const void> layout;
    {
        Recordset a = db_.openRecordset("QSOs");
        Recordset b = db_.openRecordset("QSOs", "Zone > 1", "Call");
        layout = a.fieldLayout();
        EXPECT_TRUE(a.hasFieldLayout(layout));
        EXPECT_TRUE(b.hasFieldLayout(layout));
        EXPECT_TRUE(b.clone().hasFieldLayout(layout));
        EXPECT_FALSE(a.hasFieldLayout(nullptr));
        a.close();
        b.close();
    }
    db_.tableDef("QSOs").appendField(FieldInfo::make("Band", FieldType::Text, 6));
    Recordset c = db_.openRecordset("QSOs");
    EXPECT_FALSE(c.hasFieldLayout(layout));
    EXPECT_TRUE(c.hasFieldLayout(c.fieldLayout()));
}

// A walk that reads ahead gives every field type the value and type a
// whole-row read gives, also where another program stored a value of
// another kind (a text in a number's field, a number or bytes in a text's,
// a real in an integer's).
TEST_F(DaoTest, ReadAheadGivesEveryTypeAndStorageAsWholeRowReads) {
    const struct {
        const char* name;
        FieldType type;
    } fields[] = {{"T", FieldType::Text},   {"M", FieldType::Memo},   {"B", FieldType::Boolean},
                  {"I", FieldType::Integer}, {"L", FieldType::Long},   {"S", FieldType::Single},
                  {"D", FieldType::Double},  {"W", FieldType::Date}};
    TableDef t = db_.createTableDef("Kinds");
    for (const auto& f : fields)
        t.appendField(FieldInfo::make(f.name, f.type, f.type == FieldType::Text ? 20 : 0));
    db_.appendTableDef(t);
    {
        Recordset rs = db_.openRecordset("Kinds");
        for (int i = 0; i < 40; ++i) {
            rs.addNew();
            if (i % 5) { // (every fifth row all Null)
                rs.setValue("T", i % 3 ? Value(QString("t%1").arg(i % 4)) : Value(QString()));
                rs.setValue("M", QString("memo %1").arg(i));
                rs.setValue("B", i % 2 == 0);
                rs.setValue("I", Value(static_cast<qint16>(-i)));
                rs.setValue("L", 70000 + i);
                rs.setValue("S", Value(1.5f + static_cast<float>(i)));
                rs.setValue("D", 14.074 + i);
                rs.setValue("W", Value::date(46000.25 + i));
            }
            rs.update();
        }
    }
    db_.close();
    {
        daotest::OtherProgram other(path_);
        ASSERT_EQ(other.exec("UPDATE Kinds SET T = 42, M = X'414243', B = 'yes', I = 2.75, L = '12', S = 3, "
                             "D = '2.5', W = '2026-01-02' WHERE rowid % 7 = 3"),
                  0);
        ASSERT_EQ(other.exec("UPDATE Kinds SET T = 1.25, L = 9.5, W = 46001 WHERE rowid % 7 = 5"), 0);
    }
    db_ = Engine::instance().openDatabase(path_, Access::Exclusive);
    std::vector<std::vector<Value>> expected;
    {
        Recordset whole = db_.openRecordset("Kinds");
        for (; !whole.eof(); whole.moveNext()) {
            std::vector<Value> row;
            for (const auto& f : fields)
                row.push_back(whole.value(f.name));
            expected.push_back(row);
        }
    }
    ASSERT_EQ(expected.size(), 40u);
    Recordset rs = db_.openRecordset("Kinds");
    rs.setReadFields({"T", "M", "B", "I", "L", "S", "D", "W"});
    size_t row = 0;
    for (; !rs.eof(); rs.moveNext(), ++row) {
        ASSERT_LT(row, expected.size());
        for (size_t f = 0; f < std::size(fields); ++f) {
            const Value& v = rs.valueInPlace(rs.fieldIndex(fields[f].name));
            EXPECT_EQ(v, expected[row][f]) << row << " " << fields[f].name;
            EXPECT_EQ(v.type(), expected[row][f].type()) << row << " " << fields[f].name;
        }
    }
    EXPECT_EQ(row, expected.size());
}
