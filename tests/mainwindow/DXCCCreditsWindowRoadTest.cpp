// The DXCC Credits window opened from the Check Progress tab's "Credits" on
// the running program: its Selected QSO panel shows the Log Page Display's
// current QSO, and the credit downloaded shows in its grid.
#include "QSORecordFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "reports/CheckProgressTab.h"

#include <QPushButton>

TEST_F(QSORecordTest, CreditsOpensTheDXCCCreditsWindowOnTheCurrentQSO) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("K1XYZ")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(2);
    ASSERT_TRUE(main.DXCCCreditUpdateCmd);
    QWidget* credits = main.DXCCCreditUpdateCmd->widget();
    ASSERT_TRUE(credits->isVisible());
    EXPECT_EQ(main.DXCCCreditUpdateCmd->caption(), QStringLiteral("Credits"));

    // It opens while another command holds the lock too.
    logSession().lock().SetCommandInProgress(true);
    QTest::mouseClick(credits, Qt::LeftButton);
    logSession().lock().SetCommandInProgress(false);
    DXCCCreditUI& window = dxccCreditUI();
    ASSERT_TRUE(window.visible());
    EXPECT_TRUE(DXCCCreditModule::WindowOpen());
    EXPECT_EQ(window.SelectedQSOField[8].text(), QStringLiteral("K1XYZ"));
    EXPECT_EQ(window.LastUpdate.caption(), QStringLiteral("never"));
    EXPECT_EQ(window.caption(), QStringLiteral("DXCC Credits Granted: 0"));

    // A credit in the log's table shows once the credits are sorted again.
    dao::Recordset rows = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("DXCCCredit"));
    rows.addNew();
    rows.setValue(QStringLiteral("Call"), QStringLiteral("K1XYZ"));
    rows.setValue(QStringLiteral("Prefix"), QStringLiteral("K"));
    rows.setValue(QStringLiteral("ARRLQSONumber"), QStringLiteral("55C"));
    rows.setValue(QStringLiteral("LinkStatus"), 0);
    rows.update();
    rows.close();
    CorvelModule::SortDXCCCredits();
    EXPECT_EQ(window.caption(), QStringLiteral("DXCC Credits Granted: 1"));
    EXPECT_EQ(window.DXCCCreditField[DXCCCreditModule::CallField].text(), QStringLiteral("K1XYZ"));
    EXPECT_TRUE(window.ShowCreditCmd.visible());
    window.hide();
}
