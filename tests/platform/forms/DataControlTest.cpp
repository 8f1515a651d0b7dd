/*
 * Checks how a data control keeps text boxes and a grid in step with a recordset. Each test starts
 * with a new database of three rows in a temporary folder, the first row being current. The tests
 * mostly move the recordset itself; the control then saves changed boxes, refills them from the
 * new row and raises its events, which the fixture collects in log. Written values are read back
 * through a separate recordset, so that the check does not disturb the current row.
 */
#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "support/TempDir.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTableView>
#include <gtest/gtest.h>

#include <map>

using namespace platform::forms;

namespace {

// Returns the number of a thrown platform error, or 0 when the call succeeds. Other exceptions
// pass through and fail the test.
int errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

// A log with three QSOs and a window whose boxes are bound to its rows.
class DataControlTest : public ::testing::Test {
protected:
    // Declaration order matters: path is built from tmp, and the boxes need the form's client
    // area. Destruction runs in reverse, so the control goes before the boxes bound to it and the
    // recordset before its database.
    testsupport::TempDir tmp;
    QString path = tmp.file(QStringLiteral("log.mdb"));
    dao::Database db;
    dao::Recordset rs;
    Form form{QStringLiteral("CorvelMain")};
    TextBox callBox{form.client()};
    TextBox freqBox{form.client()};
    DataControl LogPosition;
    QStringList log;

    void SetUp() override {
        db = dao::Engine::instance().createDatabase(path);
        dao::TableDef t = db.createTableDef(QStringLiteral("QSOs"));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Call"), dao::FieldType::Text, 10));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Freq"), dao::FieldType::Double));
        db.appendTableDef(t);
        rs = db.openRecordset(QStringLiteral("QSOs"));
        for (const auto& [call, freq] : {std::pair{"K1ABC", 14.025}, {"W1AW", 7.040}, {"DL1XX", 3.5}}) {
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
            rs.setValue(QStringLiteral("Freq"), freq);
            rs.update();
        }
        rs.moveFirst();
        // The handlers are set before the recordset is handed over, so the first fill of the boxes
        // is recorded too.
        callBox.onChange = [this] { log << "Change " + callBox.text(); };
        LogPosition.onReposition = [this] { log << "Reposition"; };
        LogPosition.onAfterUpdate = [this] { log << "AfterUpdate"; };
        LogPosition.bind(callBox, QStringLiteral("Call"));
        LogPosition.bind(freqBox, QStringLiteral("Freq"));
        LogPosition.setRecordset(rs);
    }
    // Runs while the fixture's members still exist. The check covers a SetUp that failed before
    // the database was open.
    void TearDown() override {
        if (db.isOpen())
            db.close();
    }

    // Reads one field of a row, counted from 0, through its own recordset, leaving rs and its
    // pending edit alone. Null becomes "<Null>" so that it can be told from an empty text.
    QString stored(int row, const char* field) {
        dao::Recordset check = db.openRecordset(QStringLiteral("QSOs"));
        check.setAbsolutePosition(row);
        const dao::Value v = check.value(QString::fromLatin1(field));
        const QString out = v.isNull() ? QStringLiteral("<Null>") : v.toString();
        check.close();
        return out;
    }
};

TEST_F(DataControlTest, MovesFillTheBoxesAndRaiseReposition) {
    // These lines come from SetUp: the boxes are filled before Reposition is raised, so a handler
    // sees the new row's texts.
    EXPECT_EQ(log, QStringList({"Change K1ABC", "Reposition"}));
    EXPECT_EQ(freqBox.text(), "14.025");
    log.clear();
    rs.moveNext();
    EXPECT_EQ(log, QStringList({"Change W1AW", "Reposition"}));
    // The field was bound as "Call"; the lookup ignores case.
    EXPECT_EQ(LogPosition.boundText(QStringLiteral("call")), "W1AW");
    rs.moveLast();
    rs.moveNext();
    EXPECT_EQ(callBox.text(), "") << "no current row: empty boxes";
}

