// Editing: the edit buffer, conversions into field types, Null against the
// empty text, and the hooks a bound data control relies on.
#include "DaoFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using daotest::DaoTest;
using daotest::errorOf;
using namespace dao;

TEST_F(DaoTest, EditModeRules) {
    add({"A1", "B2"});
    Recordset rs = db_.openRecordset("QSOs");
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3020);
    EXPECT_EQ(errorOf([&] { rs.cancelUpdate(); }), 3020);
    EXPECT_EQ(errorOf([&] { rs.setValue("Call", "X"); }), 3020);
    EXPECT_EQ(errorOf([&] { rs.value("Nothing"); }), 3265);
    EXPECT_EQ(rs.value(0), Value("A1"));

    // A plain move discards an open edit.
    rs.edit();
    EXPECT_EQ(rs.editMode(), EditMode::Edit);
    rs.setValue("Call", "CHANGED");
    EXPECT_EQ(rs.value("CALL"), Value("CHANGED"));
    rs.moveNext();
    EXPECT_EQ(rs.editMode(), EditMode::None);
    rs.movePrevious();
    EXPECT_EQ(rs.value("Call"), Value("A1"));

    // A failed Update keeps edit mode and buffer.
    db_.tableDef("QSOs").appendIndex({"Unique", {"Call"}, false, true});
    rs.addNew();
    EXPECT_EQ(rs.editMode(), EditMode::Add);
    rs.setValue("Call", "b2");
    rs.setValue("Zone", 14);
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3022);
    EXPECT_EQ(rs.editMode(), EditMode::Add);
    EXPECT_EQ(rs.value("Zone"), Value(qint16(14)));
    rs.setValue("Call", "C3");
    rs.update();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.value("Call"), Value("A1"));

    // resetEditBuffer reloads the stored row and keeps the edit open.
    rs.edit();
    rs.setValue("Call", "ZZ");
    rs.resetEditBuffer();
    EXPECT_EQ(rs.editMode(), EditMode::Edit);
    EXPECT_EQ(rs.value("Call"), Value("A1"));
    rs.cancelUpdate();
}

// A new row started from another new row's values stores what setValue of
// each would have stored; a later setValue still wins.
TEST_F(DaoTest, NewRowFromAnotherNewRowsValues) {
    Recordset rs = db_.openRecordset("QSOs");
    EXPECT_EQ(errorOf([&] { rs.newRowValues(); }), 3020);
    EXPECT_EQ(errorOf([&] { rs.setNewRowValues({}); }), 3020);
    const auto writeDefaults = [&rs] {
        rs.setValue("Call", QString());
        rs.setValue("QSO_Begin", "1899-12-30");
        rs.setValue("Freq", 0.0);
        rs.setValue("Valid", false);
        rs.setValue("Zone", -1);
        rs.setValue("Comment", QString());
    };
    rs.addNew();
    writeDefaults();
    const std::vector<Value> defaults = rs.newRowValues();
    rs.cancelUpdate();

    // One row written value by value, one from the defaults, both given a call.
    rs.addNew();
    writeDefaults();
    rs.setValue("Call", "K1ABC");
    rs.update();
    rs.addNew();
    EXPECT_FALSE(rs.setNewRowValues(std::vector<Value>(defaults.size() + 1)));
    EXPECT_TRUE(rs.value("Zone").isNull()); // (nothing changed)
    EXPECT_TRUE(rs.setNewRowValues(defaults));
    rs.setValue("Call", "K1ABC");
    rs.update();

    Recordset read = db_.openRecordset("QSOs");
    ASSERT_EQ(read.recordCount(), 2);
    std::vector<Value> first;
    for (int f = 0; f < read.fieldCount(); ++f)
        first.push_back(read.value(f));
    read.moveNext();
    EXPECT_EQ(first[0], Value("K1ABC"));
    for (int f = 0; f < read.fieldCount(); ++f)
        EXPECT_EQ(read.value(f), first[static_cast<size_t>(f)]) << read.field(f).name.toStdString();
}

