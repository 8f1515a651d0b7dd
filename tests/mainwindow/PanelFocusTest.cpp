// The focus of the Log QSOs tab: the current item and its underlined label,
// the safe focus, the default focus and the tab barrier, the Alt jumps and
// Ctrl commands, the label double-clicks, and the item boxes' focus, mouse
// and drop reactions.
#include "QSORecordFixture.h"

#include "config/CorvelSetup.h"
#include "interop/DDEServerModule.h"
#include "mainwindow/QSOEditState.h"

#include <QApplication>
#include <QLineEdit>

namespace {

class PanelFocusTest : public QSORecordTest {
protected:
    CorvelMain& shownWindow() {
        CorvelMain& main = startOnNewLog();
        showActive(main);
        main.NewCmd_Click();
        for (int panel : main.LogFrameSelect.indexes())
            main.LogFrameSelect[panel].setValue(1);
        return main;
    }
    static void altKey(CorvelMain& main, Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : main.window(), key, Qt::AltModifier);
    }
};

} // namespace

TEST_F(PanelFocusTest, TheCurrentItemIsUnderlinedAndGivenUpByADoubleClickOnItsLabel) {
    CorvelMain& main = shownWindow();
    main.FocusOnSpecifiedLabel(6);
    EXPECT_EQ(main.GetCurrentLabel(), 6);
    EXPECT_TRUE(main.fieldlabel[6].fontUnderline());
    EXPECT_TRUE(main.Fieldbox[6].hasFocus());

    main.fieldlabel_MouseDown(12, 0);
    main.fieldlabel_DblClick(12);
    EXPECT_EQ(main.GetCurrentLabel(), 12);
    EXPECT_FALSE(main.fieldlabel[6].fontUnderline()) << "one label underlined at a time";
    EXPECT_TRUE(main.fieldlabel[12].fontUnderline());
    EXPECT_TRUE(main.Fieldbox[12].hasFocus());

    // Again on the same label (Shift held counts as plain): the item is given up.
    main.fieldlabel_MouseDown(12, 1);
    main.fieldlabel_DblClick(12);
    EXPECT_EQ(main.GetCurrentLabel(), -1);
    EXPECT_FALSE(main.fieldlabel[12].fontUnderline());
    EXPECT_TRUE(main.FilterField.hasFocus());

    // The "path" label does nothing on a plain double-click.
    main.fieldlabel_MouseDown(84, 0);
    main.fieldlabel_DblClick(84);
    EXPECT_EQ(main.GetCurrentLabel(), -1);
}

TEST_F(PanelFocusTest, ASelectorItemIsFocusedThroughItsSelectorAndHiddenControlsAreSkipped) {
    CorvelMain& main = shownWindow();
    main.FocusOnSpecifiedLabel(5);
    EXPECT_TRUE(main.Fieldcombo[5].hasFocus());
    // A hidden target: the current item and its underline move, the focus stays.
    main.Fieldbox[100].setVisible(false);
    main.FocusOnSpecifiedLabel(100);
    EXPECT_EQ(main.GetCurrentLabel(), 100);
    EXPECT_TRUE(main.fieldlabel[100].fontUnderline());
    EXPECT_TRUE(main.Fieldcombo[5].hasFocus());
    // SafeFocus on a hidden control: nothing, and nothing logged.
    main.SafeFocus(main.Fieldbox[100], true);
    EXPECT_TRUE(main.Fieldcombo[5].hasFocus());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("SafeFocus")));
}

TEST_F(PanelFocusTest, ANumericOrDateItemIsFocusedThroughTheBoxLaidOverIt) {
    CorvelMain& main = shownWindow();
    // Not only the frequencies and the QSO and QSL dates: every item with a
    // numeric or date box takes the focus there, never in the box it covers.
    for (int item : {4, 18, 54, 85}) {
        main.FocusOnSpecifiedLabel(item);
        EXPECT_TRUE(main.FormatBox[item].hasFocus()) << "item " << item;
        EXPECT_FALSE(main.Fieldbox[item].hasFocus()) << "item " << item;
    }
    for (int item : {19, 107, 124}) {
        main.FocusOnSpecifiedLabel(item);
        EXPECT_TRUE(main.DateBox[item].hasFocus()) << "item " << item;
        EXPECT_TRUE(main.fieldlabel[item].fontUnderline()) << "item " << item;
    }
}

