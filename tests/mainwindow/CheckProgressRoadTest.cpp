// The Check Progress tab of the shown main window: each award's frame with
// its Realtime button opening the award tracking window on that award, the
// SOTA report in reach, and Recompute telling how it ended, refusing a
// current QSO with invalid items, and leaving the current QSO's entity
// selectors as they were.
#include "QSORecordFixture.h"

#include "awards/AwardProgressUI.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "reports/CheckProgressTab.h"

#include <QPushButton>

TEST_F(QSORecordTest, TheCheckProgressTabOpensEachAwardAndTellsHowTheRecomputeEnded) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("K1XYZ")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    QSOItemPanels& items = qsoItemPanels();
    ASSERT_EQ(items.Fieldcombo[Item::DXCCPrefix].text(), QStringLiteral("K"));
    const QString entity = items.DXCCEntityCombo.text();
    ASSERT_FALSE(entity.isEmpty());
    main.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();

    // Each award's Realtime button shows the award tracking window on its tab.
    const struct {
        int frame;
        const char* caption;
        int button;
        int awardTab;
    } awards[] = {{0, "DXCC, Challenge, && TopList", 4, 0}, {11, "IOTA", 0, 1}, {2, "DX Marathon", 6, 2},
                  {4, "VUCC", 1, 3},  {14, "WAS", 2, 4},  {5, "CQ WAZ", 5, 5}, {9, "CQ WPX", 3, 6}};
    for (const auto& a : awards) {
        SCOPED_TRACE(a.caption);
        ASSERT_TRUE(tab.ProgressFrame.exists(a.frame));
        EXPECT_EQ(tab.ProgressFrame[a.frame].caption(), QString::fromLatin1(a.caption));
        QWidget* button = tab.RealtimeProgressDisplayCmd[a.button].widget();
        ASSERT_TRUE(button->isVisible());
        awardProgressUI().hide();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(awardProgressUI().visible());
        EXPECT_EQ(awardProgressUI().AwardTab.tab(), a.awardTab);
    }
    EXPECT_EQ(stored("Configuration", "RATVisible"), QStringLiteral("True"));
    EXPECT_TRUE(tab.WorkedAllCmd[29].widget()->isVisible()) << "the SOTA report in its frame";
    awardProgressUI().hide();
    main.window()->activateWindow();

    EXPECT_TRUE(tab.ReComputeCmd.toolTipText().startsWith(
        QStringLiteral("clear and then regenerate progress tables by checking all logged QSOs")))
        << tab.ReComputeCmd.toolTipText().toStdString();

    // Recompute, answered Yes: its end is told, and the entity selectors show
    // the current QSO's entity as before.
    dialogs->answerMsgBox(platform::vbYes);
    QTest::mouseClick(tab.ReComputeCmd.button(), Qt::LeftButton);
    EXPECT_EQ(tab.RecomputeCount(), 1);
    EXPECT_EQ(tab.ProgressLabel.caption(), QStringLiteral("Recompute complete"));
    EXPECT_TRUE(tab.ProgressLabel.visible());
    EXPECT_FALSE(tab.RecomputeProgress.visible());
    EXPECT_EQ(items.Fieldcombo[Item::DXCCPrefix].text(), QStringLiteral("K"));
    EXPECT_EQ(items.DXCCEntityCombo.text(), entity);
    EXPECT_FALSE(CorvelModule::RecordModified()) << "showing the entity again is no edit";
    EXPECT_FALSE(main.MainCommandInProgress());

    // A current QSO with an invalid item is corrected first.
    main.TabbedDialog.setTab(0);
    qsoCommands().ShowEditLock(false);
    type(Item::Call, QStringLiteral("NODIGIT"));
    main.TabbedDialog.setTab(2);
    dialogs->answerMsgBox(platform::vbOK);
    QTest::mouseClick(tab.ReComputeCmd.button(), Qt::LeftButton);
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("you must correct the current QSO before a Recompute operation can be performed"));
    EXPECT_EQ(tab.RecomputeCount(), 1);
    EXPECT_EQ(main.TabbedDialog.tab(), 0);
    EXPECT_FALSE(main.MainCommandInProgress());
}
