// The focus of the Log QSOs tab: the current item and its underlined label,
// the safe focus, the default focus and the tab barrier, the Alt jumps and
// Ctrl commands, the label double-clicks, and the item boxes' focus, mouse
// and drop reactions.
#include "QSORecordFixture.h"

#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserItemsTab.h"
#include "interop/dde/DDEServerModule.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QApplication>
#include <QLineEdit>
#include <vector>

namespace {

class PanelFocusTest : public QSORecordTest {
protected:
    // Gives each test an active window with a new QSO. Qt gives the keyboard focus only to visible
    // controls of the active window, so the window is activated and every item panel is switched
    // on before a test asks hasFocus().
    CorvelMain& shownWindow() {
        CorvelMain& main = startOnNewLog();
        showActive(main);
        qsoCommands().NewCmd_Click();
        for (int panel : qsoItemPanels().LogFrameSelect.indexes())
            qsoItemPanels().LogFrameSelect[panel].setValue(1);
        return main;
    }
    // Sends the key to the control that has the focus, as the keyboard would, and to the window
    // when none has it. The focus is looked up on each call because every jump moves it.
    static void altKey(CorvelMain& main, Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : main.window(), key, Qt::AltModifier);
    }
};

} // namespace

TEST_F(PanelFocusTest, TheCurrentItemIsUnderlinedAndGivenUpByADoubleClickOnItsLabel) {
    shownWindow();
    qsoItemPanels().FocusOnSpecifiedLabel(Item::Name);
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), Item::Name);
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::Name].fontUnderline());
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Name].hasFocus());

    // The double-click handler has no argument for the modifier keys; it relies on the state that
    // the mouse-down before it noted. The two calls therefore belong together: 0 is plain, 1 is
    // Shift and 2 is Ctrl.
    qsoItemPanels().fieldlabel_MouseDown(Item::QTH, 0);
    qsoItemPanels().fieldlabel_DblClick(Item::QTH);
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), Item::QTH);
    EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::Name].fontUnderline()) << "one label underlined at a time";
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::QTH].fontUnderline());
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::QTH].hasFocus());

    // Again on the same label (Shift held counts as plain): the item is given up.
    qsoItemPanels().fieldlabel_MouseDown(Item::QTH, 1);
    qsoItemPanels().fieldlabel_DblClick(Item::QTH);
    // -1 stands for no current item.
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), -1);
    EXPECT_FALSE(qsoItemPanels().fieldlabel[Item::QTH].fontUnderline());
    EXPECT_TRUE(logPageDisplay().FilterField.hasFocus());

    // The "path" label does nothing on a plain double-click.
    qsoItemPanels().fieldlabel_MouseDown(Item::ANT_PATH, 0);
    qsoItemPanels().fieldlabel_DblClick(Item::ANT_PATH);
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), -1);
}

TEST_F(PanelFocusTest, ASelectorItemIsFocusedThroughItsSelectorAndHiddenControlsAreSkipped) {
    shownWindow();
    // Mode has a selector, so the focus is expected in Fieldcombo and not in Fieldbox. It also
    // gives the hidden-control checks below a known place where the focus must stay.
    qsoItemPanels().FocusOnSpecifiedLabel(Item::Mode);
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::Mode].hasFocus());
    // A hidden target: the current item and its underline move, the focus stays.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION].setVisible(false);
    qsoItemPanels().FocusOnSpecifiedLabel(Item::APP_Varnoke_REGION);
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), Item::APP_Varnoke_REGION);
    EXPECT_TRUE(qsoItemPanels().fieldlabel[Item::APP_Varnoke_REGION].fontUnderline());
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::Mode].hasFocus());
    // SafeFocus on a hidden control: nothing, and nothing logged.
    qsoItemPanels().SafeFocus(qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION], true);
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::Mode].hasFocus());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("SafeFocus")));
}

