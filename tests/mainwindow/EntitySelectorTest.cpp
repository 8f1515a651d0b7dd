// The entity selector: a chosen entity's prefix and code go into the QSO; a
// locked QSO gets the selector put back.
#include "QSORecordFixture.h"

#include "logdb/Items.h"
#include "reference/entities/EntityDatabase.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Drives the entity selector of the item panels on a new QSO and checks what a choice does to the
// prefix and code items, the modified flags and the snapshot of original and current values. Each
// test opens a new log and presses New before it touches the selector. Entries are addressed by
// entity code, which entryOf turns into a list index, and setting that index makes the choice. The
// lock test relies on the list's drop-down handler running before the refused choice.
class EntitySelectorTest : public QSORecordTest {
protected:
    // Searches the entries' item data from the top and returns the index of the first match, or -1
    // when no entry carries the code.
    static int entryOf(long code) {
        for (int i = 0; i < qsoItemPanels().DXCCEntityCombo.listCount(); ++i)
            if (qsoItemPanels().DXCCEntityCombo.itemData(i) == code)
                return i;
        return -1;
    }
};

TEST_F(EntitySelectorTest, AChosenEntityWritesItsPrefixAndCode) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    const int usa = entryOf(291);
    // Rules out both -1, no such entity, and 0, the empty entry that the end of this test selects.
    ASSERT_GT(usa, 0);
    qsoItemPanels().DXCCEntityCombo.setListIndex(usa);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCPrefix].text(), CorvelModule::GetDXCCPrefix(QStringLiteral("291")));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::DXCCPrefix));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::DXCCID));
    EXPECT_TRUE(CorvelModule::GetModified());
    EXPECT_FALSE(qsoItemPanels().IgnoreDXCCIDBoxChange) << "the code's own change reaction consumed the flag";

    // The empty entry: code 0.
    qsoItemPanels().DXCCEntityCombo.setListIndex(0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("0"));
}

// The snapshot keeps the prefix and entity shown before the first choice of
// an edit (texts set by program capture nothing), and the chosen ones as
// the values now.
TEST_F(EntitySelectorTest, TheFirstChoiceKeepsThePrefixAndEntityShownBefore) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    qsoItemPanels().Fieldbox[Item::DXCCPrefix].setText(QStringLiteral("ve"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("1"));
    // "~" is what the snapshot answers while no original has been captured for the item.
    ASSERT_EQ(qsoCommands().OriginalValue(Item::DXCCID), QStringLiteral("~"));
    qsoItemPanels().DXCCEntityCombo.setListIndex(entryOf(291));
    EXPECT_EQ(qsoCommands().OriginalValue(Item::DXCCPrefix), QStringLiteral("VE")) << "upper-cased";
    EXPECT_EQ(qsoCommands().OriginalValue(Item::DXCCID), QStringLiteral("1"));
    EXPECT_EQ(qsoCommands().CurrentValue(Item::DXCCID), QStringLiteral("291"));
    EXPECT_EQ(qsoCommands().CurrentValue(Item::DXCCPrefix), CorvelModule::GetDXCCPrefix(QStringLiteral("291")));

    // Goes back to code 1, so original and current agree again. Had this second choice captured
    // anew, the original would read 291.
    qsoItemPanels().DXCCEntityCombo.setListIndex(entryOf(1));
    EXPECT_EQ(qsoCommands().OriginalValue(Item::DXCCID), QStringLiteral("1")) << "the value before the first choice";
    EXPECT_EQ(qsoCommands().OriginalValue(Item::DXCCPrefix), QStringLiteral("VE"));
    EXPECT_EQ(qsoCommands().CurrentValue(Item::DXCCID), QStringLiteral("1"));
}

TEST_F(EntitySelectorTest, ALockedQSOGetsTheSelectorBackAndKeepsItsItems) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    qsoItemPanels().DXCCEntityCombo.setListIndex(entryOf(291));
    const QString shown = qsoItemPanels().DXCCEntityCombo.text();
    qsoItemPanels().DXCCEntityCombo_DropDown();
    // True locks the QSO here. The choice of code 1 that follows is therefore refused and the
    // selector shows the earlier text again.
    qsoItemPanels().SetEditVisible(true);
    qsoItemPanels().DXCCEntityCombo.setListIndex(entryOf(1));
    EXPECT_EQ(qsoItemPanels().DXCCEntityCombo.text(), shown);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_FALSE(qsoItemPanels().IgnoreDXCCEntityComboClick);

    // The key code goes in by reference and comes back 0 when the selector has consumed it, on a
    // locked QSO too.
    int enter = 13;
    qsoItemPanels().DXCCEntityCombo_KeyPress(enter);
    EXPECT_EQ(enter, 0);
}

TEST_F(EntitySelectorTest, TheEntityAlreadyHeldRewritesOnlyThePrefixAndEnterIsTakenBySelector) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    qsoItemPanels().DXCCEntityCombo.setListIndex(entryOf(291));
    // Clears the item flags along with the QSO's own, so the flags checked below come from the
    // click alone.
    CorvelModule::SetModified(false, QStringLiteral("test"));
    qsoItemPanels().Fieldbox[Item::DXCCPrefix].setText(QStringLiteral("X"));
    // Called directly because the list index stays where it is: code 291 is already held, and only
    // the overwritten prefix "X" has to be restored.
    qsoItemPanels().DXCCEntityCombo_Click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCPrefix].text(), CorvelModule::GetDXCCPrefix(QStringLiteral("291")));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::DXCCPrefix));
    EXPECT_FALSE(CorvelModule::GetFieldModified(Item::DXCCID)) << "item 3 was not written";
    EXPECT_TRUE(CorvelModule::GetModified());

    // Enter moves on without changing the selection.
    int enter = 13;
    qsoItemPanels().DXCCEntityCombo_KeyPress(enter);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(qsoItemPanels().DXCCEntityCombo.itemData(qsoItemPanels().DXCCEntityCombo.listIndex()), 291);
}

} // namespace
