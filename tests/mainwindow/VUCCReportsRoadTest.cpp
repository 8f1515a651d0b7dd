// The VUCC frame of the Check Progress tab in the shown main window: the
// VUCC "Progress" and "TRGA" reports and the Grid Chase report open their
// files; the TRGA lists need VUCC tracking, which the operator is told.
#include "QSORecordFixture.h"

#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reports/CheckProgressTab.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QPushButton>

// Clicks the report buttons in the shown main window and checks each report by the path it hands
// over for opening. The log is closed first, filled, and edited through DAO so that the reports
// have known grid squares to count, then opened again. Caught paths add up through the test, so
// the expected counts of 1 to 4 depend on the order of the clicks. The TRGA report runs twice,
// with its hiding option on and then off.
TEST_F(QSORecordTest, TheVUCCFrameOpensTheVUCCTRGAAndGridChaseReports) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("W1AW"), QStringLiteral("K1ABC")});
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            rs.setValue(QStringLiteral("Band"), QStringLiteral("6M"));
            // W1AW gets FN31 and K1ABC gets FN42, both on 6M, which gives the two grids worked
            // that the VUCC report is expected to state.
            rs.setValue(QStringLiteral("GRIDSQUARE"),
                        rs.value(QStringLiteral("Call")).toString() == QLatin1String("W1AW") ? QStringLiteral("FN31")
                                                                                           : QStringLiteral("FN42"));
            rs.update();
        }
        rs.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Options::SetVUCCBandCheck(2, true);
    main.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();
    ASSERT_TRUE(tab.VUCCProgressCmd[0].widget()->isVisible());
    // The catcher must exist before the first click, or that report's path would not be counted.
    UrlCatcher opened;

    QTest::mouseClick(tab.VUCCProgressCmd[0].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 1);
    QFile vucc(opened.paths().back());
    ASSERT_TRUE(vucc.open(QIODevice::ReadOnly));
    const QByteArray text = vucc.readAll();
    EXPECT_TRUE(text.contains("6M Grids worked:    2")) << text.constData();
    EXPECT_TRUE(opened.paths().back().contains(QStringLiteral(" VUCC Progress ")));
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // The configuration hides the TRGA lists at first ("TRGA no
    // unworked&&unconfirmed" ticked): the report says nothing of VUCC
    // tracking until the box is cleared.
    ASSERT_TRUE(Options::HideUnworkedTRGAGridsCheck());
    {
        // No answer is queued here, since no message is expected.
        testsupport::DialogScript dialogs;
        QTest::mouseClick(tab.WorkedAllCmd[31].button(), Qt::LeftButton);
        EXPECT_TRUE(dialogs.calls().empty());
    }
    ASSERT_EQ(opened.paths().size(), 2);
    EXPECT_TRUE(opened.paths().back().contains(QStringLiteral(" TRGA Progress ")));
    Options::SetHideUnworkedTRGAGridsCheck(false);
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        QTest::mouseClick(tab.WorkedAllCmd[31].button(), Qt::LeftButton);
        // Exactly one message appears, and the report still opens after OK, as the third path
        // shows.
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("TRGA Progress Report"));
    }
    Options::SetHideUnworkedTRGAGridsCheck(true);
    ASSERT_EQ(opened.paths().size(), 3);

    QTest::mouseClick(tab.WorkedAllCmd[28].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 4);
    EXPECT_TRUE(opened.paths().back().contains(QStringLiteral(" Grid Chase ")));
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());
    EXPECT_EQ(main.TabbedDialog.tab(), 2);
    // Checked after the last report too: a command left marked as in progress would mean the log's
    // lock was not given back.
    EXPECT_FALSE(logSession().lock().commandInProgress());
}
