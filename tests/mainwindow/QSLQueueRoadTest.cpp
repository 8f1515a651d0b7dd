// The QSL queue on the main window's QSL tab, driven as the operator does.
#include "MainWindowFixture.h"

#include "platform/forms/RecordsetModel.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"
#include "support/Screenshot.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

namespace {

// Adds entries to the PrintQueue table of a log file, then checks how the running main window
// shows and edits them. The helper opens the file through a database of its own, so the test
// closes the log around it, and opening the log again brings the queue into the grid. From there
// the edits go through the widgets: a mouse click on a check box is checked against the table, and
// a resized column against the stored settings.
void addQueueEntries(const QString& file, const QStringList& calls) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("PrintQueue"));
    for (const QString& call : calls) {
        rs.addNew();
        rs.setValue(QStringLiteral("CALL"), call);
        // Each entry starts as "Y", so that one click on its box has to turn it into "N".
        rs.setValue(QStringLiteral("ENABLED"), QStringLiteral("Y"));
        rs.setValue(QStringLiteral("QSL_SENT_VIA"), QStringLiteral("B"));
        rs.update();
    }
    rs.close();
    db.close();
}

} // namespace

TEST_F(MainWindowTest, TheQSLTabShowsTheLogsQueueAndTakesTheOperatorsEdits) {
    CorvelMain& main = start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    CorvelModule::CloseLog();
    addQueueEntries(defaultLog(), {QStringLiteral("W2XYZ"), QStringLiteral("DL1XX"), QStringLiteral("JA1AA")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());
    ASSERT_TRUE(DXQSLModule::GetQSLQueueOpen());

    clock.advance(250);
    main.show();
    // The later steps need a window that is really laid out: the frame geometries, the cell's
    // rectangle and the mouse click all depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    EXPECT_TRUE(tab.QSLGrid.widget()->isVisible());
    EXPECT_EQ(tab.QSLGrid.rowCount(), 3);
    EXPECT_TRUE(tab.GenerateNeededCmd.enabled());
    EXPECT_TRUE(main.caption().contains(QStringLiteral("[QSL queue: 3 QSLs]"))) << main.caption().toStdString();
    EXPECT_FALSE(tab.PrintQueueFrame.widget()->geometry().intersects(tab.QSLModeFrame.widget()->geometry()));
    EXPECT_TRUE(testsupport::grabNotBlank(main.window(), QStringLiteral("main-window-qsl-queue")));

    // Unticking the first entry's QSL box stores "N".
    QTableView* view = tab.QSLGrid.tableView();
    const int enabled = tab.QSLGrid.model()->columnOf(QStringLiteral("ENABLED"));
    const QModelIndex cell = tab.QSLGrid.model()->index(0, enabled);
    // A cell scrolled out of view has no usable rectangle in the viewport, and the click would
    // miss it.
    view->scrollTo(cell);
    // The check box is painted by the item view and is no widget of its own, so its place is asked
    // of the style. The option describes the cell, and without HasCheckIndicator the style would
    // not reckon with a box in it.
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(cell);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    // The call is read from row 0 and not assumed to be W2XYZ, the first one added, so the check
    // holds whatever order the grid shows.
    const QString call = tab.QSLGrid.cellText(0, tab.QSLGrid.model()->columnOf(QStringLiteral("CALL")));
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(
        QStringLiteral("PrintQueue"), QStringLiteral("CALL = '") + call + QStringLiteral("'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("ENABLED")).toString(), QStringLiteral("N"));
    rs.close();

    // Resizing a column stores its width under its field.
    const int callColumn = tab.QSLGrid.model()->columnOf(QStringLiteral("CALL"));
    view->horizontalHeader()->resizeSection(callColumn, 150);
    // The expected text comes from the grid's own columnWidth, not from the 150 pixels set above.
    // It is cut and not rounded: a width of 99.7 would be expected as "99".
    EXPECT_EQ(stored("Configuration", "QSLQueueColumnWidth_CALL"),
              QString::number(std::trunc(tab.QSLGrid.columnWidth(callColumn)), 'f', 0));
}
