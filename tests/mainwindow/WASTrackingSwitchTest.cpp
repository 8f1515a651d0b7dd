// The WAS box of the award tracking options (element 2 of the realtime
// boxes) switches WAS tracking of the open log on and off: the table of the
// fifty states is made or dropped after the operator's answer.
#include "MainWindowFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/schema/AwardTables.h"
#include "platform/dao/Database.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class WASTrackingSwitchTest : public MainWindowTest {
protected:
    static bool tracked() { return CorvelModule::GetLogDatabase().hasTable(QStringLiteral("WASProgress")); }
    static platform::forms::CheckBox& box() { return corvelSetup().RealtimeProgressDisplayCheck[2]; }
    // Started on the default log, WAS tracking switched off.
    void startUntracked() {
        start();
        ASSERT_TRUE(CorvelModule::LogOpen());
        if (box().value() != 0) {
            dialogs->answerMsgBox(platform::vbYes);
            box().setValue(0);
        }
    }
};

TEST_F(WASTrackingSwitchTest, TheBoxMakesAndDropsTheTableAfterTheQuestion) {
    ASSERT_NO_FATAL_FAILURE(startUntracked());
    ASSERT_FALSE(tracked());
    EXPECT_EQ(awardProgressUI().WASProgressFrame.caption(), QStringLiteral("WAS Progress Display not currently enabled"));

    dialogs->answerMsgBox(platform::vbNo);
    box().setValue(1);
    EXPECT_EQ(box().value(), 0);
    EXPECT_FALSE(tracked());

    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK); // enable; no recompute now, told how
    box().setValue(1);
    EXPECT_EQ(box().value(), 1);
    ASSERT_TRUE(tracked());
    EXPECT_EQ(CorvelModule::GetLogDatabase().tableDef(QStringLiteral("WASProgress")).recordCount(), 50);
    EXPECT_EQ(AwardDisplays::DisplayRecordset(AwardDisplays::WAS).recordCount(), 50);
    EXPECT_TRUE(awardProgressUI().WASProgressFrame.caption().startsWith(QStringLiteral("WAS Award Progress: 50 States")))
        << awardProgressUI().WASProgressFrame.caption().toStdString();
    ASSERT_GE(dialogs->calls().size(), 3u);
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 3].text,
              QStringLiteral("Enable realtime WAS progress tracking in this log file?"));
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 2].text,
              QStringLiteral("This log's WAS Award Progress Display has been created; populate it now by scanning all "
                             "QSOs in the log?"));
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("This log's WAS Award Progress Display has not yet been populated; invoke the Recompute "
                             "function on the Main window's Check Progress tab to populate it"));

    dialogs->answerMsgBox(platform::vbNo);
    box().setValue(0);
    EXPECT_EQ(box().value(), 1);
    EXPECT_TRUE(tracked());

    dialogs->answerMsgBox(platform::vbYes);
    box().setValue(0);
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_FALSE(tracked());
    EXPECT_EQ(box().value(), 0);
    EXPECT_FALSE(AwardTables::ProgressRecordset(AwardTables::WAS).isOpen());
    EXPECT_EQ(awardProgressUI().WASProgressFrame.caption(), QStringLiteral("WAS Progress Display not currently enabled"));
}

// The WAS tab with its display off says where it is switched on in place of
// its grid, and the window's Config opens that tab of the configuration.
TEST_F(WASTrackingSwitchTest, AnOffDisplaySaysWhereItIsSwitchedOnAndConfigOpensThere) {
    ASSERT_NO_FATAL_FAILURE(startUntracked());
    AwardProgressUI& ui = awardProgressUI();
    ui.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.window()));
    ui.AwardTab.setTab(4);
    EXPECT_EQ(ui.WASProgressFrame.caption(), QStringLiteral("WAS Progress Display not currently enabled"));
    EXPECT_TRUE(ui.DisplayOffLabel[4].widget()->isVisible());
    EXPECT_EQ(ui.DisplayOffLabel[4].caption(),
              QStringLiteral("To track WAS progress in this log, check \"Realtime Award Progress\" in the WAS frame of "
                             "the Configuration window's Awards tab (Config, at the right)"));
    EXPECT_FALSE(ui.WASProgressGrid.widget()->isVisible());
    EXPECT_FALSE(ui.WASProgressFilterFrame.widget()->isVisible());

    QTest::mouseClick(ui.ConfigProgressCmd.button(), Qt::LeftButton);
    CorvelSetup& setup = corvelSetup();
    EXPECT_TRUE(setup.visible());
    EXPECT_EQ(setup.SetupTab.tabWidget()->currentWidget(), setup.AwardsPage);

    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK);
    box().setValue(1);
    ASSERT_TRUE(tracked());
    EXPECT_FALSE(ui.DisplayOffLabel[4].widget()->isVisible());
    EXPECT_TRUE(ui.WASProgressGrid.widget()->isVisible());
    EXPECT_TRUE(ui.WASProgressFilterFrame.widget()->isVisible());
}

// A table that cannot be made leaves the box clear, says which table, and
// leaves the log open without it.
TEST_F(WASTrackingSwitchTest, ATableThatCannotBeMadeLeavesTheBoxClearAndSaysWhich) {
    ASSERT_NO_FATAL_FAILURE(startUntracked());
    // The log's disk is full from the answer on; room again at the message.
    dialogs->answerMsgBox([](const platform::ScriptedDialogs::Call&) {
        dao::Engine::instance().failWritesAfter(0);
        return int(platform::vbYes);
    });
    dialogs->answerMsgBox([](const platform::ScriptedDialogs::Call&) {
        dao::Engine::instance().failWritesAfter(-1);
        return int(platform::vbOK);
    });
    box().setValue(1);
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_FALSE(tracked());
    EXPECT_EQ(box().value(), 0);
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(
        QStringLiteral("Realtime WAS progress tracking could not be enabled: the WASProgress table could not be created")))
        << dialogs->calls().back().text.toStdString();
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_FALSE(AwardTables::ProgressRecordset(AwardTables::WAS).isOpen());
    EXPECT_EQ(awardProgressUI().WASProgressFrame.caption(), QStringLiteral("WAS Progress Display not currently enabled"));
}

} // namespace
