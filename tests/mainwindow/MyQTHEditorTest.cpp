// The my QTHs tab as the operator uses it: New and Save in the editor, the
// typing rules and the coupling of grid square, latitude and longitude, the
// award check boxes, the grid's events and the refilling of every myQTH ID
// selector after a re-sort.
#include "QSORecordFixture.h"

#include "adif/import/ImportQSOsTab.h"
#include "config/setup/CorvelSetup.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/myqth/MyQTHRecords.h"
#include "reference/myqth/MyQTHsTab.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"
#include "reference/myqth/QTHGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

namespace {

// The tests look for this value in a label's foreColor() after input the editor can't use. For
// accepted input they check just that the label differs from it.
constexpr long kRed = 0x0000FF;

// Tests start in one of two ways: onMyQTHsTab gives an active window for real key presses, while
// withMyQTHs puts rows straight into the table, past the editor, and leaves the window to the
// test. Both work on the single tab that tab() returns, so the item numbers passed to the helpers
// are indexes into its box arrays.
class MyQTHEditorTest : public QSORecordTest {
protected:
    // A started log, shown and active on the my QTHs tab.
    CorvelMain& onMyQTHsTab() {
        CorvelMain& main = startOnNewLog();
        // The window has to be active before anything is typed: Qt reports keyboard focus for a
        // widget in the active window only, and the tests check hasFocus().
        showActive(main);
        main.TabbedDialog.setTab(3);
        return main;
    }
    // A started log holding the myQTHs given (re-sorted as at an opening).
    CorvelMain& withMyQTHs(const QStringList& ids) {
        CorvelMain& main = startOnNewLog();
        dao::Recordset qths = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QTHs"));
        for (const QString& id : ids) {
            qths.addNew();
            qths.setValue(QStringLiteral("MYQTHID"), id);
            qths.update();
        }
        qths.close();
        // The rows above went in through a separate recordset. Closing, reopening and sorting the
        // module's own one brings them to the tab; the same three calls also refill the myQTH
        // selectors.
        CorvelModule::CloseQTHRecordset();
        CorvelModule::OpenQTHRecordset(corvelSetup().LogPathname.text());
        CorvelModule::SortQTHRecordset(QStringLiteral("MYQTHID"), QString());
        return main;
    }
    static MyQTHsTab& tab() { return myQTHsTab(); }
    // The box emptied, then the text typed key by key (the boxes refuse Ctrl+A).
    static void typeInto(platform::forms::TextBox& box, const QString& text) {
        box.setFocus();
        QLineEdit* line = box.lineEdit();
        // With the cursor at the end, Backspace can reach every character; from the middle, the
        // text to its right would stay.
        QTest::keyClick(line, Qt::Key_End);
        // The number of Backspaces is fixed before the first one is sent, so the loop ends even if
        // a handler changes the text meanwhile. A box holding "FN42" gets four.
        for (int i = static_cast<int>(box.text().size()); i > 0; --i)
            QTest::keyClick(line, Qt::Key_Backspace);
        // The text arrives as single key presses, so the box's typing rules act on one character
        // at a time and the coupled boxes also see each half-typed value, such as "F" and "FN" on
        // the way to "FN42".
        QTest::keyClicks(line, text);
    }
    static void typeQTH(int item, const QString& text) { typeInto(tab().QTHFieldBox[item], text); }
    // The decimal boxes share the item numbers of the degree boxes: 6 is latitude and 7 is
    // longitude.
    static void typeDecimal(int box, const QString& text) { typeInto(tab().QTHLatLonDec[box], text); }
    // Reads the IDs from the database through a recordset of its own, so unsaved text in the
    // editor doesn't show up here. A Null ID becomes an empty string, which keeps a row without an
    // ID in the list and in the count.
    static QStringList storedIDs() {
        dao::Recordset qths = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QTHs"));
        QStringList ids;
        for (int r = 0; r < qths.recordCount(); ++r) {
            qths.setAbsolutePosition(r);
            const dao::Value v = qths.value(QStringLiteral("MYQTHID"));
            ids << (v.isNull() ? QString() : v.toString());
        }
        qths.close();
        return ids;
    }
    static QStringList entries(const platform::forms::ComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.listCount(); ++i)
            out << box.list(i);
        return out;
    }
    // Asks the bound recordset position which myQTH is current; the ID box may hold text that is
    // not yet saved.
    static QString shownID() { return tab().QTHPosition.boundText(QStringLiteral("MYQTHID")); }
};

