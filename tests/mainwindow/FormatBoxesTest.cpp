// The numeric format boxes over the current QSO's numeric items: what is
// typed is written back into the item box as a plain number, the keys they
// take, the band from a typed frequency and the RX frequency following the
// TX frequency.
#include "QSORecordFixture.h"
#include "logdb/qso/QSOEditState.h"

#include "logdb/Items.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"


namespace {

// Exercises the format boxes laid over the numeric items: a text entered in a FormatBox is
// checked, turned into a plain number and stored in the Fieldbox of the same index. Tests enter
// text in two ways, by key clicks, which pass the key filter and the key-up handling, or by
// setText, which reaches only the change handling. Most tests first need a current QSO from
// startWithQSO. The last test leaves the window out and checks the PanelFormat functions under two
// sets of separators.
class FormatBoxesTest : public QSORecordTest {
protected:
    // The operator replaces a format box's text by typing.
    static void typeNumber(int item, const QString& text) {
        // Backspace empties the box before the first digit, and each key then changes the text by
        // itself. Typing "14" therefore passes through an empty box and "1", and the item is
        // checked only after the last key.
        QLineEdit* line = qsoItemPanels().FormatBox[item].lineEdit();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
    }
    // Opens a new log and starts a QSO in it, so the boxes have a current record to write to.
    CorvelMain& startWithQSO() {
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd_Click();
        return main;
    }
};

TEST_F(FormatBoxesTest, TypedNumbersAreWrittenBackInTheItemsPatterns) {
    startWithQSO();
    // Frequencies keep at least three decimals and at most six: "14" becomes 14.000 and 7.1234567
    // is rounded to 7.123457. Power is padded to five digits before the point and six after it,
    // while the whole-number items are stored as typed.
    const struct {
        int item;
        const char* typed;
        const char* stored;
    } cases[] = {
        {Item::Freq, "14.0255", "14.0255"},
        {Item::Freq, "7.1234567", "7.123457"},
        {Item::Freq, "14", "14.000"},
        {Item::FREQ_RX, "21.3", "21.300"},
        {Item::TX_Power, "100", "00100.000000"},
        {Item::K_INDEX, "3", "3"},
        {Item::ANT_AZ, "275", "275"},
        {Item::APP_Varnoke_QSL_NUMBER, "12345", "12345"},
    };
    // The cases run on one QSO, so the later frequencies also show that a new number replaces the
    // stored one.
    for (const auto& c : cases) {
        typeNumber(c.item, QString::fromLatin1(c.typed));
        EXPECT_EQ(qsoItemPanels().Fieldbox[c.item].text(), QString::fromLatin1(c.stored)) << c.item << " " << c.typed;
    }
    EXPECT_TRUE(CorvelModule::GetModified());
}

// The stored form of "no value" depends on the item: an emptied frequency becomes 0, but an
// emptied K index becomes -1, since 0 is a real K index.
TEST_F(FormatBoxesTest, AnEmptiedBoxStoresNoValueAndAnEmptyOneChangesNothing) {
    startWithQSO();
    typeNumber(Item::Freq, QStringLiteral("14.025"));
    typeNumber(Item::K_INDEX, QStringLiteral("3"));
    qsoItemPanels().FormatBox[Item::Freq].setText(QString());
    qsoItemPanels().FormatBox[Item::K_INDEX].setText(QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Freq].text(), QStringLiteral("0"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::K_INDEX].text(), QStringLiteral("-1"));

    CorvelModule::SetModified(false, QStringLiteral("test"));
    // Gives the box a text to lose and then puts -1 into the item underneath. Emptying the box is
    // then a real change of its text, although the item already holds its no-value mark.
    qsoItemPanels().FormatBox[Item::SFI].setText(QStringLiteral("5"));
    qsoItemPanels().Fieldbox[Item::SFI].setText(QStringLiteral("-1"));
    // Cleared a second time because the two lines above may have marked the QSO as modified.
    CorvelModule::SetModified(false, QStringLiteral("test"));
    qsoItemPanels().FormatBox[Item::SFI].setText(QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SFI].text(), QStringLiteral("-1"));
    EXPECT_FALSE(CorvelModule::GetModified());
}

TEST_F(FormatBoxesTest, ALeadingGroupingSeparatorIsRemovedAtOnce) {
    startWithQSO();
    // Such a text is left when the 1 of "1,296.100" is deleted. The box drops the separator as
    // well, and the item receives 296.100.
    qsoItemPanels().FormatBox[Item::Freq].setText(QStringLiteral(",296.100"));
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::Freq].text(), QStringLiteral("296.100"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Freq].text(), QStringLiteral("296.100"));
}

