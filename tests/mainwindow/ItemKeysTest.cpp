// Keys typed into the current QSO's item boxes and selectors of the shown
// main window: the per-item character rules, the Call box's Enter, the Enter
// chains, the shortcuts, the lock, and the key-up reactions.
#include "QSORecordFixture.h"

#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/dao/Database.h"
#include "reference/locations/LocationDatabases.h"
#include "common/Settings.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Keys reach the handlers in two ways. Some tests send real Qt key events to the focused widget;
// others call Fieldbox_KeyPress, Fieldbox_KeyDown or Fieldbox_KeyUp directly. The key is passed by
// reference, so a test reads the verdict from its own variable: 0 means the key was consumed,
// another value is what goes on to the box.
class ItemKeysTest : public QSORecordTest {
protected:
    // The shown, active main window with a new QSO current and the focus in
    // its Call box.
    CorvelMain& newQSO() {
        // The order matters: Qt gives keyboard focus only inside an active window, so the window
        // is shown before the new QSO puts the focus in its Call box. The hasFocus() checks and
        // strike() depend on it.
        CorvelMain& main = startOnNewLog();
        showActive(main);
        qsoCommands().NewCmd_Click();
        showAllPanels();
        return main;
    }
    // Every item panel shown, as the operator may choose.
    static void showAllPanels() {
        // A hidden widget takes no keyboard focus in Qt, so a test that focuses an item on an
        // unticked panel would send its keys elsewhere. The loop goes by the indexes the control
        // array reports instead of assuming a range.
        for (int panel : qsoItemPanels().LogFrameSelect.indexes())
            qsoItemPanels().LogFrameSelect[panel].setValue(1);
    }
    // The Qt line edit inside the item's box. QTest needs a real widget as its target, and caret
    // moves are made on it too.
    static QLineEdit* box(int item) { return qsoItemPanels().Fieldbox[item].lineEdit(); }
    // Focuses the item box and types the text as the operator does.
    static void typeInto(int item, const QString& text) {
        // The focus is set first so that the focus reactions run as they do for the operator. Text
        // already in the box is not cleared: the characters go in at the caret.
        qsoItemPanels().Fieldbox[item].setFocus();
        QTest::keyClicks(box(item), text);
    }
    static void strike(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The target is looked up at each call, so after an Enter has moved the focus the next
        // strike goes to the new widget. ASSERT_NE leaves only this helper, not the calling test,
        // and it needs the helper to return void.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    // The check box holds an integer rather than a bool: 1 is ticked, 0 is unticked.
    static void tick(platform::forms::CheckBox& box, bool on) { box.setValue(on ? 1 : 0); }
};

} // namespace

TEST_F(ItemKeysTest, TheCallBoxTakesCapitalsAndRefusesBlanksAndApostrophes) {
    newQSO();
    // Of the eight keystrokes the blank and the apostrophe are refused and the six others come out
    // as capitals, giving DL1ABC. The prefix DL1 is derived while typing, without an Enter.
    typeInto(Item::Call, QStringLiteral("dl 1'abc"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("DL1ABC"));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::Call));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PFX].text(), QStringLiteral("DL1"));
}

TEST_F(ItemKeysTest, EnterInTheCallBoxDoesNothingWhenEmptyAndMarksAnOverlongCall) {
    newQSO();
    qsoItemPanels().Fieldbox[Item::Call].setFocus();
    // With an empty Call box the Enter neither moves the focus nor starts a lookup, which the
    // empty DXCCID shows.
    strike(Qt::Key_Return);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::DXCCID].text().isEmpty());

    // One character more than the item's width is the smallest overlong call. The width is asked
    // for rather than written as a number, so the test follows a change of the field size.
    const int width = CorvelModule::QSOFieldSize(Item::Call);
    typeInto(Item::Call, QString(width + 1, QLatin1Char('W')));
    // The box itself must let the extra character in. If it cut the text at the width, the Enter
    // below would meet a call that fits and the error branch would go untested.
    ASSERT_GT(qsoItemPanels().Fieldbox[Item::Call].text().size(), width) << "typed past the item's width";
    strike(Qt::Key_Return);
    EXPECT_TRUE(qsoItemPanels().FieldError(Item::Call));
    EXPECT_TRUE(qsoItemPanels().ErrorTimer.enabled());
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::DXCCID].text().isEmpty()) << "nothing initialised";
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());
}

TEST_F(ItemKeysTest, EnterOnAnUnchangedCallMovesToTheModeAndLooksNothingUp) {
    newQSO();
    // The call is put in by setText, not by keystrokes, which is what makes it unchanged for the
    // Enter. The same call typed and entered with Shift does get its entity, as the next test
    // shows.
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    qsoItemPanels().Fieldbox[Item::Call].setFocus();
    strike(Qt::Key_Return);
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::Mode].hasFocus());
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::DXCCID].text().isEmpty());
}

