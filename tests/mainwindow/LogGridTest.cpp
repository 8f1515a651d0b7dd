// The opened log in the main window: the Log Page Display's data control and
// grid, and what closing the log leaves in them.
#include "MainWindowFixture.h"

#include "config/setup/CorvelSetup.h"
#include "platform/core/OleDate.h"
#include "mainwindow/shared/LogPageDisplay.h"

#include <QTableView>

namespace {

// Adds complete QSOs to a closed log file (the grid leaves only a complete one).
void addQSOs(const QString& file, const QStringList& calls) {
    // The file is opened directly through the database engine, so the program must have closed the
    // log first. Both callers do that and open the log again afterwards.
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    for (int i = 0; i < calls.size(); ++i) {
        // Each further call starts one day earlier: the first on 10 March, the second on 9 March,
        // the third on 8 March. The list therefore runs against the QSO start order, which lets a
        // test tell sorting from the order of adding.
        const dao::Value begin = dao::Value::date(platform::ole::fromParts(2023, 3, 10 - i));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), calls[i]);
        rs.setValue(QStringLiteral("QSO_Begin"), begin);
        rs.setValue(QStringLiteral("QSO_End"), begin);
        rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
        rs.setValue(QStringLiteral("DXCCPrefix"), QStringLiteral("K"));
        rs.setValue(QStringLiteral("Band"), QStringLiteral("20M"));
        rs.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
        rs.setValue(QStringLiteral("Freq"), 14.025);
        rs.setValue(QStringLiteral("STATION_CALLSIGN"), QStringLiteral("K1ABC"));
        // The new row reaches the table with update; without it the values set since addNew would
        // be lost.
        rs.update();
    }
    rs.close();
    db.close();
}

} // namespace

TEST_F(MainWindowTest, TheOpenedLogFillsTheLogGridOnItsLastQSO) {
    start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    // start() has already opened the default log, so it is closed before rows are added behind the
    // program's back.
    CorvelModule::CloseLog();
    addQSOs(defaultLog(), {QStringLiteral("W1AW"), QStringLiteral("K1ABC"), QStringLiteral("VE3XX")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());

    EXPECT_EQ(logPageDisplay().LogPosition.databaseName(), defaultLog());
    EXPECT_EQ(logPageDisplay().LogPosition.recordSource(), QStringLiteral("QSOs"));
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 3);
    // In QSO start order the last row is the first QSO added.
    EXPECT_EQ(logPageDisplay().LogPosition.boundText(QStringLiteral("Call")), QStringLiteral("W1AW"));
    // Rows count from zero, so row 2 is the last of the three. The view's current row and the data
    // control's current record must agree.
    EXPECT_EQ(logPageDisplay().LogGrid.tableView()->currentIndex().row(), 2);
    EXPECT_EQ(logPageDisplay().AbsoluteNumberLabel.caption(), QStringLiteral("3"));
    EXPECT_TRUE(corvelSetup().BackupCmd.enabled());

    // Picking a row in the grid makes it the current QSO.
    QAbstractItemModel* model = logPageDisplay().LogGrid.tableView()->model();
    // Row 0 is the earliest start, 8 March, which belongs to VE3XX. Changing the view's current
    // index has to move the data control's recordset along with it.
    logPageDisplay().LogGrid.tableView()->setCurrentIndex(model->index(0, 0));
    EXPECT_EQ(logPageDisplay().LogPosition.boundText(QStringLiteral("Call")), QStringLiteral("VE3XX"));

    CorvelModule::CloseLog();
    // Closing empties the grid as well as closing the recordset, and the backup command goes off
    // with the log because its state follows whether a log is open.
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 0);
    EXPECT_FALSE(logPageDisplay().LogPosition.recordset().isOpen());
    EXPECT_FALSE(corvelSetup().BackupCmd.enabled());
}

TEST_F(MainWindowTest, ClosingTheLogStoresAnEditOfTheCurrentQSO) {
    CorvelMain& main = start();
    CorvelModule::CloseLog();
    addQSOs(defaultLog(), {QStringLiteral("W1AW")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());
    // The box stands in for an entry control bound to the current record. It has to be alive while
    // CloseLog runs, since the edit is still pending in it at that point.
    platform::forms::TextBox call{main.client()};
    logPageDisplay().LogPosition.bind(call, QStringLiteral("Call"));
    // Nothing saves this edit explicitly; storing it is left to CloseLog.
    call.setText(QStringLiteral("W1XYZ"));
    CorvelModule::CloseLog();
    // The value is read through a newly opened database, so the check is on what reached the file
    // and not on what a control still shows.
    dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    rs.moveFirst();
    EXPECT_EQ(rs.value(QStringLiteral("Call")).toString(), QStringLiteral("W1XYZ"));
    rs.close();
    db.close();
}
