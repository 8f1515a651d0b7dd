// The entity selector: a chosen entity's prefix and code go into the QSO; a
// locked QSO gets the selector put back.
#include "QSORecordFixture.h"

#include "logdb/Items.h"
#include "reference/EntityDatabase.h"
#include "mainwindow/QSOCommands.h"

namespace {

class EntitySelectorTest : public QSORecordTest {
protected:
    static int entryOf(CorvelMain& main, long code) {
        for (int i = 0; i < main.DXCCEntityCombo.listCount(); ++i)
            if (main.DXCCEntityCombo.itemData(i) == code)
                return i;
        return -1;
    }
};

TEST_F(EntitySelectorTest, AChosenEntityWritesItsPrefixAndCode) {
    CorvelMain& main = startOnNewLog();
    qsoCommands().NewCmd_Click();
    const int usa = entryOf(main, 291);
    ASSERT_GT(usa, 0);
    main.DXCCEntityCombo.setListIndex(usa);
    EXPECT_EQ(main.Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_EQ(main.Fieldbox[Item::DXCCPrefix].text(), CorvelModule::GetDXCCPrefix(QStringLiteral("291")));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::DXCCPrefix));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::DXCCID));
    EXPECT_TRUE(CorvelModule::GetModified());
    EXPECT_FALSE(main.IgnoreDXCCIDBoxChange) << "the code's own change reaction consumed the flag";

    // The empty entry: code 0.
    main.DXCCEntityCombo.setListIndex(0);
    EXPECT_EQ(main.Fieldbox[Item::DXCCID].text(), QStringLiteral("0"));
}

TEST_F(EntitySelectorTest, ALockedQSOGetsTheSelectorBackAndKeepsItsItems) {
    CorvelMain& main = startOnNewLog();
    qsoCommands().NewCmd_Click();
    main.DXCCEntityCombo.setListIndex(entryOf(main, 291));
    const QString shown = main.DXCCEntityCombo.text();
    main.DXCCEntityCombo_DropDown();
    main.SetEditVisible(true);
    main.DXCCEntityCombo.setListIndex(entryOf(main, 1));
    EXPECT_EQ(main.DXCCEntityCombo.text(), shown);
    EXPECT_EQ(main.Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_FALSE(main.IgnoreDXCCEntityComboClick);

    int enter = 13;
    main.DXCCEntityCombo_KeyPress(enter);
    EXPECT_EQ(enter, 0);
}

TEST_F(EntitySelectorTest, TheEntityAlreadyHeldRewritesOnlyThePrefixAndEnterIsTakenBySelector) {
    CorvelMain& main = startOnNewLog();
    qsoCommands().NewCmd_Click();
    main.DXCCEntityCombo.setListIndex(entryOf(main, 291));
    CorvelModule::SetModified(false, QStringLiteral("test"));
    main.Fieldbox[Item::DXCCPrefix].setText(QStringLiteral("X"));
    main.DXCCEntityCombo_Click();
    EXPECT_EQ(main.Fieldbox[Item::DXCCPrefix].text(), CorvelModule::GetDXCCPrefix(QStringLiteral("291")));
    EXPECT_EQ(main.Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::DXCCPrefix));
    EXPECT_FALSE(CorvelModule::GetFieldModified(Item::DXCCID)) << "item 3 was not written";
    EXPECT_TRUE(CorvelModule::GetModified());

    // Enter moves on without changing the selection.
    int enter = 13;
    main.DXCCEntityCombo_KeyPress(enter);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(main.DXCCEntityCombo.itemData(main.DXCCEntityCombo.listIndex()), 291);
}

} // namespace
