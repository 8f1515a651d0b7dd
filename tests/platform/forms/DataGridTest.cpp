// The data-bound grid over a larger table: the guard on the operator's row
// changes, the two splits on one current row, posted messages, and reading
// only the rows on screen.
#include "platform/dao/Database.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Form.h"
#include "platform/forms/RecordsetModel.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class GridTest : public ::testing::Test {
protected:
    static constexpr int kRows = 2000;
    testsupport::TempDir tmp;
    dao::Database db;
    dao::Recordset rs;
    Form form{QStringLiteral("CorvelMain")};
    DataControl position;
    DataGrid grid{form.client()};
    int repositions = 0;

    void SetUp() override {
        db = dao::Engine::instance().createDatabase(tmp.file(QStringLiteral("log.mdb")));
        dao::TableDef t = db.createTableDef(QStringLiteral("QSOs"));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Call"), dao::FieldType::Text, 10));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Nr"), dao::FieldType::Long));
        db.appendTableDef(t);
        dao::Recordset add = db.openRecordset(QStringLiteral("QSOs"));
        db.beginTrans();
        for (int i = 0; i < kRows; ++i) {
            add.addNew();
            add.setValue(QStringLiteral("Call"), QStringLiteral("K%1").arg(i));
            add.setValue(QStringLiteral("Nr"), i);
            add.update();
        }
        db.commitTrans();
        add.close();
        rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.moveFirst();
        position.onReposition = [this] { ++repositions; };
        position.setRecordset(rs);
        grid.move(0, 0, 9000, 3000);
        grid.setDataSource(position);
        form.show();
        form.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    }
    void TearDown() override {
        rs.close();
        db.close();
    }
    QTableView* view(int split = 0) const { return grid.splitView(split); }
    // A left click on the middle of a row's first cell in a split.
    void clickRow(int row, int split = 0) {
        const QRect cell = view(split)->visualRect(view(split)->model()->index(row, 0));
        QTest::mouseClick(view(split)->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(GridTest, TheGuardDecidesWhetherTheOperatorLeavesTheRow) {
    int asked = 0;
    bool refuse = true;
    grid.onBeforeRowColChange = [&](bool& cancel) {
        ++asked;
        cancel = refuse;
    };
    const int before = repositions;
    clickRow(2);
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(view()->currentIndex().row(), 0);
    EXPECT_EQ(view()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view()->selectionModel()->selectedRows().first().row(), 0);
    EXPECT_EQ(repositions, before);

    refuse = false;
    clickRow(2);
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_EQ(repositions, before + 1);
    // A click on the current row and a move made by code are not asked about.
    asked = 0;
    clickRow(2);
    rs.moveLast();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(view()->currentIndex().row(), kRows - 1);
    EXPECT_EQ(repositions, before + 2);
}

// A control moved past its last row has no current row: a click on the row
// that was current makes it current again.
TEST_F(GridTest, AClickOnTheLastCurrentRowAfterTheEndMakesItCurrent) {
    rs.moveLast();
    rs.moveNext();
    ASSERT_TRUE(rs.eof());
    clickRow(kRows - 1);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), kRows - 1);
}

TEST_F(GridTest, TwoSplitsShowOneCurrentRowAndScrollTogether) {
    EXPECT_EQ(grid.splitCount(), 1);
    grid.setSplitSizes(300, 300);
    ASSERT_EQ(grid.splitCount(), 2);
    QApplication::processEvents();
    clickRow(5, 1);
    EXPECT_EQ(rs.absolutePosition(), 5);
    EXPECT_EQ(view(0)->currentIndex().row(), 5);
    view(0)->verticalScrollBar()->setValue(40);
    EXPECT_EQ(view(1)->verticalScrollBar()->value(), 40);
    // A point right of the divider lies in split 1.
    const double dividerTwips = grid.splitSize(0) * twipsPerPixelX();
    EXPECT_EQ(grid.splitAt(dividerTwips + 30), 1);
    EXPECT_EQ(grid.splitAt(dividerTwips - 60), 0);
    grid.removeSplit(1);
    EXPECT_EQ(grid.splitCount(), 1);
    EXPECT_EQ(grid.splitSize(1), 0);
    EXPECT_EQ(grid.splitAt(dividerTwips + 30), 0);
}

TEST_F(GridTest, PostedMessagesArriveAfterThePostingCodeReturned) {
    std::vector<int> got;
    grid.onPostEvent = [&](int message) { got.push_back(message); };
    grid.postMsg(3);
    grid.postMsg(0);
    EXPECT_TRUE(got.empty());
    QApplication::processEvents();
    EXPECT_EQ(got, (std::vector<int>{3, 0}));
}

