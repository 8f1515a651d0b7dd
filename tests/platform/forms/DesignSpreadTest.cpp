/*
 * Feeds rows of captions and other controls to spreadDesignColumns and checks that one factor for
 * the whole design gives each caption its needed width without running into its neighbours.
 */
#include "platform/forms/DesignSpread.h"

#include <gtest/gtest.h>
#include <vector>

TEST(DesignSpread, ColumnsSpreadForCaptionsWiderThanTheirRoom) {
    using platform::forms::DesignPlace;
    // Row 1: two captions in a run before a box ("RST sent" before 1440),
    // row 2: a caption with alternatives at one spot, a button.
    const auto place = [](int row, double left, double width, bool caption, double needed) {
        return DesignPlace{row, left, width, caption, needed};
    };
    struct Case {
        const char* what;
        std::vector<DesignPlace> places;
        double spread;
    };
    // The largest ratio of needed width to room sets the factor. In the third case the second
    // caption alone fits (900 in 1440 - 480 = 960), but the run needs 700 + 900 = 1600 in 1440 -
    // 120 = 1320, so the factor is 1600 / 1320.
    const Case cases[] = {
        {"everything fits", {place(1, 120, 375, true, 300), place(1, 480, 375, true, 300), place(1, 1440, 735, false, 0)}, 1},
        {"the second caption needs more than the room to the box",
         {place(1, 120, 375, true, 300), place(1, 480, 375, true, 1200), place(1, 1440, 735, false, 0)}, 1200.0 / 960},
        {"the run needs more than the room from its first caption",
         {place(1, 120, 375, true, 700), place(1, 480, 375, true, 900), place(1, 1440, 735, false, 0)}, 1600.0 / 1320},
        {"alternatives at one spot: the wider counts",
         {place(2, 120, 855, true, 500), place(2, 120, 975, true, 1500), place(2, 1440, 4455, false, 0)}, 1500.0 / 1320},
        {"a button wider than its width", {place(3, 4320, 495, false, 600)}, 600.0 / 495},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = platform::forms::spreadDesignColumns(c.places);
        EXPECT_DOUBLE_EQ(out.spread, c.spread);
        ASSERT_EQ(out.placed.size(), c.places.size());
        for (size_t i = 0; i < c.places.size(); ++i) {
            const auto [left, width] = out.placed[i];
            // A control may be pushed right of its scaled place, never left of it; 1e-9 absorbs
            // rounding.
            EXPECT_GE(left + 1e-9, c.places[i].left * out.spread);
            if (c.places[i].caption) {
                EXPECT_GE(width + 1e-9, c.places[i].needed) << i;
                // Only controls that start strictly further right count as neighbours, so
                // alternatives at one spot may overlap.
                for (size_t j = 0; j < c.places.size(); ++j)
                    if (c.places[j].row == c.places[i].row && c.places[j].left > c.places[i].left)
                        EXPECT_LE(left + width, out.placed[j].first + 1e-9) << i << " runs into " << j;
            } else {
                EXPECT_DOUBLE_EQ(width, c.places[i].width * out.spread);
            }
        }
    }
}
