// The DXCC mode filter of the award tracking window: four fixed modes and the
// operator's own digital mode.
#include "QSORecordFixture.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressUI.h"

namespace {

class SelectorListsTest : public QSORecordTest {};

TEST_F(SelectorListsTest, TheDXCCModeFilterEndsWithTheOperatorsDigitalMode) {
    startOnNewLog();
    platform::forms::ComboBox& filter = awardProgressUI().ProgressModeFilterCombo;
    platform::forms::ComboBox& userMode = corvelSetup().UserMode1Combo;
    CorvelModule::InitializeDXCCProgressModeFilterCombo();
    const int expected = userMode.text().isEmpty() ? 4 : 5;
    ASSERT_EQ(filter.listCount(), expected);
    const long columns[] = {-1, 14, 15, 16, 17};
    for (int i = 0; i < expected; ++i)
        EXPECT_EQ(filter.itemData(i), columns[i]) << i;
    EXPECT_EQ(filter.list(0), QStringLiteral("MIXED"));
    EXPECT_EQ(filter.list(3), QStringLiteral("DIGI"));
    EXPECT_EQ(filter.listIndex(), -1) << "a refill selects nothing";
    if (expected == 5) {
        EXPECT_EQ(filter.list(4), userMode.text());
        // No digital mode of the operator's own: four entries.
        corvelSetup().SetIgnoreUserMode1ComboClick(true);
        userMode.setListIndex(-1);
        corvelSetup().SetIgnoreUserMode1ComboClick(false);
        ASSERT_EQ(userMode.text(), QString());
        CorvelModule::InitializeDXCCProgressModeFilterCombo();
        EXPECT_EQ(filter.listCount(), 4);
    }
}

} // namespace