// Rows added one after another store each field as written, whether the
// row before left it Null, empty or filled: through one recordset, another
// one on the same table between them, and the rows read back by SQLite.
TEST_F(DaoTest, AddedRowsStoreEachFieldWhateverTheRowBeforeLeftIt) {
    const struct {
        const char* comment; // nullptr: Null
        const char* call;
        bool otherRecordset;
    } rows[] = {
        {"", "K1A", false},  {"", "", false},      {nullptr, "K1B", false}, {nullptr, nullptr, false},
        {"first", "", false}, {"", "K1C", true},   {"", "K1D", false},      {nullptr, "", true},
        {"second", "K1E", false}, {"\u00e9t\u00e9", nullptr, false}, {"", "", false},
    };
    Recordset rs = db_.openRecordset("QSOs");
    Recordset other = db_.openRecordset("QSOs");
    const auto text = [](const char* t) { return t ? Value(QString::fromUtf8(t)) : Value(); };
    for (const auto& row : rows) {
        Recordset& into = row.otherRecordset ? other : rs;
        into.addNew();
        into.setValue("Comment", text(row.comment));
        into.setValue("Call", text(row.call));
        into.update();
    }
    daotest::OtherProgram reader(path_);
    QStringList expected;
    for (const auto& row : rows)
        expected << (row.comment ? QStringLiteral("'%1'").arg(QString::fromUtf8(row.comment)) : QStringLiteral("NULL")) +
                        QLatin1Char(' ') +
                        (row.call ? QStringLiteral("'%1'").arg(QString::fromUtf8(row.call)) : QStringLiteral("NULL"));
    EXPECT_EQ(reader.rows("SELECT quote(Comment) || ' ' || quote(Call) FROM QSOs ORDER BY rowid"), expected);
}

