// The WPX box of the award tracking options switches WPX tracking of the open
// log on and off: the table is made (empty) or dropped after the operator's
// answer, and the WPX frame says so.
#include "MainWindowFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/schema/AwardTables.h"

#include <gtest/gtest.h>

namespace {

class WPXTrackingSwitchTest : public MainWindowTest {
protected:
    // Looks for the table in the open log itself, so the checks show that the log's schema has
    // changed and not just the state of the box.
    static bool tracked() { return CorvelModule::GetLogDatabase().hasTable(QStringLiteral("WPXProgress")); }
    // Setting the value is enough to bring up the questions, so the answers must be queued before
    // this is called.
    static void click(int value) { corvelSetup().RealtimeProgressDisplayCheck[3].setValue(value); }
};

TEST_F(WPXTrackingSwitchTest, TheBoxMakesAndDropsTheTableAfterTheQuestion) {
    start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    platform::forms::CheckBox& box = corvelSetup().RealtimeProgressDisplayCheck[3];
    // The box may already be on at the start; it is then switched off with one Yes, so that the
    // steps below begin without the table.
    if (box.value() != 0) {
        dialogs->answerMsgBox(platform::vbYes);
        click(0);
    }
    ASSERT_FALSE(tracked());

    // A No to enabling puts the box back to 0 and makes no table.
    dialogs->answerMsgBox(platform::vbNo);
    click(1);
    EXPECT_EQ(box.value(), 0);
    EXPECT_FALSE(tracked());

    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK); // enable; no recompute now, told how
    click(1);
    EXPECT_EQ(box.value(), 1);
    ASSERT_TRUE(tracked());
    EXPECT_EQ(CorvelModule::GetLogDatabase().tableDef(QStringLiteral("WPXProgress")).recordCount(), 0);
    EXPECT_TRUE(AwardDisplays::DisplayRecordset(AwardDisplays::WPX).isOpen());
    EXPECT_TRUE(awardProgressUI().WPXProgressFrame.caption().startsWith(QStringLiteral("WPX Award Progress: 0 Prefixes")))
        << awardProgressUI().WPXProgressFrame.caption().toStdString();
    // Earlier boxes are in the list too, so the three questions are read from its end. The size
    // check comes first because subtracting 3 from a smaller unsigned size would wrap round.
    ASSERT_GE(dialogs->calls().size(), 3u);
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 3].text,
              QStringLiteral("Enable realtime WPX progress tracking in this log file?"));
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 2].text,
              QStringLiteral("This log's WPX Award Progress Display has been created; populate it now by scanning all "
                             "QSOs in the log?"));
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("This log's WPX Award Progress Display has not yet been populated; invoke the Recompute "
                             "function on the Main window's Check Progress tab to populate it"));

    // Switching off asks as well: a No restores the box to 1 and keeps the table.
    dialogs->answerMsgBox(platform::vbNo);
    click(0);
    EXPECT_EQ(box.value(), 1);
    EXPECT_TRUE(tracked());

    dialogs->answerMsgBox(platform::vbYes);
    click(0);
    // Dropping the table must leave the log open and the WPX recordset closed.
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_FALSE(tracked());
    EXPECT_EQ(box.value(), 0);
    EXPECT_FALSE(AwardTables::ProgressRecordset(AwardTables::WPX).isOpen());
    EXPECT_EQ(awardProgressUI().WPXProgressFrame.caption(), QStringLiteral("WPX Progress Display not currently enabled"));
}

} // namespace