TEST_F(MyQTHEditorTest, TwoMyQTHsMadeInTheEditorReachTheTableTheCacheAndEverySelector) {
    onMyQTHsTab();
    tab().NewQTHCmd.click();
    EXPECT_EQ(storedIDs(), QStringList{QString()}) << "New stores the row at once, without an ID";
    EXPECT_EQ(tab().QTHAwardCheck[2].value(), 0) << "a new myQTH counts for no award";
    EXPECT_EQ(tab().QTHAwardCheck[3].value(), 0);
    typeQTH(0, QStringLiteral("Home"));
    typeQTH(5, QStringLiteral("FN42"));
    // The position is the centre of the square. Longitude: F is 5 and the digit is 4, so 5*20 -
    // 180 + 4*2 = -72, plus half of the 2 degree width is -71. Latitude: N is 13 and the digit is
    // 2, so 13*10 - 90 + 2 = 42, plus half a degree is 42.5.
    EXPECT_EQ(tab().QTHFieldBox[6].text(), QStringLiteral("42 30' 0\" N"));
    EXPECT_EQ(tab().QTHFieldBox[7].text(), QStringLiteral("71 0' 0\" W"));
    EXPECT_EQ(tab().QTHLatLonDec[6].text(), QStringLiteral("42.5"));
    EXPECT_EQ(tab().QTHLatLonDec[7].text(), QStringLiteral("-71"));
    typeQTH(1, QStringLiteral("Boston"));
    ASSERT_TRUE(tab().SaveQTHCmd.enabled());
    tab().SaveQTHCmd.click();
    EXPECT_EQ(storedIDs(), QStringList{QStringLiteral("Home")});
    // The lookup uses "home" for the saved "Home": the cache ignores letter case.
    EXPECT_TRUE(MyQTHModule::CachedFlags(QStringLiteral("home")).has_value());

    // The re-sort 250 ms later lists the myQTH in every selector.
    clock.advance(250);
    EXPECT_EQ(entries(qsoItemPanels().Fieldcombo[Item::MYQTHID]), (QStringList{QString(), QStringLiteral("Home")}));
    EXPECT_EQ(entries(corvelSetup().DefaultMyQTHIDCombo), (QStringList{QString(), QStringLiteral("Home")}));
    EXPECT_EQ(entries(importQSOsTab().ImportQTHIDCombo), (QStringList{QString(), QStringLiteral("Home")}));
    // The search list has no empty first entry, unlike the three selectors above, so its index 0
    // is a real myQTH.
    EXPECT_EQ(entries(tab().MyQTHSearchCombo), QStringList{QStringLiteral("Home")});

    // Ctrl+New copies everything but the ID; a copy saved under the same ID
    // in another letter case is refused.
    QTest::mouseClick(tab().NewQTHCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(tab().QTHFieldBox[0].text(), QString());
    EXPECT_EQ(tab().QTHFieldBox[1].text(), QStringLiteral("Boston"));
    EXPECT_EQ(tab().QTHFieldBox[5].text(), QStringLiteral("FN42"));
    typeQTH(0, QStringLiteral("HOME"));
    // The answer is queued before the click because the message box comes up while the click is
    // being handled.
    dialogs->answerMsgBox(platform::vbOK);
    tab().SaveQTHCmd.click();
    EXPECT_EQ(messages().last(), QStringLiteral("A myQTH with ID HOME is already defined"));
    // The refusal empties the ID box but leaves the copied items, so another ID is enough to save
    // the copy.
    EXPECT_EQ(tab().QTHFieldBox[0].text(), QString());
    typeQTH(0, QStringLiteral("Portable"));
    tab().SaveQTHCmd.click();
    clock.advance(250);
    EXPECT_EQ(storedIDs(), (QStringList{QStringLiteral("Home"), QStringLiteral("Portable")}));
    EXPECT_EQ(entries(tab().MyQTHSearchCombo), (QStringList{QStringLiteral("Home"), QStringLiteral("Portable")}));
    // The re-sort keeps the myQTH just saved as the current one instead of going back to the first
    // row.
    EXPECT_EQ(shownID(), QStringLiteral("Portable"));

    // "Find myQTH ID" and the navigation buttons move the shown myQTH.
    tab().MyQTHSearchCombo.setListIndex(0);
    EXPECT_EQ(shownID(), QStringLiteral("Home"));
    tab().QTHMoveCmd[2].click();
    EXPECT_EQ(shownID(), QStringLiteral("Portable"));
    tab().QTHMoveCmd[2].click();
    EXPECT_EQ(shownID(), QStringLiteral("Portable")) << "next at the last row stays on the last";
    tab().QTHMoveCmd[0].click();
    EXPECT_EQ(shownID(), QStringLiteral("Home"));
}

TEST_F(MyQTHEditorTest, TypingRulesOfTheItemBoxes) {
    onMyQTHsTab();
    tab().NewQTHCmd.click();
    // One typing case: the box's item number, the keys sent and the text the box should hold
    // afterwards.
    struct Case {
        int item;
        QString typed;
        QString shown;
    } cases[] = {
        {1, QStringLiteral("O'Hare\""), QStringLiteral("OHare")},     // quotes only in latitude and longitude
        {6, QStringLiteral("42 30' 15\" n"), QStringLiteral("42 30' 15\" N")},
        {6, QStringLiteral("42.5e-"), QStringLiteral("425")},          // no decimals, no other hemisphere
        {7, QStringLiteral("71 w"), QStringLiteral("71 W")},
        {24, QStringLiteral("29a1"), QStringLiteral("291")},           // the DXCC code takes digits only
    };
    // The cases share one new myQTH; typeQTH empties the box first, so the two latitude cases
    // don't mix. Of the six keys in "42.5e-", the point, the e and the minus are dropped, which
    // leaves "425".
    for (const Case& c : cases) {
        typeQTH(c.item, c.typed);
        EXPECT_EQ(tab().QTHFieldBox[c.item].text(), c.shown) << "item " << c.item << " typed " << c.typed.toStdString();
    }

    // An unreadable or over-long grid square empties the position and paints its label.
    typeQTH(5, QStringLiteral("FN4"));
    EXPECT_EQ(tab().QTHFieldLabel[5].foreColor(), kRed);
    // One box of each coordinate is checked, the degree box for latitude and the decimal box for
    // longitude, to show that both halves of the position are emptied.
    EXPECT_EQ(tab().QTHFieldBox[6].text(), QString());
    EXPECT_EQ(tab().QTHLatLonDec[7].text(), QString());
    typeQTH(5, QStringLiteral("FN42ab"));
    EXPECT_NE(tab().QTHFieldLabel[5].foreColor(), kRed);
    typeQTH(5, QStringLiteral("FN42abc"));
    EXPECT_EQ(tab().QTHFieldLabel[5].foreColor(), kRed) << "seven characters: too long at once";
    // An ID is needed first, because a save without one is refused too; this way the grid square's
    // length is what the save complains about.
    typeQTH(0, QStringLiteral("Home"));
    dialogs->answerMsgBox(platform::vbOK);
    EXPECT_FALSE(tab().SaveQTH());
    EXPECT_EQ(messages().last(), QStringLiteral("The Grid field contains too many characters; the limit is 6"));

    // A latitude without its hemisphere letter empties the grid square.
    typeQTH(5, QStringLiteral("FN42"));
    // The square typed just before is valid, so the empty grid box below is the work of this
    // latitude. The coupling runs both ways: a bad square empties the position, and a bad
    // coordinate empties the square.
    typeQTH(6, QStringLiteral("42 30"));
    EXPECT_EQ(tab().QTHFieldLabel[6].foreColor(), kRed);
    EXPECT_EQ(tab().QTHFieldBox[5].text(), QString());
    // Enter follows the editor's order; the award flags keep the focus.
    tab().QTHFieldBox[0].setFocus();
    QTest::keyClick(tab().QTHFieldBox[0].lineEdit(), Qt::Key_Return);
    // Enter leads from item 0 to item 14, so the order of the boxes is not that of their item
    // numbers.
    EXPECT_TRUE(tab().QTHFieldBox[14].hasFocus());
    tab().QTHFieldBox[20].setFocus();
    QTest::keyClick(tab().QTHFieldBox[20].lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(tab().QTHFieldBox[20].hasFocus());
}

TEST_F(MyQTHEditorTest, TheDecimalBoxesGiveTheGridSquareAndTheEditedCoordinate) {
    onMyQTHsTab();
    tab().NewQTHCmd.click();
    typeQTH(7, QStringLiteral("93 15' 0\" W"));
    // 15 minutes are 15/60 = 0.25 degrees, and west is negative, hence -93.25.
    EXPECT_EQ(tab().QTHLatLonDec[7].text(), QStringLiteral("-93.25")) << "the hidden decimal box follows";
    // Choosing format 1 stores the choice at once and swaps the visible boxes, decimal for
    // degrees; format 0 swaps them back.
    tab().QTHLatLonFormat[1].setValue(true);
    EXPECT_EQ(stored("General", "QTHLatLonFormat"), QStringLiteral("1"));
    EXPECT_TRUE(tab().QTHLatLonDec[6].visible());
    EXPECT_FALSE(tab().QTHFieldBox[6].visible());
    typeDecimal(6, QStringLiteral("45.5"));
    EXPECT_NE(tab().QTHFieldLabel[6].foreColor(), kRed);
    // Both coordinates go into the square. Longitude: -93.25 + 180 = 86.75 is 4*20 + 3*2 + 0.75,
    // which gives E, 3 and 0.75*12 = 9, j. Latitude: 45.5 + 90 = 135.5 is 13*10 + 5 + 0.5, which
    // gives N, 5 and 0.5*24 = 12, m.
    EXPECT_EQ(tab().QTHFieldBox[5].text(), QStringLiteral("EN35jm"));
    EXPECT_EQ(tab().QTHFieldBox[6].text(), QStringLiteral("45 30' 0\" N"));
    // Were the longitude written back from the new square, it would move to the centre of EN35jm,
    // 93 12' 30" W.
    EXPECT_EQ(tab().QTHFieldBox[7].text(), QStringLiteral("93 15' 0\" W")) << "the other coordinate stays";

    // The first key leaves 9, a possible latitude; the second makes it 95, beyond the pole, and
    // that empties the square and both latitude boxes.
    typeDecimal(6, QStringLiteral("95"));
    EXPECT_EQ(tab().QTHFieldLabel[6].foreColor(), kRed);
    EXPECT_EQ(tab().QTHFieldBox[6].text(), QString());
    EXPECT_EQ(tab().QTHFieldBox[5].text(), QString());
    EXPECT_EQ(tab().QTHLatLonDec[6].text(), QString()) << "emptying item 6 empties its decimal box";

    // typeDecimal removes the old longitude with Backspace first, so the box ends up empty when
    // none of the three letters gets in.
    typeDecimal(7, QStringLiteral("abc"));
    EXPECT_EQ(tab().QTHLatLonDec[7].text(), QString()) << "letters are refused";
    tab().QTHLatLonFormat[0].setValue(true);
    EXPECT_EQ(stored("General", "QTHLatLonFormat"), QStringLiteral("0"));
    EXPECT_TRUE(tab().QTHFieldBox[6].visible());
}

TEST_F(MyQTHEditorTest, AnAwardCheckBoxSavesAtOnceAndOffersTheRecompute) {
    CorvelMain& main = withMyQTHs({QStringLiteral("Home"), QStringLiteral("Club")});
    main.TabbedDialog.setTab(3);
    corvelSetup().IgnoreRealtimeProgressDisplayCheckClick(0, true);
    // Tracking 0 is the IOTA one, as the question below shows; it is on here so that a change of
    // award box 2 leads to the offer of a recompute.
    Options::SetRealtimeProgressDisplayCheck(0, true);
    // withMyQTHs fills in nothing but the ID, so the flags are empty here and the boxes show how
    // an empty flag is read, which differs from award to award.
    ASSERT_EQ(tab().QTHAwardCheck[2].value(), 1) << "an empty IOTAValid counts";
    ASSERT_EQ(tab().QTHAwardCheck[1].value(), 0) << "an empty WAS does not";
    dialogs->answerMsgBox(platform::vbNo);
    // Setting the box runs its whole chain: the flag goes into item 23, the myQTH is saved and
    // then the recompute question is asked.
    tab().QTHAwardCheck[2].setValue(0);
    EXPECT_EQ(tab().QTHFieldBox[23].text(), QStringLiteral("N"));
    EXPECT_EQ(messages().last(), QStringLiteral("Recompute your IOTA Realtime Award Tracking?"));
    dao::Recordset qths = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QTHs"));
    // The row is looked up by the ID shown in the editor, so the test doesn't depend on which of
    // the two myQTHs the sort put first.
    qths.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("MYQTHID"), tab().QTHFieldBox[0].text()));
    EXPECT_EQ(qths.value(QStringLiteral("IOTAValid")).toString(), QStringLiteral("N")) << "saved at once";
    qths.close();
    // The save has to reach the cache as well as the table: GoodIOTAQTH gives the new answer
    // without the log being reopened.
    EXPECT_FALSE(MyQTHModule::GoodIOTAQTH(tab().QTHFieldBox[0].text()));
    EXPECT_EQ(main.TabbedDialog.tab(), 3) << "No stays on the my QTHs tab";

    // Yes recomputes on the Check Progress tab.
    dialogs->answerMsgBox(platform::vbYes);
    tab().QTHAwardCheck[2].setValue(1);
    EXPECT_EQ(tab().QTHFieldBox[23].text(), QStringLiteral("Y"));
    EXPECT_EQ(main.TabbedDialog.tab(), 2);
    main.TabbedDialog.setTab(3);

    // A refused save asks nothing.
    const int asked = messages().size();
    // Without an ID the save fails. The message count then grows by exactly one, for the refusal;
    // a second message would be the recompute question for a change that was not saved.
    tab().QTHFieldBox[0].setText(QString());
    dialogs->answerMsgBox(platform::vbOK);
    tab().QTHAwardCheck[1].setValue(1);
    EXPECT_EQ(messages().size(), asked + 1);
    EXPECT_EQ(messages().last(), QStringLiteral("The MyQTH cannot be saved unless a myQTH ID is specified"));
}

