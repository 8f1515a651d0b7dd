// The main window's geometry as pure functions, against the design numbers.
#include "mainwindow/shared/MainLayout.h"

#include <gtest/gtest.h>

using namespace MainLayout;

namespace {

MainLayout::CommandRowWidths designWidths() { return CommandRowDesignWidths(); }

// Builds the input that the log tab tests start from. At 12000 the window is wide enough for one
// column, which needs 9915, but not for two, which need 19410, so a two-column layout made from it
// has to widen the window.
LogQSOsInput standardLogTab(bool twoColumns, std::initializer_list<int> shown) {
    LogQSOsInput in;
    in.windowHeight = 15000;
    in.windowWidth = 12000;
    in.twoColumnsChecked = twoColumns;
    for (int n : shown) {
        // A panel takes part in the one-column layout only when it is both checked and visible, so
        // the helper sets both flags. A test that needs them to differ changes one afterwards.
        in.panelChecked[n] = true;
        in.panelVisible[n] = true;
    }
    return in;
}

} // namespace

TEST(CommandRowLayout, ReferenceWidthSpreadsTheGapEvenly) {
    const CommandRowPlaces row = DisplayCommandButtons(9915, 120, designWidths());
    // The reference width gives a scale of 1, so the scaled controls come out at their design
    // widths.
    for (int i = 0; i < kCommandRowCount; ++i)
        if (IsScaled(static_cast<CommandRowControl>(i)))
            EXPECT_FLOAT_EQ(row.width[i], designWidths()[i]) << i;
    EXPECT_FLOAT_EQ(row.width[EditCmd], 480);
    // The total leaves out HelpCmd, which is placed from the right edge at 9915 - 480 - 240 =
    // 9195. The space left between the margin and HelpCmd is 9195 - 120 - 7605 = 1470, and twelve
    // gaps of 122.5 fill it.
    EXPECT_FLOAT_EQ(row.total, 7605);
    EXPECT_FLOAT_EQ(row.left[HelpCmd], 9195);
    EXPECT_FLOAT_EQ(row.gap, 122.5f);
    EXPECT_FLOAT_EQ(row.left[ConfigCmd] + row.width[ConfigCmd], 9072.5f);
    EXPECT_FLOAT_EQ(row.left[ConfigCmd] + row.width[ConfigCmd] + row.gap, row.left[HelpCmd]);
    EXPECT_FLOAT_EQ(row.left[NewCmd], 120);
    // SaveCmd and EditCmd share one place in the row, so a change that moves one must move the
    // other.
    EXPECT_FLOAT_EQ(row.left[SaveCmd], row.left[EditCmd]);
    EXPECT_FLOAT_EQ(row.left[EditCmd], 120 + 480 + 122.5f);
    EXPECT_FLOAT_EQ(row.tabBarrierLeft, row.left[ConfigCmd] + 120);
    // The five navigation controls form one block.
    EXPECT_FLOAT_EQ(row.left[LogFirstCmd], row.left[PlotLogCmd] + 480 + 122.5f);
    // Inside the block each control starts where the one before it ends, at steps of 300, 300, 615
    // and 300. The gap appears only before and after the block.
    EXPECT_FLOAT_EQ(row.left[LogPrevCmd], row.left[LogFirstCmd] + 300);
    EXPECT_FLOAT_EQ(row.left[AbsoluteNumberLabel], row.left[LogPrevCmd] + 300);
    EXPECT_FLOAT_EQ(row.left[LogNextCmd], row.left[AbsoluteNumberLabel] + 615);
    EXPECT_FLOAT_EQ(row.left[LogLastCmd], row.left[LogNextCmd] + 300);
    EXPECT_FLOAT_EQ(row.left[AdvancedFilterCmd], row.left[LogLastCmd] + 300 + 122.5f);
}

