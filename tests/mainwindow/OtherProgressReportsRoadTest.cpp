// The WITU and Helv 26 buttons of the Check Progress tab's "Other progress
// reports" in the shown main window: WITU fills a missing ITU zone from the
// entity database and opens its page, Helvetia 26 opens its file with the
// canton's name from the generated subdivision database.
#include "QSORecordFixture.h"

#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reports/CheckProgressTab.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QPushButton>

TEST_F(QSORecordTest, TheWITUAndHelvetiaButtonsOpenTheirReports) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    // Both QSOs start without an ITU zone. Only HB9ZZ is marked confirmed below, which gives the
    // page its "2 worked, 1 confirmed".
    addValidQSOs(defaultLog(), {QStringLiteral("K1XYZ"), QStringLiteral("HB9ZZ")});
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        // The filter leaves only the HB9ZZ row, so edit() works on it without a move.
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = 'HB9ZZ'"));
        rs.edit();
        rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("287"));
        rs.setValue(QStringLiteral("DXCCPrefix"), QStringLiteral("HB"));
        rs.setValue(QStringLiteral("State"), QStringLiteral("ZH"));
        rs.setValue(QStringLiteral("QSL_Rcvd"), QStringLiteral("Y"));
        rs.update();
        rs.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    // A fatal failure inside a helper only returns from that helper; this macro ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();
    // Index 25 is the WITU button and 32 the Helvetia one.
    ASSERT_TRUE(tab.WorkedAllCmd[25].widget()->isVisible());
    ASSERT_TRUE(tab.WorkedAllCmd[32].widget()->isVisible());
    // Has to exist before the first click. Its paths add up, so the first report is at the front
    // after one click and the second at the back after two.
    UrlCatcher opened;

    QTest::mouseClick(tab.WorkedAllCmd[25].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 1);
    QFile page(opened.paths().front());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("(2 worked, 1 confirmed, 0 verified)")) << "both zones filled in and counted";
    EXPECT_FALSE(html.contains("ITU zones filled in")) << "the page lists no zones it filled in";
    // A missing zone can be an empty text or Null, and Null never equals '', so both are asked
    // for.
    dao::Recordset qsos = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), QStringLiteral("(ITUZ = '') Or (ITUZ Is Null)"));
    EXPECT_EQ(qsos.recordCount(), 0) << "the zones are stored";
    qsos.close();
    EXPECT_EQ(main.TabbedDialog.tab(), 2);
    EXPECT_FALSE(logSession().lock().commandInProgress());

    QTest::mouseClick(tab.WorkedAllCmd[32].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 2);
    QFile text(opened.paths().back());
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(text.readAll());
    // The report has columns of fixed width, so the runs of spaces are part of what is checked.
    EXPECT_TRUE(report.contains(QStringLiteral("Mixed Cantons confirmed:           1")));
    EXPECT_TRUE(report.contains(QStringLiteral("ZH      Z\u00fcrich                  HB9ZZ")));
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}
