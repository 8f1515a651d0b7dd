// Keys typed into the current QSO's item boxes and selectors of the shown
// main window: the per-item character rules, the Call box's Enter, the Enter
// chains, the shortcuts, the lock, and the key-up reactions.
#include "QSORecordFixture.h"

#include "config/CorvelSetup.h"
#include "mainwindow/QSOEditState.h"
#include "platform/dao/Database.h"
#include "reference/LocationDatabases.h"
#include "common/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

class ItemKeysTest : public QSORecordTest {
protected:
    // The shown, active main window with a new QSO current and the focus in
    // its Call box.
    CorvelMain& newQSO() {
        CorvelMain& main = startOnNewLog();
        showActive(main);
        main.NewCmd_Click();
        showAllPanels(main);
        return main;
    }
    // Every item panel shown, as the operator may choose.
    static void showAllPanels(CorvelMain& main) {
        for (int panel : main.LogFrameSelect.indexes())
            main.LogFrameSelect[panel].setValue(1);
    }
    static QLineEdit* box(CorvelMain& main, int item) { return main.Fieldbox[item].lineEdit(); }
    // Focuses the item box and types the text as the operator does.
    static void typeInto(CorvelMain& main, int item, const QString& text) {
        main.Fieldbox[item].setFocus();
        QTest::keyClicks(box(main, item), text);
    }
    static void strike(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    static void tick(platform::forms::CheckBox& box, bool on) { box.setValue(on ? 1 : 0); }
};

} // namespace

TEST_F(ItemKeysTest, TheCallBoxTakesCapitalsAndRefusesBlanksAndApostrophes) {
    CorvelMain& main = newQSO();
    typeInto(main, 1, QStringLiteral("dl 1'abc"));
    EXPECT_EQ(main.Fieldbox[1].text(), QStringLiteral("DL1ABC"));
    EXPECT_TRUE(CorvelModule::GetFieldModified(1));
    EXPECT_EQ(main.Fieldbox[37].text(), QStringLiteral("DL1"));
}

TEST_F(ItemKeysTest, EnterInTheCallBoxDoesNothingWhenEmptyAndMarksAnOverlongCall) {
    CorvelMain& main = newQSO();
    main.Fieldbox[1].setFocus();
    strike(Qt::Key_Return);
    EXPECT_TRUE(main.Fieldbox[1].hasFocus());
    EXPECT_TRUE(main.Fieldbox[3].text().isEmpty());

    const int width = CorvelModule::QSOFieldSize(1);
    typeInto(main, 1, QString(width + 1, QLatin1Char('W')));
    ASSERT_GT(main.Fieldbox[1].text().size(), width) << "typed past the item's width";
    strike(Qt::Key_Return);
    EXPECT_TRUE(main.FieldError(1));
    EXPECT_TRUE(main.ErrorTimer.enabled());
    EXPECT_TRUE(main.Fieldbox[3].text().isEmpty()) << "nothing initialised";
    EXPECT_TRUE(main.Fieldbox[1].hasFocus());
}

TEST_F(ItemKeysTest, EnterOnAnUnchangedCallMovesToTheModeAndLooksNothingUp) {
    CorvelMain& main = newQSO();
    main.Fieldbox[1].setText(QStringLiteral("W1AW"));
    main.Fieldbox[1].setFocus();
    strike(Qt::Key_Return);
    EXPECT_TRUE(main.Fieldcombo[5].hasFocus());
    EXPECT_TRUE(main.Fieldbox[3].text().isEmpty());
}

