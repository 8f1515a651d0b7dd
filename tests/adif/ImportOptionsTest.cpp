// The import options as the Import QSOs tab holds them, and the flags of an
// "externallog" command that take the place of five of them.
#include "adif/import/ImportOptions.h"
#include "adif/import/ImportQSOsTab.h"
#include "adif/import/ImportTabLink.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace importoptionstest {

class TabOfTest final : public ImportTabLink {
public:
    explicit TabOfTest(const ImportQSOsTab& tab) : tab_(tab) {}
    ADIF::ImportOptions ImportOptionValues() override { return tab_.Options(); }

private:
    const ImportQSOsTab& tab_;
};

} // namespace importoptionstest
using namespace importoptionstest;

TEST(ImportOptions, TheTabsControlsAndTheExternalLogFlags) {
    QWidget page;
    ImportQSOsTab tab(&page);
    tab.build();
    TabOfTest link(tab);
    ScopedLink<ImportTabLink> installed{link};

    tab.ImportDefaultCheckbox[4].setValue(1);
    tab.ReplaceItemCheck[5].setValue(1);
    tab.ImportCallsign[3].setText(QStringLiteral("via FT8"));
    tab.ImportDuplicateOptionsCheckbox[3].setValue(1);
    tab.DupCheckRange.setText(QStringLiteral("2"));
    tab.ImportOverrideCheck.setValue(1);
    tab.ImportQueryLotWcheck.setValue(0);
    tab.ImportStyleButton[10].setValue(true);
    ADIF::ImportOptions o = ADIF::RecordImportOptions(false);
    EXPECT_TRUE(o.DefaultImportTXPower);
    EXPECT_FALSE(o.DefaultAntPath);
    EXPECT_TRUE(o.AppendComment);
    EXPECT_EQ(o.AppendCommentValue, QStringLiteral("via FT8"));
    EXPECT_TRUE(o.ImportDuplicateCheckMerge);
    EXPECT_FALSE(o.ImportDuplicateCheckGridsquares);
    EXPECT_EQ(o.DupCheckRange, QStringLiteral("2"));
    EXPECT_EQ(o.ImportStyle, 10);
    EXPECT_TRUE(o.ImportOverride);

    ADIF::ExternalLogParams p;
    p.UpdateLoTW = true;
    ADIF::SetExternalLogParams(p);
    o = ADIF::RecordImportOptions(true);
    EXPECT_FALSE(o.ImportOverride) << "the command's flag, not the checked box";
    EXPECT_TRUE(o.ImportQueryLotW) << "the command's flag, not the clear box";
    EXPECT_TRUE(o.DefaultImportTXPower) << "options without a flag stay the tab's";
    ADIF::SetExternalLogParams({});
}