TEST_F(DataControlTest, AChangedRowIsSavedBeforeItIsLeft) {
    callBox.setText(QStringLiteral("K1ABD"));
    EXPECT_EQ(rs.editMode(), dao::EditMode::Edit) << "a bound write starts Edit";
    EXPECT_TRUE(LogPosition.dataChanged());
    freqBox.setText(QString());
    log.clear();
    rs.moveNext();
    // The old row is saved first, then the boxes take the new row, then Reposition follows.
    EXPECT_EQ(log, QStringList({"AfterUpdate", "Change W1AW", "Reposition"}));
    EXPECT_EQ(stored(0, "Call"), "K1ABD");
    EXPECT_EQ(stored(0, "Freq"), "<Null>") << "an empty text is stored as Null";

    // An edit opened without bound writes is dropped on the way out.
    rs.edit();
    // Written straight to the recordset, so no box counts as changed and the control has nothing
    // to save.
    rs.setValue(QStringLiteral("Call"), QStringLiteral("XX9XX"));
    rs.moveNext();
    EXPECT_EQ(stored(1, "Call"), "W1AW");
}

TEST_F(DataControlTest, AFailedSaveKeepsTheRowWith3426) {
    freqBox.setText(QStringLiteral("fourteen"));
    // "fourteen" cannot be stored in a Double field, so the save fails and stops the move.
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), 3426);
    EXPECT_EQ(rs.absolutePosition(), 0) << "the row stays current";
    EXPECT_EQ(freqBox.text(), "fourteen") << "with the operator's edit";
    callBox.setText(QStringLiteral("TOOLONGCALLSIGN"));
    // The frequency is made valid again so that only the call, 15 characters in a field of 10, can
    // cause the next failure.
    freqBox.setText(QStringLiteral("14.030"));
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), 3426) << "a text longer than its field";
    callBox.setText(QStringLiteral("K1ABC"));
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), 0);
    EXPECT_EQ(stored(0, "Freq"), "14.03");

    // A vetoing listener refuses the move as well, and the row is not written.
    bool allow = false;
    // The handler reads allow by reference, so the same move can be refused first and let through
    // later.
    LogPosition.onValidate = [&](dao::RecordsetListener::Leave) { return allow; };
    callBox.setText(QStringLiteral("W1AX"));
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), 3426);
    EXPECT_EQ(stored(1, "Call"), "W1AW");
    allow = true;
    // The refused edit is still in the box, so repeating the move saves it.
    rs.movePrevious();
    EXPECT_EQ(stored(1, "Call"), "W1AX");
}

TEST_F(DataControlTest, UpdateControlsDropsTheBoxEditsAndWritesNothing) {
    callBox.setText(QStringLiteral("N0CALL"));
    LogPosition.updateControls();
    EXPECT_EQ(callBox.text(), "K1ABC");
    EXPECT_FALSE(LogPosition.dataChanged());
    EXPECT_EQ(rs.editMode(), dao::EditMode::Edit) << "the edit mode stays";
    // Edit mode is still on, but no box counts as changed, so the move writes nothing.
    rs.moveNext();
    EXPECT_EQ(stored(0, "Call"), "K1ABC");
}

TEST_F(DataControlTest, RefreshOpensTheWholeTableAndSurvivesClosing) {
    DataControl other;
    TextBox box(form.client());
    other.bind(box, QStringLiteral("Call"));
    other.setDatabaseName(path);
    other.setRecordSource(QStringLiteral("QSOs"));
    other.refresh();
    EXPECT_EQ(other.recordset().recordCount(), 3);
    EXPECT_EQ(box.text(), "K1ABC");
    // Closed behind the control's back: asking for a bound text then gives an empty string instead
    // of an error.
    other.recordset().close();
    EXPECT_EQ(other.boundText(QStringLiteral("Call")), "");

    other.setDatabaseName(tmp.file(QStringLiteral("missing.mdb")));
    EXPECT_EQ(errorOf([&] { other.refresh(); }), 3024);
}

} // namespace

// The grid bound to the data control.
class DataGridTest : public DataControlTest {
protected:
    // The base SetUp comes first, so the grid is attached to a control that already holds its
    // rows.
    void SetUp() override {
        DataControlTest::SetUp();
        grid.setDataSource(LogPosition);
    }
    QString cell(int row, int column) const {
        QAbstractItemModel* m = grid.tableView()->model();
        return m->data(m->index(row, column)).toString();
    }
    // Gives -1 when the view has no current index.
    int selectedRow() const { return grid.tableView()->currentIndex().row(); }

    // As a member of the derived class, the grid is destroyed before the control and form it uses.
    DataGrid grid{form.client()};
};

