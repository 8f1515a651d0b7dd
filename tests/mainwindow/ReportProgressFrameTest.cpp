// The report progress frame in the shown main window: a report run hides the
// tab control and shows its frame over the tab control's place, the Abort
// button raises the abort flag, and the tabs come back on the tab that was
// shown however the run ends.
#include "QSORecordFixture.h"

#include "reports/LogReportAbort.h"
#include "reports/ReportRun.h"

#include <QGroupBox>
#include <QTabWidget>
#include <stdexcept>

namespace {

class ReportProgressFrameTest : public QSORecordTest {
protected:
    // The frame and the tab control as the operator sees them now.
    static void expectFrameShown(CorvelMain& main, const QString& caption) {
        QWidget* frame = qsoCommands().LogReportFrame.widget();
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(main.TabbedDialog.tabWidget()->isVisible());
        EXPECT_EQ(frame->geometry(), main.TabbedDialog.tabWidget()->geometry());
        EXPECT_EQ(qsoCommands().LogReportFrame.caption(), caption);
        EXPECT_TRUE(qsoCommands().AbortLogReportCmd.widget()->isVisible());
        EXPECT_EQ(qsoCommands().LogReportProgress.min(), 0);
        EXPECT_EQ(qsoCommands().LogReportProgress.max(), 1000);
    }
    static void expectTabsBack(CorvelMain& main, int tab) {
        EXPECT_FALSE(qsoCommands().LogReportFrame.widget()->isVisible());
        EXPECT_TRUE(main.TabbedDialog.tabWidget()->isVisible());
        EXPECT_EQ(main.TabbedDialog.tab(), tab);
        EXPECT_EQ(main.TabbedDialog.tabWidget()->currentIndex(), tab);
    }
};

TEST_F(ReportProgressFrameTest, ARunShowsTheFrameInThePlaceOfTheTabsAndItsAbortButtonStopsIt) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.SelectTab(2);
    CorvelModule::SetAbortLogReport();
    {
        CorvelModule::ReportRun run(QStringLiteral("Scanning log (3 QSOs)"), QStringLiteral("Progress of the scan"));
        expectFrameShown(main, QStringLiteral("Scanning log (3 QSOs)"));
        EXPECT_EQ(qsoCommands().LogReportProgress.toolTipText(), QStringLiteral("Progress of the scan"));
        EXPECT_FALSE(CorvelModule::GetAbortLogReport()) << "a left-over abort is cleared at the start";
        EXPECT_FALSE(run.progress(1, 3));
        QTest::mouseClick(qsoCommands().AbortLogReportCmd.widget(), Qt::LeftButton);
        EXPECT_TRUE(CorvelModule::GetAbortLogReport());
        EXPECT_TRUE(run.progress(2, 3)) << "the run sees the abort";
    }
    expectTabsBack(main, 2);
}

TEST_F(ReportProgressFrameTest, TheTabsComeBackOnTheirTabWhenARunFailsOrEndsEarly) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    for (const int tab : {3, 0, 1}) {
        main.SelectTab(tab);
        try {
            CorvelModule::ReportRun run(QStringLiteral("Generating WAZ Report"), QString());
            expectFrameShown(main, QStringLiteral("Generating WAZ Report"));
            // Whatever the run made current meanwhile, the tab shown before comes back.
            main.SelectTab(tab == 0 ? 4 : 0);
            throw std::runtime_error("the scan failed");
        } catch (const std::runtime_error&) {
        }
        expectTabsBack(main, tab);
    }

    // A run ended before its scope: hidden once, the later end changes nothing.
    main.SelectTab(5);
    {
        CorvelModule::ReportRun run(QStringLiteral("Generating DXCC Report"), QString());
        run.end();
        expectTabsBack(main, 5);
        main.SelectTab(2);
    }
    expectTabsBack(main, 2);

    // The log report's own frame, shown while another is shown, is one frame.
    main.SelectTab(1);
    {
        CorvelModule::ReportRun outer(QStringLiteral("Generating Log Report"), QString());
        main.ShowReportFrame();
        expectFrameShown(main, QStringLiteral("Generating Log Report"));
    }
    expectTabsBack(main, 1);
}

} // namespace