TEST(CommandRowLayout, DoubleWidthScalesOnlyTheScaledControls) {
    const CommandRowPlaces row = DisplayCommandButtons(2 * 9915, 120, designWidths());
    EXPECT_FLOAT_EQ(row.width[NewCmd], 960);
    EXPECT_FLOAT_EQ(row.width[EditCmd], 960);
    EXPECT_FLOAT_EQ(row.width[HelpCmd], 960);
    EXPECT_FLOAT_EQ(row.width[CaptureCmd], 1380);
    EXPECT_FLOAT_EQ(row.width[SaveCmd], 510);
    EXPECT_FLOAT_EQ(row.width[LogFirstCmd], 300);
    EXPECT_FLOAT_EQ(row.width[AbsoluteNumberLabel], 615);
    // The distance to the right edge does not scale: HelpCmd doubles to 960, but the 240 beside it
    // stays, which gives 18630.
    EXPECT_FLOAT_EQ(row.left[HelpCmd], 2 * 9915 - 960 - 240);
}

TEST(CommandRowLayout, ARowThatDoesNotFitOverlaps) {
    // Kept widths do not shrink, so a narrow tab control gives a negative gap.
    const CommandRowPlaces row = DisplayCommandButtons(3000, 120, designWidths());
    EXPECT_LT(row.gap, 0);
    EXPECT_LT(row.left[EditCmd], row.left[NewCmd] + row.width[NewCmd]);
}

TEST(LogQSOsLayout, TwoColumnsPairsThePanels) {
    const LogQSOsLayout out = LayOutLogQSOsTab(standardLogTab(true, {0, 1, 2, 3}));
    EXPECT_EQ(out.twoColumns, 1);
    // The QSO panel fills the left column's first row, so panel 0 goes to its right at 120 + 9375
    // + 120 = 9615. Panel 0 is 1215 high in one column and is stretched here to the QSO panel's
    // 1740.
    EXPECT_FLOAT_EQ(out.qso.height, 1740);
    EXPECT_TRUE(out.panels[0].placed);
    EXPECT_FLOAT_EQ(out.panels[0].left, 9615);
    EXPECT_FLOAT_EQ(out.panels[0].top, 360);
    EXPECT_FLOAT_EQ(out.panels[0].height, 1740);
    EXPECT_FLOAT_EQ(out.panels[1].left, 120);
    // Each row starts one margin below the row above: 360 + 1740 + 120 = 2220, then 2220 + 2760 +
    // 120 = 5100 for panel 3.
    EXPECT_FLOAT_EQ(out.panels[1].top, 2220);
    EXPECT_FLOAT_EQ(out.panels[1].height, 2760);
    EXPECT_FLOAT_EQ(out.panels[2].left, 9615);
    EXPECT_FLOAT_EQ(out.panels[2].top, 2220);
    EXPECT_FLOAT_EQ(out.panels[2].height, 2760);
    EXPECT_FLOAT_EQ(out.panels[3].left, 120);
    EXPECT_FLOAT_EQ(out.panels[3].top, 5100);
    EXPECT_FLOAT_EQ(out.panels[3].height, 1440);
    for (int n = 4; n < kPanelCount; ++n)
        EXPECT_FALSE(out.panels[n].placed) << n;
    EXPECT_FLOAT_EQ(out.panelEnableFrameLeft, 19020);
    // The area ends at the bottom of panel 3, 5100 + 1440 = 6540. The command row follows one
    // margin lower at 6660, and the grid at 6660 + 288 + 120 = 7068.
    EXPECT_FLOAT_EQ(out.panelAreaHeight, 6540);
    EXPECT_FLOAT_EQ(out.commandRowTop, 6660);
    EXPECT_FLOAT_EQ(out.gridTop, 7068);
    EXPECT_FLOAT_EQ(out.minimumWidth, 19410);
    // Panel 3 was the last one placed on the left, so it is the left frame index, and the next
    // column is the right-hand one.
    EXPECT_EQ(out.leftFrameIndex, 3);
    EXPECT_EQ(out.nextCol, 1);
    // The window was narrower than the two columns need.
    ASSERT_TRUE(out.widenedWidth.has_value());
    EXPECT_FLOAT_EQ(*out.widenedWidth, 19410);
    EXPECT_FLOAT_EQ(out.tabWidth, 19410);
    EXPECT_FLOAT_EQ(out.gridWidth, 19410 - 360);
}

