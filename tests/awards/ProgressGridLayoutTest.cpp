// The DXCC progress grid's layout: shown columns and their order, captions,
// widths, alignment, the bold option and the "F" shown as "C".
#include "ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "common/Options.h"
#include "platform/forms/RecordsetModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Writes known letters into one progress row, has FormatProgressGrid lay out the grid and reads
// the outcome back from the Qt header, the model and the fonts. Each test gets a new log, but the
// grid is reached through awardProgressUI() and the options through static calls, so TearDown puts
// back the options the tests change. Fields are named by their column number in table Progress,
// which is also the header's logical index.
class ProgressGridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/grid.mdb"), {{"291", "K"}, {"230", "DL"}});
        dao::Recordset progress = CorvelModule::GetProgressRecordset();
        // A sort set on a recordset takes effect in the one opened from it, not in the recordset
        // itself. K was added first, so without the reopening moveFirst would not be sure to land
        // on DL.
        progress.setSort(QStringLiteral("Prefix"));
        progress = progress.openRecordset();
        progress.moveFirst(); // DL
        progress.edit();
        // One lower-case and one upper-case F check that both are shown as C; the W between them
        // must come through unchanged.
        progress.setValue(7, QStringLiteral("f"));
        progress.setValue(14, QStringLiteral("W"));
        progress.setValue(19, QStringLiteral("F"));
        progress.update();
        progress.close();
        // With no filter both rows are in the grid, and the display test relies on DL being row 0.
        CorvelModule::RemoveProgressFilter();
    }
    void TearDown() override {
        Options::SetUserMode1Combo(QString());
        Options::SetDisplayRATBoldCheck(false);
        testsupport::closeProgressLog();
    }
    QTableView* view() { return awardProgressUI().ProgressGrid.tableView(); }
    QHeaderView* header() { return view()->horizontalHeader(); }
    QString caption(int field) {
        return awardProgressUI().ProgressGrid.model()->headerData(field, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    testsupport::TempDir dir;
    dao::Database db;
};

TEST_F(ProgressGridLayoutTest, ShowsPrefixEntityModesThenBandsWithTheirCaptions) {
    Options::SetUserMode1Combo(QStringLiteral("PSK"));
    CorvelModule::FormatProgressGrid();
    // Field by shown position: Prefix, CountryStatus, the four modes, the bands.
    const int expected[] = {1, 19, 14, 15, 16, 17, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    QList<int> shown;
    // The loop walks the visual positions and turns each into its field number, so the list gives
    // the order on screen. Fields 0, 2 and 18 are missing from the expected list and must be
    // hidden.
    for (int v = 0; v < header()->count(); ++v)
        if (!header()->isSectionHidden(header()->logicalIndex(v)))
            shown << header()->logicalIndex(v);
    EXPECT_EQ(shown, QList<int>(std::begin(expected), std::end(expected)));
    // Hidden sections keep their visual position: field 0 still takes position 0, so Prefix is at
    // 1 and Entity at 2, though Entity is the second column seen.
    EXPECT_EQ(header()->visualIndex(19), 2);
    const struct {
        int field;
        const char* caption;
    } captions[] = {{1, "Prefix"}, {19, "Entity"}, {14, "Phone"}, {15, "  CW"}, {16, "DIGI"},
                    {17, "PSK"},   {3, "160m"},   {7, "20m"},    {12, " 6m"},  {13, " 2m"}};
    for (const auto& c : captions)
        EXPECT_EQ(caption(c.field), QString::fromLatin1(c.caption)) << c.field;
    // The family follows the configuration the next time the grid is laid out;
    // without one its caption is empty but the column stays.
    Options::SetUserMode1Combo(QString());
    CorvelModule::FormatProgressGrid();
    EXPECT_EQ(caption(17), QString());
    EXPECT_FALSE(header()->isSectionHidden(17));
}

TEST_F(ProgressGridLayoutTest, WidthsAlignmentAndDisplayText) {
    CorvelModule::FormatProgressGrid();
    const QFontMetrics m(QApplication::font());
    // The width is measured with three blanks before the caption. Prefix must also hold six
    // letters A and then grows by a quarter, hence the tolerance of one pixel for rounding. The CW
    // caption has two blanks of its own, which makes five in its check.
    const int prefixWidth = std::max(m.horizontalAdvance(QStringLiteral("   Prefix")), 6 * m.horizontalAdvance('A'));
    EXPECT_NEAR(header()->sectionSize(1), prefixWidth * 1.25, 1.0);
    EXPECT_EQ(header()->sectionSize(15), m.horizontalAdvance(QStringLiteral("     CW")));
    platform::forms::RecordsetModel* model = awardProgressUI().ProgressGrid.model();
    EXPECT_EQ(model->data(model->index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(model->data(model->index(0, 7), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // Row 0 is DL: a stored "f" or "F" shows as "C" in the status columns only.
    platform::forms::DataGrid& grid = awardProgressUI().ProgressGrid;
    EXPECT_EQ(grid.cellText(0, 7), QStringLiteral("C"));
    EXPECT_EQ(grid.cellText(0, 19), QStringLiteral("C"));
    EXPECT_EQ(grid.cellText(0, 14), QStringLiteral("W"));
    EXPECT_EQ(grid.cellText(0, 1), QStringLiteral("DL"));
}

TEST_F(ProgressGridLayoutTest, BoldOptionMakesCellsBoldNotHeadingsAndSurvivesAFilter) {
    Options::SetDisplayRATBoldCheck(true);
    CorvelModule::FormatProgressGrid();
    EXPECT_TRUE(view()->font().bold());
    // In Qt a child widget takes over its parent's font unless it has its own, so the header would
    // turn bold along with the view if its font were not set apart.
    EXPECT_FALSE(header()->font().bold());
    // A new filter rebinds the grid; the layout is made again.
    CorvelModule::FilterProgress(QStringLiteral("Prefix = 'K'"));
    EXPECT_EQ(awardProgressUI().ProgressGrid.rowCount(), 1);
    EXPECT_TRUE(header()->isSectionHidden(0));
    EXPECT_EQ(header()->visualIndex(19), 2);
    EXPECT_TRUE(view()->font().bold());
    Options::SetDisplayRATBoldCheck(false);
    CorvelModule::FormatProgressGrid();
    EXPECT_FALSE(view()->font().bold());
}

} // namespace
