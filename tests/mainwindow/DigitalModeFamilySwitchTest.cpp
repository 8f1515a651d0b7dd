// The DXCC digital-mode family switch in the real main window: the question,
// the table made again with the new family's column, the log reopened on
// every path, and the wait for siblings that do not end.
#include "MainWindowFixture.h"

#include "capture/Capture.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/NewUserMode1Progress.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/links/ShellLink.h"
#include "platform/sys/ProcessList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Changes the family in the setup's selector and follows the switch through the questions, the
// rebuilt progress table and the reopened log. The answers to the message boxes are queued before
// the selector changes, because the first question comes up during that change. A fake process
// list decides which siblings seem to run: with none the switch is over when the change returns,
// with one it goes on in the event loop. Both tests start from PSK and compare the table column,
// the log's setting and the selector, which have to agree afterwards.
class DigitalModeFamilySwitchTest : public MainWindowTest {
protected:
    // The installed list is a member of this fixture, so it is taken out before the fixture goes
    // away and before the base class closes down.
    void TearDown() override {
        platform::sys::ProcessList::install(nullptr);
        MainWindowTest::TearDown();
    }
    // Field 17 of the progress table is named after the family, so its name tells which family the
    // open log was built for.
    static QString familyColumn() { return CorvelModule::GetProgressRecordset().field(17).name; }
    // Looks for the progress window by name first and gives an empty text when there is none.
    static QString progressLines() {
        return platform::forms::Forms::find(QStringLiteral("NewUserMode1Progress"))
                   ? newUserMode1Progress().ScriptProgressDisplay.text()
                   : QString();
    }
    // Empty unless a test adds a name, so siblings really running on the test machine play no
    // part.
    platform::sys::FakeProcessList processes;
};