TEST(LogQSOsLayout, APanelBesideTheQSOPanelMakesBothEquallyHighForThisLayoutOnly) {
    LogQSOsInput in = standardLogTab(true, {1, 2});
    const LogQSOsLayout out = LayOutLogQSOsTab(in);
    EXPECT_FLOAT_EQ(out.panels[1].left, 9615);
    EXPECT_FLOAT_EQ(out.panels[1].top, 360);
    // Panel 1 is higher than the QSO panel's 1740, so this time the QSO panel is the one
    // stretched, to 2055. The next row then starts at 360 + 2055 + 120 = 2535.
    EXPECT_FLOAT_EQ(out.qso.height, 2055);
    EXPECT_FLOAT_EQ(out.panels[1].height, 2055);
    EXPECT_FLOAT_EQ(out.panels[2].left, 120);
    EXPECT_FLOAT_EQ(out.panels[2].top, 360 + 2055 + 120);
    EXPECT_FLOAT_EQ(out.panelEnableFrameLeft, 9615 + 9375 + 30);
    // The stored heights are untouched: the next layout starts from 1740 again.
    EXPECT_FLOAT_EQ(in.defaultQSOHeight, 1740);
    // Only the checks are cleared and the visible flags stay set, yet no panel stretches the QSO
    // panel any more.
    in.panelChecked = {};
    in.previousTwoColumns = out.twoColumns;
    EXPECT_FLOAT_EQ(LayOutLogQSOsTab(in).qso.height, 1740);
}

// The check box alone does not give two columns. With nothing to put on the right, the minimum
// width is the one-column 9915, so the 12000 window is wide enough.
TEST(LogQSOsLayout, TwoColumnsWithNoPanelShownIsLaidOutAsOneColumn) {
    const LogQSOsLayout out = LayOutLogQSOsTab(standardLogTab(true, {}));
    EXPECT_EQ(out.twoColumns, 0);
    EXPECT_FLOAT_EQ(out.panelEnableFrameLeft, 120 + 9375 + 30);
    EXPECT_FLOAT_EQ(out.minimumWidth, 9915);
    EXPECT_FLOAT_EQ(out.scriptsLeft, 6000);
    EXPECT_FLOAT_EQ(out.sqlLeft[13], 2880);
    EXPECT_FLOAT_EQ(out.switchLeft, 6840);
    EXPECT_FLOAT_EQ(out.panelAreaHeight, 360 + 1740);
}

TEST(LogQSOsLayout, OneColumnStacksTheVisiblePanels) {
    LogQSOsInput in = standardLogTab(false, {0, 4});
    in.panelChecked[6] = true; // checked but its frame is hidden: not counted in one column
    // These three values are arbitrary. They differ from anything this layout would compute, so
    // finding them in the result shows that they were carried over from the input.
    in.previousPanelAreaHeight = 4321;
    in.previousNextCol = 1;
    in.previousLeftFrameIndex = 5;
    const LogQSOsLayout out = LayOutLogQSOsTab(in);
    EXPECT_FLOAT_EQ(out.panels[0].top, 2220);
    EXPECT_FLOAT_EQ(out.panels[0].left, 120);
    // Panels 1 to 3 are not shown and leave no hole: panel 4 follows panel 0 directly at 2220 +
    // 1215 + 120 = 3555.
    EXPECT_FLOAT_EQ(out.panels[4].top, 2220 + 1215 + 120);
    EXPECT_FALSE(out.panels[6].placed);
    EXPECT_FLOAT_EQ(out.commandRowTop, 2220 + 1215 + 120 + 990 + 120);
    // Only two-column layouts move these.
    EXPECT_FLOAT_EQ(out.panelAreaHeight, 4321);
    EXPECT_EQ(out.nextCol, 1);
    EXPECT_EQ(out.leftFrameIndex, 5);
    EXPECT_EQ(out.twoColumns, 0);
    EXPECT_FLOAT_EQ(out.minimumWidth, 9915);
}