TEST_F(DaoTest, ValuesConvertIntoTheFieldsType) {
    Recordset rs = db_.openRecordset("QSOs");
    rs.addNew();
    const struct {
        const char* field;
        Value in;
        Value stored; // Null with error != 0 means refused
        int error;
    } cases[] = {
        {"Freq", Value("14.025"), Value(14.025), 0},
        {"Freq", Value(qint16(7)), Value(7.0), 0},
        {"Zone", Value("7.6"), Value(qint16(8)), 0},
        {"Zone", Value(2.5), Value(qint16(2)), 0}, // half to even, as the engine rounds
        {"Zone", Value(40000), Value(), 3349},
        {"Zone", Value("abc"), Value(), 3421},
        {"Freq", Value(""), Value(), 3421},
        {"Valid", Value("False"), Value(false), 0},
        {"Valid", Value(5), Value(true), 0},
        {"QSO_Begin", Value("2024-01-02 03:04:05"), Value::date(platform::ole::fromParts(2024, 1, 2, 3, 4, 5)), 0},
        {"QSO_Begin", Value("soon"), Value(), 3421},
        // The same text again, another one, and the first again: each its own date.
        {"QSO_Begin", Value("2024-01-02 03:04:05"), Value::date(platform::ole::fromParts(2024, 1, 2, 3, 4, 5)), 0},
        {"QSO_Begin", Value("2024-01-02 03:04:05"), Value::date(platform::ole::fromParts(2024, 1, 2, 3, 4, 5)), 0},
        {"QSO_Begin", Value("2024-01-03"), Value::date(platform::ole::fromParts(2024, 1, 3)), 0},
        {"QSO_Begin", Value("2024-01-02 03:04:05"), Value::date(platform::ole::fromParts(2024, 1, 2, 3, 4, 5)), 0},
        {"QSO_Begin", Value("9999-12-32"), Value(), 3421},
        {"Call", Value(14.5), Value("14.5"), 0},
        {"Call", Value(true), Value("True"), 0},
        {"Call", Value("ABCDEFGHIJKLMNOPQRSTU"), Value(), 3163}, // 21 characters into Text(20)
        {"Comment", Value(""), Value(""), 0},
        {"Comment", Value(), Value(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.in.toString().toStdString());
        rs.setValue(c.field, Value()); // start from Null
        EXPECT_EQ(errorOf([&] { rs.setValue(c.field, c.in); }), c.error);
        EXPECT_EQ(rs.value(c.field), c.stored);
    }
}

TEST_F(DaoTest, NullStaysDistinctFromEmptyTextAndDatesCompareExactly) {
    Recordset rs = db_.openRecordset("QSOs");
    for (const Value& comment : {Value(), Value("")}) {
        rs.addNew();
        rs.setValue("Call", comment.isNull() ? "NULL" : "EMPTY");
        rs.setValue("Comment", comment);
        rs.setValue("QSO_Begin", "2011-11-11 00:00:00");
        rs.update();
    }
    rs.setFilter("Comment Is Null");
    Recordset nulls = rs.openRecordset();
    EXPECT_EQ(calls(nulls), QStringList({"NULL"}));
    rs.setFilter("Comment = ''");
    Recordset empties = rs.openRecordset();
    EXPECT_EQ(calls(empties), QStringList({"EMPTY"}));
    rs.findFirst("QSO_Begin = #2011-11-11 0:0#");
    EXPECT_FALSE(rs.noMatch());
    rs.findFirst("QSO_Begin = #11/11/2011#");
    EXPECT_FALSE(rs.noMatch());
}

namespace {

// A data control stand-in: records the hooks and can veto or store on leaving.
class Control : public RecordsetListener {
public:
    bool veto = false;
    bool saveOnLeave = false;
    int moves = 0, updates = 0, deletes = 0, resets = 0, closes = 0;
    QList<Leave> leaves;

    bool beforeLeaveRow(Recordset& rs, Leave why) override {
        leaves << why;
        if (veto)
            return false;
        if (saveOnLeave && rs.editMode() != EditMode::None) {
            try {
                rs.update();
            } catch (const platform::Error&) {
                return false;
            }
        }
        return true;
    }
    void afterMove(Recordset&) override { ++moves; }
    void afterUpdate(Recordset&, EditMode, const Bookmark&) override { ++updates; }
    void afterDelete(Recordset&, const Bookmark&) override { ++deletes; }
    void rowsReset(Recordset&) override { ++resets; }
    void closed(Recordset&) override { ++closes; }
};

} // namespace

TEST_F(DaoTest, ListenerCanVetoLeavingTheRow) {
    add({"A1", "B2", "C3"});
    Recordset rs = db_.openRecordset("QSOs");
    Control control;
    rs.setListener(&control);
    control.veto = true;
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), 3426);
    EXPECT_EQ(errorOf([&] { rs.addNew(); }), 3426);
    EXPECT_EQ(errorOf([&] { rs.deleteRow(); }), 3426);
    EXPECT_EQ(errorOf([&] { rs.findFirst("Call = 'C3'"); }), 3426);
    EXPECT_EQ(errorOf([&] { rs.requery(); }), 3426);
    EXPECT_EQ(errorOf([&] { rs.close(); }), 3426);
    EXPECT_EQ(rs.value("Call"), Value("A1"));
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.editMode(), EditMode::None);
    EXPECT_EQ(control.moves, 0);
    EXPECT_EQ(control.leaves, (QList<RecordsetListener::Leave>{
                                  RecordsetListener::Leave::Move, RecordsetListener::Leave::AddNew,
                                  RecordsetListener::Leave::Delete, RecordsetListener::Leave::Find,
                                  RecordsetListener::Leave::Requery, RecordsetListener::Leave::Close}));

    // A row whose save fails is not left: the move fails with 3426 and the edit stays.
    control.veto = false;
    control.saveOnLeave = true;
    db_.tableDef("QSOs").appendIndex({"Unique", {"Call"}, false, true});
    rs.edit();
    rs.setValue("Call", "B2");
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), 3426);
    EXPECT_EQ(rs.editMode(), EditMode::Edit);
    rs.setValue("Call", "A2");
    rs.moveNext(); // stores the row, then moves
    EXPECT_EQ(control.updates, 1);
    EXPECT_EQ(control.moves, 1);
    rs.movePrevious();
    EXPECT_EQ(rs.value("Call"), Value("A2"));
    rs.close();
    EXPECT_EQ(control.closes, 1);
}

