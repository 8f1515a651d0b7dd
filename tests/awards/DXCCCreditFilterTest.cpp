// The DXCC credits window's filter: the expression and description built
// from its controls, the credits shown, the selected credit kept.
#include "ProgressLog.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditUI.h"
#include "logdb/schema/ProgressTables.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// A log with three credits in a temporary directory backs each test. The table is created and
// filled first, then InitializeDXCCCredit is given the file's path, so the credits are in place
// when the window's display reads them. The tests then set the window's controls or call
// FilterDXCCCredit directly, and read the result back as an expression, a frame caption and a
// record count. TearDown closes the credit recordset before the log under it.
class DXCCCreditFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/credits.mdb"), {});
        CorvelModule::CreateDXCCCreditTable(db);
        const struct {
            const char *call, *prefix, *band, *dup, *number;
            int link;
        } rows[] = {{"VP8AA", "VP8", "20M", "N", "1", 0},
                    {"O'BRIEN", "EI", "20M", "Y", "2", 1},
                    {"JA1AA", "JA", "40M", "N", "3", 3}};
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
        for (const auto& r : rows) {
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QString::fromLatin1(r.call));
            rs.setValue(QStringLiteral("Prefix"), QString::fromLatin1(r.prefix));
            rs.setValue(QStringLiteral("Band"), QString::fromLatin1(r.band));
            rs.setValue(QStringLiteral("Dup"), QString::fromLatin1(r.dup));
            rs.setValue(QStringLiteral("ARRLQSONumber"), QString::fromLatin1(r.number));
            rs.setValue(QStringLiteral("LinkStatus"), r.link);
            rs.update();
        }
        rs.close();
        CorvelModule::InitializeDXCCCredit(dir.path() + QStringLiteral("/credits.mdb"));
    }
    void TearDown() override {
        CorvelModule::CloseDXCCCreditRecordset();
        testsupport::closeProgressLog();
    }
    static QString caption() { return dxccCreditUI().CreditFilterFrame.caption(); }
    static int shown() { return CorvelModule::DXCCCreditDisplay().recordCount(); }
    testsupport::TempDir dir;
    dao::Database db;
};

TEST_F(DXCCCreditFilterTest, TheControlsGiveTheExpressionAndTheCaption) {
    DXCCCreditUI& ui = dxccCreditUI();
    // With every control at its default the expression is TRUE rather than empty, so it can always
    // be applied as a condition.
    EXPECT_EQ(CorvelModule::GetDXCCCreditFilter(), QStringLiteral("TRUE"));
    EXPECT_EQ(caption(), QStringLiteral("DXCC Credit Filter: All [credits displayed: 3]"));

    // Only Yes: the duplicates.
    ui.DXCCCreditDupFilterCheck[0].setValue(0);
    // Box 0 stands for Dup N and box 1 for Y. Changing a box refilters at once: the caption
    // already counts the one duplicate, with no call to FilterDXCCCredit here.
    EXPECT_EQ(CorvelModule::GetDXCCCreditFilter(), QStringLiteral("(Dup='Y')"));
    EXPECT_EQ(caption(), QStringLiteral("DXCC Credit Filter: Dup [credits displayed: 1]"));
    ui.DXCCCreditDupFilterCheck[1].setValue(0);
    EXPECT_EQ(caption(), QStringLiteral("DXCC Credit Filter:  no Dup status specified [credits displayed: 0]"));
    ui.DXCCCreditDupFilterCheck[0].setValue(1);
    ui.DXCCCreditDupFilterCheck[1].setValue(1);

    // A callsign with an apostrophe and blanks around it, and Major alone.
    CorvelModule::SetSuppressDXCCCreditFilter(true);
    // Suppression lets several controls change without a refilter after each. Clearing boxes 0 to
    // 2 leaves only box 3, which gives LinkStatus=3.
    for (int i = 0; i < 3; ++i)
        ui.DXCCCreditLinkFilterCheck[i].setValue(0);
    ui.DXCCCreditCallsignFilter.setText(QStringLiteral("  O'BRIEN "));
    CorvelModule::SetSuppressDXCCCreditFilter(false);
    // The blanks are trimmed and the apostrophe is doubled inside the quoted literal, while the
    // caption shows the callsign as typed. The count is 0 because O'BRIEN's credit has link status
    // 1, not 3.
    EXPECT_EQ(CorvelModule::GetDXCCCreditFilter(), QStringLiteral("(Call='O''BRIEN')AND((LinkStatus=3))"));
    CorvelModule::FilterDXCCCredit(CorvelModule::GetDXCCCreditFilter());
    EXPECT_EQ(caption(),
              QStringLiteral("DXCC Credit Filter: credit callsign = O'BRIEN, Link (major) [credits displayed: 0]"));
    ui.DXCCCreditLinkFilterCheck[1].setValue(1);
    EXPECT_EQ(shown(), 1) << "the call with an apostrophe selects that credit";
    // With no link box set nothing can match, so the whole expression becomes FALSE even though a
    // callsign is still entered.
    for (int i = 0; i < 4; ++i)
        ui.DXCCCreditLinkFilterCheck[i].setValue(0);
    EXPECT_EQ(CorvelModule::GetDXCCCreditFilter(), QStringLiteral("FALSE"));
    EXPECT_EQ(caption(), QStringLiteral("DXCC Credit Filter:  no Link status specified [credits displayed: 0]"));
}

TEST_F(DXCCCreditFilterTest, TheSelectedCreditStaysAndARefusedExpressionShowsAll) {
    dao::Recordset& display = CorvelModule::DXCCCreditDisplay();
    // JA is not the first credit shown, so finding it again after the refilter proves the
    // selection was restored, not merely reset.
    display.findFirst(QStringLiteral("Prefix = 'JA'"));
    CorvelModule::FilterDXCCCredit(QStringLiteral("(Band='40M')OR(Band='20M')"));
    EXPECT_EQ(display.value(QStringLiteral("Prefix")).toString(), QStringLiteral("JA"));
    CorvelModule::FilterDXCCCredit(QStringLiteral("(Band='20M')"));
    EXPECT_EQ(display.value(QStringLiteral("Prefix")).toString(), QStringLiteral("EI")); // the first
    {
        testsupport::DialogScript dialogs;
        // The answer is scripted before the call, since the refused expression raises its message
        // box inside FilterDXCCCredit.
        dialogs.answerMsgBox(platform::vbOK);
        CorvelModule::FilterDXCCCredit(QStringLiteral("(NoSuchField='x')"));
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Invalid DXCC Credit Filter expression"));
    }
    // All three credits, not the two on 20M from the filter before: a refused expression falls
    // back to showing everything.
    EXPECT_EQ(shown(), 3);
    // Suppressed or without a log: nothing changes.
    const QString before = caption();
    // FALSE would empty the display, so a count still at 3 shows that the suppressed call did
    // nothing.
    CorvelModule::SetSuppressDXCCCreditFilter(true);
    CorvelModule::FilterDXCCCredit(QStringLiteral("FALSE"));
    CorvelModule::SetSuppressDXCCCreditFilter(false);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(caption(), before);
}

} // namespace
