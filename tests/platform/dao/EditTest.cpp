// Editing: the edit buffer, conversions into field types, Null against the
// empty text, and the hooks a bound data control relies on.
#include "DaoFixture.h"

#include <cmath>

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
