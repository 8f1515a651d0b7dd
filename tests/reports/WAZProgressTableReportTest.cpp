// The WAZ tab's Report button: the zones the filtered grid shows, as lines
// of running number and zone, under the filter's band, mode and statuses.
#include "support/WAZTabFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/AwardReportsLink.h"
#include "awards/window/ProgressFilterFlag.h"
#include "common/Options.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Clock.h"
#include "reports/ReportsLinks.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"
#include "WAZReportLog.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Zones 3 and 5 worked, 14 confirmed; the reports' link installed.
class WAZProgressTableReportTest : public testsupport::WAZTabTest {
protected:
    // The fixture's own set-up comes first because it provides the log behind db. The zones are
    // stored before showTable, so the grid is filled from them.
    void SetUp() override {
        WAZTabTest::SetUp();
        // Lower case and a slash on purpose: the report's heading must show W1AW/4, while its file
        // name must hold w1aw-4, since a slash would split the path.
        Options::SetMyCallsign(QStringLiteral("w1aw/4"));
        InstallReportsLinks();
        for (const int zone : {3, 5, 14})
            testsupport::setWAZZone(db, zone, {{"MIXED", zone == 14 ? "C" : "W"}});
        showTable();
    }
    // The link is taken out before the base class tears down what the tests ran on, so it does not
    // stay installed for later tests.
    void TearDown() override {
        Link<AwardReportsLink>::install(nullptr);
        WAZTabTest::TearDown();
    }
    static void tick(std::initializer_list<int> boxes) { WAZTabTest::tick(boxes, true); }

    // Declared before clockInstalled, so it is destroyed after it: the clock is uninstalled while
    // it still exists. The fixed date makes the file name and heading predictable.
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC)};
    struct ClockInstall {
        explicit ClockInstall(platform::Clock* c) { platform::Clock::install(c); }
        ~ClockInstall() { platform::Clock::install(nullptr); }
    } clockInstalled{&clock};
};

TEST_F(WAZProgressTableReportTest, ListsTheShownZonesUnderTheFilter) {
    UrlCatcher desktop;
    tick({1, 3});
    awardProgressUI().WAZProgressReportCmd_Click();
    ASSERT_EQ(desktop.paths().size(), 1);
    const QString path = desktop.paths().front();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/w1aw-4 WAZ Progress 2026-12-28.txt"))) << path.toStdString();
    const QByteArray text = wazreports::readAll(path);
    // The first numbered line splits the text: all before it must equal the heading byte for byte,
    // all after it is the list.
    const int first = text.indexOf("   01: zone ");
    ASSERT_GE(first, 0) << text.constData();
    EXPECT_EQ(text.left(first), QByteArray("W1AW/4 WAZ Progress 28-Dec-2026\r\n\r\n"
                                           "Band = ANY, Mode = MIXED, Status = Worked or Confirmed\r\n\r\n\r\n"));
    // The zones in ascending order (zone 5 third after 3), each once,
    // numbered from 01.
    const QList<QByteArray> lines = text.mid(first).split('\n');
    // Three lines each ending in a line feed split into four parts, the last one empty.
    ASSERT_EQ(lines.size(), 4) << text.constData();
    QByteArrayList zones;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].startsWith("   0" + QByteArray::number(i + 1) + ": zone ")) << lines[i].constData();
        // The prefix "   01: zone " is 12 characters long, so the zone starts at index 12;
        // trimming drops the carriage return left by the split.
        zones << lines[i].mid(12).trimmed();
    }
    EXPECT_EQ(zones, (QByteArrayList{"03", "05", "14"}));

    // A second report the same day replaces the first.
    awardProgressUI().WAZProgressReportCmd_Click();
    // The clock stands still, so both runs name the same file; appended text would make it differ.
    EXPECT_EQ(wazreports::readAll(path), text);
}

TEST_F(WAZProgressTableReportTest, NoStatusOrNoZoneIsToldAndWritesNothing) {
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    // One answer for each of the two clicks below.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    tick({});
    awardProgressUI().WAZProgressReportCmd_Click();
    // A box is ticked now, so the run passes the status check, but none of the three stored zones
    // matches it.
    tick({4});
    awardProgressUI().WAZProgressReportCmd_Click();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No status boxes checked in the WAZ Award Progress Filter panel"));
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("No CQ zones match the specified criteria"));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

} // namespace