TEST_F(DigitalModeFamilySwitchTest, YesSwitchesTheLogsFamilyAndNoLeavesItAlone) {
    // Installed before the start, so the program works with the fake list from the beginning.
    platform::sys::ProcessList::install(&processes);
    CorvelMain& main = start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    CorvelSetup& setup = corvelSetup();
    ASSERT_EQ(setup.UserMode1Combo.listCount(), 18);
    ASSERT_EQ(setup.LastUserMode1(), QStringLiteral("PSK"));
    ASSERT_EQ(familyColumn(), QStringLiteral("PSK"));

    // No: the former family back in the selector, the log untouched.
    dialogs->answerMsgBox(platform::vbNo);
    // Setting the text acts like the operator's choice: the question is asked and answered before
    // this line returns. After No the selector has to go back to PSK by itself.
    setup.UserMode1Combo.setText(QStringLiteral("FT8"));
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("Update the current log to provide DXCC Realtime Award Tracking for FT8 ?"));
    EXPECT_EQ(setup.UserMode1Combo.text(), QStringLiteral("PSK"));
    EXPECT_EQ(familyColumn(), QStringLiteral("PSK"));
    EXPECT_EQ(setup.AwardCheck[17].caption(), QStringLiteral("PSK"));
    EXPECT_EQ(main.TabbedDialog.tab(), 0);

    // Yes, then Yes to tracking it; with "Capture always on top" the
    // Capture window stays above the topmost progress window.
    main.ShowCaptureWindow();
    Options::SetCaptureOnTopCheck(true);
    // Cleared by hand, so the check below shows that the switch raised the Capture window again.
    capture().setTopmost(false);
    // The answers are used in order: the first agrees to the switch, the second to tracking the
    // new family.
    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbYes);
    setup.UserMode1Combo.setText(QStringLiteral("FT8"));
    EXPECT_TRUE(newUserMode1Progress().topmost());
    EXPECT_TRUE(capture().topmost());
    // The option is shared, so it is set back once the check is done.
    Options::SetCaptureOnTopCheck(false);
    EXPECT_FALSE(setup.FamilySwitchRunning());
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(main.TabbedDialog.tab(), 2) << "the rebuild runs on the Check Progress tab";
    // The name is read from the reopened log's table, so it proves that the column was made again
    // and not just that a caption changed.
    EXPECT_EQ(familyColumn(), QStringLiteral("FT8"));
    EXPECT_EQ(CorvelModule::GetLogSetting(QStringLiteral("UserDigiMode1")), QStringLiteral("FT8"));
    EXPECT_EQ(setup.LastUserMode1(), QStringLiteral("FT8"));
    EXPECT_EQ(setup.AwardCheck[17].caption(), QStringLiteral("FT8"));
    EXPECT_EQ(setup.AwardCheck[17].value(), 1);
    EXPECT_TRUE(setup.UserMode1Combo.enabled());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("Your log has been updated to provide DXCC award tracking for FT8\r\n\r\n"
                             "Should realtime DXCC award tracking for FT8 be enabled?"));
    const QString lines = progressLines();
    for (const char* line : {"log file being updated: ", "this log's DXCC Realtime Award Tracking has been cleared",
                             "recomputing this log's DXCC Realtime Award Tracking",
                             "Your log has been updated to provide DXCC award tracking for FT8",
                             "Realtime DXCC award tracking for FT8 has been enabled", "   * you can now close this window"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line << "\n" << lines.toStdString();
    // With no sibling running, none had to be told to end, so the progress text must not mention
    // it.
    EXPECT_FALSE(lines.contains(QStringLiteral("directed")));
}

TEST_F(DigitalModeFamilySwitchTest, ASiblingThatDoesNotEndLeavesTheLogOpenWithItsFamily) {
    // Nothing takes this entry out again, so the wait can end only by running out.
    processes.add(QStringLiteral("Pelvatch.exe"));
    platform::sys::ProcessList::install(&processes);
    start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    CorvelSetup& setup = corvelSetup();
    // Polling every millisecond lets the countdown, which the message calls 180 seconds, run out
    // well within the 20 seconds allowed below.
    setup.kFamilySwitchPollMs = 1;
    // Yes to the switch, OK to the timeout; then the log's opening asks
    // about the family it finds again, and tells about the spot collector.
    dialogs->answerMsgBox(platform::vbYes)
        .answerMsgBox(platform::vbOK)
        .answerMsgBox(platform::vbYes)
        .answerMsgBox(platform::vbOK);
    setup.UserMode1Combo.setText(QStringLiteral("JT65"));
    // At this point the latest message is still the question, which names the sibling to be ended,
    // unlike the wording used when none runs.
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 1].text,
              QStringLiteral("Direct Pelvatch to terminate, and then update the current log to provide DXCC Realtime "
                             "Award Tracking for JT65 ?"));
    // The wait runs while the windows stay alive: the selector is disabled
    // and the lock held meanwhile.
    EXPECT_TRUE(setup.FamilySwitchRunning());
    EXPECT_FALSE(setup.UserMode1Combo.enabled());
    EXPECT_TRUE(logSession().lock().commandInProgress());
    QElapsedTimer waited;
    waited.start();
    // The wait moves on only while events are processed. The limit of 20000 ms keeps a switch that
    // never finishes from hanging the test; the assertion after the loop then reports it.
    while (setup.FamilySwitchRunning() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(setup.FamilySwitchRunning());
    // Guards the index below. Of the four messages the timeout is the second, third from the end,
    // as the log's opening adds two more after it.
    ASSERT_GE(dialogs->calls().size(), 4u);
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 3].text,
              QStringLiteral("Pelvatch failed to terminate within 180 seconds; Varnoke cannot update the current log to "
                             "provide DXCC Realtime Award Tracking for JT65"));
    EXPECT_EQ(newUserMode1Progress().CountdownTime.caption(), QStringLiteral("0"));
    // Giving up must still reopen the log, keep PSK in the table, the setting and the selector,
    // and release both the selector and the lock.
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(familyColumn(), QStringLiteral("PSK"));
    EXPECT_EQ(CorvelModule::GetLogSetting(QStringLiteral("UserDigiMode1")), QStringLiteral("PSK"));
    EXPECT_EQ(setup.UserMode1Combo.text(), QStringLiteral("PSK"));
    EXPECT_TRUE(setup.UserMode1Combo.enabled());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

} // namespace