TEST_F(ItemKeysTest, ShiftEnterFillsTheQSOAndPutsTheCaretAtTheEndOfTheBegin) {
    newQSO();
    typeInto(Item::Call, QStringLiteral("w1aw"));
    // Shift with Enter runs the same lookup for the call but sends the focus to the begin of the
    // QSO instead of the Mode selector.
    strike(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_FALSE(qsoItemPanels().FieldError(Item::DXCCPrefix));
    EXPECT_FALSE(qsoItemPanels().Fieldcombo[Item::Mode].hasFocus());
    // The begin can be shown in a date box or in a plain item box, so exists() is asked before the
    // date box is indexed. The cast gives both arms of the conditional the common type Control,
    // without which it would not compile.
    platform::forms::Control& begin = qsoItemPanels().DateBox.exists(Item::QSO_Begin) ? static_cast<platform::forms::Control&>(qsoItemPanels().DateBox[Item::QSO_Begin])
                                                              : qsoItemPanels().Fieldbox[Item::QSO_Begin];
    EXPECT_TRUE(begin.hasFocus());
}

TEST_F(ItemKeysTest, ACallOfNoEntityLeavesTheDXCCPrefixMarked) {
    newQSO();
    typeInto(Item::Call, QStringLiteral("qq"));
    // The lookup still runs for a call that belongs to no entity, and its failure shows as the
    // error mark on the prefix. For w1aw in the test above the same mark stays off.
    strike(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(qsoItemPanels().FieldError(Item::DXCCPrefix));
}

TEST_F(ItemKeysTest, RunModeLogsTheQSOAndOpensTheNextWithTheFocusInTheCall) {
    newQSO();
    tick(corvelSetup().RunCheck, true);
    // The band and mode the initialisation carries over from the last QSO.
    CorvelModule::SetPrevFieldValue(Item::Band, QStringLiteral("20M"));
    // No QSO has been logged in this new log, so the values to carry over are recorded by hand.
    // The current QSO gets the same frequency, band and mode in its boxes below, so that it can be
    // saved.
    CorvelModule::SetPrevFieldValue(Item::Mode, QStringLiteral("CW"));
    CorvelModule::SetPrevFieldValue(Item::Freq, QStringLiteral("14.025"));
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("14.025"));
    choose(Item::Band, QStringLiteral("20M"));
    choose(Item::Mode, QStringLiteral("CW"));
    qsoItemPanels().Fieldbox[Item::STATION_CALLSIGN].setText(QStringLiteral("K1ABC"));
    typeInto(Item::Call, QStringLiteral("w1aw"));
    // In run mode a plain Enter does the whole round: it looks the call up, saves the QSO and
    // opens the next one. Without run mode it would stop in the Mode selector.
    strike(Qt::Key_Return);
    // The rows are read back from the log, so the checks below see what was stored and not what
    // the boxes show.
    const auto stored = rows();
    QStringList marked;
    // Gathers the items that carry an error mark, as number=text, for the failure message. A save
    // refused because of an item's content can then be traced to that item.
    for (int item = 0; item < Item::Count; ++item)
        if (qsoItemPanels().FieldError(item))
            marked << QString::number(item) + QLatin1Char('=') + qsoItemPanels().Fieldbox[item].text();
    // Two rows are expected: the saved QSO and the new one just opened. This has to be an ASSERT,
    // since stored[0] is read next and must exist.
    ASSERT_EQ(stored.size(), 2u) << "the QSO saved and a new one opened; marked: "
                                 << marked.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("W1AW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("DXCCID")), QStringLiteral("291"));
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].text().isEmpty());
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());
    tick(corvelSetup().RunCheck, false);
}