TEST_F(PanelFocusTest, ANumericOrDateItemIsFocusedThroughTheBoxLaidOverIt) {
    shownWindow();
    // Not only the frequencies and the QSO and QSL dates: every item with a
    // numeric or date box takes the focus there, never in the box it covers.
    for (int item : {Item::Freq, Item::TX_Power, Item::DISTANCE, Item::APP_Varnoke_QSL_NUMBER}) {
        // The format box lies over the plain box of the same index, so both are checked: the upper
        // one has the focus and the covered one does not.
        qsoItemPanels().FocusOnSpecifiedLabel(item);
        EXPECT_TRUE(qsoItemPanels().FormatBox[item].hasFocus()) << "item " << item;
        EXPECT_FALSE(qsoItemPanels().Fieldbox[item].hasFocus()) << "item " << item;
    }
    // The Club Log and QRZ dates stand in the Online QSL panel with "Club && QRZ".
    corvelSetup().DisplayClubQRZCheck.setValue(1);
    for (int item : {Item::QSO_Begin, Item::APP_Varnoke_ClubLogDate, Item::APP_Varnoke_QRZcom_QSLRDate}) {
        qsoItemPanels().FocusOnSpecifiedLabel(item);
        EXPECT_TRUE(qsoItemPanels().DateBox[item].hasFocus()) << "item " << item;
        EXPECT_TRUE(qsoItemPanels().fieldlabel[item].fontUnderline()) << "item " << item;
    }
}

TEST_F(PanelFocusTest, TheDeclineFocusFlagHoldsTheCurrentItemBack) {
    shownWindow();
    qsoItemPanels().FocusOnSpecifiedLabel(Item::Name);
    // The flag is static and would reach into later tests, so each test that sets it clears it
    // again.
    DDEServerModule::SetDeclineFocus(true);
    qsoItemPanels().FocusOnSpecifiedLabel(Item::QTH);
    qsoItemPanels().FocusOnCurrentLabel();
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), Item::Name);
    DDEServerModule::SetDeclineFocus(false);
    // Moves the focus away from Name first, so that finding it there afterwards is the work of
    // FocusOnCurrentLabel().
    qsoItemPanels().Fieldbox[Item::Call].setFocus();
    qsoItemPanels().FocusOnCurrentLabel();
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Name].hasFocus());
}

TEST_F(PanelFocusTest, DecliningTheFocusPutsTheRowColumnFocusModeToNoneUntilItIsCleared) {
    shownWindow();
    // Mode 2 reads as 0 while the focus is declined and comes back as 2 when the flag is cleared.
    logPageDisplay().SetRowColFocus(2);
    DDEServerModule::SetDeclineFocus(true);
    EXPECT_EQ(logPageDisplay().GetRowColFocus(), 0);
    DDEServerModule::SetDeclineFocus(false);
    EXPECT_EQ(logPageDisplay().GetRowColFocus(), 2);
    // A mode the window sets while the focus is declined stays.
    DDEServerModule::SetDeclineFocus(true);
    // The mode is now 3 and no longer the 0 that declining put there, so clearing the flag must
    // not bring the earlier 2 back over it.
    logPageDisplay().SetRowColFocus(3);
    DDEServerModule::SetDeclineFocus(false);
    EXPECT_EQ(logPageDisplay().GetRowColFocus(), 3);
}

TEST_F(PanelFocusTest, TheDefaultFocusFollowsTheOptionAndTheTabBarrierLeadsToTheFilter) {
    shownWindow();
    // Button 1 makes the filter the default focus, and button 0 the Call item.
    corvelSetup().DefaultFocusButton[1].setValue(true);
    qsoItemPanels().FocusOnSpecifiedLabel(Item::Name);
    // SetDefaultFocus() moves only the keyboard focus, while FocusOnDefaultSpecifiedLabel() also
    // moves the current item: to none for the filter, to Call for button 0.
    qsoItemPanels().SetDefaultFocus();
    EXPECT_TRUE(logPageDisplay().FilterField.hasFocus());
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), Item::Name) << "the current item stays";
    qsoItemPanels().FocusOnDefaultSpecifiedLabel();
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), -1);
    corvelSetup().DefaultFocusButton[0].setValue(true);
    qsoItemPanels().FocusOnDefaultSpecifiedLabel();
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), Item::Call);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());

    // The option now points to Call, so this shows that the barrier leads to the filter whatever
    // the default focus is.
    qsoItemPanels().TabBarrier_GotFocus();
    EXPECT_TRUE(logPageDisplay().FilterField.hasFocus());
}

