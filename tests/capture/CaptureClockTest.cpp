// The Capture clock's first tick checks the PC clock against the last
// start-up; the watchdog stops itself.
#include "capture/Capture.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

const QString kProduct = QStringLiteral("Varnoke");
// The start-up time has two homes. The newer has this name as the application and kProduct as the
// section; the older has kProduct as the application and "Configuration" as the section.
const QString kApp = QStringLiteral("OstrimIndependent");
const QString kKey = QStringLiteral("LastStartupTime");
// A fixed moment in UTC, so that adding days is not disturbed by the time zone or summer time of
// the machine running the test.
const QDateTime kNow(QDate(2024, 3, 10), QTime(12, 0, 0), Qt::UTC);

// Must match the format the program stores, because the tests write it as input and also compare
// it with what was saved.
QString stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

// Reads the newer home only, which is where a saved check is expected to end up.
QString stored() { return Common::GetStringSetting(kApp, kProduct, kKey, QStringLiteral("<none>")); }

class CaptureClockTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::install(&clock); }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        platform::Clock::install(nullptr);
    }
    // Blanks both homes. Settings outlast a single case, so a value left by one would be read as
    // the last start-up by the next.
    static void forget() {
        Common::SaveSetting(kApp, kProduct, kKey, QString());
        Common::SaveSetting(kProduct, QStringLiteral("Configuration"), kKey, QString());
    }
    platform::ManualClock clock{kNow};
};

} // namespace

// Fixes both limits. Ten seconds ahead already asks. In the past the count goes by whole weeks: 34
// days are 4 weeks and stay silent, 35 days are 5 and ask.
TEST_F(CaptureClockTest, PCClockCheckAsksWhenTheLastStartIsAheadOrFiveWeeksBack) {
    const QString future =
        QStringLiteral("Varnoke's last startup time is in the future; are your PC's date and time correct?");
    const QString weeks = QStringLiteral(
        "Varnoke's last startup time is more than 4 weeks in the past; are your PC's date and time correct?");
    // An empty question means that no box may appear, and the answer is then unused. The flag
    // saved tells whether the present time replaces the stored one.
    const struct {
        QString newer; // OstrimIndependent value ("" none)
        QString older; // Configuration value ("" none)
        QString question;
        int answer;
        bool saved;
    } cases[] = {
        {"", "", "", 0, true},
        {stamp(kNow), "", "", 0, true},
        {stamp(kNow.addSecs(10)), "", future, platform::vbYes, true},
        {stamp(kNow.addSecs(10)), "", future, platform::vbNo, false},
        {stamp(kNow.addDays(-34)), "", "", 0, true},
        {stamp(kNow.addDays(-35)), "", weeks, platform::vbNo, false},
        {"", stamp(kNow.addDays(-40)), weeks, platform::vbYes, true},
    };
    for (const auto& c : cases) {
        forget();
        if (!c.newer.isEmpty())
            Common::SaveSetting(kApp, kProduct, kKey, c.newer);
        if (!c.older.isEmpty())
            Common::SaveSetting(kProduct, QStringLiteral("Configuration"), kKey, c.older);
        // Taken before the check runs, because after a No the stored value must still be this one.
        const QString before = stored();
        testsupport::DialogScript dialogs;
        if (!c.question.isEmpty()) {
            // Answers are used in order. A No brings up a second box, which needs its own OK.
            dialogs.answerMsgBox(c.answer);
            if (c.answer == platform::vbNo)
                dialogs.answerMsgBox(platform::vbOK);
        }
        CorvelModule::CheckLastStartupTime();
        if (!c.question.isEmpty()) {
            // Fatal, because the next lines index the first call.
            ASSERT_FALSE(dialogs.calls().empty());
            EXPECT_EQ(dialogs.calls()[0].text, c.question);
            EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke date and time check"));
        }
        // In the last row the value comes from the older home, yet the present time is expected in
        // the newer one.
        EXPECT_EQ(stored(), c.saved ? stamp(kNow) : before) << c.newer.toStdString() << c.older.toStdString();
    }
    forget();
}

TEST_F(CaptureClockTest, FirstTickChecksOnceAndTheWatchdogStopsItself) {
    // The check is made once per run of the program, not once per window, so an earlier test in
    // the same process may have used it up.
    CaptureModule::ResetPCClockCheck();
    Capture& c = capture();
    c.load();
    // An hour ahead, so the first tick has something to ask about.
    Common::SaveSetting(kApp, kProduct, kKey, stamp(kNow.addSecs(3600)));
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        clock.advance(1000);
        EXPECT_TRUE(c.StartupTimeChecked);
        // The Yes replaced the stored time with the present one. It is put ahead again, since
        // otherwise the later ticks would be silent merely because nothing was wrong.
        Common::SaveSetting(kApp, kProduct, kKey, stamp(kNow.addSecs(3600)));
        clock.advance(3000); // no further question
    }
    // Another instance of the window in the same run asks nothing.
    platform::forms::destroyDefaultInstances();
    {
        // No answer is queued here, because no question is expected although the stored time is
        // still ahead.
        testsupport::DialogScript dialogs;
        capture().load();
        clock.advance(2000);
    }
    Capture& again = capture();
    again.LogWatchdogTimer.setEnabled(true);
    // The watchdog is tested at its edge: still on after 59 seconds, off at 60.
    clock.advance(59000);
    EXPECT_TRUE(again.LogWatchdogTimer.enabled());
    clock.advance(1000);
    EXPECT_FALSE(again.LogWatchdogTimer.enabled());
    forget();
}
