// The DXCC mode filter of the award tracking window: four fixed modes and the
// operator's own digital mode.
#include "QSORecordFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "common/TextHelpers.h"

namespace {

// Fills the DXCC mode filter twice through InitializeDXCCProgressModeFilterCombo, once with a
// digital mode chosen on the setup window and once without, and compares the rows, their column
// numbers and the selection.
class SelectorListsTest : public QSORecordTest {};

TEST_F(SelectorListsTest, TheDXCCModeFilterEndsWithTheOperatorsDigitalMode) {
    startOnNewLog();
    platform::forms::ComboBox& filter = awardProgressUI().ProgressModeFilterCombo;
    platform::forms::ComboBox& userMode = corvelSetup().UserMode1Combo;
    const auto chooseUserMode = [&userMode](const QString& mode) {
        corvelSetup().SetIgnoreUserMode1ComboClick(true);
        if (mode.isEmpty()) {
            userMode.setListIndex(-1);
        } else if (!Common::SetCombo(userMode, mode)) {
            userMode.addItem(mode);
            Common::SetCombo(userMode, mode);
        }
        // Lowered before the assertion below, because a failed ASSERT returns from the lambda at
        // once and would leave the flag raised.
        corvelSetup().SetIgnoreUserMode1ComboClick(false);
        ASSERT_EQ(userMode.text(), mode);
    };
    const long columns[] = {-1, 14, 15, 16, 17};
    // With a digital mode of the operator's own, then without one.
    for (const QString& mode : {QStringLiteral("RTTY"), QString()}) {
        SCOPED_TRACE(mode.toStdString());
        chooseUserMode(mode);
        CorvelModule::InitializeDXCCProgressModeFilterCombo();
        // With RTTY, row 4 exists and carries column 17; without a mode the loop stops at row 3,
        // column 16.
        const int expected = mode.isEmpty() ? 4 : 5;
        ASSERT_EQ(filter.listCount(), expected);
        for (int i = 0; i < expected; ++i)
            EXPECT_EQ(filter.itemData(i), columns[i]) << i;
        EXPECT_EQ(filter.list(0), QStringLiteral("MIXED"));
        EXPECT_EQ(filter.list(3), QStringLiteral("DIGI"));
        if (!mode.isEmpty())
            EXPECT_EQ(filter.list(4), mode);
        EXPECT_EQ(filter.listIndex(), -1) << "a refill selects nothing";
    }
}

} // namespace
