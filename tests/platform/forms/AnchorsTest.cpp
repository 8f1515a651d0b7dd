// Fixed layouts from a table of anchors: near and far edges, sizes, and the
// small windows where a far edge would pass the near one.
#include "platform/forms/Anchors.h"
#include "platform/forms/Label.h"

#include "FormsFixture.h"

using AnchorsTest = FormsTest;

TEST_F(AnchorsTest, EdgesFollowTheClientAreaAndNeverPassTheNearEdge) {
    using namespace platform::forms;
    Label stretched{client()};
    Label atRight{client()};
    Label fixedBox{client()};
    const std::vector<Anchor> table = {
        {stretched, nearEdge(120), nearEdge(150), farEdge(120), farEdge(300)},
        {atRight, farEdge(1320), nearEdge(660), extent(1200), extent(375)},
        {fixedBox, nearEdge(30), nearEdge(45), extent(600), extent(300)},
    };
    struct Case {
        double width, height;
        double stretchedBox[4]; // left, top, width, height
        double atRightLeft;
    } cases[] = {
        {6000, 3000, {120, 150, 5760, 2550}, 4680},
        {1320, 3000, {120, 150, 1080, 2550}, 0},
        // Too small for the span between the edges: the whole client extent.
        {225, 450, {120, 150, 225, 450}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ApplyAnchors(table, c.width, c.height);
        EXPECT_DOUBLE_EQ(stretched.left(), c.stretchedBox[0]);
        EXPECT_DOUBLE_EQ(stretched.top(), c.stretchedBox[1]);
        EXPECT_DOUBLE_EQ(stretched.width(), c.stretchedBox[2]);
        EXPECT_DOUBLE_EQ(stretched.height(), c.stretchedBox[3]);
        EXPECT_DOUBLE_EQ(atRight.left(), c.atRightLeft);
        EXPECT_DOUBLE_EQ(atRight.width(), 1200);
        EXPECT_DOUBLE_EQ(atRight.height(), 375);
        EXPECT_DOUBLE_EQ(fixedBox.left(), 30);
        EXPECT_DOUBLE_EQ(fixedBox.top(), 45);
        EXPECT_DOUBLE_EQ(fixedBox.width(), 600);
    }
}