TEST_F(DaoTest, ListenerHearsOnlyItsOwnRecordset) {
    add({"A1", "B2", "C3"});
    Recordset rs = db_.openRecordset("QSOs");
    Control control;
    rs.setListener(&control);
    Recordset clone = rs.clone();
    clone.edit();
    clone.setValue("Comment", "x");
    clone.update();
    clone.moveLast();
    EXPECT_EQ(control.updates + control.moves, 0);

    rs.edit();
    rs.setValue("Comment", "y");
    rs.update();
    rs.moveLast();
    rs.setBookmark(clone.bookmark());
    rs.setAbsolutePosition(0);
    rs.findFirst("Call = 'B2'");
    rs.findFirst("Call = 'none'"); // no match: no move
    rs.requery();
    rs.deleteRow();
    EXPECT_EQ(control.updates, 1);
    EXPECT_EQ(control.moves, 5);
    EXPECT_EQ(control.resets, 1);
    EXPECT_EQ(control.deletes, 1);
    db_.close();
    EXPECT_EQ(control.closes, 1);
}

// Writes can be made to fail on demand, each at its turn, and a failed write
// changes nothing.
TEST_F(DaoTest, WritesFailOnDemandAndChangeNothing) {
    add({"A1", "B2"});
    Recordset rs = db_.openRecordset("QSOs");
    Engine::instance().failWritesAfter(1);
    rs.edit();
    rs.setValue("Call", "A9");
    rs.update(); // the one write still allowed
    rs.moveNext();
    rs.edit();
    rs.setValue("Call", "B9");
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3049);
    EXPECT_EQ(rs.editMode(), EditMode::Edit);
    rs.cancelUpdate();
    EXPECT_EQ(errorOf([&] { rs.deleteRow(); }), 3049);
    rs.addNew();
    rs.setValue("Call", "C3");
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3049);
    rs.cancelUpdate();
    EXPECT_EQ(errorOf([&] { db_.tableDef("QSOs").appendField(FieldInfo::make("Band", FieldType::Text, 6)); }), 3049);
    EXPECT_EQ(rs.value("Call"), Value("B2")); // reading goes on
    Engine::instance().failWritesAfter(0, 3043);
    EXPECT_EQ(errorOf([&] { add({"D4"}); }), 3043);
    Engine::instance().failWritesAfter(-1);
    Recordset after = db_.openRecordset("QSOs");
    EXPECT_EQ(calls(after), QStringList({"A9", "B2"}));
    EXPECT_EQ(db_.tableDef("QSOs").fields().size(), 6u);
    EXPECT_EQ(db_.tableDef("QSOs").recordCount(), 2);
    add({"E5"});
    EXPECT_EQ(db_.tableDef("QSOs").recordCount(), 3);
}

