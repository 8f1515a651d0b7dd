// The import options as the Import QSOs tab holds them, and the flags of an
// "externallog" command that take the place of five of them.
#include "adif/import/ImportNotices.h"
#include "adif/import/ImportOptions.h"
#include "adif/import/ImportQSOsTab.h"
#include "adif/import/ImportTabLink.h"
#include "platform/core/PauseHooks.h"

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

// A tab that counts how often it is asked.
class CountingTab final : public ImportTabLink {
public:
    ADIF::ImportOptions ImportOptionValues() override {
        ++reads;
        return options;
    }
    QString RecoverStateProvinceTag() override {
        ++tagReads;
        return tag;
    }
    ADIF::ImportOptions options;
    QString tag;
    int reads = 0, tagReads = 0;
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

// A file import holds the options from one turn of its loop to the next
// pause: the tab is asked once meanwhile, and what changed in a pause (the
// operator's turn) or what the import told the tab is seen by the next read.
TEST(ImportOptions, AHeldImportAsksTheTabOnceBetweenPausesAndSeesWhatChangedMeanwhile) {
    CountingTab tab;
    ScopedLink<ImportTabLink> installed{tab};
    {
        ADIF::ImportOptionsHold hold;
        hold.turn();
        tab.options.AppendComment = true;
        tab.tag = QStringLiteral("QTH");
        EXPECT_TRUE(ADIF::CurrentImportOptions().AppendComment);
        EXPECT_EQ(ADIF::CurrentRecoverStateProvinceTag(), QStringLiteral("QTH"));
        tab.options.AppendComment = false;
        tab.tag = QStringLiteral("STATE");
        EXPECT_TRUE(ADIF::RecordImportOptions(false).AppendComment) << "no pause since: the options read";
        EXPECT_EQ(ADIF::CurrentRecoverStateProvinceTag(), QStringLiteral("QTH"));
        EXPECT_EQ(tab.reads, 1);
        EXPECT_EQ(tab.tagReads, 1);

        platform::beforeBriefPause();
        EXPECT_FALSE(ADIF::CurrentImportOptions().AppendComment) << "the tab as the pause leaves it";
        hold.turn();
        tab.options.DupCheckRange = QStringLiteral("3");
        EXPECT_EQ(ADIF::CurrentImportOptions().DupCheckRange, QStringLiteral("3")) << "read again after the pause";
        EXPECT_EQ(ADIF::CurrentRecoverStateProvinceTag(), QStringLiteral("STATE"));

        tab.options.ImportStyle = 15;
        EXPECT_EQ(ADIF::CurrentImportOptions().ImportStyle, 0);
        emit importNotices().writelogStyleDeselected();
        EXPECT_EQ(ADIF::CurrentImportOptions().ImportStyle, 15) << "read again after the import told the tab";
    }
    const int before = tab.reads;
    (void)ADIF::CurrentImportOptions();
    (void)ADIF::CurrentImportOptions();
    EXPECT_EQ(tab.reads, before + 2) << "without a hold every read asks the tab";
}