TEST_F(PanelFocusTest, AltKeysJumpBeforeAnyMnemonicOfTheWindow) {
    CorvelMain& main = shownWindow();
    qsoItemPanels().Fieldbox[Item::Name].setFocus();
    altKey(main, Qt::Key_Q);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::QTH].hasFocus());
    altKey(main, Qt::Key_M);
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::Mode].hasFocus());
    // Read before the next jump and compared after it, since a jump moves the focus but not the
    // current item.
    const int current = qsoItemPanels().GetCurrentLabel();
    altKey(main, Qt::Key_C);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), current) << "jumps leave the current item alone";

    // The result tells whether the key was taken. It can be true without any move of the focus, as
    // the cases with hidden boxes below show.
    EXPECT_FALSE(qsoItemPanels().AltNavigate(18));
    EXPECT_FALSE(qsoItemPanels().AltNavigate(56)) << "Alt+8 is not taken";
    EXPECT_TRUE(qsoItemPanels().AltNavigate(48)) << "Alt+0 is taken whether or not the user item shows";
    // Alt+= : the ARRL section selector first, then the DOK box, then the region box.
    qsoItemPanels().Fieldcombo[Item::ARRL_SECT].setVisible(false);
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DOK].setVisible(true);
    EXPECT_TRUE(qsoItemPanels().AltNavigate(187));
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::APP_Varnoke_DOK].hasFocus());
    // The selector and the DOK box are both visible now, so this step proves which one comes first
    // and not just that both can be reached.
    qsoItemPanels().Fieldcombo[Item::ARRL_SECT].setVisible(true);
    EXPECT_TRUE(qsoItemPanels().AltNavigate(187));
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::ARRL_SECT].hasFocus()) << "the section selector before the DOK box";
    qsoItemPanels().Fieldcombo[Item::ARRL_SECT].setVisible(false);
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DOK].setVisible(false);
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION].setVisible(true);
    EXPECT_TRUE(qsoItemPanels().AltNavigate(187));
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION].hasFocus());
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_REGION].setVisible(false);
    // The box that had the focus has just been hidden, so the focus is put in a known place before
    // checking that it stays.
    qsoItemPanels().Fieldbox[Item::Name].setFocus();
    EXPECT_TRUE(qsoItemPanels().AltNavigate(187)) << "none of the three shown: still taken";
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Name].hasFocus());
    // Alt+/ with the TX power box hidden: taken, the focus stays.
    qsoItemPanels().FormatBox[Item::TX_Power].setVisible(false);
    EXPECT_TRUE(qsoItemPanels().AltNavigate(191));
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Name].hasFocus());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("AltNavigate")));
}

TEST_F(PanelFocusTest, AltJAndAltLDoNothingOnALockedQSO) {
    shownWindow();
    ASSERT_EQ(rows().size(), 1u);
    // Showing the Edit button is how these tests lock the QSO: the panels count it as locked while
    // that button is visible.
    qsoItemPanels().SetEditVisible(true);
    EXPECT_FALSE(qsoItemPanels().AltNavigate('J'));
    // Control codes follow the letter's place in the alphabet: Ctrl+J is 10, Ctrl+V is 22 and
    // Ctrl+F is 6.
    EXPECT_FALSE(qsoItemPanels().CtrlNavigate(10));
    EXPECT_FALSE(qsoItemPanels().CtrlNavigate(22));
    EXPECT_EQ(rows().size(), 1u);
    qsoItemPanels().SetEditVisible(false);
    // The same key is declined on a locked QSO too, but here the QSO is also marked modified,
    // because the paste that follows will change it.
    EXPECT_FALSE(qsoItemPanels().CtrlNavigate(22)) << "Ctrl+V goes on to the paste";
    EXPECT_TRUE(CorvelModule::GetModified());
    EXPECT_TRUE(qsoItemPanels().CtrlNavigate(6));
    EXPECT_TRUE(logPageDisplay().FilterField.hasFocus());
}

TEST_F(PanelFocusTest, CtrlDoubleClickOpensTheConfigurationOnTheItemsDefault) {
    shownWindow();
    // Makes Name current, so that the checks below can show that a Ctrl double-click leaves the
    // current item alone.
    qsoItemPanels().FocusOnSpecifiedLabel(Item::Name);
    qsoItemPanels().fieldlabel_MouseDown(Item::Call, 2);
    qsoItemPanels().fieldlabel_DblClick(Item::Call);
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), Item::Name) << "the Call item has no default";
    EXPECT_FALSE(corvelSetup().visible() && corvelSetup().window()->isVisible());

    qsoItemPanels().fieldlabel_MouseDown(Item::Operator, 2);
    qsoItemPanels().fieldlabel_DblClick(Item::Operator);
    CorvelSetup& setup = corvelSetup();
    EXPECT_TRUE(setup.window()->isVisible());
    EXPECT_EQ(setup.SetupTab.tabCaption(setup.SetupTab.tab()), QStringLiteral("Defaults"));
    EXPECT_TRUE(setup.OperatorCallsign.hasFocus());
    EXPECT_EQ(qsoItemPanels().GetCurrentLabel(), Item::Name);

    // A user item of the List style: its default is the list the tab shows.
    UserItemsTab& tab = userItemsTab();
    // Imitates the List style by swapping the visible control. The item's offset from
    // FirstUserDefined is the index in both arrays, so + 2 leads to element 2.
    tab.UDFDefault[2].setVisible(false);
    tab.UDFDefaultCombo[2].setVisible(true);
    qsoItemPanels().fieldlabel_MouseDown(Item::FirstUserDefined + 2, 2);
    qsoItemPanels().fieldlabel_DblClick(Item::FirstUserDefined + 2);
    EXPECT_EQ(setup.SetupTab.tabCaption(setup.SetupTab.tab()), QStringLiteral("User Items"));
    EXPECT_TRUE(tab.UDFDefaultCombo[2].hasFocus());
    // Puts the tab back as it was, so that the swapped controls do not stay behind.
    tab.UDFDefault[2].setVisible(true);
    tab.UDFDefaultCombo[2].setVisible(false);
    setup.hide();
}

