// The award window's layout arithmetic: the grid fills the height, frames
// stack under it, the window grows to keep the grid a few rows high.
#include "awards/window/AwardWindowLayout.h"

#include <gtest/gtest.h>

namespace {

using AwardWindowLayout::Compute;
using AwardWindowLayout::Input;
using AwardWindowLayout::Result;

Input wpx(int height, double rowHeight = 240) {
    Input in;
    in.tab = 6;
    in.height = height;
    in.rowHeight = rowHeight;
    return in;
}

TEST(AwardWindowLayout, TheWorkedExample) {
    Result out;
    ASSERT_TRUE(Compute(wpx(6000), out));
    EXPECT_EQ(out.gridHeight, 3210);
    EXPECT_EQ(out.filterTop, 3570);
    EXPECT_EQ(out.frameHeight, 4905);
    EXPECT_EQ(out.tabHeight, 5505);
    EXPECT_EQ(out.configTop, 4785);
    EXPECT_EQ(out.helpTop, 4257);
    EXPECT_EQ(out.windowWidth, 11835);
    EXPECT_EQ(out.tabWidth, 10305);
    EXPECT_EQ(out.grow, 0);
}

TEST(AwardWindowLayout, TheGridKeepsItsRowsAndTallWindowsDoNotOverflow) {
    Result out;
    // 3.25 rows of 240 = 780: a window below 3570 grows by the shortfall.
    ASSERT_TRUE(Compute(wpx(3000), out));
    EXPECT_EQ(out.gridHeight, 780);
    EXPECT_EQ(out.grow, 3570 - 3000);
    // WAS: 4.25 rows and the scroll bar between grid and filter frame.
    Input was = wpx(3000);
    was.tab = 4;
    ASSERT_TRUE(Compute(was, out));
    EXPECT_EQ(out.gridHeight, 1020);
    EXPECT_EQ(out.scrollTop, out.filterTop - 383); // 1.5 x 255, to the even neighbour
    EXPECT_EQ(out.scrollWidth, 9885);
    // A window far taller than 16 bits of twips.
    ASSERT_TRUE(Compute(wpx(40000), out));
    EXPECT_EQ(out.gridHeight, 40000 - 375 - 480 - 1215 - 720);
    // DXCC: the detail frame under the filter, Summary 2 x B below its top.
    Input dxcc = wpx(8000);
    dxcc.tab = 0;
    dxcc.filterHeight = 1095;
    dxcc.detailHeight = 1695;
    ASSERT_TRUE(Compute(dxcc, out));
    EXPECT_EQ(out.detailTop, out.filterTop + 1095 + 120);
    EXPECT_EQ(out.summaryTop, out.detailTop + 240);
    EXPECT_EQ(out.frameHeight, out.detailTop + 1695 + 120);
    EXPECT_FALSE(Compute(Input{.tab = 7}, out));
}

// The height that gives a grid so many rows, whether the window stands
// taller or shorter than the few rows' minimum; it lays the grid out at them.
TEST(AwardWindowLayout, TheHeightForSoManyRows) {
    EXPECT_EQ(AwardWindowLayout::HeightForRows(wpx(6000), 15), 6000 + 15 * 240 - 3210);
    EXPECT_EQ(AwardWindowLayout::HeightForRows(wpx(3000), 15), 6390);
    Result out;
    ASSERT_TRUE(Compute(wpx(6390), out));
    EXPECT_EQ(out.gridHeight, 15 * 240);
    EXPECT_EQ(AwardWindowLayout::HeightForRows(Input{.tab = 7}, 15), 0);
}

} // namespace