TEST_F(ItemKeysTest, ShiftEnterFillsTheQSOAndPutsTheCaretAtTheEndOfTheBegin) {
    CorvelMain& main = newQSO();
    typeInto(main, 1, QStringLiteral("w1aw"));
    strike(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(main.Fieldbox[3].text(), QStringLiteral("291"));
    EXPECT_FALSE(main.FieldError(2));
    EXPECT_FALSE(main.Fieldcombo[5].hasFocus());
    platform::forms::Control& begin = main.DateBox.exists(19) ? static_cast<platform::forms::Control&>(main.DateBox[19])
                                                              : main.Fieldbox[19];
    EXPECT_TRUE(begin.hasFocus());
}

TEST_F(ItemKeysTest, ACallOfNoEntityLeavesTheDXCCPrefixMarked) {
    CorvelMain& main = newQSO();
    typeInto(main, 1, QStringLiteral("qq"));
    strike(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(main.FieldError(2));
}

TEST_F(ItemKeysTest, RunModeLogsTheQSOAndOpensTheNextWithTheFocusInTheCall) {
    CorvelMain& main = newQSO();
    tick(corvelSetup().RunCheck, true);
    // The band and mode the initialisation carries over from the last QSO.
    CorvelModule::SetPrevFieldValue(0, QStringLiteral("20M"));
    CorvelModule::SetPrevFieldValue(5, QStringLiteral("CW"));
    CorvelModule::SetPrevFieldValue(4, QStringLiteral("14.025"));
    main.Fieldbox[4].setText(QStringLiteral("14.025"));
    choose(main, 0, QStringLiteral("20M"));
    choose(main, 5, QStringLiteral("CW"));
    main.Fieldbox[50].setText(QStringLiteral("K1ABC"));
    typeInto(main, 1, QStringLiteral("w1aw"));
    strike(Qt::Key_Return);
    const auto stored = rows();
    QStringList marked;
    for (int item = 0; item < 126; ++item)
        if (main.FieldError(item))
            marked << QString::number(item) + QLatin1Char('=') + main.Fieldbox[item].text();
    ASSERT_EQ(stored.size(), 2u) << "the QSO saved and a new one opened; marked: "
                                 << marked.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("W1AW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("DXCCID")), QStringLiteral("291"));
    EXPECT_TRUE(main.Fieldbox[1].text().isEmpty());
    EXPECT_TRUE(main.Fieldbox[1].hasFocus());
    tick(corvelSetup().RunCheck, false);
}

TEST_F(ItemKeysTest, ALeadingExclamationMarkTakesTheEntityAway) {
    CorvelMain& main = newQSO();
    typeInto(main, 1, QStringLiteral("w1aw"));
    strike(Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(main.Fieldbox[3].text(), QStringLiteral("291"));
    main.Fieldbox[1].setFocus();
    box(main, 1)->setCursorPosition(0);
    QTest::keyClicks(box(main, 1), QStringLiteral("!"));
    EXPECT_EQ(main.Fieldbox[1].text(), QStringLiteral("!W1AW"));
    EXPECT_EQ(main.Fieldbox[3].text(), QStringLiteral("0"));
    EXPECT_EQ(main.Fieldcombo[2].listIndex(), 0);
    EXPECT_EQ(main.CurrentValue(3), QStringLiteral("0"));
    // Elsewhere in the call it is just typed.
    main.Fieldbox[3].setText(QStringLiteral("291"));
    box(main, 1)->end(false);
    QTest::keyClicks(box(main, 1), QStringLiteral("!"));
    EXPECT_EQ(main.Fieldbox[1].text(), QStringLiteral("!W1AW!"));
    EXPECT_EQ(main.Fieldbox[3].text(), QStringLiteral("291"));
}

// Typed characters per item: what each box keeps of the same keystrokes.
TEST_F(ItemKeysTest, EachItemKeepsTheCharactersItsRuleAllows) {
    CorvelMain& main = newQSO();
    struct Case {
        int item;
        const char* typed;
        const char* kept;
        bool marked;
    };
    const Case cases[] = {
        {3, "2a9-1", "291", true},       // digits only
        {23, "0x8", "08", true},         {24, "0 5", "05", true},
        {6, "jim", "jim", true},         // as typed
        {10, "w3hnk", "W3HNK", true},    {7, "k1abc", "K1ABC", true},
        {25, "na 001", "NA001", true},   // IOTA: no blank, capitals
        {99, "c-01", "C01", true},       // DOK: no "-"
        {53, "12", "", false},           // the unique number takes nothing
        {27, "cq-ww", "cq-ww", true},    // any other item: as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CorvelModule::SetFieldModified(c.item, false, false);
        if (c.item != 53 && !main.Fieldbox[c.item].visible())
            main.Fieldbox[c.item].setVisible(true);
        main.Fieldbox[c.item].setText(QString());
        // The key handlers of the box, as the operator's keys reach them.
        for (const char ch : std::string(c.typed)) {
            int keyAscii = ch;
            main.Fieldbox_KeyPress(c.item, keyAscii);
            if (keyAscii != 0)
                main.Fieldbox[c.item].setText(main.Fieldbox[c.item].text() + QChar(keyAscii));
        }
        EXPECT_EQ(main.Fieldbox[c.item].text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(CorvelModule::GetFieldModified(c.item), c.marked);
    }
}

TEST_F(ItemKeysTest, GridBoxesRefuseBlanksAndLeaveTheMarkToTheKeyRelease) {
    CorvelMain& main = newQSO();
    for (int item : {28, 109, 110, 111}) {
        SCOPED_TRACE(item);
        CorvelModule::SetFieldModified(item, false, false);
        int blank = ' ', letter = 'f', enter = 13;
        main.Fieldbox_KeyPress(item, blank);
        main.Fieldbox_KeyPress(item, letter);
        EXPECT_EQ(blank, 0);
        EXPECT_EQ(letter, 'f');
        EXPECT_FALSE(CorvelModule::GetFieldModified(item));
        main.Fieldbox_KeyPress(item, enter);
        EXPECT_EQ(enter, 0);
    }
}

TEST_F(ItemKeysTest, CtrlAAndCtrlCNeverMarkAndCtrlVPastesIntoADigitsBox) {
    CorvelMain& main = newQSO();
    for (int key : {1, 3}) {
        CorvelModule::SetFieldModified(6, false, false);
        int keyAscii = key;
        main.Fieldbox_KeyPress(6, keyAscii);
        EXPECT_EQ(keyAscii, key);
        EXPECT_FALSE(CorvelModule::GetFieldModified(6));
    }
    int paste = 22;
    main.Fieldbox_KeyPress(3, paste);
    EXPECT_EQ(paste, 22);
    EXPECT_TRUE(CorvelModule::GetFieldModified(3));
}

TEST_F(ItemKeysTest, TheFrequencyBoxTakesOneDecimalSeparatorOfTheLocale) {
    CorvelMain& main = newQSO();
    const QChar separator = LocaleInfo::GetLocaleDecimalSeparator().at(0);
    main.Fieldbox[4].setText(QString());
    int first = separator.unicode();
    main.Fieldbox_KeyPress(4, first);
    EXPECT_EQ(first, separator.unicode());
    main.Fieldbox[4].setText(QStringLiteral("14") + separator);
    int second = separator.unicode();
    main.Fieldbox_KeyPress(4, second);
    EXPECT_EQ(second, 0);
    int letter = 'k';
    main.Fieldbox_KeyPress(4, letter);
    EXPECT_EQ(letter, 0);
}

TEST_F(ItemKeysTest, SubdivisionsAreChosenUnlessDirectEntryIsAllowed) {
    CorvelMain& main = newQSO();
    main.Fieldbox[3].setText(QStringLiteral("291"));
    tick(corvelSetup().DirectSubdivisionEntry, false);
    int letter = 'm';
    main.Fieldbox_KeyPress(15, letter);
    EXPECT_EQ(letter, 0) << "the USA has states: chosen from the selector";
    int back = 8;
    CorvelModule::SetFieldModified(15, false, false);
    main.Fieldbox_KeyPress(15, back);
    EXPECT_EQ(back, 8);
    EXPECT_TRUE(CorvelModule::GetFieldModified(15));
    int copy = 3;
    main.Fieldbox_KeyPress(15, copy);
    EXPECT_EQ(copy, 3);
    // An entity number past the catalogs is refused as one with subdivisions.
    main.Fieldbox[3].setText(QStringLiteral("2000"));
    int far = 'm';
    main.Fieldbox_KeyPress(15, far);
    EXPECT_EQ(far, 0);

    tick(corvelSetup().DirectSubdivisionEntry, true);
    main.Fieldbox[3].setText(QStringLiteral("291"));
    int direct = 'm';
    main.Fieldbox_KeyPress(15, direct);
    EXPECT_EQ(direct, 'M');
    int county = 'a';
    main.Fieldbox_KeyPress(26, county);
    EXPECT_EQ(county, 'a') << "US counties are not written in capitals";
    main.Fieldbox[3].setText(QStringLiteral("15"));
    int russian = 'a';
    main.Fieldbox_KeyPress(26, russian);
    EXPECT_EQ(russian, 'A');
    tick(corvelSetup().DirectSubdivisionEntry, false);
}

TEST_F(ItemKeysTest, EnterMovesAlongTheChains) {
    CorvelMain& main = newQSO();
    struct Hop {
        int from;
        platform::forms::Control* to;
    };
    const Hop hops[] = {
        {3, &main.Fieldbox[6]}, {6, &main.Fieldbox[10]}, {10, &main.Fieldcombo[0]}, {14, &main.Fieldbox[13]},
        {37, &main.Fieldbox[12]},
    };
    for (const Hop& hop : hops) {
        SCOPED_TRACE(hop.from);
        main.Fieldbox[hop.from].setVisible(true);
        main.Fieldbox[hop.from].setFocus();
        strike(Qt::Key_Return);
        EXPECT_TRUE(hop.to->hasFocus());
    }
}

TEST_F(ItemKeysTest, ALockedQSOTakesNoCharacterButCtrlFStillFindsTheFilter) {
    CorvelMain& main = newQSO();
    typeInto(main, 6, QStringLiteral("Jim"));
    main.SetEditVisible(true);
    QTest::keyClicks(box(main, 6), QStringLiteral("my"));
    EXPECT_EQ(main.Fieldbox[6].text(), QStringLiteral("Jim"));
    QTest::keyClick(box(main, 6), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(main.FilterField.hasFocus());
    main.SetEditVisible(false);
}

TEST_F(ItemKeysTest, ShortcutsOfTheItemBoxes) {
    CorvelMain& main = newQSO();
    main.Fieldbox[6].setFocus();
    strike(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(main.Fieldbox[9].text(), QStringLiteral("Y"));
    strike(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(main.Fieldbox[8].text(), QStringLiteral("Y"));

    // Ctrl+digit in a report box: the report of the digit for the mode.
    main.Fieldbox[14].setFocus();
    strike(Qt::Key_5, Qt::ControlModifier);
    EXPECT_TRUE(main.Fieldbox[14].text().isEmpty()) << "no mode, no report";
    main.Fieldbox[5].setText(QStringLiteral("CW"));
    strike(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(main.Fieldbox[14].text(), QStringLiteral("559"));
    main.Fieldbox[5].setText(QStringLiteral("SSB"));
    strike(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(main.Fieldbox[14].text(), QStringLiteral("54"));
}

TEST_F(ItemKeysTest, ShiftAltEUnlocksALockedQSOAndOtherKeysAreConsumed) {
    CorvelMain& main = newQSO();
    main.SetEditVisible(true);
    main.Fieldbox[6].setFocus();
    int letter = 'X';
    main.Fieldbox_KeyDown(6, letter, 0);
    EXPECT_EQ(letter, 0);
    int edit = 'E';
    main.Fieldbox_KeyDown(6, edit, 5);
    EXPECT_EQ(edit, 0);
    EXPECT_FALSE(main.GetEditVisible());
}

TEST_F(ItemKeysTest, KeysThatChangeNothingLeaveASavedQSOUnmodified) {
    CorvelMain& main = newQSO();
    typeQSO(main, QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
    main.SaveCmd[0].click();
    if (main.GetEditVisible())
        main.EditCmd_Click();
    ASSERT_FALSE(CorvelModule::GetModified());
    // Arrows, Tab, Enter, Insert, an unrouted function key, Num Lock, the menu key.
    for (int key : {37, 38, 39, 40, 9, 13, 45, 113, 123, 144, 93}) {
        int code = key;
        main.Fieldbox_KeyDown(6, code, 0);
        EXPECT_FALSE(CorvelModule::GetModified()) << "key " << key;
    }
    int letter = 'X';
    main.Fieldbox_KeyDown(6, letter, 0);
    EXPECT_EQ(letter, 'X') << "an ordinary key goes on to the box";
    EXPECT_TRUE(CorvelModule::GetModified());
}

TEST_F(ItemKeysTest, PageKeysMoveThroughTheLogEvenWhenLocked) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("CC3C")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_EQ(main.Fieldbox[1].text(), QStringLiteral("CC3C"));
    main.SetEditVisible(true);
    int up = 33;
    main.Fieldbox_KeyDown(6, up, 0);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(main.Fieldbox[1].text(), QStringLiteral("BB2B"));
    int first = 36;
    main.Fieldbox_KeyDown(6, first, 2);
    EXPECT_EQ(main.Fieldbox[1].text(), QStringLiteral("AA1A"));
    int down = 34;
    main.Fieldbox_KeyDown(6, down, 0);
    EXPECT_EQ(main.Fieldbox[1].text(), QStringLiteral("BB2B"));
    int last = 35;
    main.Fieldbox_KeyDown(6, last, 2);
    EXPECT_EQ(main.Fieldbox[1].text(), QStringLiteral("CC3C"));
}

TEST_F(ItemKeysTest, KeyUpDerivesTheEntitySelectorsAndTheBand) {
    CorvelMain& main = newQSO();
    main.Fieldbox[3].setText(QStringLiteral("291"));
    int key = '1';
    main.Fieldbox_KeyUp(3, key, 0);
    EXPECT_EQ(main.Fieldcombo[2].text(), QStringLiteral("K"));
    main.Fieldbox[3].setText(QString());
    main.Fieldbox_KeyUp(3, key, 0);
    EXPECT_EQ(main.Fieldcombo[2].listIndex(), 0);

    main.Fieldbox[4].setText(QStringLiteral("14.025"));
    main.Fieldbox_KeyUp(4, key, 0);
    EXPECT_EQ(main.Fieldbox[0].text(), QStringLiteral("20M"));
    main.Fieldbox[4].setText(QStringLiteral("99999"));
    main.Fieldbox_KeyUp(4, key, 0);
    EXPECT_TRUE(main.Fieldbox[0].text().isEmpty()) << "no band holds the frequency";
}

TEST_F(ItemKeysTest, AnEditedGridTurnsUploadedStatusesToModified) {
    CorvelMain& main = newQSO();
    main.Fieldbox[28].setText(QStringLiteral("FN31"));
    main.Fieldbox[105].setText(QStringLiteral("Y"));
    main.Fieldbox[121].setText(QStringLiteral("N"));
    // The first characters of a square change no mark.
    int key = 'F';
    main.Fieldbox_KeyDown(28, key, 0);
    main.Fieldbox[28].setText(QStringLiteral("F"));
    main.Fieldbox_KeyUp(28, key, 0);
    EXPECT_EQ(main.Fieldbox[105].text(), QStringLiteral("Y"));
    main.Fieldbox_KeyDown(28, key, 0);
    main.Fieldbox[28].setText(QStringLiteral("FN42"));
    main.Fieldbox_KeyUp(28, key, 0);
    EXPECT_EQ(main.Fieldbox[105].text(), QStringLiteral("M"));
    EXPECT_EQ(main.Fieldbox[121].text(), QStringLiteral("N"));
}

TEST_F(ItemKeysTest, TypingTheFirstCharactersOfAGridLeavesAnUploadedStatus) {
    CorvelMain& main = newQSO();
    main.Fieldbox[105].setText(QStringLiteral("Y"));
    main.Fieldbox[121].setText(QStringLiteral("Y"));
    typeInto(main, 28, QStringLiteral("FN"));
    EXPECT_EQ(main.Fieldbox[105].text(), QStringLiteral("Y")) << "no square yet";
    EXPECT_EQ(main.Fieldbox[121].text(), QStringLiteral("Y"));
    QTest::keyClicks(box(main, 28), QStringLiteral("42"));
    EXPECT_EQ(main.Fieldbox[28].text(), QStringLiteral("FN42"));
    EXPECT_EQ(main.Fieldbox[105].text(), QStringLiteral("M")) << "a square typed";
    EXPECT_EQ(main.Fieldbox[121].text(), QStringLiteral("M"));
}

TEST_F(ItemKeysTest, EnterInTheSummitBoxFillsTheQSOFromTheSummit) {
    CorvelMain& main = newQSO();
    // A one-summit reference database where the entity-lookup sibling's settings point.
    testsupport::TempDir refs;
    const QString path = refs.path() + QStringLiteral("/SOTA.mdb");
    {
        dao::Database db = dao::Engine::instance().createDatabase(path);
        dao::TableDef def = db.createTableDef(QStringLiteral("Summits"));
        def.appendField(dao::FieldInfo::make(QStringLiteral("Reference"), dao::FieldType::Text, 20));
        def.appendField(dao::FieldInfo::make(QStringLiteral("Name"), dao::FieldType::Text, 100));
        def.appendField(dao::FieldInfo::make(QStringLiteral("DXCCID"), dao::FieldType::Long));
        for (const char* text : {"Grid", "Latitude", "Longitude"})
            def.appendField(dao::FieldInfo::make(QString::fromLatin1(text), dao::FieldType::Text, 20));
        def.appendIndex(dao::IndexInfo{QStringLiteral("PrimaryKey"), {QStringLiteral("Reference")}, true, true});
        db.appendTableDef(def);
        dao::Recordset rs = db.openRecordset(QStringLiteral("Summits"));
        rs.addNew();
        const std::pair<const char*, dao::Value> row[] = {
            {"Reference", dao::Value(QStringLiteral("W7W/KG-001"))}, {"Name", dao::Value(QStringLiteral("Mt Rainier"))},
            {"DXCCID", dao::Value(291)}, {"Grid", dao::Value(QStringLiteral("CN96"))},
            {"Latitude", dao::Value(QStringLiteral("46.85"))}, {"Longitude", dao::Value(QStringLiteral("-121.76"))}};
        for (const auto& [field, value] : row)
            rs.setValue(QString::fromLatin1(field), value);
        rs.update();
        rs.close();
        db.close();
    }
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("SOTADatabase"), QStringLiteral("SOTADatabasePathname"),
                        path);
    SOTADatabaseModule::Initialize();

    typeInto(main, 118, QStringLiteral("w7w/kg-001"));
    strike(Qt::Key_Return);
    EXPECT_EQ(main.Fieldbox[118].text(), QStringLiteral("W7W/KG-001")) << "the Enter is not typed";
    EXPECT_EQ(main.Fieldbox[3].text(), QStringLiteral("291"));
    EXPECT_EQ(main.Fieldbox[28].text(), QStringLiteral("CN96"));
    EXPECT_EQ(main.Fieldbox[61].text(), QStringLiteral("46.85"));
    SOTADatabaseModule::CloseSOTADatabase();
}

TEST_F(ItemKeysTest, TheModeSelectorLooksUpACallLeftLessThanHalfASecondAgo) {
    CorvelMain& main = newQSO();
    typeInto(main, 1, QStringLiteral("w1aw"));
    // Left for another box: the 500 ms window opens; after it, the mode
    // selector's focus looks nothing up.
    main.Fieldbox[6].setFocus();
    EXPECT_TRUE(main.CallLostFocus);
    main.CallLostFocusTimer_Timer();
    main.Fieldcombo[5].setFocus();
    EXPECT_TRUE(main.Fieldbox[3].text().isEmpty());
    // Within the window the call is looked up once; the focus ends in the mode.
    main.Fieldbox[1].setFocus();
    main.Fieldcombo[5].setFocus();
    EXPECT_EQ(main.Fieldbox[3].text(), QStringLiteral("291"));
    EXPECT_TRUE(main.Fieldcombo[5].hasFocus());
    EXPECT_FALSE(main.SuppressModeFocusAction);
}

TEST_F(ItemKeysTest, EnterInTheModeSelectorGoesToTheSentReport) {
    CorvelMain& main = newQSO();
    main.Fieldcombo[5].setFocus();
    strike(Qt::Key_Return);
    EXPECT_TRUE(main.Fieldbox[14].hasFocus());
    main.Fieldcombo[0].setFocus();
    strike(Qt::Key_Return);
    EXPECT_TRUE(main.Fieldcombo[2].hasFocus());
    strike(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(main.Fieldbox[8].text(), QStringLiteral("Y"));
}

