// The focus of the Log QSOs tab: the current item and its underlined label,
// the safe focus, the default focus and the tab barrier, the Alt jumps and
// Ctrl commands, the label double-clicks, and the item boxes' focus, mouse
// and drop reactions.
#include "QSORecordFixture.h"

#include "config/CorvelSetup.h"
#include "interop/DDEServerModule.h"
#include "logdb/Items.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/LogPageDisplay.h"
#include "mainwindow/QSOCommands.h"

#include <QApplication>
#include <QLineEdit>

namespace {

class PanelFocusTest : public QSORecordTest {
protected:
    CorvelMain& shownWindow() {
        CorvelMain& main = startOnNewLog();
        showActive(main);
        qsoCommands().NewCmd_Click();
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
    main.FocusOnSpecifiedLabel(Item::Name);
    EXPECT_EQ(main.GetCurrentLabel(), 6);
    EXPECT_TRUE(main.fieldlabel[Item::Name].fontUnderline());
    EXPECT_TRUE(main.Fieldbox[Item::Name].hasFocus());

    main.fieldlabel_MouseDown(Item::QTH, 0);
    main.fieldlabel_DblClick(Item::QTH);
    EXPECT_EQ(main.GetCurrentLabel(), 12);
    EXPECT_FALSE(main.fieldlabel[Item::Name].fontUnderline()) << "one label underlined at a time";
    EXPECT_TRUE(main.fieldlabel[Item::QTH].fontUnderline());
    EXPECT_TRUE(main.Fieldbox[Item::QTH].hasFocus());

    // Again on the same label (Shift held counts as plain): the item is given up.
    main.fieldlabel_MouseDown(Item::QTH, 1);
    main.fieldlabel_DblClick(Item::QTH);
    EXPECT_EQ(main.GetCurrentLabel(), -1);
    EXPECT_FALSE(main.fieldlabel[Item::QTH].fontUnderline());
    EXPECT_TRUE(logPageDisplay().FilterField.hasFocus());

    // The "path" label does nothing on a plain double-click.
    main.fieldlabel_MouseDown(Item::ANT_PATH, 0);
    main.fieldlabel_DblClick(Item::ANT_PATH);
    EXPECT_EQ(main.GetCurrentLabel(), -1);
}

TEST_F(PanelFocusTest, ASelectorItemIsFocusedThroughItsSelectorAndHiddenControlsAreSkipped) {
    CorvelMain& main = shownWindow();
    main.FocusOnSpecifiedLabel(Item::Mode);
    EXPECT_TRUE(main.Fieldcombo[Item::Mode].hasFocus());
    // A hidden target: the current item and its underline move, the focus stays.
    main.Fieldbox[Item::APP_Varnoke_REGION].setVisible(false);
    main.FocusOnSpecifiedLabel(Item::APP_Varnoke_REGION);
    EXPECT_EQ(main.GetCurrentLabel(), 100);
    EXPECT_TRUE(main.fieldlabel[Item::APP_Varnoke_REGION].fontUnderline());
    EXPECT_TRUE(main.Fieldcombo[Item::Mode].hasFocus());
    // SafeFocus on a hidden control: nothing, and nothing logged.
    main.SafeFocus(main.Fieldbox[Item::APP_Varnoke_REGION], true);
    EXPECT_TRUE(main.Fieldcombo[Item::Mode].hasFocus());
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
    main.FocusOnSpecifiedLabel(Item::Name);
    DDEServerModule::SetDeclineFocus(true);
    main.FocusOnSpecifiedLabel(Item::QTH);
    main.FocusOnCurrentLabel();
    EXPECT_EQ(main.GetCurrentLabel(), 6);
    DDEServerModule::SetDeclineFocus(false);
    main.Fieldbox[Item::Call].setFocus();
    main.FocusOnCurrentLabel();
    EXPECT_TRUE(main.Fieldbox[Item::Name].hasFocus());
}

TEST_F(PanelFocusTest, TheDefaultFocusFollowsTheOptionAndTheTabBarrierLeadsToTheFilter) {
    CorvelMain& main = shownWindow();
    corvelSetup().DefaultFocusButton[1].setValue(true);
    main.FocusOnSpecifiedLabel(Item::Name);
    main.SetDefaultFocus();
    EXPECT_TRUE(logPageDisplay().FilterField.hasFocus());
    EXPECT_EQ(main.GetCurrentLabel(), 6) << "the current item stays";
    main.FocusOnDefaultSpecifiedLabel();
    EXPECT_EQ(main.GetCurrentLabel(), -1);
    corvelSetup().DefaultFocusButton[0].setValue(true);
    main.FocusOnDefaultSpecifiedLabel();
    EXPECT_EQ(main.GetCurrentLabel(), 1);
    EXPECT_TRUE(main.Fieldbox[Item::Call].hasFocus());

    main.TabBarrier_GotFocus();
    EXPECT_TRUE(logPageDisplay().FilterField.hasFocus());
}

TEST_F(PanelFocusTest, AltKeysJumpBeforeAnyMnemonicOfTheWindow) {
    CorvelMain& main = shownWindow();
    main.Fieldbox[Item::Name].setFocus();
    altKey(main, Qt::Key_Q);
    EXPECT_TRUE(main.Fieldbox[Item::QTH].hasFocus());
    altKey(main, Qt::Key_M);
    EXPECT_TRUE(main.Fieldcombo[Item::Mode].hasFocus());
    const int current = main.GetCurrentLabel();
    altKey(main, Qt::Key_C);
    EXPECT_TRUE(main.Fieldbox[Item::Call].hasFocus());
    EXPECT_EQ(main.GetCurrentLabel(), current) << "jumps leave the current item alone";

    EXPECT_FALSE(main.AltNavigate(18));
    EXPECT_FALSE(main.AltNavigate(56)) << "Alt+8 is not taken";
    EXPECT_TRUE(main.AltNavigate(48)) << "Alt+0 is taken whether or not the user item shows";
    // Alt+= : the ARRL section selector first, then the DOK box, then the region box.
    main.Fieldcombo[Item::ARRL_SECT].setVisible(false);
    main.Fieldbox[Item::APP_Varnoke_DOK].setVisible(true);
    EXPECT_TRUE(main.AltNavigate(187));
    EXPECT_TRUE(main.Fieldbox[Item::APP_Varnoke_DOK].hasFocus());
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
    EXPECT_TRUE(logPageDisplay().FilterField.hasFocus());
}

TEST_F(PanelFocusTest, CtrlDoubleClickOpensTheConfigurationOnTheItemsDefault) {
    CorvelMain& main = shownWindow();
    main.FocusOnSpecifiedLabel(Item::Name);
    main.fieldlabel_MouseDown(Item::Call, 2);
    main.fieldlabel_DblClick(Item::Call);
    EXPECT_EQ(main.GetCurrentLabel(), 6) << "the Call item has no default";
    EXPECT_FALSE(corvelSetup().visible() && corvelSetup().window()->isVisible());

    main.fieldlabel_MouseDown(Item::Operator, 2);
    main.fieldlabel_DblClick(Item::Operator);
    CorvelSetup& setup = corvelSetup();
    EXPECT_TRUE(setup.window()->isVisible());
    EXPECT_EQ(setup.SetupTab.tabCaption(setup.SetupTab.tab()), QStringLiteral("Defaults"));
    EXPECT_TRUE(setup.OperatorCallsign.hasFocus());
    EXPECT_EQ(main.GetCurrentLabel(), 6);
    setup.hide();
}

TEST_F(PanelFocusTest, LeavingTidiesTheFrequencyAndNamesAndArrivingSelectsTheFrequency) {
    CorvelMain& main = shownWindow();
    main.Fieldbox[Item::Freq].setText(QStringLiteral("7"));
    main.Fieldbox_LostFocus(Item::Freq);
    EXPECT_EQ(main.Fieldbox[Item::Freq].text(), QLocale().toString(7.0, 'f', 3));
    main.Fieldbox[Item::Freq].setText(QStringLiteral("7.1234567"));
    main.Fieldbox_LostFocus(Item::Freq);
    EXPECT_EQ(main.Fieldbox[Item::Freq].text(), QLocale().toString(7.123457, 'f', 6));
    main.Fieldbox[Item::Name].setText(QStringLiteral("john smith"));
    main.Fieldbox_LostFocus(Item::Name);
    EXPECT_EQ(main.Fieldbox[Item::Name].text(), QStringLiteral("John Smith"));
    main.Fieldbox[Item::Comment].setText(QStringLiteral("good sigs"));
    main.Fieldbox_LostFocus(Item::Comment);
    EXPECT_EQ(main.Fieldbox[Item::Comment].text(), QStringLiteral("good sigs"));

    main.Fieldbox[Item::FREQ_RX].setText(QStringLiteral("14.2"));
    main.Fieldbox_GotFocus(Item::FREQ_RX);
    EXPECT_EQ(main.Fieldbox[Item::FREQ_RX].selLength(), 4);
    main.Fieldbox[Item::RST_Sent].setText(QStringLiteral("599"));
    corvelSetup().FiveNineRSTCheck.setValue(0);
    main.Fieldbox[Item::RST_Sent].setSelStart(0);
    main.Fieldbox_GotFocus(Item::RST_Sent);
    EXPECT_EQ(main.Fieldbox[Item::RST_Sent].selLength(), 0);
    corvelSetup().FiveNineRSTCheck.setValue(1);
    main.Fieldbox_GotFocus(Item::RST_Sent);
    EXPECT_EQ(main.Fieldbox[Item::RST_Sent].selLength(), 3);
    corvelSetup().FiveNineRSTCheck.setValue(0);
}

TEST_F(PanelFocusTest, ARightPressOnALockedQSOMakesTheBoxReadOnlyUntilReleased) {
    CorvelMain& main = shownWindow();
    main.Fieldbox_MouseDown(Item::Name, 2, 0);
    EXPECT_EQ(main.FieldboxRightClickItem, 6);
    EXPECT_FALSE(main.Fieldbox[Item::Name].locked()) << "unlocked QSO: writable";
    main.Fieldbox_MouseUp(Item::Name);
    main.SetEditVisible(true);
    main.Fieldbox_MouseDown(Item::Name, 2, 0);
    EXPECT_TRUE(main.Fieldbox[Item::Name].locked());
    main.Fieldbox_MouseUp(Item::Name);
    EXPECT_FALSE(main.Fieldbox[Item::Name].locked());
    EXPECT_EQ(main.FieldboxRightClickItem, -1);
    main.Fieldbox_MouseDown(Item::Name, 1, 0);
    EXPECT_EQ(main.FieldboxMouseButton, 1);
    EXPECT_EQ(main.FieldboxRightClickItem, -1);
    main.SetEditVisible(false);
}

TEST_F(PanelFocusTest, TextDroppedOnASavedQSOIsSavedWithIt) {
    CorvelMain& main = shownWindow();
    typeQSO(main, QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
    qsoCommands().SaveCmd[0].click();
    if (main.GetEditVisible())
        qsoCommands().EditCmd_Click();
    ASSERT_FALSE(CorvelModule::GetModified());
    const QString name = QStringLiteral("Hiram");
    int effect = -1;
    main.Fieldbox_OLEDragDrop(Item::Name, &name, effect);
    EXPECT_EQ(effect, 1);
    EXPECT_TRUE(CorvelModule::GetModified()) << "a drop is the operator's edit";
    qsoCommands().SaveCmd[0].click();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0][QStringLiteral("Name")], name);
}

TEST_F(PanelFocusTest, DroppedTextGoesIntoTheItemAndAnAddressOnSeveralLines) {
    CorvelMain& main = shownWindow();
    const QString text = QStringLiteral("1 Main St;Newington CT");
    int effect = -1;
    main.Fieldbox_OLEDragDrop(Item::ADDRESS, &text, effect);
    EXPECT_EQ(effect, 1);
    EXPECT_EQ(main.Fieldbox[Item::ADDRESS].text(), QStringLiteral("1 Main St\nNewington CT"));
    main.Fieldbox_OLEDragDrop(Item::QTH, &text, effect);
    EXPECT_EQ(main.Fieldbox[Item::QTH].text(), text);
    effect = -1;
    main.Fieldbox_OLEDragDrop(Item::ADDRESS, nullptr, effect);
    EXPECT_EQ(effect, 0);

    // A locked QSO takes no dropped text.
    main.SetEditVisible(true);
    const QString other = QStringLiteral("Hartford");
    main.Fieldbox_OLEDragDrop(Item::QTH, &other, effect);
    EXPECT_EQ(effect, 0);
    EXPECT_EQ(main.Fieldbox[Item::QTH].text(), text);
    main.SetEditVisible(false);
}