// A row added or updated here is kept as this recordset's reading of it: that
// reading is what the file gives back, value for value and type for type,
// for texts of every kind and for numbers the file cannot hold as given.
TEST_F(DaoTest, AWrittenRowReadsAsTheFileHoldsIt) {
    const QChar lone = QChar(0xD800);
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("K1ABC"),
                             QString::fromUtf8("\xc3\xa4\xe2\x82\xac \xf0\x9f\x93\xbb"), QString(lone) + "x",
                             QStringLiteral("a") + QChar(0) + QStringLiteral("b")};
    Recordset rs = db_.openRecordset("QSOs");
    std::vector<Bookmark> written;
    for (const QString& t : texts) {
        for (const bool adding : {true, false}) {
            if (adding) {
                rs.addNew();
            } else {
                rs.setBookmark(written.back());
                rs.edit();
            }
            rs.setValue("Call", t.left(20));
            rs.setValue("Comment", t);
            rs.setValue("Freq", adding ? std::nan("") : 14.025);
            rs.setValue("QSO_Begin", adding ? Value() : Value("2011-11-11 12:34:56"));
            rs.setValue("Valid", adding);
            rs.update();
            if (adding)
                written.push_back(rs.lastModified());
            rs.setBookmark(rs.lastModified());
            Recordset fresh = db_.openRecordset("QSOs");
            fresh.setAbsolutePosition(rs.absolutePosition());
            for (int i = 0; i < rs.fieldCount(); ++i) {
                SCOPED_TRACE(rs.field(i).name.toStdString() + (adding ? " added: " : " edited: ") +
                             t.toUtf8().toHex().toStdString());
                const Value kept = rs.value(i), read = fresh.value(i);
                EXPECT_EQ(kept.type(), read.type());
                EXPECT_EQ(kept, read);
                EXPECT_EQ(kept.toString().isNull(), read.toString().isNull());
            }
        }
    }
    // The texts are stored as their UTF-8.
    rs.close();
    db_.close();
    daotest::OtherProgram other(path_);
    QStringList stored;
    for (const QString& t : texts)
        stored << (t.isNull() ? QString() : QString::fromLatin1(t.toUtf8().toHex().toUpper()));
    QStringList read = other.rows("SELECT hex(Comment) FROM QSOs ORDER BY rowid");
    for (QString& r : read)
        if (r.isEmpty())
            r = QString();
    stored[0] = QString(); // Null reads as no text
    EXPECT_EQ(read, stored);
}

// A row kept as read follows every write that may change it and only those:
// a write to another table leaves it, a statement that changes the table
// does not, whatever is written after it.
TEST_F(DaoTest, AKeptRowFollowsWritesToItsTable) {
    TableDef other = db_.createTableDef("Settings");
    other.appendField(FieldInfo::make("Name", FieldType::Text, 50));
    other.appendField(FieldInfo::make("Value", FieldType::Text, 50));
    db_.appendTableDef(other);
    add({"K1ABC"});
    Recordset rs = db_.openRecordset("QSOs");
    Recordset settings = db_.openRecordset("Settings");
    auto writeSetting = [&settings](const char* value) {
        settings.addNew();
        settings.setValue("Name", "LastQSONumber");
        settings.setValue("Value", value);
        settings.update();
    };
    ASSERT_EQ(rs.value("Call"), Value("K1ABC"));
    writeSetting("1");
    EXPECT_EQ(rs.value("Call"), Value("K1ABC"));
    db_.execute("UPDATE QSOs SET Call = Null");
    writeSetting("2");
    EXPECT_TRUE(rs.value("Call").isNull());
    Recordset again = db_.openRecordset("QSOs");
    again.edit();
    again.setValue("Call", "DL1ABC");
    again.update();
    writeSetting("3");
    EXPECT_EQ(rs.value("Call"), Value("DL1ABC"));
}

// The rows a Find found stay found across this recordset's edits of fields
// the criteria do not name; an edit of a named field, here or elsewhere,
// finds them again.
TEST_F(DaoTest, FoundRowsOutliveEditsOfOtherFields) {
    add({"A1", "B2", "B2", "C3"});
    Recordset rs = db_.openRecordset("QSOs");
    Recordset elsewhere = db_.openRecordset("QSOs");
    auto findPosition = [&rs](const char* criteria) {
        rs.findFirst(criteria);
        return rs.noMatch() ? -1 : rs.absolutePosition();
    };
    ASSERT_EQ(findPosition("Call = 'B2'"), 1);
    rs.edit();
    rs.setValue("Zone", 14);
    rs.update();
    EXPECT_EQ(findPosition("Call = 'B2'"), 1);
    EXPECT_EQ(rs.value("Zone"), Value(static_cast<qint16>(14)));
    rs.edit();
    rs.setValue("Call", "X1");
    rs.update();
    EXPECT_EQ(findPosition("Call = 'B2'"), 2);
    EXPECT_EQ(findPosition("Zone = 14"), 1);
    elsewhere.setAbsolutePosition(2);
    elsewhere.edit();
    elsewhere.setValue("Call", "X2");
    elsewhere.update();
    EXPECT_EQ(findPosition("Call = 'B2'"), -1);
    rs.setAbsolutePosition(3);
    rs.edit();
    rs.setValue("Comment", "now B2");
    rs.update();
    EXPECT_EQ(findPosition("Call = 'B2'"), -1);
    EXPECT_EQ(findPosition("Comment = 'now B2'"), 3);
}