TEST_F(ItemKeysTest, ALeadingExclamationMarkTakesTheEntityAway) {
    newQSO();
    typeInto(Item::Call, QStringLiteral("w1aw"));
    strike(Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    qsoItemPanels().Fieldbox[Item::Call].setFocus();
    // After typing, the caret stands behind the call, so it is moved to the front. The exclamation
    // mark has its special effect only as the first character.
    box(Item::Call)->setCursorPosition(0);
    QTest::keyClicks(box(Item::Call), QStringLiteral("!"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("!W1AW"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("0"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::DXCCPrefix].listIndex(), 0);
    // The entity must be 0 in the QSO's current value as well as in the box, or the two would
    // disagree.
    EXPECT_EQ(qsoCommands().CurrentValue(Item::DXCCID), QStringLiteral("0"));
    // Elsewhere in the call it is just typed.
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    // The entity was put back to 291 so that a second reset to 0 would show. end(false) moves the
    // caret without selecting; with a selection the typed character would replace the call.
    box(Item::Call)->end(false);
    QTest::keyClicks(box(Item::Call), QStringLiteral("!"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("!W1AW!"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
}

// Typed characters per item: what each box keeps of the same keystrokes.
TEST_F(ItemKeysTest, EachItemKeepsTheCharactersItsRuleAllows) {
    newQSO();
    struct Case {
        int item;
        const char* typed;
        const char* kept;
        bool marked;
    };
    const Case cases[] = {
        {Item::DXCCID, "2a9-1", "291", true}, // digits only
        {Item::ITUZ, "0x8", "08", true},
        {Item::CQZ, "0 5", "05", true},
        {Item::Name, "jim", "jim", true}, // as typed
        {Item::QSL_Via, "w3hnk", "W3HNK", true},
        {Item::Operator, "k1abc", "K1ABC", true},
        {Item::IOTA, "na 001", "NA001", true},           // IOTA: no blank, capitals
        {Item::APP_Varnoke_DOK, "c-01", "C01", true},    // DOK: no "-"
        {Item::APP_Varnoke_QSO_NUMBER, "12", "", false}, // the unique number takes nothing
        {Item::CONTEST_ID, "cq-ww", "cq-ww", true},      // any other item: as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The mark is cleared for each case, so that the check at the end of the loop tells only
        // what these keystrokes did.
        CorvelModule::SetFieldModified(c.item, false, false);
        if (c.item != Item::APP_Varnoke_QSO_NUMBER && !qsoItemPanels().Fieldbox[c.item].visible())
            qsoItemPanels().Fieldbox[c.item].setVisible(true);
        qsoItemPanels().Fieldbox[c.item].setText(QString());
        // The key handlers of the box, as the operator's keys reach them.
        for (const char ch : std::string(c.typed)) {
            // A copy in an int, since the handler changes its argument: 0 for a refused character,
            // the capital where the item asks for one, otherwise the same code. For "2a9-1" in the
            // DXCCID box the "a" and the "-" come back as 0, which leaves 291.
            int keyAscii = ch;
            qsoItemPanels().Fieldbox_KeyPress(c.item, keyAscii);
            // A direct call to the handler inserts nothing, so the loop does the box's part and
            // appends the character that came back. Without the test for 0 a refused key would add
            // a null character to the text.
            if (keyAscii != 0)
                qsoItemPanels().Fieldbox[c.item].setText(qsoItemPanels().Fieldbox[c.item].text() + QChar(keyAscii));
        }
        EXPECT_EQ(qsoItemPanels().Fieldbox[c.item].text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(CorvelModule::GetFieldModified(c.item), c.marked);
    }
}

TEST_F(ItemKeysTest, GridBoxesRefuseBlanksAndLeaveTheMarkToTheKeyRelease) {
    newQSO();
    for (int item : {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4}) {
        SCOPED_TRACE(item);
        CorvelModule::SetFieldModified(item, false, false);
        // One variable for each key, because each is overwritten with its own result: the blank
        // becomes 0, the letter stays a small f instead of turning into a capital, and the Enter
        // becomes 0 so that it is not typed.
        int blank = ' ', letter = 'f', enter = 13;
        qsoItemPanels().Fieldbox_KeyPress(item, blank);
        qsoItemPanels().Fieldbox_KeyPress(item, letter);
        EXPECT_EQ(blank, 0);
        EXPECT_EQ(letter, 'f');
        EXPECT_FALSE(CorvelModule::GetFieldModified(item));
        qsoItemPanels().Fieldbox_KeyPress(item, enter);
        EXPECT_EQ(enter, 0);
    }
}

TEST_F(ItemKeysTest, CtrlAAndCtrlCNeverMarkAndCtrlVPastesIntoADigitsBox) {
    newQSO();
    // Each rule that takes characters: plain items, the subdivisions typed
    // directly or of an entity without them, and the user-defined items.
    struct Case {
        int item;
        const char* entity;
        bool directEntry;
    };
    // State and County of an entity with subdivisions take letters only when direct entry is
    // ticked, so the rows for State of 291 and County of 15 tick it. The rows with entity 0 or an
    // empty entity reach the rule for entities without subdivisions and need no tick.
    const Case cases[] = {
        {Item::Name, "291", false},
        {Item::State, "291", true},
        {Item::State, "0", false},
        {Item::CNTY, "15", true},
        {Item::CNTY, "", false},
        {Item::FirstUserDefined, "291", false},
        {Item::LastUserDefined, "291", false},
    };
    for (const Case& c : cases) {
        qsoItemPanels().Fieldbox[Item::DXCCID].setText(QString::fromLatin1(c.entity));
        tick(corvelSetup().DirectSubdivisionEntry, c.directEntry);
        // 1 and 3 are the control characters that Ctrl+A and Ctrl+C produce. They must pass
        // unchanged so that the box can still select and copy, and they must not mark the item
        // because its text stays the same.
        for (int key : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "item " << c.item << ", entity " << c.entity << ", key " << key);
            CorvelModule::SetFieldModified(c.item, false, false);
            int keyAscii = key;
            qsoItemPanels().Fieldbox_KeyPress(c.item, keyAscii);
            EXPECT_EQ(keyAscii, key);
            EXPECT_FALSE(CorvelModule::GetFieldModified(c.item));
        }
        // The counterpart to the two control keys: it proves that the item can be marked under
        // these settings, so the unmarked results above are not simply the effect of a refused
        // item.
        int letter = 'x';
        qsoItemPanels().Fieldbox_KeyPress(c.item, letter);
        EXPECT_TRUE(CorvelModule::GetFieldModified(c.item)) << "a typed letter marks item " << c.item;
    }
    tick(corvelSetup().DirectSubdivisionEntry, false);
    // 22 is the control character of Ctrl+V. It is no digit, yet the digits-only box lets it
    // through, and it marks the item because pasting changes the text.
    int paste = 22;
    qsoItemPanels().Fieldbox_KeyPress(Item::DXCCID, paste);
    EXPECT_EQ(paste, 22);
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::DXCCID));
}

TEST_F(ItemKeysTest, TheFrequencyBoxTakesOneDecimalSeparatorOfTheLocale) {
    newQSO();
    // The separator is taken from the locale, so the test holds where a comma is used as well as
    // where a point is.
    const QChar separator = LocaleInfo::GetLocaleDecimalSeparator().at(0);
    qsoItemPanels().Fieldbox[Item::Freq].setText(QString());
    int first = separator.unicode();
    qsoItemPanels().Fieldbox_KeyPress(Item::Freq, first);
    EXPECT_EQ(first, separator.unicode());
    // The handler decides from the text already in the box. With 14 and a separator standing
    // there, a second separator is refused and comes back as 0, while the first one passed into an
    // empty box.
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("14") + separator);
    int second = separator.unicode();
    qsoItemPanels().Fieldbox_KeyPress(Item::Freq, second);
    EXPECT_EQ(second, 0);
    int letter = 'k';
    qsoItemPanels().Fieldbox_KeyPress(Item::Freq, letter);
    EXPECT_EQ(letter, 0);
}

TEST_F(ItemKeysTest, SubdivisionsAreChosenUnlessDirectEntryIsAllowed) {
    newQSO();
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    tick(corvelSetup().DirectSubdivisionEntry, false);
    int letter = 'm';
    qsoItemPanels().Fieldbox_KeyPress(Item::State, letter);
    EXPECT_EQ(letter, 0) << "the USA has states: chosen from the selector";
    // Backspace passes and marks the item even though letters are refused, so a chosen state can
    // still be removed from the box.
    int back = 8;
    CorvelModule::SetFieldModified(Item::State, false, false);
    qsoItemPanels().Fieldbox_KeyPress(Item::State, back);
    EXPECT_EQ(back, 8);
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::State));
    int copy = 3;
    qsoItemPanels().Fieldbox_KeyPress(Item::State, copy);
    EXPECT_EQ(copy, 3);
    // An entity number past the subdivision flags is a subscript error: it
    // is reported, and the character goes in as typed, unmarked.
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("2000"));
    CorvelModule::SetFieldModified(Item::CNTY, false, false);
    // The error ends the handler before it reaches its usual result: the letter is neither turned
    // into 0 nor into a capital, and the mark set for accepted characters is skipped.
    int far = 'm';
    qsoItemPanels().Fieldbox_KeyPress(Item::CNTY, far);
    EXPECT_EQ(far, 'm');
    EXPECT_FALSE(CorvelModule::GetFieldModified(Item::CNTY));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("in module CorvelMain.Fieldbox_KeyPress: ")));

    tick(corvelSetup().DirectSubdivisionEntry, true);
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    int direct = 'm';
    qsoItemPanels().Fieldbox_KeyPress(Item::State, direct);
    EXPECT_EQ(direct, 'M');
    // Capitals depend on the item and the entity together. With direct entry, State of 291 turns m
    // into M, County of 291 keeps the a as typed, and County of 15 turns it into A.
    int county = 'a';
    qsoItemPanels().Fieldbox_KeyPress(Item::CNTY, county);
    EXPECT_EQ(county, 'a') << "US counties are not written in capitals";
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("15"));
    int russian = 'a';
    qsoItemPanels().Fieldbox_KeyPress(Item::CNTY, russian);
    EXPECT_EQ(russian, 'A');
    tick(corvelSetup().DirectSubdivisionEntry, false);
}