TEST_F(PanelFocusTest, LeavingTidiesTheFrequencyAndNamesAndArrivingSelectsTheFrequency) {
    shownWindow();
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("7"));
    qsoItemPanels().Fieldbox_LostFocus(Item::Freq);
    // Expected values are formatted with the default locale, as the decimal sign may be a comma. A
    // short entry is filled up to three decimals: 7 becomes 7.000.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Freq].text(), QLocale().toString(7.0, 'f', 3));
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("7.1234567"));
    qsoItemPanels().Fieldbox_LostFocus(Item::Freq);
    // More than six decimals are rounded to six: the seventh digit of 7.1234567 is a 7, so the
    // sixth goes up from 6 to 7.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Freq].text(), QLocale().toString(7.123457, 'f', 6));
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("john smith"));
    qsoItemPanels().Fieldbox_LostFocus(Item::Name);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].text(), QStringLiteral("John Smith"));
    // The counterpart to the name: text of a comment keeps its case when the box is left.
    qsoItemPanels().Fieldbox[Item::Comment].setText(QStringLiteral("good sigs"));
    qsoItemPanels().Fieldbox_LostFocus(Item::Comment);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Comment].text(), QStringLiteral("good sigs"));

    qsoItemPanels().Fieldbox[Item::FREQ_RX].setText(QStringLiteral("14.2"));
    qsoItemPanels().Fieldbox_GotFocus(Item::FREQ_RX);
    // The whole text is selected, four characters for 14.2, so that typing replaces it.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::FREQ_RX].selLength(), 4);
    qsoItemPanels().Fieldbox[Item::RST_Sent].setText(QStringLiteral("599"));
    corvelSetup().FiveNineRSTCheck.setValue(0);
    // Puts the cursor at the start with nothing selected, so that a selection found later comes
    // from the handler. With the option off there is none; with it on, all three characters of 599
    // are selected.
    qsoItemPanels().Fieldbox[Item::RST_Sent].setSelStart(0);
    qsoItemPanels().Fieldbox_GotFocus(Item::RST_Sent);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::RST_Sent].selLength(), 0);
    corvelSetup().FiveNineRSTCheck.setValue(1);
    qsoItemPanels().Fieldbox_GotFocus(Item::RST_Sent);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::RST_Sent].selLength(), 3);
    corvelSetup().FiveNineRSTCheck.setValue(0);
}

TEST_F(PanelFocusTest, ARightPressOnALockedQSOMakesTheBoxReadOnlyUntilReleased) {
    shownWindow();
    // The second argument is the button, 2 for the right one and 1 for the left. The item pressed
    // with the right button is remembered until the release, which also takes back the read-only
    // state.
    qsoItemPanels().Fieldbox_MouseDown(Item::Name, 2, 0);
    EXPECT_EQ(qsoItemPanels().FieldboxRightClickItem, Item::Name);
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::Name].locked()) << "unlocked QSO: writable";
    qsoItemPanels().Fieldbox_MouseUp(Item::Name);
    qsoItemPanels().SetEditVisible(true);
    qsoItemPanels().Fieldbox_MouseDown(Item::Name, 2, 0);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Name].locked());
    qsoItemPanels().Fieldbox_MouseUp(Item::Name);
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::Name].locked());
    EXPECT_EQ(qsoItemPanels().FieldboxRightClickItem, -1);
    // Another button is noted, but it does not mark an item as right-clicked.
    qsoItemPanels().Fieldbox_MouseDown(Item::Name, 1, 0);
    EXPECT_EQ(qsoItemPanels().FieldboxMouseButton, 1);
    EXPECT_EQ(qsoItemPanels().FieldboxRightClickItem, -1);
    qsoItemPanels().SetEditVisible(false);
}