TEST_F(MyQTHEditorTest, RefillingTheSelectorsRepairsTheStoredDefaults) {
    // One repair case: the IDs in the table, the default stored in the log and the default
    // expected after the refill. A lone myQTH replaces an unknown default, with two of them an
    // unknown default is emptied, and a match in another letter case takes the table's spelling.
    struct Case {
        QStringList ids;
        QString storedDefault;
        QString expectedDefault;
    } cases[] = {
        {{QStringLiteral("Home")}, QStringLiteral("Gone"), QStringLiteral("Home")},
        {{QStringLiteral("Home"), QStringLiteral("Club")}, QStringLiteral("Gone"), QString()},
        {{QStringLiteral("Home"), QStringLiteral("Club")}, QStringLiteral("HOME"), QStringLiteral("Home")},
    };
    withMyQTHs({});
    for (const Case& c : cases) {
        dao::Recordset qths = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QTHs"));
        while (qths.recordCount() > 0) {
            // After a deletion the recordset stands on no usable row, so it has to be moved before
            // the next deletion.
            qths.moveFirst();
            qths.deleteRow();
        }
        for (const QString& id : c.ids) {
            qths.addNew();
            qths.setValue(QStringLiteral("MYQTHID"), id);
            qths.update();
        }
        qths.close();
        // Both defaults must be stored before the recordset is reopened and sorted, since that is
        // when they are compared with the table.
        CorvelModule::UpdateLogSetting(QStringLiteral("DefaultMyQTHID"), c.storedDefault);
        CorvelModule::UpdateLogSetting(QStringLiteral("DefaultImportQTHID"), c.storedDefault);
        // Locks the current QSO, so that the check at the end of the case can see the refill
        // unlock it.
        qsoItemPanels().SetEditVisible(true);
        CorvelModule::CloseQTHRecordset();
        CorvelModule::OpenQTHRecordset(corvelSetup().LogPathname.text());
        CorvelModule::SortQTHRecordset(QStringLiteral("MYQTHID"), QString());
        EXPECT_EQ(CorvelModule::GetLogSetting(QStringLiteral("DefaultMyQTHID")), c.expectedDefault) << c.ids.size();
        // The import default is compared in upper case: the test asks for the right myQTH here,
        // not for its spelling.
        EXPECT_EQ(CorvelModule::GetLogSetting(QStringLiteral("DefaultImportQTHID")).toUpper(), c.expectedDefault.toUpper());
        EXPECT_EQ(corvelSetup().DefaultMyQTHID.text().toUpper(), c.expectedDefault.toUpper());
        EXPECT_FALSE(qsoItemPanels().GetEditVisible()) << "the locked QSO is unlocked";
    }
}