TEST_F(ItemKeysTest, EnterMovesAlongTheChains) {
    newQSO();
    struct Hop {
        int from;
        // A pointer to the common base type, because a hop can end in a text box or in a selector,
        // as the one from QSL_Via to the Band selector does.
        platform::forms::Control* to;
    };
    const Hop hops[] = {
        {Item::DXCCID, &qsoItemPanels().Fieldbox[Item::Name]},
        {Item::Name, &qsoItemPanels().Fieldbox[Item::QSL_Via]},
        {Item::QSL_Via, &qsoItemPanels().Fieldcombo[Item::Band]},
        {Item::RST_Sent, &qsoItemPanels().Fieldbox[Item::RST_Rcvd]},
        {Item::PFX, &qsoItemPanels().Fieldbox[Item::QTH]},
    };
    for (const Hop& hop : hops) {
        SCOPED_TRACE(hop.from);
        // The source box must be visible before setFocus(), or strike() would send the Enter to
        // whatever widget held the focus.
        qsoItemPanels().Fieldbox[hop.from].setVisible(true);
        qsoItemPanels().Fieldbox[hop.from].setFocus();
        strike(Qt::Key_Return);
        EXPECT_TRUE(hop.to->hasFocus());
    }
}

TEST_F(ItemKeysTest, ALockedQSOTakesNoCharacterButCtrlFStillFindsTheFilter) {
    newQSO();
    typeInto(Item::Name, QStringLiteral("Jim"));
    // The QSO is locked when the Edit command is visible, so true means locked here. The name is
    // typed before that, since afterwards the letters are dropped and the box keeps Jim.
    qsoItemPanels().SetEditVisible(true);
    QTest::keyClicks(box(Item::Name), QStringLiteral("my"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].text(), QStringLiteral("Jim"));
    QTest::keyClick(box(Item::Name), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(logPageDisplay().FilterField.hasFocus());
    qsoItemPanels().SetEditVisible(false);
}

TEST_F(ItemKeysTest, ShortcutsOfTheItemBoxes) {
    newQSO();
    qsoItemPanels().Fieldbox[Item::Name].setFocus();
    // Both QSL shortcuts act on their own items, whichever item box has the focus; here it is the
    // Name box.
    strike(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Sent].text(), QStringLiteral("Y"));
    strike(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Rcvd].text(), QStringLiteral("Y"));

    // Ctrl+digit in a report box: the report of the digit for the mode.
    qsoItemPanels().Fieldbox[Item::RST_Sent].setFocus();
    strike(Qt::Key_5, Qt::ControlModifier);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::RST_Sent].text().isEmpty()) << "no mode, no report";
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("CW"));
    // The digit becomes the strength between a fixed 5 and, for CW, a closing 9: Ctrl+5 gives 559.
    // SSB has no third figure, so Ctrl+4 gives 54, and it replaces the earlier report instead of
    // being added to it.
    strike(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::RST_Sent].text(), QStringLiteral("559"));
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("SSB"));
    strike(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::RST_Sent].text(), QStringLiteral("54"));
}

