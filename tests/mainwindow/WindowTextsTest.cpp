// Texts the operator reads in the shown windows: the Award panel names each
// of its four grid items, the award tracking window writes a band alike on
// its DXCC and WAZ tabs, and captions carry no stray double blank.
#include "QSORecordFixture.h"

#include "awards/window/AwardProgressUI.h"
#include "config/setup/LogPageDisplayColors.h"
#include "platform/forms/RecordsetModel.h"
#include "reports/DXCCSummary.h"

#include <QTest>

namespace {

class WindowTextsTest : public QSORecordTest {};

TEST_F(WindowTextsTest, TheAwardPanelNamesItsFourGrids) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    const std::pair<int, const char*> grids[] = {{Item::GRIDSQUARE, "grid 1"},
                                                 {Item::APP_Varnoke_Grid2, "grid 2"},
                                                 {Item::APP_Varnoke_Grid3, "grid 3"},
                                                 {Item::APP_Varnoke_Grid4, "grid 4"}};
    for (const auto& [item, caption] : grids)
        EXPECT_EQ(qsoItemPanels().fieldlabel[item].caption(), QString::fromLatin1(caption)) << item;
}

TEST_F(WindowTextsTest, BandsAreWrittenAlikeOnTheDXCCAndWAZTabsAndTheSummary) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    AwardProgressUI& ui = awardProgressUI();
    ui.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.window()));
    // The DXCC grid's M160 and M6 columns (fields 3 and 12), its detail
    // grid's first and last band, the WAZ detail grid's first band.
    const platform::forms::RecordsetModel* dxcc = ui.ProgressGrid.model();
    ASSERT_NE(dxcc, nullptr);
    EXPECT_EQ(dxcc->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("160m"));
    EXPECT_EQ(dxcc->headerData(12, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" 6m"));
    EXPECT_EQ(ui.DetailGrid.textMatrix(0, 1), QStringLiteral("160m"));
    EXPECT_EQ(ui.DetailGrid.textMatrix(0, 11), QStringLiteral("2m"));
    EXPECT_EQ(ui.WAZDetailGrid.textMatrix(0, 1), QStringLiteral("160m"));
    // The DXCC summary's band rows.
    DXCCSummary& summary = dxccSummary();
    summary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(summary.window()));
    EXPECT_EQ(summary.DeletedGrid.textMatrix(10, 0), QStringLiteral("160m "));
    EXPECT_EQ(summary.DeletedGrid.textMatrix(19, 0), QStringLiteral("6m "));
}

TEST_F(WindowTextsTest, CaptionsKeepTheirTwoBlanks) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    LogPageDisplayColors& colors = logPageDisplayColors();
    colors.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(colors.window()));
    EXPECT_EQ(colors.FontColorCmd[2].caption(), QStringLiteral("Unworked  DX Band or Mode"));
    EXPECT_TRUE(corvelSetup().SpotIOTAPOTASOTAWWFFCheck.caption().startsWith(QStringLiteral("Spot  IOTA,POTA,SOTA,")))
        << corvelSetup().SpotIOTAPOTASOTAWWFFCheck.caption().toStdString();
}

} // namespace