TEST_F(PanelFocusTest, TheDeclineFocusFlagHoldsTheCurrentItemBack) {
    CorvelMain& main = shownWindow();
    main.FocusOnSpecifiedLabel(6);
    DDEServerModule::SetDeclineFocus(true);
    main.FocusOnSpecifiedLabel(12);
    main.FocusOnCurrentLabel();
    EXPECT_EQ(main.GetCurrentLabel(), 6);
    DDEServerModule::SetDeclineFocus(false);
    main.Fieldbox[1].setFocus();
    main.FocusOnCurrentLabel();
    EXPECT_TRUE(main.Fieldbox[6].hasFocus());
}

TEST_F(PanelFocusTest, TheDefaultFocusFollowsTheOptionAndTheTabBarrierLeadsToTheFilter) {
    CorvelMain& main = shownWindow();
    corvelSetup().DefaultFocusButton[1].setValue(true);
    main.FocusOnSpecifiedLabel(6);
    main.SetDefaultFocus();
    EXPECT_TRUE(main.FilterField.hasFocus());
    EXPECT_EQ(main.GetCurrentLabel(), 6) << "the current item stays";
    main.FocusOnDefaultSpecifiedLabel();
    EXPECT_EQ(main.GetCurrentLabel(), -1);
    corvelSetup().DefaultFocusButton[0].setValue(true);
    main.FocusOnDefaultSpecifiedLabel();
    EXPECT_EQ(main.GetCurrentLabel(), 1);
    EXPECT_TRUE(main.Fieldbox[1].hasFocus());

    main.TabBarrier_GotFocus();
    EXPECT_TRUE(main.FilterField.hasFocus());
}

TEST_F(PanelFocusTest, AltKeysJumpBeforeAnyMnemonicOfTheWindow) {
    CorvelMain& main = shownWindow();
    main.Fieldbox[6].setFocus();
    altKey(main, Qt::Key_Q);
    EXPECT_TRUE(main.Fieldbox[12].hasFocus());
    altKey(main, Qt::Key_M);
    EXPECT_TRUE(main.Fieldcombo[5].hasFocus());
    const int current = main.GetCurrentLabel();
    altKey(main, Qt::Key_C);
    EXPECT_TRUE(main.Fieldbox[1].hasFocus());
    EXPECT_EQ(main.GetCurrentLabel(), current) << "jumps leave the current item alone";

    EXPECT_FALSE(main.AltNavigate(18));
    EXPECT_FALSE(main.AltNavigate(56)) << "Alt+8 is not taken";
    EXPECT_TRUE(main.AltNavigate(48)) << "Alt+0 is taken whether or not the user item shows";
    // Alt+= : the ARRL section selector first, then the DOK box, then the region box.
    main.Fieldcombo[49].setVisible(false);
    main.Fieldbox[99].setVisible(true);
    EXPECT_TRUE(main.AltNavigate(187));
    EXPECT_TRUE(main.Fieldbox[99].hasFocus());
}

TEST_F(PanelFocusTest, AltJAndAltLDoNothingOnALockedQSO) {
    CorvelMain& main = shownWindow();
    ASSERT_EQ(rows().size(), 1u);
    main.SetEditVisible(true);
    EXPECT_FALSE(main.AltNavigate('J'));
    EXPECT_FALSE(main.CtrlNavigate(10));
    EXPECT_FALSE(main.CtrlNavigate(22));
    EXPECT_EQ(rows().size(), 1u);
    main.SetEditVisible(false);
    EXPECT_FALSE(main.CtrlNavigate(22)) << "Ctrl+V goes on to the paste";
    EXPECT_TRUE(CorvelModule::GetModified());
    EXPECT_TRUE(main.CtrlNavigate(6));
    EXPECT_TRUE(main.FilterField.hasFocus());
}

TEST_F(PanelFocusTest, CtrlDoubleClickOpensTheConfigurationOnTheItemsDefault) {
    CorvelMain& main = shownWindow();
    main.FocusOnSpecifiedLabel(6);
    main.fieldlabel_MouseDown(1, 2);
    main.fieldlabel_DblClick(1);
    EXPECT_EQ(main.GetCurrentLabel(), 6) << "the Call item has no default";
    EXPECT_FALSE(corvelSetup().visible() && corvelSetup().window()->isVisible());

    main.fieldlabel_MouseDown(7, 2);
    main.fieldlabel_DblClick(7);
    CorvelSetup& setup = corvelSetup();
    EXPECT_TRUE(setup.window()->isVisible());
    EXPECT_EQ(setup.SetupTab.tabCaption(setup.SetupTab.tab()), QStringLiteral("Defaults"));
    EXPECT_TRUE(setup.OperatorCallsign.hasFocus());
    EXPECT_EQ(main.GetCurrentLabel(), 6);
    setup.hide();
}