TEST_F(PanelFocusTest, TextDroppedOnASavedQSOIsSavedWithIt) {
    shownWindow();
    typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
    qsoCommands().SaveCmd[0].click();
    // Saving may leave the QSO locked, with the Edit button showing; in that case it is unlocked
    // before the drop.
    if (qsoItemPanels().GetEditVisible())
        qsoCommands().EditCmd_Click();
    // Must hold before the drop, or the modified flag checked afterwards could come from the
    // typing.
    ASSERT_FALSE(CorvelModule::GetModified());
    const QString name = QStringLiteral("Hiram");
    // -1 is neither of the results checked here, 1 for text taken and 0 for none, so the value
    // found later was set by the handler.
    int effect = -1;
    qsoItemPanels().Fieldbox_OLEDragDrop(Item::Name, &name, effect);
    EXPECT_EQ(effect, 1);
    EXPECT_TRUE(CorvelModule::GetModified()) << "a drop is the operator's edit";
    qsoCommands().SaveCmd[0].click();
    // Still one row: the second save updated the QSO and did not add another.
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0][QStringLiteral("Name")], name);
}

TEST_F(PanelFocusTest, DroppedTextGoesIntoTheItemAndAnAddressOnSeveralLines) {
    shownWindow();
    const QString text = QStringLiteral("1 Main St;Newington CT");
    int effect = -1;
    qsoItemPanels().Fieldbox_OLEDragDrop(Item::ADDRESS, &text, effect);
    EXPECT_EQ(effect, 1);
    // In an address a semicolon becomes a line break, while QTH below keeps the same text as it
    // is.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ADDRESS].text(), QStringLiteral("1 Main St\r\nNewington CT"));
    qsoItemPanels().Fieldbox_OLEDragDrop(Item::QTH, &text, effect);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QTH].text(), text);
    effect = -1;
    // A null pointer stands for a drop without text, which is answered with effect 0.
    qsoItemPanels().Fieldbox_OLEDragDrop(Item::ADDRESS, nullptr, effect);
    EXPECT_EQ(effect, 0);

    // A locked QSO takes dropped text too.
    qsoItemPanels().SetEditVisible(true);
    const QString other = QStringLiteral("Hartford");
    effect = -1;
    qsoItemPanels().Fieldbox_OLEDragDrop(Item::QTH, &other, effect);
    EXPECT_EQ(effect, 1);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QTH].text(), other);
    qsoItemPanels().SetEditVisible(false);
}

TEST_F(PanelFocusTest, TabGoesThroughTheQSOPanelsItemsAsTheyStand) {
    shownWindow();
    QSOItemPanels& items = qsoItemPanels();
    // Row by row: the entity selector after the DXCC prefix and code, the
    // mode after the transmit frequency.
    const std::vector<QWidget*> order = {
        items.Fieldcombo[Item::Band].widget(),          items.Fieldbox[Item::Call].widget(),
        items.Fieldcombo[Item::DXCCPrefix].widget(),    items.Fieldbox[Item::DXCCID].widget(),
        items.DXCCEntityCombo.widget(),                 items.DateBox[Item::QSO_Begin].widget(),
        items.DateBox[Item::QSO_End].widget(),          items.FormatBox[Item::Freq].widget(),
        items.Fieldcombo[Item::Mode].widget(),          items.Fieldbox[Item::APP_Varnoke_SUBMODE].widget(),
        items.FormatBox[Item::FREQ_RX].widget(),        items.Fieldbox[Item::RST_Sent].widget(),
    };
    // The 12 controls give 11 pairs. Each pair sets its own starting focus, so a wrong step is
    // reported without spoiling those after it.
    for (size_t k = 1; k < order.size(); ++k) {
        // Tab passes over a disabled control, and one cannot be given the focus, so a pair with
        // either of its controls disabled says nothing about the order.
        if (!order[k]->isEnabled() || !order[k - 1]->isEnabled())
            continue;
        order[k - 1]->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(order[k - 1]->hasFocus()) << k - 1;
        QTest::keyClick(order[k - 1], Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[k]) << "Tab from the entry control " << k - 1;
    }
    // From "tx freq" straight to "mode".
    items.FormatBox[Item::Freq].widget()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(items.FormatBox[Item::Freq].widget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), items.Fieldcombo[Item::Mode].widget());
}