TEST(LogQSOsLayout, TwoColumnFilterButtonsStandInRowsOfEight) {
    const LogQSOsLayout out = LayOutLogQSOsTab(standardLogTab(true, {0}));
    EXPECT_FLOAT_EQ(out.scriptsLeft, 6185 + 540 + 240);
    const float first = out.scriptsLeft + 720 + 240;
    // Buttons 0 to 7 and 8 to 15 share the same left positions, so the second eight stand under
    // the first. The step of 975 is a button's 855 plus a margin of 120.
    for (int k = 0; k < 8; ++k) {
        EXPECT_FLOAT_EQ(out.sqlLeft[k], first + k * 975) << k;
        EXPECT_FLOAT_EQ(out.sqlLeft[8 + k], first + k * 975) << k;
    }
    EXPECT_FLOAT_EQ(out.switchLeft, out.sqlLeft[7] + 855 + 240);
    EXPECT_FLOAT_EQ(out.filterLeft, 120 + 2235 + 120);
    // The switch is placed relative to the filter frame, so its position, its width of 288 and one
    // margin give the frame's width: 15845 + 288 + 120 = 16253.
    EXPECT_FLOAT_EQ(out.filterWidth, out.switchLeft + 288 + 120);
    EXPECT_FLOAT_EQ(out.syncAllLeft, out.filterLeft + out.filterWidth + 120);
}

TEST(LogQSOsLayout, TheFilterBanksAreRedisplayedOnlyWhenTheArrangementChanges) {
    // previous is the arrangement of the last layout, with -1 for none yet. An empty bank means
    // that nothing is to be redisplayed, which is different from a bank of 0.
    struct Case {
        bool twoColumns;
        std::initializer_list<int> shown;
        qint16 previous;
        std::optional<qint16> bank;
    };
    // The lists in shown point to arrays that live as long as this array does. Copying the cases
    // into a container that outlives them would leave the lists dangling.
    const Case cases[] = {
        {false, {}, -1, 0},  // the first layout after loading
        {false, {}, 0, {}},  // a resize that keeps one column
        {true, {0}, 0, 1},   // one column to two
        {true, {0}, 1, {}},  // two columns kept
        {false, {0}, 1, 0},  // two columns to one
        {true, {}, 1, 0},    // two columns checked, nothing in the right-hand column
    };
    for (const Case& c : cases) {
        LogQSOsInput in = standardLogTab(c.twoColumns, c.shown);
        in.previousTwoColumns = c.previous;
        EXPECT_EQ(LayOutLogQSOsTab(in).filterBankToDisplay, c.bank) << c.twoColumns << " " << c.previous;
    }
}

TEST(LogQSOsLayout, TheGridTakesTheRemainingHeight) {
    LogQSOsInput in = standardLogTab(false, {});
    in.windowHeight = 9000;
    in.gridRowHeight = 255;
    const LogQSOsLayout out = LayOutLogQSOsTab(in);
    EXPECT_FLOAT_EQ(out.commandRowTop, 2220);
    EXPECT_FLOAT_EQ(out.gridTop, 2220 + 288 + 120);
    EXPECT_FLOAT_EQ(out.sortTop, 9000 - 1224);
    // The quotient is 4548 / 255 = 17.8, so 18 rows. The count does not set the grid's height,
    // which takes all the space down to one margin above the sort row: 5028.
    EXPECT_EQ(out.logGridRows, qint16(std::nearbyint((9000 - 1224 - 600 - 2628) / 255.0)));
    EXPECT_FALSE(out.grownHeight.has_value());
    EXPECT_FLOAT_EQ(out.gridHeight, 9000 - 1224 - 2628 - 120);
    EXPECT_FLOAT_EQ(out.tabHeight, 9000 - 1224 + 612 + 240);
    EXPECT_FLOAT_EQ(out.syncAllTop, out.sortTop + 240);
    EXPECT_FLOAT_EQ(out.windowHeight, 9000);
}