TEST_F(PanelFocusTest, LeavingTidiesTheFrequencyAndNamesAndArrivingSelectsTheFrequency) {
    CorvelMain& main = shownWindow();
    main.Fieldbox[4].setText(QStringLiteral("7"));
    main.Fieldbox_LostFocus(4);
    EXPECT_EQ(main.Fieldbox[4].text(), QLocale().toString(7.0, 'f', 3));
    main.Fieldbox[4].setText(QStringLiteral("7.1234567"));
    main.Fieldbox_LostFocus(4);
    EXPECT_EQ(main.Fieldbox[4].text(), QLocale().toString(7.123457, 'f', 6));
    main.Fieldbox[6].setText(QStringLiteral("john smith"));
    main.Fieldbox_LostFocus(6);
    EXPECT_EQ(main.Fieldbox[6].text(), QStringLiteral("John Smith"));
    main.Fieldbox[11].setText(QStringLiteral("good sigs"));
    main.Fieldbox_LostFocus(11);
    EXPECT_EQ(main.Fieldbox[11].text(), QStringLiteral("good sigs"));

    main.Fieldbox[39].setText(QStringLiteral("14.2"));
    main.Fieldbox_GotFocus(39);
    EXPECT_EQ(main.Fieldbox[39].selLength(), 4);
    main.Fieldbox[14].setText(QStringLiteral("599"));
    corvelSetup().FiveNineRSTCheck.setValue(0);
    main.Fieldbox[14].setSelStart(0);
    main.Fieldbox_GotFocus(14);
    EXPECT_EQ(main.Fieldbox[14].selLength(), 0);
    corvelSetup().FiveNineRSTCheck.setValue(1);
    main.Fieldbox_GotFocus(14);
    EXPECT_EQ(main.Fieldbox[14].selLength(), 3);
    corvelSetup().FiveNineRSTCheck.setValue(0);
}

TEST_F(PanelFocusTest, ARightPressOnALockedQSOMakesTheBoxReadOnlyUntilReleased) {
    CorvelMain& main = shownWindow();
    main.Fieldbox_MouseDown(6, 2, 0);
    EXPECT_EQ(main.FieldboxRightClickItem, 6);
    EXPECT_FALSE(main.Fieldbox[6].locked()) << "unlocked QSO: writable";
    main.Fieldbox_MouseUp(6);
    main.SetEditVisible(true);
    main.Fieldbox_MouseDown(6, 2, 0);
    EXPECT_TRUE(main.Fieldbox[6].locked());
    main.Fieldbox_MouseUp(6);
    EXPECT_FALSE(main.Fieldbox[6].locked());
    EXPECT_EQ(main.FieldboxRightClickItem, -1);
    main.Fieldbox_MouseDown(6, 1, 0);
    EXPECT_EQ(main.FieldboxMouseButton, 1);
    EXPECT_EQ(main.FieldboxRightClickItem, -1);
    main.SetEditVisible(false);
}

TEST_F(PanelFocusTest, TextDroppedOnASavedQSOIsSavedWithIt) {
    CorvelMain& main = shownWindow();
    typeQSO(main, QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
    main.SaveCmd[0].click();
    if (main.GetEditVisible())
        main.EditCmd_Click();
    ASSERT_FALSE(CorvelModule::GetModified());
    const QString name = QStringLiteral("Hiram");
    int effect = -1;
    main.Fieldbox_OLEDragDrop(6, &name, effect);
    EXPECT_EQ(effect, 1);
    EXPECT_TRUE(CorvelModule::GetModified()) << "a drop is the operator's edit";
    main.SaveCmd[0].click();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0][QStringLiteral("Name")], name);
}

TEST_F(PanelFocusTest, DroppedTextGoesIntoTheItemAndAnAddressOnSeveralLines) {
    CorvelMain& main = shownWindow();
    const QString text = QStringLiteral("1 Main St;Newington CT");
    int effect = -1;
    main.Fieldbox_OLEDragDrop(34, &text, effect);
    EXPECT_EQ(effect, 1);
    EXPECT_EQ(main.Fieldbox[34].text(), QStringLiteral("1 Main St\nNewington CT"));
    main.Fieldbox_OLEDragDrop(12, &text, effect);
    EXPECT_EQ(main.Fieldbox[12].text(), text);
    effect = -1;
    main.Fieldbox_OLEDragDrop(34, nullptr, effect);
    EXPECT_EQ(effect, 0);

    // A locked QSO takes no dropped text.
    main.SetEditVisible(true);
    const QString other = QStringLiteral("Hartford");
    main.Fieldbox_OLEDragDrop(12, &other, effect);
    EXPECT_EQ(effect, 0);
    EXPECT_EQ(main.Fieldbox[12].text(), text);
    main.SetEditVisible(false);
}