TEST_F(ItemKeysTest, ShiftAltEUnlocksALockedQSOAndOtherKeysAreConsumed) {
    newQSO();
    qsoItemPanels().SetEditVisible(true);
    qsoItemPanels().Fieldbox[Item::Name].setFocus();
    int letter = 'X';
    // In a locked QSO the handler sets an ordinary key to 0, so the letter goes no further. The
    // last argument holds the modifiers as a sum: 1 is Shift and 4 is Alt, so the 5 passed below
    // means both together.
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, letter, 0);
    EXPECT_EQ(letter, 0);
    int edit = 'E';
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, edit, 5);
    EXPECT_EQ(edit, 0);
    EXPECT_FALSE(qsoItemPanels().GetEditVisible());
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Name].hasFocus()) << "unlocking leaves the focus where it is";

    // The same in the TX power box, typed as the operator does.
    qsoItemPanels().SetEditVisible(true);
    qsoItemPanels().FormatBox[Item::TX_Power].setFocus();
    strike(Qt::Key_E, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(qsoItemPanels().GetEditVisible());
    EXPECT_TRUE(qsoItemPanels().FormatBox[Item::TX_Power].hasFocus());
}

// Every ordinary key that reaches an item box marks the saved QSO modified,
// arrows, Enter and Insert as well as letters, and goes on to the box; Tab
// moves the focus and marks nothing.
TEST_F(ItemKeysTest, EveryOrdinaryKeyMarksASavedQSOModified) {
    newQSO();
    typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
    qsoCommands().SaveCmd[0].click();
    // The keys below must meet an unlocked QSO, because a locked one consumes them and marks
    // nothing. If saving has left the QSO locked, the Edit command unlocks it.
    if (qsoItemPanels().GetEditVisible())
        qsoCommands().EditCmd_Click();
    // Debugging is switched on for the log entry checked after the loop, and switched off again at
    // the end.
    Common::SetDebug(true);
    for (int key : {37, 40, 13, 45, 113, 144, int('X')}) {
        SCOPED_TRACE(key);
        // Each key starts from an unmodified QSO. Without this the first key would leave the mark
        // set and the rest would pass whatever they did.
        CorvelModule::SetModified(false, QStringLiteral("test"));
        int code = key;
        qsoItemPanels().Fieldbox_KeyDown(Item::Name, code, 0);
        EXPECT_EQ(code, key) << "the key goes on to the box";
        EXPECT_TRUE(CorvelModule::GetModified());
    }
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[CorvelMain.fieldBox_Change, field = Name, value = ")));
    CorvelModule::SetModified(false, QStringLiteral("test"));
    int tab = 9;
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, tab, 0);
    EXPECT_FALSE(CorvelModule::GetModified());
    Common::SetDebug(false);
}

TEST_F(ItemKeysTest, PageKeysMoveThroughTheLogEvenWhenLocked) {
    startOnNewLog();
    // The log is closed while the three QSOs are added to its file and then opened again. Opening
    // it makes the last QSO, CC3C, the current one, which is where the walk starts.
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("CC3C")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("CC3C"));
    qsoItemPanels().SetEditVisible(true);
    int up = 33;
    // From CC3C, Page Up goes to BB2B, Ctrl+Home to the first QSO AA1A, Page Down back to BB2B and
    // Ctrl+End to the last one, CC3C. The modifier value 2 is Ctrl. The lock does not stop these
    // keys, though Page Up still comes back as 0.
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, up, 0);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("BB2B"));
    int first = 36;
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, first, 2);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("AA1A"));
    int down = 34;
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, down, 0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("BB2B"));
    int last = 35;
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, last, 2);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("CC3C"));
}

TEST_F(ItemKeysTest, KeyUpDerivesTheEntitySelectorsAndTheBand) {
    newQSO();
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    int key = '1';
    // The key-up handler works from the text that is in the box by then, so the test sets the text
    // first. 291 selects the prefix K, and an emptied box puts the selector back to its first
    // entry.
    qsoItemPanels().Fieldbox_KeyUp(Item::DXCCID, key, 0);
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::DXCCPrefix].text(), QStringLiteral("K"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QString());
    qsoItemPanels().Fieldbox_KeyUp(Item::DXCCID, key, 0);
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::DXCCPrefix].listIndex(), 0);

    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("14.025"));
    qsoItemPanels().Fieldbox_KeyUp(Item::Freq, key, 0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Band].text(), QStringLiteral("20M"));
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("99999"));
    // 14.025 gave the band 20M. A frequency outside the bands must empty the Band box, or the old
    // band would stay beside a frequency it does not hold.
    qsoItemPanels().Fieldbox_KeyUp(Item::Freq, key, 0);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Band].text().isEmpty()) << "no band holds the frequency";
}