// Criteria of two shapes taking turns: each one's rows outlive the edits of
// the fields it does not name, and only those.
TEST_F(DaoTest, FoundRowsOfCriteriaTakingTurnsFollowTheirOwnFields) {
    add({"A1", "B2", "C3"});
    Recordset rs = db_.openRecordset("QSOs");
    auto findPosition = [&rs](const char* criteria) {
        rs.findFirst(criteria);
        return rs.noMatch() ? -1 : rs.absolutePosition();
    };
    auto setHere = [&rs](const char* field, const Value& v) {
        rs.edit();
        rs.setValue(field, v);
        rs.update();
    };
    ASSERT_EQ(findPosition("Call = 'B2'"), 1);
    setHere("Zone", 5);
    ASSERT_EQ(findPosition("Zone = 0"), 0);
    setHere("Zone", 5);
    EXPECT_EQ(findPosition("Zone = 0"), 2);
    EXPECT_EQ(findPosition("Call = 'A1'"), 0);
    setHere("Zone", 0);
    EXPECT_EQ(findPosition("Zone = 0"), 0);
    EXPECT_EQ(findPosition("Call = 'A1'"), 0);
    setHere("Call", "B2");
    EXPECT_EQ(findPosition("Call = 'A1'"), -1);
    EXPECT_EQ(findPosition("Zone = 5"), 1);
    EXPECT_EQ(findPosition("Call = 'B2'"), 0);
}

// Finds taking turns among values of one shape find each value's rows again
// without a search while nothing changes them; an edit of another field
// here keeps them, a change of the named field (here, elsewhere or by a
// statement) or rows read again finds them anew.
TEST_F(DaoTest, FindsTakingTurnsAmongValuesFollowEveryChange) {
    add({"A1", "B2", "C3"});
    Recordset rs = db_.openRecordset("QSOs");
    Recordset elsewhere = db_.openRecordset("QSOs");
    auto findPosition = [&rs](const char* criteria) {
        rs.findFirst(criteria);
        return rs.noMatch() ? -1 : rs.absolutePosition();
    };
    auto setRow = [](Recordset& r, int position, const char* field, const Value& v) {
        r.setAbsolutePosition(position);
        r.edit();
        r.setValue(field, v);
        r.update();
    };
    struct Case {
        const char* step;
        std::function<void()> change;
        std::vector<std::pair<const char*, int>> finds;
    };
    const std::vector<Case> cases = {
        {"first finds", [] {}, {{"Call = 'A1'", 0}, {"Call = 'B2'", 1}, {"Call = 'C3'", 2}, {"Call = 'D4'", -1}}},
        {"another field here", [&] { setRow(rs, 1, "Zone", 14); },
         {{"Call = 'A1'", 0}, {"Call = 'B2'", 1}, {"Call = 'C3'", 2}}},
        {"a field another shape names, here",
         [&] {
             findPosition("Zone = 14");
             findPosition("Call = 'C3'");
             setRow(rs, 0, "Zone", 14);
         },
         {{"Zone = 14", 0}, {"Call = 'C3'", 2}}},
        {"the named field elsewhere", [&] { setRow(elsewhere, 0, "Call", "B2"); },
         {{"Call = 'A1'", -1}, {"Call = 'C3'", 2}, {"Call = 'B2'", 0}}},
        {"the named field here", [&] { setRow(rs, 2, "Call", "A1"); },
         {{"Call = 'C3'", -1}, {"Call = 'B2'", 0}, {"Call = 'A1'", 2}}},
        {"a statement", [&] { db_.execute("UPDATE QSOs SET Call = Null"); },
         {{"Call = 'A1'", -1}, {"Call = 'B2'", -1}}},
        {"a row added and the rows read again", [&] { add({"B2"}); rs.requery(); },
         {{"Call = 'A1'", -1}, {"Call = 'B2'", 3}}},
    };
    for (const Case& c : cases) {
        c.change();
        for (const auto& [criteria, position] : c.finds)
            EXPECT_EQ(findPosition(criteria), position) << c.step << ": " << criteria;
    }
}