TEST_F(FormatBoxesTest, TheKeysTakenAndRefused) {
    startWithQSO();
    // The x, the minus, the space and the second point are refused one by one, which leaves 1, 4,
    // point, 0, 2, 5.
    typeNumber(Item::Freq, QStringLiteral("1x4-.0 2.5"));
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::Freq].text(), QStringLiteral("14.025"));
    typeNumber(Item::K_INDEX, QStringLiteral("3.5"));
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::K_INDEX].text(), QStringLiteral("35")) << "no decimal separator in a whole-number box";

    // True locks the QSO, as the refused digits below show.
    qsoItemPanels().SetEditVisible(true);
    typeNumber(Item::TX_Power, QStringLiteral("50"));
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::TX_Power].text(), QString()) << "a locked QSO takes no digits";
    // The handler receives the key code by reference and sets a refused one to 0. Ctrl+C, code 3,
    // passes even under the lock, so a locked value can still be copied.
    int ctrlC = 3, digit = '7';
    qsoItemPanels().FormatBox_KeyPress(Item::TX_Power, ctrlC);
    qsoItemPanels().FormatBox_KeyPress(Item::TX_Power, digit);
    EXPECT_EQ(ctrlC, 3);
    EXPECT_EQ(digit, 0);
    // Shift+Alt+E unlocks.
    QTest::keyClick(qsoItemPanels().FormatBox[Item::TX_Power].lineEdit(), Qt::Key_E, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(qsoItemPanels().GetEditVisible());
    typeNumber(Item::TX_Power, QStringLiteral("50"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::TX_Power].text(), QStringLiteral("00050.000000"));
}

TEST_F(FormatBoxesTest, PastedOrDroppedTextMustBeANumberAndADropPassesTheLock) {
    startWithQSO();
    typeNumber(Item::Freq, QStringLiteral("14.025"));
    // Setting the text stands for a paste: it bypasses the key filter, so the change handling
    // itself has to keep "abc" away from the item.
    qsoItemPanels().FormatBox[Item::Freq].setText(QStringLiteral("abc"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Freq].text(), QStringLiteral("14.025"));

    // The value held before is read rather than assumed, as the check is only that the refused
    // drop leaves it alone.
    const QString rxBefore = qsoItemPanels().Fieldbox[Item::FREQ_RX].text();
    // The drop counts as handled even when the text is no number: the box shows it, but the item
    // is not written.
    EXPECT_TRUE(qsoItemPanels().FormatBox_OLEDragDrop(Item::FREQ_RX, QStringLiteral("abc")));
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::FREQ_RX].text(), QStringLiteral("abc"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::FREQ_RX].text(), rxBefore) << "no number reaches the item";
    EXPECT_TRUE(qsoItemPanels().FormatBox_OLEDragDrop(Item::FREQ_RX, QStringLiteral("7.1")));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::FREQ_RX].text(), QStringLiteral("7.100"));
    qsoItemPanels().SetEditVisible(true);
    EXPECT_TRUE(qsoItemPanels().FormatBox_OLEDragDrop(Item::FREQ_RX, QStringLiteral("3.5")));
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::FREQ_RX].text(), QStringLiteral("3.5"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::FREQ_RX].text(), QStringLiteral("3.500")) << "a drop passes the lock";

    // The box's drop event goes through the same handler.
    qsoItemPanels().SetEditVisible(false);
    // The event hands over the text by pointer, and effect changes from 0 to 1 once the drop has
    // been accepted.
    const QString dropped = QStringLiteral("10.1");
    int effect = 0;
    qsoItemPanels().FormatBox[Item::FREQ_RX].onTextDrop(&dropped, effect);
    EXPECT_EQ(effect, 1);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::FREQ_RX].text(), QStringLiteral("10.100"));
}

