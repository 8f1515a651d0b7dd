// The DXCC mode filter of the award tracking window: four fixed modes, then
// the operator's own digital mode when the options name one.
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "common/Options.h"
#include "platform/forms/DefaultInstance.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ProgressModeFilter, FourFixedModesThenTheOperatorsDigitalModeWhenThereIsOne) {
    const struct {
        const char* userMode;
        QStringList entries;
        std::vector<long> columns;
    } cases[] = {
        {"", {"MIXED", "PHONE", "CW", "DIGI"}, {-1, 14, 15, 16}},
        {"FT8", {"MIXED", "PHONE", "CW", "DIGI", "FT8"}, {-1, 14, 15, 16, 17}},
        {"", {"MIXED", "PHONE", "CW", "DIGI"}, {-1, 14, 15, 16}},  // a refill drops the mode again
    };
    platform::forms::ComboBox& filter = awardProgressUI().ProgressModeFilterCombo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userMode);
        Options::SetUserMode1Combo(QString::fromLatin1(c.userMode));
        CorvelModule::InitializeDXCCProgressModeFilterCombo();
        ASSERT_EQ(filter.listCount(), c.entries.size());
        for (int i = 0; i < filter.listCount(); ++i) {
            EXPECT_EQ(filter.list(i), c.entries[i]) << i;
            EXPECT_EQ(filter.itemData(i), c.columns[static_cast<size_t>(i)]) << i;
        }
        EXPECT_EQ(filter.listIndex(), -1) << "a refill selects nothing";
    }
    Options::SetUserMode1Combo(QString());
    platform::forms::destroyDefaultInstances();
}

} // namespace