TEST_F(DataGridTest, ShowsTheRowsAndFollowsTheCurrentRow) {
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(cell(1, 0), "W1AW");
    EXPECT_EQ(selectedRow(), 0);
    rs.moveLast();
    EXPECT_EQ(selectedRow(), 2);
    // An edit saved through the control shows in its row.
    callBox.setText(QStringLiteral("DL2YY"));
    // Saves the row without leaving it.
    LogPosition.updateRecord();
    EXPECT_EQ(cell(2, 0), "DL2YY");
    // A new recordset of fewer rows replaces them.
    rs.setFilter(QStringLiteral("Freq > 5"));
    // The filter takes effect in the recordset opened from rs: 14.025 and 7.04 pass, 3.5 does not,
    // which leaves two rows.
    dao::Recordset fewer = rs.openRecordset();
    LogPosition.setRecordset(fewer);
    EXPECT_EQ(grid.rowCount(), 2);
}

TEST_F(DataGridTest, PickingARowMovesTheControlUnlessItRefuses) {
    grid.tableView()->setCurrentIndex(grid.tableView()->model()->index(1, 0));
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(callBox.text(), "W1AW");
    // The control asks this handler even though no box has changed. After the refusal the grid
    // must go back to row 1 to match the recordset.
    LogPosition.onValidate = [](dao::RecordsetListener::Leave) { return false; };
    grid.tableView()->setCurrentIndex(grid.tableView()->model()->index(2, 0));
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(selectedRow(), 1);
}

TEST_F(DataGridTest, RowStylingAsksForColoursOnlyWhileOn) {
    int asked = 0;
    grid.onFetchRowStyle = [&](int row, long& fore, long& back) {
        ++asked;
        // Red is the lowest byte, so 0x0000FF becomes QColor(255, 0, 0). A -1 means no colour of
        // its own, and the model then returns an invalid value.
        fore = row == 1 ? 0x0000FF : -1;
        back = -1;
    };
    QAbstractItemModel* m = grid.tableView()->model();
    EXPECT_FALSE(m->data(m->index(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(asked, 0);
    grid.setFetchRowStyle(true);
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_GT(asked, 0);
}

// A paint asks for each shown row's colours once, whatever its cells, and
// the next paint asks again: colours changed meanwhile show at once.
TEST_F(DataGridTest, APaintAsksEachRowsColoursOnce) {
    std::map<int, int> asked;
    long red = 0x0000FF;
    grid.onFetchRowStyle = [&](int row, long& fore, long& back) {
        ++asked[row];
        fore = row == 1 ? red : -1;
        back = -1;
    };
    grid.setFetchRowStyle(true);
    // Large enough for all three rows to be painted; rows out of view would be missing from the
    // counts.
    grid.setWidth(9000);
    grid.setHeight(3000);
    QTableView* view = grid.tableView();
    // With a single column, one question per row would prove nothing about sharing the answer
    // between cells.
    ASSERT_GE(view->model()->columnCount(), 2);
    // Paints the grid into an image and returns the pixel with the smallest channel sum inside the
    // cell, starting from white. Row 1 is not the current row, so selection colours do not
    // interfere.
    const auto paintedCall = [&] {
        const QImage image = view->viewport()->grab().toImage();
        // The Call cell of the second row: its text's darkest pixel.
        const QRect cell = view->visualRect(view->model()->index(1, 0));
        QColor ink(Qt::white);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() + c.green() + c.blue() < ink.red() + ink.green() + ink.blue())
                    ink = c;
            }
        return ink;
    };
    const QColor first = paintedCall();
    EXPECT_EQ(asked, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
    // Smoothed text need not reach the pure colour, so the channels are compared by ratio.
    EXPECT_GT(first.red(), 2 * first.blue());
    red = 0xFF0000; // blue now
    asked.clear();
    const QColor second = paintedCall();
    EXPECT_EQ(asked, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_GT(second.blue(), 2 * second.red());
    // Outside a paint every question is answered afresh.
    asked.clear();
    QAbstractItemModel* m = view->model();
    (void)m->data(m->index(1, 0), Qt::ForegroundRole);
    (void)m->data(m->index(1, 1), Qt::BackgroundRole);
    // Two separate questions about row 1, for different columns and roles, reach the handler
    // twice.
    EXPECT_EQ(asked[1], 2);
}