TEST_F(FormatBoxesTest, DistanceIsStoredInKilometresAndOnlyWholeKilometresCount) {
    startWithQSO();
    // With this unit the typed number is miles: 10 × 1.609 gives 16.09 km, stored with five padded
    // digits and two decimals.
    corvelSetup().DistanceUnit[0].setValue(true);
    typeNumber(Item::DISTANCE, QStringLiteral("10"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("00016.09"));
    // With the other unit the number is already in kilometres and is stored unconverted.
    corvelSetup().DistanceUnit[1].setValue(true);
    qsoItemPanels().FormatBox[Item::DISTANCE].setText(QStringLiteral("12.30"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("00012.30"));
    // 12.4 and the stored 12.30 share the whole number 12, so the item is not rewritten and keeps
    // its decimals.
    qsoItemPanels().FormatBox[Item::DISTANCE].setText(QStringLiteral("12.4"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("00012.30"));
    // A stored distance cannot be compared with a text that is no number:
    // the change ends in its error report, and the item keeps its value.
    qsoItemPanels().FormatBox[Item::DISTANCE].setText(QStringLiteral("."));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("00012.30"));
    // The report names the handler and the item's index, followed by the texts of both boxes at
    // the moment of the failure.
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral(" in module CorvelMain.FormatBox_Change, Index = 54: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("   CorvelMain.FormatBox(Index) = .")));
    EXPECT_TRUE(log.contains(QStringLiteral("   CorvelMain.Fieldbox(Index) = 00012.30")));
    qsoItemPanels().FormatBox[Item::DISTANCE].setText(QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("0"));
    // Emptied over a stored 0, the box writes 0 again and the QSO counts as
    // modified; with no stored distance at all nothing happens.
    qsoItemPanels().FormatBox[Item::DISTANCE].setText(QStringLiteral("0"));
    CorvelModule::SetModified(false, QStringLiteral("test"));
    qsoItemPanels().FormatBox[Item::DISTANCE].setText(QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("0"));
    EXPECT_TRUE(CorvelModule::GetModified());
    // Empties the item beneath the box, so that 7 meets no stored distance and is written without
    // a comparison.
    qsoItemPanels().Fieldbox[Item::DISTANCE].setText(QString());
    qsoItemPanels().FormatBox[Item::DISTANCE].setText(QStringLiteral("7"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("00007.00"));
    // The box still shows 7, so clearing it below is a real change. With nothing stored there is
    // no distance to reset, and the QSO stays unmodified.
    qsoItemPanels().Fieldbox[Item::DISTANCE].setText(QString());
    CorvelModule::SetModified(false, QStringLiteral("test"));
    qsoItemPanels().FormatBox[Item::DISTANCE].setText(QString());
    EXPECT_FALSE(CorvelModule::GetModified());
}

TEST_F(FormatBoxesTest, ATypedFrequencySetsTheBand) {
    startWithQSO();
    typeNumber(Item::Freq, QStringLiteral("7.010"));
    // The band is looked up from the typed frequency and also becomes the item's previous value.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Band].text(), QStringLiteral("40M"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::Band), QStringLiteral("40M"));
    // Debug output is turned on first, because the test looks in the error log for the key-up
    // handler's message. 99 lies in no band, so the band is emptied instead of staying at 40M.
    Common::SetDebug(true);
    typeNumber(Item::Freq, QStringLiteral("99"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Band].text(), QString());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelMain.FormatBox_KeyUp(FreqField), band not found")));
}

TEST_F(FormatBoxesTest, TheRXFrequencyFollowsAChangedTXFrequencyOnlyWhileTheyWereEqual) {
    startWithQSO();
    // Sets both boxes and only then clears their modified marks, so that the typing which follows
    // is the only change the RX box has to judge by.
    auto prepare = [](const QString& tx, const QString& rx) {
        qsoItemPanels().FormatBox[Item::Freq].setText(tx);
        qsoItemPanels().FormatBox[Item::FREQ_RX].setText(rx);
        qsoItemPanels().ClearFreqFieldsModified();
    };
    prepare(QStringLiteral("14.025"), QStringLiteral("14.025"));
    typeNumber(Item::Freq, QStringLiteral("14.030"));
    // The copy is made when the RX box gets the focus, not while the TX frequency is being typed.
    // The RX item and its band are filled along with the box.
    qsoItemPanels().FormatBox_GotFocus(Item::FREQ_RX);
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::FREQ_RX].text(), QStringLiteral("14.030"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::FREQ_RX].text(), QStringLiteral("14.030"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::BAND_RX].text(), QStringLiteral("20M"));

    // The two differ by 5 kHz before the TX frequency changes, so the RX box must keep 14.030.
    prepare(QStringLiteral("14.025"), QStringLiteral("14.030"));
    typeNumber(Item::Freq, QStringLiteral("14.040"));
    qsoItemPanels().FormatBox_GotFocus(Item::FREQ_RX);
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::FREQ_RX].text(), QStringLiteral("14.030")) << "a split stays";

    prepare(QStringLiteral("14.025"), QStringLiteral("14.025"));
    // The pair starts out equal, but the RX box is edited before the TX box. Its own value then
    // counts as deliberate and is not overwritten.
    typeNumber(Item::FREQ_RX, QStringLiteral("14.026"));
    typeNumber(Item::Freq, QStringLiteral("14.050"));
    qsoItemPanels().FormatBox_GotFocus(Item::FREQ_RX);
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::FREQ_RX].text(), QStringLiteral("14.026")) << "typed into first";

    // The double-click copies whatever the two held.
    qsoItemPanels().FormatBox_DblClick(Item::FREQ_RX);
    EXPECT_EQ(qsoItemPanels().FormatBox[Item::FREQ_RX].text(), QStringLiteral("14.050"));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::BAND_RX));
}