TEST_F(ItemKeysTest, AnEditedGridTurnsUploadedStatusesToModified) {
    newQSO();
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QStringLiteral("FN31"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QStringLiteral("N"));
    // The first characters of a square change no mark.
    int key = 'F';
    // Key-down comes before the text changes and key-up after it, as with a real keystroke: the
    // first sees the old grid and the second the new one. Setting the text before the key-down
    // would hide the edit.
    qsoItemPanels().Fieldbox_KeyDown(Item::GRIDSQUARE, key, 0);
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QStringLiteral("F"));
    qsoItemPanels().Fieldbox_KeyUp(Item::GRIDSQUARE, key, 0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("Y"));
    qsoItemPanels().Fieldbox_KeyDown(Item::GRIDSQUARE, key, 0);
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QStringLiteral("FN42"));
    qsoItemPanels().Fieldbox_KeyUp(Item::GRIDSQUARE, key, 0);
    // FN42 is a whole square and differs from FN31, so the status Y becomes M. The other status
    // was N, not uploaded, and there is nothing to turn into modified.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("M"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].text(), QStringLiteral("N"));
}

TEST_F(ItemKeysTest, TypingTheFirstCharactersOfAGridLeavesAnUploadedStatus) {
    newQSO();
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QStringLiteral("Y"));
    typeInto(Item::GRIDSQUARE, QStringLiteral("FN"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("Y")) << "no square yet";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].text(), QStringLiteral("Y"));
    // These keys continue the text in the same box, so the grid grows from FN to FN42. Only then
    // are both statuses changed, which shows that the rule also holds for real key events.
    QTest::keyClicks(box(Item::GRIDSQUARE), QStringLiteral("42"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text(), QStringLiteral("FN42"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("M")) << "a square typed";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].text(), QStringLiteral("M"));
}

TEST_F(ItemKeysTest, EnterInTheSummitBoxFillsTheQSOFromTheSummit) {
    newQSO();
    // A one-summit reference database where the entity-lookup sibling's settings point.
    testsupport::TempDir refs;
    const QString path = refs.path() + QStringLiteral("/SOTA.mdb");
    {
        dao::Database db = dao::Engine::instance().createDatabase(path);
        // A table definition is built up in memory with its fields and index, and becomes a table
        // of the database only when it is appended.
        dao::TableDef def = db.createTableDef(QStringLiteral("Summits"));
        def.appendField(dao::FieldInfo::make(QStringLiteral("Code"), dao::FieldType::Text, 20));
        def.appendField(dao::FieldInfo::make(QStringLiteral("DXCCID"), dao::FieldType::Text, 4));
        def.appendField(dao::FieldInfo::make(QStringLiteral("PrimarySubdivision"), dao::FieldType::Text, 8));
        def.appendField(dao::FieldInfo::make(QStringLiteral("Latitude"), dao::FieldType::Double));
        def.appendField(dao::FieldInfo::make(QStringLiteral("Longitude"), dao::FieldType::Double));
        def.appendIndex(dao::IndexInfo{QStringLiteral("PrimaryKey"), {QStringLiteral("Code")}, true, true});
        db.appendTableDef(def);
        dao::TableDef settings = db.createTableDef(QStringLiteral("Settings"));
        settings.appendField(dao::FieldInfo::make(QStringLiteral("Name"), dao::FieldType::Text, 32));
        settings.appendField(dao::FieldInfo::make(QStringLiteral("Value"), dao::FieldType::Text, 32));
        db.appendTableDef(settings);
        dao::Recordset rs = db.openRecordset(QStringLiteral("Summits"));
        rs.addNew();
        const std::pair<const char*, dao::Value> row[] = {
            {"Code", dao::Value(QStringLiteral("W7W/KG-001"))}, {"DXCCID", dao::Value(QStringLiteral("291"))},
            {"PrimarySubdivision", dao::Value(QStringLiteral("WA"))}, {"Latitude", dao::Value(46.8529)},
            {"Longitude", dao::Value(-121.7604)}};
        for (const auto& [field, value] : row)
            rs.setValue(QString::fromLatin1(field), value);
        // In DAO the values set after addNew() are only buffered; update() writes the record.
        // Without it the table would stay empty and the summit would not be found.
        rs.update();
        rs.close();
        db.close();
    }
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("SOTADatabase"), QStringLiteral("SOTADatabasePathname"),
                        path);
    // Comes after the pathname is saved, since the setting is what leads to the new database.
    SOTADatabaseModule::Initialize();

    typeInto(Item::SOTA_REF, QStringLiteral("w7w/kg-001"));
    strike(Qt::Key_Return);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SOTA_REF].text(), QStringLiteral("W7W/KG-001")) << "the Enter is not typed";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    // The grid is worked out from the coordinates. Longitude -121.7604 plus 180 is 58.2396, giving
    // C, 9 and c; latitude 46.8529 plus 90 is 136.8529, giving N, 6 and u. The latitude is also
    // written in degrees: 0.8529 of a degree is 51 minutes and 10 seconds.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text(), QStringLiteral("CN96cu"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LAT].text(), QStringLiteral("46 51' 10\" N"));
    // Closed here because the file lies in the directory held by refs, which goes out of scope at
    // the end of the test.
    SOTADatabaseModule::CloseSOTADatabase();
}