TEST_F(MyQTHEditorTest, TheGridKeepsTheOperatorsColumnsAndExplainsItsCells) {
    CorvelMain& main = withMyQTHs({QStringLiteral("Home")});
    platform::forms::DataGrid& grid = tab().QTHGrid;
    CorvelModule::FormatQTHGrid(grid);
    // "<absent>" is what stored() returns for a setting that isn't there, as opposed to one that
    // is empty.
    EXPECT_EQ(stored("QTH", "QTHColumnWidth1"), QStringLiteral("<absent>")) << "formatting stores nothing";
    QHeaderView* header = grid.tableView()->horizontalHeader();
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Sec sub"));
    EXPECT_EQ(grid.model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Pri sub"));

    // The operator's resize is stored at once; a move once the grid has finished it.
    header->resizeSection(1, 100);
    // The width is stored in twips, not pixels: at 15 twips to the pixel, 100 pixels are 1500. The
    // tolerance of 1 allows for rounding.
    EXPECT_NEAR(stored("QTH", "QTHColumnWidth1").toDouble(), 100 * platform::forms::twipsPerPixelX(), 1);
    // moveSection works with positions on the screen, so column 1 is first translated into its
    // present position.
    header->moveSection(header->visualIndex(1), 0);
    // The new order is stored from the event loop after the move, so the pending events must run
    // before the settings are read.
    QCoreApplication::processEvents();
    // The number in the setting's name is the column and the value is its place on the screen:
    // column 1 now stands at 0 and has pushed column 0 to 1.
    EXPECT_EQ(stored("QTH", "QTHFieldOrder1"), QStringLiteral("0"));
    EXPECT_EQ(stored("QTH", "QTHFieldOrder0"), QStringLiteral("1"));

    // Any key in the grid marks the myQTH modified; the first click after a
    // New starts the re-sort.
    CorvelModule::SetQTHModified(false);
    int key = Qt::Key_Down;
    // The flag was cleared just before, so it can only have been set by this key, although an
    // arrow key changes no text.
    grid.onKeyDown(key, 0);
    EXPECT_TRUE(CorvelModule::QTHModified());
    tab().QTHSortPending = true;
    tab().QTHGrid_Click();
    // The click uses up the pending mark and leaves the sorting to the timer, so the sort doesn't
    // run inside the click itself.
    EXPECT_FALSE(tab().QTHSortPending);
    EXPECT_TRUE(tab().QTHSortTimer.enabled());
    EXPECT_EQ(tab().QTHSortTimer.interval(), 250);
    clock.advance(250);
    EXPECT_FALSE(tab().QTHSortTimer.enabled()) << "it fires once";

    Options::SetTooltipsCheckbox(false);
    EXPECT_EQ(tab().QTHGrid_FetchCellTips(1, 0), QString());
    Options::SetTooltipsCheckbox(true);
    EXPECT_EQ(tab().QTHGrid_FetchCellTips(0, 0), QStringLiteral("Home - this myQTH's unique identifier"));
    // A -1 as the first argument gives the tip for the table as a whole; as the second it gives no
    // tip.
    EXPECT_EQ(tab().QTHGrid_FetchCellTips(-1, 0), QStringLiteral("myQTH table: click to select a myQTH"));
    EXPECT_EQ(tab().QTHGrid_FetchCellTips(1, -1), QString());

    // The pointer resting on a cell shows the cell's tip a tenth of a second later.
    EXPECT_EQ(grid.cellTipDelay(), 100);
    main.show();
    main.TabbedDialog.setTab(3);
    QTableView* view = grid.tableView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // visualRect answers in the viewport's coordinates, which is why the mouse is moved over the
    // viewport and not over the view.
    const QPoint cell = view->visualRect(grid.model()->index(0, 0)).center();
    QTest::mouseMove(view->viewport(), cell);
    // This is real time, not the test clock: 40 ms lie below the delay of 100, and the 150 ms
    // further on bring the total to at least 190.
    QTest::qWait(40);
    EXPECT_FALSE(QToolTip::isVisible()) << "not before the delay";
    QTest::qWait(150);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Home - this myQTH's unique identifier"));
}

TEST_F(MyQTHEditorTest, OneModifiedFlagFollowsTheSaveButtonAndTheDeletion) {
    withMyQTHs({QStringLiteral("Home"), QStringLiteral("Portable")});
    // The two log lines checked below are written with debugging on. The switch is global, so the
    // test turns it off again at its end.
    Common::SetDebug(true);
    ASSERT_EQ(shownID(), QStringLiteral("Home"));
    CorvelModule::SetQTHModified(true);
    EXPECT_TRUE(tab().SaveQTHCmd.enabled());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.SetQTHModified: True, QTHFieldBox(0) = Home")));

    // Enabling the item boxes leaves the decimal latitude and longitude boxes as they are.
    tab().QTHLatLonDec[6].setEnabled(false);
    // The decimal latitude box was disabled just before; it has to stay so while the degree box is
    // enabled. It is enabled again afterwards because the check after the deletion expects it.
    CorvelModule::SetQTHFieldEnable(true);
    EXPECT_TRUE(tab().QTHFieldBox[6].enabled());
    EXPECT_FALSE(tab().QTHLatLonDec[6].enabled());
    tab().QTHLatLonDec[6].setEnabled(true);

    // The deletion clears the flag the editor and the importer read.
    corvelSetup().ConfirmDeleteCheck.setValue(0);
    // With the confirmation off and the current QSO unlocked, the deletion asks nothing, so no
    // answer is queued.
    qsoItemPanels().SetEditVisible(false);
    tab().DeleteQTHCmd();
    EXPECT_EQ(shownID(), QStringLiteral("Portable"));
    // The flag was still set from the start of the test. Left set, it would mark the next myQTH,
    // Portable, as modified though nobody had touched it.
    EXPECT_FALSE(CorvelModule::QTHModified());
    EXPECT_FALSE(tab().SaveQTHCmd.enabled());
    EXPECT_TRUE(tab().QTHLatLonDec[6].enabled());

    // A myQTH without an ID never enables Save, and the log says why.
    tab().QTHFieldBox[0].setText(QString());
    // The flag is set with the ID box empty: the Save button depends on both, not on the flag
    // alone.
    CorvelModule::SetQTHModified(true);
    EXPECT_FALSE(tab().SaveQTHCmd.enabled());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.SetQTHModified: the Save button was not enabled")));
    Common::SetDebug(false);
}

// Needs no window or log, since the tip is worked out from the field name and the cell's text.
// Field names match in any letter case ("was"), an empty flag counts as valid for IOTA but not for
// VUCC, and an unknown field has no tip.
TEST(QTHCellTip, AwardCellsReadTheirFlagsAsTheCacheDoes) {
    struct Case {
        const char* field;
        const char* cell;
        const char* tip;
    } cases[] = {
        {"City", "Boston", "Boston - this myQTH's city"},
        {"was", "y", "y - QSOs made from this myQTH are valid for WAS awards"},
        {"VUCC", "", " - QSOs made from this myQTH are not valid for VUCC awards"},
        {"IOTAValid", "", " - QSOs made from this myQTH are valid for IOTA awards"},
        {"MarathonValid", "N", "N - QSOs made from this myQTH are not valid for Marathon awards"},
        {"Unknown", "x", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CorvelModule::QTHCellTip(QString::fromLatin1(c.field), QString::fromLatin1(c.cell)),
                  QString::fromLatin1(c.tip))
            << c.field;
}

} // namespace

// The editor's captions on the tab shown: the IOTA reference (item 10) and
// the IOTA validity flag (item 23) both read "IOTA"; no other two boxes share
// a caption, and none is cut.
TEST_F(MyQTHEditorTest, EachItemBoxHasItsCaptionUncut) {
    onMyQTHsTab();
    EXPECT_EQ(tab().QTHFieldLabel[10].caption(), QStringLiteral("IOTA"));
    EXPECT_EQ(tab().QTHFieldLabel[23].caption(), QStringLiteral("IOTA"));
    EXPECT_EQ(tab().QTHFieldLabel[27].caption(), QStringLiteral("MARATHON"));
    QStringList captions;
    for (int item = 0; item < MyQTHsTab::kQTHItems; ++item) {
        const QString caption = tab().QTHFieldLabel[item].caption();
        // Item 10 has already put "IOTA" into the list when item 23 is reached, so that one
        // expected repeat is left out of the check.
        if (item != 23)
            EXPECT_FALSE(captions.contains(caption)) << "item " << item << ": " << caption.toStdString();
        captions << caption;
        // The cast gives access to the label's font, which is needed to measure the caption; the
        // assertion stops the test before a null pointer could be used.
        const QLabel* label = qobject_cast<const QLabel*>(tab().QTHFieldLabel[item].widget());
        ASSERT_NE(label, nullptr);
        // Hidden labels are left out of the width check, but their captions still take part in the
        // comparison above.
        if (label->isVisible())
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(caption)) << "item " << item << " cut";
    }
}