// On a held file an Edit may leave out the fields it set to the values the
// row held when read here; whatever changed the row since (a statement,
// another recordset, a rollback, a deletion) makes those values count again.
TEST_F(DaoTest, AFieldSetToItsReadValueStoresWhatTheRowHoldsSinceRead) {
    add({"K1ABC", "W1AW"});
    db_.close();
    db_ = dao::Engine::instance().openDatabase(path_, dao::Access::Exclusive);
    Recordset rs = db_.openRecordset("QSOs");
    Recordset other = db_.openRecordset("QSOs");
    const auto stored = [this](int position, const char* field) {
        Recordset fresh = db_.openRecordset("QSOs");
        fresh.setAbsolutePosition(position);
        return fresh.value(field);
    };
    // An Edit of the first row setting Call, Freq and Zone (and Comment when given).
    const auto editFirst = [](Recordset& r, const char* call, double freq, int zone, const char* comment = nullptr) {
        r.moveFirst();
        r.edit();
        r.setValue("Call", call);
        r.setValue("Freq", freq);
        r.setValue("Zone", zone);
        if (comment)
            r.setValue("Comment", comment);
        r.update();
    };
    // (what changes the row between the reading and the Update)
    const std::vector<std::pair<const char*, std::function<void()>>> meanwhile{
        {"nothing", [] {}},
        {"statements", [this] {
             db_.execute("UPDATE QSOs SET Freq = Null, Zone = Null");
             db_.setFieldWhere("QSOs", "Call = 'K1ABC'", "Call", Value("X1"));
         }},
        {"another recordset", [&] { editFirst(other, "X2", 3.5, 8); }},
        {"a rollback", [&] {
             db_.beginTrans();
             editFirst(rs, "X3", 1.8, 7);
             db_.rollback();
             rs.moveFirst();
         }},
    };
    for (const auto& [what, change] : meanwhile) {
        SCOPED_TRACE(what);
        editFirst(rs, "K1ABC", 14.025, 14);
        // Read here, then the same values set again after the change.
        ASSERT_EQ(rs.value("Call"), Value("K1ABC"));
        change();
        editFirst(rs, "K1ABC", 14.025, 14, what);
        EXPECT_EQ(stored(0, "Call"), Value("K1ABC"));
        EXPECT_EQ(stored(0, "Freq"), Value(14.025));
        EXPECT_EQ(stored(0, "Zone"), Value(static_cast<qint16>(14)));
        EXPECT_EQ(stored(0, "Comment"), Value(QString::fromUtf8(what)));
        EXPECT_EQ(rs.value("Call"), Value("K1ABC"));
    }
    // A text differing in case only is another value.
    rs.moveFirst();
    rs.edit();
    rs.setValue("Call", "k1abc");
    rs.update();
    EXPECT_EQ(stored(0, "Call"), Value("k1abc"));
    // Nothing but same values, the row deleted meanwhile: the Update fails.
    rs.moveLast();
    ASSERT_EQ(rs.value("Call"), Value("W1AW"));
    rs.edit();
    rs.setValue("Call", "W1AW");
    other.moveLast();
    other.deleteRow();
    EXPECT_EQ(errorOf([&] { rs.update(); }), 2167);
}