TEST_F(GridTest, OnlyTheRowsOnScreenAreRead) {
    QApplication::processEvents();
    EXPECT_GT(grid.model()->rowsInMemory(), 0);
    EXPECT_LT(grid.model()->rowsInMemory(), 100);
    // Paging through the whole table keeps a bounded number of rows.
    for (int page = 0; page < 40; ++page) {
        view()->verticalScrollBar()->setValue(page * kRows / 40);
        view()->viewport()->repaint();
    }
    rs.moveLast();
    view()->viewport()->repaint();
    EXPECT_LE(grid.model()->rowsInMemory(), RecordsetModel::kCachedRows);
    EXPECT_EQ(grid.cellText(kRows - 1, 0), QStringLiteral("K%1").arg(kRows - 1));
    EXPECT_EQ(grid.cellText(kRows, 0), QString());
    // A changed row is read again.
    rs.edit();
    rs.setValue(QStringLiteral("Call"), QStringLiteral("W1AW"));
    rs.update();
    EXPECT_EQ(grid.cellText(kRows - 1, 0), QStringLiteral("W1AW"));
}

TEST_F(GridTest, RowHeightAndHeadingDoubleClicks) {
    int headDbl = -1;
    grid.onHeadDblClick = [&](int column) { headDbl = column; };
    grid.setRowHeight(300);
    EXPECT_NEAR(grid.rowHeight(), 300, twipsPerPixelY());
    QHeaderView* header = view()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(headDbl, 1);
}

// A deleted row leaves the grid alone: the rows after it move up without the
// model being reset (the views keep their place and the rows they read), the
// guard is not asked, and the grid follows the control to its next row.
TEST_F(GridTest, ADeletedRowLeavesTheGridAlone) {
    int asked = 0;
    grid.onBeforeRowColChange = [&](bool&) { ++asked; };
    rs.setAbsolutePosition(500);
    QApplication::processEvents();
    view()->viewport()->repaint();
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    rs.deleteRow();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(grid.rowCount(), kRows - 1);
    EXPECT_EQ(grid.cellText(499, 0), QStringLiteral("K499"));
    EXPECT_EQ(grid.cellText(500, 0), QStringLiteral("K501"));
    EXPECT_EQ(grid.cellText(kRows - 2, 0), QStringLiteral("K%1").arg(kRows - 1));
    EXPECT_EQ(grid.cellText(kRows - 1, 0), QString());
    EXPECT_TRUE(view()->selectionModel()->selectedRows().isEmpty());
    rs.movePrevious();
    EXPECT_EQ(view()->currentIndex().row(), 499);
    EXPECT_EQ(asked, 0);
    // Deleting the first and the last row, then the grid read again, agree.
    rs.moveFirst();
    rs.deleteRow();
    rs.moveLast();
    rs.deleteRow();
    QStringList shown;
    for (int row = 0; row < grid.rowCount(); row += 97)
        shown << grid.cellText(row, 0);
    grid.refresh();
    ASSERT_EQ(grid.rowCount(), kRows - 3);
    for (int row = 0, i = 0; row < grid.rowCount(); row += 97, ++i)
        EXPECT_EQ(grid.cellText(row, 0), shown[i]) << row;
    EXPECT_EQ(asked, 0);
}

} // namespace

// The grid over a whole table in an order, on a held file (its rows read in
// parts as the grid asks for them): it shows the rows in the order, the last
// screen first, across a delete at either end and in the middle, a row added
// and the grid read again.
TEST_F(GridTest, ASortedSetReadInPartsShowsItsRowsInOrder) {
    position.setRecordset(dao::Recordset());
    rs.close();
    dao::TableDef t = db.tableDef(QStringLiteral("QSOs"));
    t.appendIndex({QStringLiteral("Number"), {QStringLiteral("Nr")}, false, false});
    const QString path = tmp.file(QStringLiteral("log.mdb"));
    db.close();
    db = dao::Engine::instance().openDatabase(path, dao::Access::Exclusive);
    dao::Recordset log = db.openRecordset(QStringLiteral("QSOs"));
    log.setSort(QStringLiteral("Nr DESC"));
    rs = log.openRecordset();
    position.setRecordset(rs);
    QStringList expected;
    for (int i = kRows - 1; i >= 0; --i)
        expected << QStringLiteral("K%1").arg(i);

    rs.moveLast();
    view()->viewport()->repaint();
    EXPECT_EQ(grid.cellText(kRows - 1, 0), expected.back());
    EXPECT_LE(grid.model()->rowsInMemory(), RecordsetModel::kCachedRows);
    rs.deleteRow();
    expected.removeLast();
    rs.moveFirst();
    rs.deleteRow();
    expected.removeFirst();
    rs.setAbsolutePosition(kRows / 2);
    EXPECT_EQ(grid.cellText(kRows / 2, 0), expected[kRows / 2]);
    rs.deleteRow();
    expected.removeAt(kRows / 2);
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), QStringLiteral("W1AW"));
    rs.setValue(QStringLiteral("Nr"), kRows);
    rs.update();
    expected << QStringLiteral("W1AW");
    grid.refresh();
    ASSERT_EQ(grid.rowCount(), expected.size());
    for (int row = 0; row < grid.rowCount(); ++row)
        ASSERT_EQ(grid.cellText(row, 0), expected[row]) << row;
    position.setRecordset(dao::Recordset());
    log.close();
}