TEST_F(ItemKeysTest, TheModeSelectorLooksUpACallLeftLessThanHalfASecondAgo) {
    newQSO();
    typeInto(Item::Call, QStringLiteral("w1aw"));
    // Left for another box: the 500 ms window opens; after it, the mode
    // selector's focus looks nothing up.
    qsoItemPanels().Fieldbox[Item::Name].setFocus();
    EXPECT_TRUE(qsoItemPanels().CallLostFocus);
    // The timer's handler is called by hand, so the window closes at once and the test need not
    // wait.
    qsoItemPanels().CallLostFocusTimer_Timer();
    qsoItemPanels().Fieldcombo[Item::Mode].setFocus();
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::DXCCID].text().isEmpty());
    // Within the window the call is looked up once; the focus ends in the mode.
    qsoItemPanels().Fieldbox[Item::Call].setFocus();
    // Going back to the Call box and leaving it again opens a new window, and this time the timer
    // has not run out when the mode gets the focus. The entity is therefore filled in, where the
    // first try left it empty.
    qsoItemPanels().Fieldcombo[Item::Mode].setFocus();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::Mode].hasFocus());
    EXPECT_FALSE(qsoItemPanels().SuppressModeFocusAction);
}

TEST_F(ItemKeysTest, EnterInTheModeSelectorGoesToTheSentReport) {
    newQSO();
    qsoItemPanels().Fieldcombo[Item::Mode].setFocus();
    strike(Qt::Key_Return);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::RST_Sent].hasFocus());
    qsoItemPanels().Fieldcombo[Item::Band].setFocus();
    strike(Qt::Key_Return);
    EXPECT_TRUE(qsoItemPanels().Fieldcombo[Item::DXCCPrefix].hasFocus());
    // The shortcut works from a selector as well: the focus is in the DXCC prefix selector at this
    // point.
    strike(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Rcvd].text(), QStringLiteral("Y"));
}


// Enter in the QTH box: a QTH that names a US state selects the state, the
// prefix of its entity and the continent, fills the zones and the section,
// and moves on to the TX frequency.
TEST_F(ItemKeysTest, EnterOnAQTHWithAUSStateFillsTheLocationItems) {
    // The list of places has to be in the databases directory before the window starts.
    // QFile::copy returns false when the source is missing or the target already exists, and the
    // test stops there.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/QTH.txt"),
                            databases() + QStringLiteral("/QTH.txt")));
    newQSO();
    QSOItemPanels& p = qsoItemPanels();
    const struct {
        const char* qth;
        const char* state;
        const char* prefix;
        const char* entity;
        const char* continent;
        const char* cq;
        const char* itu;
    } cases[] = {{"Newington CT", "CT", "K", "291", "NA", "5", "8"},
                 {"Kailua HI", "HI", "KH6", "110", "OC", "31", "61"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qth);
        // Every case starts from entity 291, so Kailua HI has to change it to 110, while Newington
        // CT keeps it. The zones, continent and state are emptied because values left by the first
        // case could otherwise pass for results of the second.
        p.Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
        for (int item : {Item::CQZ, Item::ITUZ, Item::CONT, Item::State})
            p.Fieldbox[item].setText(QString());
        p.Fieldbox[Item::QTH].setText(QString::fromLatin1(c.qth));
        p.Fieldbox[Item::QTH].setFocus();
        strike(Qt::Key_Return);
        EXPECT_EQ(p.Fieldbox[Item::State].text(), QString::fromLatin1(c.state));
        EXPECT_EQ(p.Fieldbox[Item::DXCCPrefix].text(), QString::fromLatin1(c.prefix));
        EXPECT_EQ(p.Fieldbox[Item::DXCCID].text(), QString::fromLatin1(c.entity));
        EXPECT_EQ(p.Fieldbox[Item::CONT].text(), QString::fromLatin1(c.continent));
        EXPECT_EQ(p.Fieldbox[Item::CQZ].text(), QString::fromLatin1(c.cq));
        EXPECT_EQ(p.Fieldbox[Item::ITUZ].text(), QString::fromLatin1(c.itu));
        EXPECT_TRUE(p.FormatBox[Item::Freq].hasFocus());
    }
    EXPECT_EQ(p.Fieldbox[Item::QTH].text(), QStringLiteral("Kailua HI"));
}

