// The WAZ box of the award tracking options switches WAZ tracking of the open
// log on and off: the table is made or dropped after the operator's answer.
#include "MainWindowFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/AwardUpdates.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/links/CheckProgressLink.h"
#include "platform/core/OleDate.h"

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

    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK); // enable; no recompute now, told how
    click(1);
    EXPECT_EQ(box.value(), 1);
    ASSERT_TRUE(tracked());
    EXPECT_EQ(CorvelModule::GetLogDatabase().tableDef(QStringLiteral("WAZProgress")).recordCount(), 40);
    EXPECT_EQ(AwardDisplays::DisplayRecordset(AwardDisplays::WAZ).recordCount(), 40);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(awardProgressUI().WAZProgressStatusCheck[i].value(), 1) << i;
    ASSERT_GE(dialogs->calls().size(), 3u);
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 3].text,
              QStringLiteral("Enable realtime WAZ progress tracking in this log file?"));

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
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("Cannot perform this operation with no log file open"));
}

// The stored 5-band option is read at start-up (a value that is no number
// reads as off); a click stores it, moves the five bands' start dates, ticks
// or clears their boxes and offers the recompute.
TEST_F(WAZTrackingSwitchTest, TheFiveBandOptionIsStoredAndMovesTheStartDates) {
    const double june1978 = platform::ole::fromParts(1978, 6, 1, 0, 0, 0);
    const auto twentyMetres = [&] { return WAZProgressTableDefinitions::WAZBandIndex(QStringLiteral("20M"), june1978); };
    const struct {
        const char* stored;
        int box;
    } starts[] = {{"1", 1}, {"x", 0}, {"0", 0}};
    for (const auto& c : starts) {
        SCOPED_TRACE(c.stored);
        setting("Award", "WAZ5BandAward", QString::fromLatin1(c.stored));
        start();
        EXPECT_EQ(corvelSetup().WAZ5BandCheck.value(), c.box);
        EXPECT_EQ(twentyMetres(), c.box ? 2 : 7);
        TearDown(); // the next start from a fresh program folder
        SetUp();
    }

    CorvelMain& main = start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    CorvelSetup& setup = corvelSetup();
    const int runs = Link<CheckProgressLink>::current().recomputeRuns;
    dialogs->answerMsgBox(platform::vbNo);
    setup.WAZ5BandCheck.setValue(1);
    EXPECT_EQ(stored("Award", "WAZ5BandAward"), QStringLiteral("1"));
    EXPECT_EQ(twentyMetres(), 2);
    for (int band : {4, 5, 7, 9, 11})
        EXPECT_EQ(setup.WAZBandCheck[band].value(), 1) << band;
    EXPECT_EQ(setup.WAZBandCheck[3].value(), 0) << "160 m is no 5-band band";
    ASSERT_FALSE(dialogs->calls().empty());
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("Changing this setting requires your log's realtime award progress to be recomputed; do it now?"));
    EXPECT_EQ(Link<CheckProgressLink>::current().recomputeRuns, runs);

    dialogs->answerMsgBox(platform::vbYes);
    setup.WAZ5BandCheck.setValue(0);
    EXPECT_EQ(stored("Award", "WAZ5BandAward"), QStringLiteral("0"));
    EXPECT_EQ(twentyMetres(), 7);
    EXPECT_EQ(setup.WAZBandCheck[7].value(), 0);
    // Yes rebuilds through the one recompute entry point, on the Check
    // Progress tab, and gives the window and the command lock back.
    EXPECT_EQ(Link<CheckProgressLink>::current().recomputeRuns, runs) << "not the Recompute command";
    EXPECT_EQ(main.TabbedDialog.tab(), 2);
    EXPECT_TRUE(setup.SetupTab.enabled());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

} // namespace
