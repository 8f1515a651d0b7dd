// The realtime award tracking window as the operator first opens it, VUCC,
// WAS and WPX tracked: it opens as tall as the screen lets its grids use,
// each tab's grid takes the height above its frames (a hidden filter frame's
// room too), a taller window gives the grid all it gains, and the height
// the operator leaves is the next start's.
#include "QSORecordFixture.h"

#include "AwardGridClicks.h"

#include "awards/recompute/RecomputeProgress.h"
#include "awards/window/AwardProgressUI.h"
#include "config/setup/CorvelSetup.h"
#include "platform/forms/Form.h"
#include "platform/forms/EventLoop.h"

#include <QTest>

namespace {

class AwardWindowGridsTest : public QSORecordTest {};

} // namespace

TEST_F(AwardWindowGridsTest, EachGridTakesTheWindowsHeight) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    CorvelSetup& configuration = corvelSetup();
    configuration.show();
    for (int box : {1, 2, 3})
        ASSERT_NO_FATAL_FAILURE(awardgrid::switchTrackingOn(configuration.RealtimeProgressDisplayCheck[box], *dialogs));
    configuration.hide();
    QTest::mouseClick(main.AwardProgressCmd.widget(), Qt::LeftButton);
    AwardProgressUI& ui = awardProgressUI();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.window()));
    ASSERT_FALSE(ui.WAZProgressFilterFrame.visible()) << "WAZ is not tracked";

    // Opened with nothing stored: as tall as the screen's free area holds
    // (the design's 7500 twips would leave the DXCC grid 6 rows, WAZ's 3).
    const QRect area = platform::forms::availableScreenAreas().value(0);
    ASSERT_FALSE(area.isEmpty());
    EXPECT_GT(ui.height(), 7500);
    EXPECT_LE(ui.window()->frameGeometry().height(), area.height() + 2);
    const struct {
        const char* name;
        platform::forms::Frame& frame;
        platform::forms::DataGrid& grid;
    } tabs[] = {{"DXCC", ui.ProgressFrame, ui.ProgressGrid},          {"IOTA", ui.IOTAProgressFrame, ui.IOTAProgressGrid},
                {"Marathon", ui.MarathonProgressFrame, ui.MarathonProgressGrid},
                {"VUCC", ui.VUCCProgressFrame, ui.VUCCProgressGrid}, {"WAS", ui.WASProgressFrame, ui.WASProgressGrid},
                {"WAZ", ui.WAZProgressFrame, ui.WAZProgressGrid},    {"WPX", ui.WPXProgressFrame, ui.WPXProgressGrid}};
    for (int tab = 0; tab < 7; ++tab) {
        SCOPED_TRACE(tabs[tab].name);
        ui.AwardTab.setTab(tab);
        const double rows = tabs[tab].grid.height() / tabs[tab].grid.rowHeight();
        EXPECT_GE(rows, 9) << "the grid lists many rows, not a handful";
        // No empty band under the frames: the tab control reaches the window's foot.
        EXPECT_LE(ui.scaleHeight() - (ui.AwardTab.top() + ui.AwardTab.height()), 600);
    }
    // WAZ untracked: its detail frame right under the grid, where the hidden
    // filter frame would stand.
    ui.AwardTab.setTab(5);
    EXPECT_LE(ui.WAZDetailFrame.top() - (ui.WAZProgressGrid.top() + ui.WAZProgressGrid.height()), 3 * 120 + 15);

    // A taller window: the grid gains all of it.
    ui.AwardTab.setTab(3);
    const double before = ui.VUCCProgressGrid.height();
    ui.setTop(0);
    ui.setHeight(ui.height() - 1500);
    const double shorter = ui.VUCCProgressGrid.height();
    EXPECT_NEAR(before - shorter, 1500, platform::forms::twipsPerPixelY() * 2);

    // The height the operator left comes back at the next start.
    const double left = ui.height();
    ui.window()->close();
    CorvelMain& next = restart();
    ASSERT_NO_FATAL_FAILURE(showActive(next));
    QTest::mouseClick(next.AwardProgressCmd.widget(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(awardProgressUI().window()));
    EXPECT_NEAR(awardProgressUI().height(), left, platform::forms::twipsPerPixelY() * 2);
}

// A full recompute ends with each tracked award's tab showing its contents:
// VUCC's filter panel, hidden meanwhile, comes back with its award caption.
TEST_F(AwardWindowGridsTest, TheRecomputeShowsEachTrackedAwardsPanel) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    CorvelSetup& configuration = corvelSetup();
    configuration.show();
    ASSERT_NO_FATAL_FAILURE(awardgrid::switchTrackingOn(configuration.RealtimeProgressDisplayCheck[1], *dialogs));
    configuration.hide();
    QTest::mouseClick(main.AwardProgressCmd.widget(), Qt::LeftButton);
    AwardProgressUI& ui = awardProgressUI();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.window()));
    ui.AwardTab.setTab(3);
    configuration.EnableRealtimeProgress(1, false);
    ASSERT_FALSE(ui.VUCCProgressFilterFrame.visible());
    ASSERT_EQ(ui.VUCCProgressFrame.caption(), QStringLiteral("VUCC Progress Display not currently enabled"));

    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    EXPECT_TRUE(ui.VUCCProgressFilterFrame.visible());
    EXPECT_TRUE(ui.VUCCProgressFrame.caption().startsWith(QStringLiteral("VUCC Award Progress")))
        << ui.VUCCProgressFrame.caption().toStdString();
    EXPECT_FALSE(ui.WAZProgressFilterFrame.visible()) << "WAZ is not tracked";
}