TEST(LogQSOsLayout, AWindowTooShortForThreeRowsGrowsToExactlySixRowHeights) {
    LogQSOsInput in = standardLogTab(false, {});
    in.windowHeight = 4000;
    in.gridRowHeight = 255;
    const LogQSOsLayout out = LayOutLogQSOsTab(in);
    // The window has less than no room, (4000 - 4452) / 255, and the count is raised to the
    // minimum of 3. It is not worked out again for the grown window, where the same formula would
    // give 4.
    EXPECT_EQ(out.logGridRows, 3);
    // An assertion that ends the test is needed here, because reading an empty optional on the
    // next line would be undefined.
    ASSERT_TRUE(out.grownHeight.has_value());
    EXPECT_FLOAT_EQ(*out.grownHeight, 6 * 255 + 2628 + 1224);
    EXPECT_FLOAT_EQ(out.sortTop, *out.grownHeight - 1224);
    EXPECT_FLOAT_EQ(out.gridHeight, 6 * 255 - 120);
    EXPECT_FALSE(out.insufficientHeight);
}

TEST(LogQSOsLayout, AGridWithoutRoomForOneRowGetsEightMargins) {
    LogQSOsInput in = standardLogTab(false, {});
    in.windowHeight = 4000;
    in.gridRowHeight = 0; // a grid that reports no row height
    const LogQSOsLayout out = LayOutLogQSOsTab(in);
    EXPECT_TRUE(out.insufficientHeight);
    // Six row heights of 0 add nothing, so the grid would get 6 * 0 - 120 = -120. The fallback of
    // 8 * 120 = 960 replaces it, and the flag reports the case.
    EXPECT_FLOAT_EQ(out.gridHeight, 960);
}

TEST(LogQSOsLayout, RowsAreRoundedHalfToEven) {
    LogQSOsInput in = standardLogTab(false, {});
    in.gridRowHeight = 100;
    // (window - 1224 - 600 - 2628) / 100 = 4.5 rounds to 4, 5.5 to 6.
    in.windowHeight = 4452 + 450;
    EXPECT_EQ(LayOutLogQSOsTab(in).logGridRows, 4);
    in.windowHeight = 4452 + 550;
    EXPECT_EQ(LayOutLogQSOsTab(in).logGridRows, 6);
}

TEST(OtherTabsLayout, FixedTabsTakeTheirDesignSize) {
    struct Case {
        int tab;
        float tabHeight;
        float width;
    };
    for (const Case& c : {Case{2, 7548, 11115}, Case{4, 11088, 9915}, Case{5, 6408, 9915}}) {
        const FixedTabLayout out = LayOutFixedTab(FixedTabDesign(c.tab, 120));
        EXPECT_FLOAT_EQ(out.tabHeight, c.tabHeight) << c.tab;
        EXPECT_FLOAT_EQ(out.windowWidth, c.width) << c.tab;
        EXPECT_FLOAT_EQ(out.tabWidth, c.width) << c.tab;
        // Tab 2 has half the bottom margin of the other two: its window is 375 + 7548 + 120 = 8043
        // high.
        const float margin = c.tab == 2 ? 120 : 240;
        EXPECT_FLOAT_EQ(out.windowHeight, 375 + c.tabHeight + margin) << c.tab;
    }
}