// A row added goes above every rowid the table holds or gave before (a row
// deleted, a row added and rolled back), through whatever added the rows
// before it: this file's recordsets, two of them in turn, or another program
// while the file is shared.
TEST_F(DaoTest, AnAddedRowGoesAboveEveryRowidTheTableHeldOrGave) {
    const auto addOne = [](Recordset& r, const char* call) {
        r.addNew();
        r.setValue("Call", call);
        r.update();
        return r.lastModified().rowid;
    };
    db_.close();
    db_ = dao::Engine::instance().openDatabase(path_, dao::Access::Exclusive);
    Recordset rs = db_.openRecordset("QSOs");
    Recordset second = db_.openRecordset("QSOs");
    EXPECT_EQ(addOne(rs, "A1"), 1);
    EXPECT_EQ(addOne(second, "A2"), 2);
    EXPECT_EQ(addOne(rs, "A3"), 3);
    rs.moveLast();
    rs.deleteRow();
    EXPECT_EQ(addOne(rs, "A4"), 4) << "a deleted row's rowid is not given again";
    db_.beginTrans();
    EXPECT_EQ(addOne(second, "A5"), 5);
    db_.rollback();
    EXPECT_EQ(addOne(rs, "A6"), 6) << "nor one given in a rolled-back transaction";
    db_.beginTrans();
    EXPECT_EQ(addOne(rs, "A7"), 7);
    db_.commitTrans();
    EXPECT_EQ(addOne(second, "A8"), 8);
    rs.close();
    second.close();
    db_.close();
    // Shared: another program's rows come between this file's.
    db_ = dao::Engine::instance().openDatabase(path_);
    rs = db_.openRecordset("QSOs");
    EXPECT_EQ(addOne(rs, "B1"), 9);
    {
        daotest::OtherProgram other(path_);
        ASSERT_EQ(other.exec("INSERT INTO QSOs(rowid, Call) VALUES(50, 'X50')"), SQLITE_OK);
    }
    EXPECT_EQ(addOne(rs, "B2"), 51);
    rs.close();
}

// Fields named by texts changed afterwards, in place or in the storage a
// text only points to: the name now written is the one that counts.
TEST_F(DaoTest, AFieldNameChangedAfterwardsNamesItsNewField) {
    Recordset rs = db_.openRecordset("QSOs");
    QString name = QString::fromLatin1("Call");
    rs.addNew();
    rs.setValue(name, "K1ABC");
    name.replace(0, 4, QStringLiteral("Zone"));
    rs.setValue(name, 5);
    name.replace(0, 4, QStringLiteral("Nope"));
    EXPECT_EQ(errorOf([&] { rs.setValue(name, 1); }), 3265);
    char16_t storage[] = u"Freq";
    const QString raw = QString::fromRawData(reinterpret_cast<const QChar*>(storage), 4);
    rs.setValue(raw, 7.0);
    std::copy_n(u"Call", 4, storage);
    rs.setValue(raw, "W1AW");
    rs.update();
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.value("Call"), Value("W1AW"));
    EXPECT_EQ(rs.value("Zone"), Value(static_cast<qint16>(5)));
    EXPECT_EQ(rs.value("Freq"), Value(7.0));
}

// Numbers as text: what Qt's shortest form with 15 (Double) or 7 (Single)
// digits writes, whole numbers included, with a capital exponent.
TEST(DaoValue, NumbersReadAsTextAsQtWritesThem) {
    auto reference = [](double d, int digits) { return QString::number(d, 'g', digits).replace('e', 'E'); };
    for (const double d : {0.0, -0.0, 5.0, -5.0, 14.025, 0.5, 1e14, 999999999999999.0, 1e15, -1e15, 1e16, 1e-5,
                           123456789.0, -2147483648.0, 4e18, 1e300})
        EXPECT_EQ(Value(d).toString(), reference(d, 15)) << d;
    for (const float f : {0.0f, -0.0f, 7.0f, 9999999.0f, 1e7f, 16777216.0f, 0.1f, -3.5f})
        EXPECT_EQ(Value(f).toString(), reference(f, 7)) << f;
}
