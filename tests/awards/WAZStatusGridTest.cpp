// The WAZ detail grid: its layout, the letters' colours and the white cells
// that the sought awards still need.
#include "awards/kit/AwardNeedCodes.h"
#include "awards/waz/WAZStatusGrid.h"
#include "common/Options.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/VbColor.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr long kWhite = 0xFFFFFF;

class WAZStatusGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        WAZStatusString::FormatGrid(grid, true);
        back = platform::forms::fromQColor(window.palette().color(QPalette::Window));
    }
    void TearDown() override { Options::resetNeutralStore(); }
    // The white data cells as "band/mode" columns ("20m/SSB").
    QStringList whiteCells() const {
        QStringList cells;
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 10; ++c)
                if (grid.cellBackColor(r, c) == kWhite)
                    cells << grid.textMatrix(0, c) + QLatin1Char('/') + grid.textMatrix(r, 0);
        return cells;
    }
    static QString with(std::initializer_list<std::tuple<int, int, const char*>> cells) {
        QString s = WAZStatusString::Initialize();
        for (const auto& [band, mode, letter] : cells)
            s = WAZStatusString::SetProgress(s, band, mode, QString::fromLatin1(letter));
        return s;
    }
    QWidget window;
    platform::forms::FlexGrid grid{&window};
    long back = 0;
};

TEST_F(WAZStatusGridTest, LayoutHeadersAndBold) {
    ASSERT_EQ(grid.rows(), 7);
    ASSERT_EQ(grid.cols(), 11);
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("160m"));
    EXPECT_EQ(grid.textMatrix(0, 10), QStringLiteral("6m"));
    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("SSB"));
    EXPECT_EQ(grid.textMatrix(6, 0), QStringLiteral("DIGITAL"));
    EXPECT_EQ(grid.cellBackColor(0, 5), back);
    EXPECT_EQ(grid.cellBackColor(3, 0), back);
    EXPECT_TRUE(grid.cellFontBold(2, 2));
    WAZStatusString::FormatGrid(grid, false);
    EXPECT_FALSE(grid.cellFontBold(2, 2));
    EXPECT_FALSE(grid.cellFontBold(0, 2));
    EXPECT_FALSE(grid.cellFontBold(2, 0));
}

TEST_F(WAZStatusGridTest, LettersAndTheirColours) {
    WAZStatusString::UpdateGrid(grid, with({{3, 15, "W"}, {4, 15, "Q"}, {5, 15, "R"}, {6, 15, "C"}, {7, 15, "V"},
                                            {8, 15, "S"}, {9, 15, "X"}}));
    const struct {
        int col;
        const char* text;
        long colour;
    } cells[] = {{1, "W", platform::forms::rgb(255, 0, 0)}, {2, "Q", platform::forms::rgb(0, 0, 255)},
                 {3, "R", platform::forms::rgb(0, 0, 255)}, {4, "C", 0},
                 {5, "V", 0},                               {6, "", -1},
                 {7, "", -1}};
    for (const auto& c : cells) {
        EXPECT_EQ(grid.textMatrix(1, c.col), QString::fromLatin1(c.text)) << c.col;
        if (c.colour >= 0)
            EXPECT_EQ(grid.cellForeColor(1, c.col), c.colour) << c.col;
    }
    // Nothing sought: no cell is marked.
    EXPECT_TRUE(whiteCells().isEmpty());
}

TEST_F(WAZStatusGridTest, NeededCellsOfTheSoughtAwards) {
    // No progress at all: every cell blank and white, whatever is sought.
    for (const QString& empty : {QString(), WAZStatusString::Initialize()}) {
        WAZStatusString::UpdateGrid(grid, empty);
        EXPECT_EQ(whiteCells().size(), 60);
        EXPECT_EQ(grid.textMatrix(4, 4), QStringLiteral(" "));
    }
    // A mode sought with no band sought marks nothing.
    Options::SetWAZModeCheck(15, true);
    WAZStatusString::UpdateGrid(grid, with({{7, 15, "W"}}));
    EXPECT_TRUE(whiteCells().isEmpty());

    // SSB, 20 m and 15 m sought; 20 m SSB confirmed, 15 m SSB worked: the
    // whole 15 m column.
    Options::SetWAZBandCheck(7, true);
    Options::SetWAZBandCheck(9, true);
    WAZStatusString::UpdateGrid(grid, with({{7, 15, "C"}, {9, 15, "W"}}));
    EXPECT_EQ(whiteCells(), (QStringList{"15m/SSB", "15m/CW", "15m/RTTY", "15m/AM", "15m/SSTV", "15m/DIGITAL"}));
    // Both worked: the SSB row and both columns.
    WAZStatusString::UpdateGrid(grid, with({{7, 15, "W"}, {9, 15, "W"}}));
    EXPECT_EQ(whiteCells().size(), 10 + 6 + 6 - 2);

    // A band-mode award marks its cell until confirmed, never on 160 m or 6 m.
    Options::resetNeutralStore();
    Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(7, 16), true);
    Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(3, 16), true);
    WAZStatusString::UpdateGrid(grid, with({{5, 15, "W"}}));
    EXPECT_EQ(whiteCells(), QStringList{"20m/CW"});
    WAZStatusString::UpdateGrid(grid, with({{7, 16, "V"}}));
    EXPECT_TRUE(whiteCells().isEmpty());
    // Not blank but not 88 long: no letters, the marks from the sought awards alone.
    WAZStatusString::UpdateGrid(grid, QStringLiteral("W"));
    EXPECT_EQ(whiteCells(), QStringList{"20m/CW"});
    EXPECT_EQ(grid.textMatrix(1, 1), QString());
}

} // namespace
