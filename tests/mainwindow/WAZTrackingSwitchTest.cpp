// The WAZ box of the award tracking options switches WAZ tracking of the open
// log on and off: the table is made or dropped after the operator's answer.
#include "MainWindowFixture.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressUI.h"
#include "config/CorvelSetup.h"
#include "logdb/AwardTables.h"

#include <gtest/gtest.h>

namespace {

class WAZTrackingSwitchTest : public MainWindowTest {
protected:
    static bool tracked() { return CorvelModule::GetLogDatabase().hasTable(QStringLiteral("WAZProgress")); }
    static void click(int value) { corvelSetup().WAZProgressDisplayCheck.setValue(value); }
};

TEST_F(WAZTrackingSwitchTest, TheBoxMakesAndDropsTheTableAfterTheQuestion) {
    start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    platform::forms::CheckBox& box = corvelSetup().WAZProgressDisplayCheck;
    if (box.value() != 0) { // a new log that tracks WAZ: switched off first
        dialogs->answerMsgBox(platform::vbYes);
        click(0);
    }
    ASSERT_FALSE(tracked());

    dialogs->answerMsgBox(platform::vbNo);
    click(1);
    EXPECT_EQ(box.value(), 0);
    EXPECT_FALSE(tracked());

    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo); // enable; no recompute now
    click(1);
    EXPECT_EQ(box.value(), 1);
    ASSERT_TRUE(tracked());
    EXPECT_EQ(CorvelModule::GetLogDatabase().tableDef(QStringLiteral("WAZProgress")).recordCount(), 40);
    EXPECT_EQ(AwardDisplays::DisplayRecordset(AwardDisplays::WAZ).recordCount(), 40);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(awardProgressUI().WAZProgressStatusCheck[i].value(), 1) << i;
    ASSERT_GE(dialogs->calls().size(), 2u);
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 2].text,
              QStringLiteral("enable realtime WAZ progress tracking in this log file?"));

    dialogs->answerMsgBox(platform::vbNo);
    click(0);
    EXPECT_EQ(box.value(), 1);
    EXPECT_TRUE(tracked());

    dialogs->answerMsgBox(platform::vbYes);
    click(0);
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_FALSE(tracked());
    EXPECT_EQ(box.value(), 0);
    EXPECT_FALSE(AwardTables::ProgressRecordset(AwardTables::WAZ).isOpen());
}

TEST_F(WAZTrackingSwitchTest, WithoutALogTheBoxOnlySaysSo) {
    start();
    CorvelModule::CloseLog();
    dialogs->answerMsgBox(platform::vbOK);
    click(corvelSetup().WAZProgressDisplayCheck.value() == 0 ? 1 : 0);
    ASSERT_FALSE(dialogs->calls().empty());
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("cannot perform this operation with no log file open"));
}

} // namespace