TEST_F(ItemKeysTest, KeyDownMarksTheQSOOnlyForEditsTheItemAllows) {
    newQSO();
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    tick(corvelSetup().DirectSubdivisionEntry, false);
    struct Case {
        const char* what;
        int item;
        const char* entity;
        int key;
        bool marked;
    };
    // A refused letter must not mark the QSO, since nothing changes, whereas Backspace and Delete
    // do change the text. Entity 230 and an empty entity have no subdivisions to choose from, so
    // the letter is an edit. Entity 2000 lies past the flags and does not mark.
    const Case cases[] = {
        {"a letter in the State of an entity with states", Item::State, "291", 'M', false},
        {"Backspace there", Item::State, "291", 8, true},
        {"Delete there", Item::State, "291", 46, true},
        {"a letter in the State of an entity without states", Item::State, "230", 'M', true},
        {"a letter in the County past the flags", Item::CNTY, "2000", 'M', false},
        {"a letter in the County of no entity", Item::CNTY, "", 'M', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qsoItemPanels().Fieldbox[Item::DXCCID].setText(QString::fromLatin1(c.entity));
        CorvelModule::SetModified(false, QStringLiteral("test"));
        int code = c.key;
        qsoItemPanels().Fieldbox_KeyDown(c.item, code, 0);
        EXPECT_EQ(code, c.key) << "the key goes on to the box";
        EXPECT_EQ(CorvelModule::GetModified(), c.marked);
    }
    // Entity 2000 was among the cases above. The key-down handler deals with it without reporting
    // an error, unlike Fieldbox_KeyPress, which logs one.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelMain.Fieldbox_KeyDown")));
    tick(corvelSetup().DirectSubdivisionEntry, true);
    CorvelModule::SetModified(false, QStringLiteral("test"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    int letter = 'M';
    qsoItemPanels().Fieldbox_KeyDown(Item::State, letter, 0);
    EXPECT_TRUE(CorvelModule::GetModified()) << "direct entry allowed";
    tick(corvelSetup().DirectSubdivisionEntry, false);

    // Home and End with Shift are left to the box (a selection).
    logPageDisplay().SetRowColFocus(0);
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("Hiram"));
    qsoItemPanels().Fieldbox[Item::Name].setSelStart(2);
    int home = 36;
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, home, 1);
    EXPECT_EQ(home, 36);
    // The value was set to 0 before the key-down, so 1 shows that the handler itself changed it.
    EXPECT_EQ(logPageDisplay().GetRowColFocus(), 1);
    int end = 35;
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, end, 1);
    EXPECT_EQ(end, 35);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].selStart(), 2);
    // The assignment inside the call resets the variable and passes that same variable by
    // reference, so the result can be read from it. Without Shift the handler consumes End and
    // moves the caret itself, from 2 to 5, the length of Hiram.
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, end = 35, 0);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].selStart(), 5);

    // With no log open nothing is marked.
    CorvelModule::SetModified(false, QStringLiteral("test"));
    CorvelModule::CloseLog();
    qsoItemPanels().SetEditVisible(false); // closing the log locks the QSO; the key-down is taken unlocked
    int x = 'X';
    qsoItemPanels().Fieldbox_KeyDown(Item::Name, x, 0);
    EXPECT_EQ(x, 'X');
    EXPECT_FALSE(CorvelModule::GetModified());
}

TEST_F(ItemKeysTest, KeyDownTakesTheValueBeforeTheEditOnceAndOnlyForItsItems) {
    newQSO();
    // Forgets the values taken before, so that the key-downs below are the first for their items.
    // An item with no value taken reads as "~".
    qsoCommands().ResetOriginalValues();
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("w1aw"));
    qsoItemPanels().Fieldbox[Item::TX_Power].setText(QStringLiteral("100"));
    int key = 'X';
    qsoItemPanels().Fieldbox_KeyDown(Item::Call, key, 0);
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AWX"));
    // The box now holds W1AWX, but the value from the first key-down stays. The original is
    // therefore the call before the whole edit and not before the latest key, and it is kept in
    // capitals although the box held w1aw.
    qsoItemPanels().Fieldbox_KeyDown(Item::Call, key = 'Y', 0);
    EXPECT_EQ(qsoCommands().OriginalValue(Item::Call), QStringLiteral("W1AW"));
    // The power's value is taken by its number box, not here.
    qsoItemPanels().Fieldbox_KeyDown(Item::TX_Power, key = '5', 0);
    EXPECT_EQ(qsoCommands().OriginalValue(Item::TX_Power), QStringLiteral("~"));

    // The key-up of the Call box derives the prefix after taking the old one.
    qsoItemPanels().Fieldbox[Item::PFX].setText(QStringLiteral("old"));
    // The box holds W1AWX, from which the prefix W1 is derived. Taking the old prefix after that
    // step would record W1 as the original and lose the value that stood there.
    qsoItemPanels().Fieldbox_KeyUp(Item::Call, key, 0);
    EXPECT_EQ(qsoCommands().OriginalValue(Item::PFX), QStringLiteral("old"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PFX].text(), QStringLiteral("W1"));
}

TEST_F(ItemKeysTest, ClearingTheReceiveFrequencyEmptiesTheReceiveBandAndCarriesBoth) {
    newQSO();
    qsoItemPanels().Fieldbox[Item::FREQ_RX].setText(QStringLiteral("7.010"));
    int key = '0';
    // 7.010 lies in the 40M band, so the receive band is filled in, and the frequency is recorded
    // as the value to carry over to the next QSO.
    qsoItemPanels().Fieldbox_KeyUp(Item::FREQ_RX, key, 0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::BAND_RX].text(), QStringLiteral("40M"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::FREQ_RX), QStringLiteral("7.010"));
    qsoItemPanels().Fieldbox[Item::FREQ_RX].setText(QString());
    qsoItemPanels().Fieldbox_KeyUp(Item::FREQ_RX, key = 8, 0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::BAND_RX].text(), QString());
    // An empty value that was recorded differs from no recorded value, so both the flag and the
    // text are checked. If clearing the box recorded nothing, 7.010 and 40M would still stand as
    // the values to carry over.
    EXPECT_TRUE(CorvelModule::PrevFieldHasValue(Item::FREQ_RX));
    EXPECT_EQ(CorvelModule::RecordedPrevFieldValue(Item::FREQ_RX), QString());
    EXPECT_TRUE(CorvelModule::PrevFieldHasValue(Item::BAND_RX));
    EXPECT_EQ(CorvelModule::RecordedPrevFieldValue(Item::BAND_RX), QString());
}