TEST(PanelFormatTest, NumberPatternsInBothSeparatorForms) {
    // In a pattern, 0 forces a digit, # shows one only if needed, and the comma asks for grouping,
    // so 1234567 under "###0" stays ungrouped. Halves round away from zero: 2.5 gives 3, -2.5
    // gives -3 and 0.125 gives 0.13.
    const struct {
        double value;
        const char* pattern;
        const char* dot;
        const char* comma;
    } cases[] = {
        {1296.1, "#,###,##0.000###", "1,296.100", "1.296,100"},
        {14.0255, "0.000###", "14.0255", "14,0255"},
        {100, "00000.000000", "00100.000000", "00100,000000"},
        {2.5, "0", "3", "3"},
        {-2.5, "0", "-3", "-3"},
        {0.125, "##,##0.00", "0.13", "0,13"},
        {1234567, "###0", "1234567", "1234567"},
    };
    LocaleInfo::LocaleItems dot;
    dot.decimal = QStringLiteral(".");
    dot.thousand = QStringLiteral(",");
    dot.shortDateFormat = QStringLiteral("M/d/yyyy");
    // Starts as a copy of the first set, then swaps the two separators and changes the order of
    // the date parts.
    LocaleInfo::LocaleItems comma = dot;
    comma.decimal = QStringLiteral(",");
    comma.thousand = QStringLiteral(".");
    comma.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    for (const auto& c : cases) {
        // The formatting functions take their separators from this shared setting, so it has to be
        // switched before each call. After the loop the comma form stays in force, and the checks
        // that follow depend on it.
        LocaleInfo::Initialize(dot);
        EXPECT_EQ(PanelFormat::FormatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.dot));
        LocaleInfo::Initialize(comma);
        EXPECT_EQ(PanelFormat::FormatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.comma));
    }
    // Reading back what the display shows.
    EXPECT_EQ(PanelFormat::FormatNumberText(QStringLiteral("1.296,100"), QStringLiteral("0.000###")),
              QStringLiteral("1296,100"));
    // A text that cannot be read as a number comes back unchanged instead of turning into 0.
    EXPECT_EQ(PanelFormat::FormatNumberText(QStringLiteral("abc"), QStringLiteral("0")), QStringLiteral("abc"));
    const double date = platform::ole::fromParts(2026, 12, 17, 9, 5, 7);
    // "ddddd" stands for the locale's short date, here day first, and "nn" for the minutes.
    EXPECT_EQ(PanelFormat::FormatDate(date, QStringLiteral("ddddd   hh:nn")), QStringLiteral("17.12.2026   09:05"));
    // The shown text has no seconds, so the 7 seconds of the original time come back as 00.
    EXPECT_EQ(PanelFormat::FormatDateText(QStringLiteral("17.12.2026   09:05"), PanelFormat::kISODateTime),
              QStringLiteral("2026-12-17 09:05:00"));
    LocaleInfo::Initialize(dot);
    // The same date value now follows the first set's pattern, month first and with slashes.
    EXPECT_EQ(PanelFormat::FormatDate(date, QStringLiteral("ddddd")), QStringLiteral("12/17/2026"));
    EXPECT_EQ(PanelFormat::FormatDateText(QStringLiteral("no date"), PanelFormat::kISODate), QStringLiteral("no date"));
    // Replaces the hand-made settings, which would otherwise stay in force for tests that run
    // later in the same process.
    LocaleInfo::Initialize();
}

} // namespace
