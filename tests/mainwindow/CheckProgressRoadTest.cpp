// The Check Progress tab of the shown main window: each award's frame with
// its Realtime button opening the award tracking window on that award, the
// SOTA report in reach, and Recompute telling how it ended, refusing a
// current QSO with invalid items, leaving the current QSO's entity
// selectors as they were, and the item marks it tells reaching the Log QSOs
// tab.
#include "QSORecordFixture.h"

#include "awards/window/AwardProgressUI.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "reports/CheckProgressTab.h"
#include "reports/RecomputeItemNotices.h"
#include "reports/RecomputeItemsLink.h"
#include "common/Options.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/QSOCommands.h"
#include "support/UrlCatcher.h"

#include <QFile>

#include <QPushButton>

TEST_F(QSORecordTest, TheCheckProgressTabOpensEachAwardAndTellsHowTheRecomputeEnded) {
    UrlCatcher opened; // the desktop that shows the reports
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

    // Each award's Realtime button shows the award tracking window on its tab
    // (the Marathon's frame names the entry's class and category).
    const struct {
        int frame;
        const char* caption;
        int button;
        int awardTab;
    } awards[] = {{0, "DXCC, Challenge, && TopList", 4, 0}, {11, "IOTA", 0, 1}, {2, "DX Marathon: Unlimited Mixed", 6, 2},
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
    // The IOTA status update's bar, under its own label and tip.
    checkProgressNotices().showProgress(QStringLiteral("Updating IOTA"), QStringLiteral("Progress of updating IOTA"));
    EXPECT_EQ(tab.ProgressLabel.caption(), QStringLiteral("Updating IOTA"));
    EXPECT_EQ(tab.RecomputeProgress.toolTipText(), QStringLiteral("Progress of updating IOTA"));
    EXPECT_TRUE(tab.RecomputeProgress.visible());
    checkProgressNotices().setRecomputeShown(false);
    EXPECT_FALSE(tab.RecomputeProgress.visible());

    // A current QSO with an invalid item is corrected first.
    main.TabbedDialog.setTab(0);
    qsoCommands().ShowEditLock(false);
    type(Item::Call, QStringLiteral("NODIGIT"));
    main.TabbedDialog.setTab(2);
    dialogs->answerMsgBox(platform::vbOK);
    QTest::mouseClick(tab.ReComputeCmd.button(), Qt::LeftButton);
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("You must correct the current QSO before a Recompute operation can be performed"));
    EXPECT_EQ(tab.RecomputeCount(), 1);
    EXPECT_EQ(main.TabbedDialog.tab(), 0);
    EXPECT_FALSE(main.MainCommandInProgress());
}

// The CQ WAZ frame's Progress button in the shown main window: the report
// runs in the progress frame on the Log QSOs tab, the Check Progress tab is
// shown again afterwards, and the page opened holds the imported callsign
// escaped.
TEST_F(QSORecordTest, TheWAZProgressButtonOpensThePageWithTheCallsignEscaped) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("K1<A>"), QStringLiteral("K1XYZ")});
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            rs.setValue(QStringLiteral("CQZ"), QStringLiteral("5"));
            rs.update();
        }
        rs.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Options::SetWAZMixedCheck(true);
    main.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();
    UrlCatcher opened;
    QTest::mouseClick(tab.WorkedAllCmd[2].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 1);
    const QString page = opened.paths().front();
    EXPECT_TRUE(page.endsWith(QStringLiteral(".htm"))) << page.toStdString();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.contains("<font face=\"Arial\">K1&lt;A&gt;</font>")) << "the callsign escaped";
    EXPECT_TRUE(html.contains("(1 worked, 0 confirmed, 0 verified)"));
    EXPECT_EQ(main.TabbedDialog.tab(), 2) << "the tab shown before the report";
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// What the Recompute command tells of the current QSO's items reaches the Log
// QSOs tab: a warning marked and forgotten, the panel of a marked item shown;
// nothing while a stand-in serves the command's link.
TEST_F(QSORecordTest, TheRecomputesItemMarksReachTheLogQSOsTab) {
    startOnNewLog();
    QSOItemPanels& items = qsoItemPanels();
    RecomputeItemNotices& told = recomputeItemNotices();
    told.itemWarningMarked(Item::Name, true);
    EXPECT_TRUE(items.NonCriticalFieldError(Item::Name));
    told.itemWarningMarked(Item::Name, false);
    EXPECT_FALSE(items.NonCriticalFieldError(Item::Name));

    const int panel = items.GetFieldPanelIndex(Item::APP_Varnoke_Grid3);
    ASSERT_GE(panel, 0);
    items.LogFrameSelect[panel].setValue(0);
    {
        RecomputeItemsLink standIn;
        const ScopedLink<RecomputeItemsLink> installed{standIn};
        told.itemPanelShown(Item::APP_Varnoke_Grid3, QStringLiteral(": invalid field in "));
        EXPECT_EQ(items.LogFrameSelect[panel].value(), 0);
    }
    told.itemPanelShown(Item::APP_Varnoke_Grid3, QStringLiteral(": invalid field in "));
    EXPECT_EQ(items.LogFrameSelect[panel].value(), 1);
}