TEST(OtherTabsLayout, QSLTabGrowsByTheMissingHeightAndWidensToItsMinimum) {
    QSLTabInput in;
    in.windowWidth = 9000;
    in.gridRowHeight = 240;
    // Exactly 4.5 rows fit: nothing grows.
    const float fixedPart = 375 + 1440 + 2295 + 600 + 240 + (4380 + 300 - 3720);
    // 4.5 rows of 240 are 1080, so this is the lowest window that need not grow. The width of 9000
    // is still below the minimum of 11115.
    in.windowHeight = fixedPart + 1080;
    QSLTabLayout out = LayOutQSLTab(in);
    EXPECT_FALSE(out.grownHeight.has_value());
    EXPECT_FLOAT_EQ(out.gridHeight, 1080);
    // 100 twips short: the window grows by exactly 100.
    in.windowHeight = fixedPart + 980;
    out = LayOutQSLTab(in);
    ASSERT_TRUE(out.grownHeight.has_value());
    EXPECT_FLOAT_EQ(*out.grownHeight, in.windowHeight + 100);
    EXPECT_FLOAT_EQ(out.gridHeight, 1080);
    EXPECT_FLOAT_EQ(out.minimumWidth, 11115);
    ASSERT_TRUE(out.widenedWidth.has_value());
    EXPECT_FLOAT_EQ(*out.widenedWidth, 11115);
    EXPECT_FLOAT_EQ(out.queueFrameWidth, 11115 - 420);
    EXPECT_FLOAT_EQ(out.gridWidth, 11115 - 420 - 240);
    // The rows and frames below the grid.
    EXPECT_FLOAT_EQ(out.addNeededTop, 240 + 1080 + 120);
    EXPECT_FLOAT_EQ(out.enableAllTop, out.addNeededTop + 300 + 360);
    EXPECT_FLOAT_EQ(out.queueFrameHeight, out.enableAllTop + 300 + 120);
    EXPECT_FLOAT_EQ(out.processTop, 1440 + out.queueFrameHeight + 105);
    EXPECT_FLOAT_EQ(out.tabHeight, out.processTop + 2295 + 180);
    // These buttons are checked by their distance from the tab's bottom, since they hang from that
    // edge and not from the grid.
    EXPECT_FLOAT_EQ(out.tabHeight - out.helpTop, 600);
    EXPECT_FLOAT_EQ(out.tabHeight - out.configTop, 1080);
    EXPECT_FLOAT_EQ(out.tabHeight - out.syncAllTop, 2160);
    // A wide, tall window keeps its size.
    in.windowHeight = 12000;
    in.windowWidth = 14000;
    out = LayOutQSLTab(in);
    EXPECT_FALSE(out.grownHeight.has_value());
    EXPECT_FALSE(out.widenedWidth.has_value());
    EXPECT_FLOAT_EQ(out.tabWidth, 14000);
}

TEST(OtherTabsLayout, QSLNavigationButtonsAreRightAlignedHalfAMarginApart) {
    QSLTabInput in;
    in.windowHeight = 12000;
    in.windowWidth = 12000;
    // Four different widths, so that a button placed with its neighbour's width would fail the
    // test.
    in.navWidth = {288, 300, 312, 324};
    const QSLTabLayout out = LayOutQSLTab(in);
    const float frameWidth = 12000 - 420;
    EXPECT_FLOAT_EQ(out.navLeft[3], frameWidth - 324 - 120);
    EXPECT_FLOAT_EQ(out.navLeft[2], out.navLeft[3] - 312 - 60);
    EXPECT_FLOAT_EQ(out.navLeft[1], out.navLeft[2] - 300 - 60);
    EXPECT_FLOAT_EQ(out.navLeft[0], out.navLeft[1] - 288 - 60);
}

TEST(OtherTabsLayout, MyQTHsTabKeepsFourAndAHalfRows) {
    MyQTHsTabInput in;
    in.gridRowHeight = 255;
    in.gridTop = 4320;
    // Both dimensions start too small, so one call has to grow the height and widen the window.
    in.windowWidth = 5000;
    // round(4.5 * 255) = round(1147.5) = 1148 (halves to even).
    in.windowHeight = 375 + 4320 + 240 + 1000;
    MyQTHsTabLayout out = LayOutMyQTHsTab(in);
    ASSERT_TRUE(out.grownHeight.has_value());
    // The window leaves 1000 for the grid, 148 less than the 1148 needed. The result agrees with
    // the tab height below: 375 + 5708 = 6083.
    EXPECT_FLOAT_EQ(*out.grownHeight, in.windowHeight + 148);
    EXPECT_FLOAT_EQ(out.gridHeight, 1148);
    EXPECT_FLOAT_EQ(out.tabHeight, 4320 + 1148 + 240);
    EXPECT_FLOAT_EQ(out.minimumWidth, 8355 + 1200 + 360);
    ASSERT_TRUE(out.widenedWidth.has_value());
    EXPECT_FLOAT_EQ(out.gridWidth, out.minimumWidth - 300);
    in.windowHeight = 20000;
    in.windowWidth = 20000;
    out = LayOutMyQTHsTab(in);
    EXPECT_FALSE(out.grownHeight.has_value());
    EXPECT_FALSE(out.widenedWidth.has_value());
    // With room to spare, the grid takes everything between its top and the bottom margin, here
    // 15065, without rounding to whole rows.
    EXPECT_FLOAT_EQ(out.gridHeight, 20000 - 375 - 4320 - 240);
}
