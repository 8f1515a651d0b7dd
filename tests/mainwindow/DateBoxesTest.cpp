// The date boxes over the current QSO's date items and its begin and end:
// write-back in ISO form, the end-before-begin fix, the double-click fills,
// the Edit lock and the arrow steps.
#include "QSORecordFixture.h"

#include "common/Utc.h"
#include "logdb/Items.h"
#include "mainwindow/itempanels/NoDate.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Drives the date boxes over a freshly started QSO and checks what reaches the item below. Each
// box shows a short form of the date, while the item's own text in Fieldbox keeps the ISO form, so
// the tests set one side and read the other. Input comes as plain text changes, as key clicks
// through the line edit, or as direct calls of the DateBox handlers. The modified marks and the
// Edit lock are shared state, so a test sets them itself before the step it wants to judge.
class DateBoxesTest : public QSORecordTest {
protected:
    // The log has to exist before New is clicked, and New gives the panels an empty QSO for the
    // date items to belong to.
    CorvelMain& startWithQSO() {
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd_Click();
        return main;
    }
    // Builds the box text with the panels' own formatter instead of spelling it out, so the tests
    // hold whatever short date "ddddd" yields. The default format has no seconds; a date-only item
    // passes "ddddd" alone.
    static QString shown(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, const char* format = "ddddd   hh:nn") {
        return PanelFormat::FormatDate(platform::ole::fromParts(y, mo, d, h, mi, s), QString::fromLatin1(format));
    }
    // Sends the key to the line edit inside the box, so the box's whole key handling runs, unlike
    // the tests that call DateBox_KeyPress directly.
    static void key(int item, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(qsoItemPanels().DateBox[item].lineEdit(), k, m);
    }
};

TEST_F(DateBoxesTest, DatesAreWrittenBackInISOFormAndAnEmptiedDateIsTheNoDateValue) {
    startWithQSO();
    // Changing the text is enough to write the item; no focus change or Enter is needed.
    qsoItemPanels().DateBox[Item::QSLSDATE].setText(shown(2026, 12, 17, 0, 0, 0, "ddddd"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLSDATE].text(), QStringLiteral("2026-12-17"));
    EXPECT_TRUE(CorvelModule::GetModified());

    // The item is not left empty: an emptied box stores 4000-01-01, the value that stands for no
    // date.
    qsoItemPanels().DateBox[Item::QSLSDATE].setText(QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLSDATE].text(), QStringLiteral("4000-01-01"));
    // Emptying the box was a real change, so the mark is cleared here to show the effect of the
    // next step alone.
    CorvelModule::SetModified(false, QStringLiteral("test"));
    // A single blank counts as empty, and the item already holds the no-date value, so nothing is
    // written.
    qsoItemPanels().DateBox[Item::QSLSDATE].setText(QStringLiteral(" "));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLSDATE].text(), QStringLiteral("4000-01-01"));
    EXPECT_FALSE(CorvelModule::GetModified()) << "an empty box over the no-date value changes nothing";

    // The date the item already holds, typed again, writes nothing.
    qsoItemPanels().Fieldbox[Item::QSLRDATE].setText(QStringLiteral("2026-12-01"));
    // Filling the item directly may have marked the QSO; the mark is cleared so that the check
    // below speaks for the date box only.
    CorvelModule::SetModified(false, QStringLiteral("test"));
    qsoItemPanels().DateBox[Item::QSLRDATE].setText(shown(2026, 12, 1, 0, 0, 0, "ddddd"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLRDATE].text(), QStringLiteral("2026-12-01"));
    EXPECT_FALSE(CorvelModule::GetModified());

    // A text that is no date goes to the item as it is, for the validation to flag.
    qsoItemPanels().DateBox[Item::QSLRDATE].setText(QStringLiteral("soon"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLRDATE].text(), QStringLiteral("soon"));
    // The error is set by hand here, to show that the next valid date typed into the box takes it
    // away.
    qsoItemPanels().SetFieldError(Item::QSLRDATE, true);
    qsoItemPanels().DateBox[Item::QSLRDATE].setText(shown(2026, 12, 2, 0, 0, 0, "ddddd"));
    EXPECT_FALSE(qsoItemPanels().FieldError(Item::QSLRDATE));
}

TEST_F(DateBoxesTest, TheBeginTakesTheTypedTimeWithSecondsZero) {
    startWithQSO();
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("2026-12-17 13:05:42"));
    // The box cannot show the 42 seconds. Its text 13:05 matches the item's minute, so the item
    // stays at 13:05:42; 13:07 below is another minute and is written as 13:07:00.
    qsoItemPanels().DateBox[Item::QSO_Begin].setText(shown(2026, 12, 17, 13, 5));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), QStringLiteral("2026-12-17 13:05:42")) << "the shown form keeps the seconds";
    qsoItemPanels().DateBox[Item::QSO_Begin].setText(shown(2026, 12, 17, 13, 7));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), QStringLiteral("2026-12-17 13:07:00"));
}

TEST_F(DateBoxesTest, AnEndBeforeTheBeginIsSetToTheBeginWhenTheEndBoxGetsTheFocus) {
    startWithQSO();
    // Midnight after the QSO, so both the begin and the end lie in the past.
    clock.setUtc(QDateTime(QDate(2026, 12, 18), QTime(0, 0), Qt::UTC));
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("2026-12-17 13:05:00"));
    qsoItemPanels().Fieldbox[Item::QSO_End].setText(QStringLiteral("2026-12-17 13:00:00"));
    // The end 13:00 is five minutes before the begin 13:05 and is raised to it. The later end
    // 13:10 is in order and must survive the same call.
    qsoItemPanels().DateBox_GotFocus(Item::QSO_End);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSO_End].text(), QStringLiteral("2026-12-17 13:05:00"));
    qsoItemPanels().Fieldbox[Item::QSO_End].setText(QStringLiteral("2026-12-17 13:10:00"));
    qsoItemPanels().DateBox_GotFocus(Item::QSO_End);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSO_End].text(), QStringLiteral("2026-12-17 13:10:00"));
}

TEST_F(DateBoxesTest, DoubleClicksFillTodayUnlessTheQSOIsLocked) {
    startWithQSO();
    clock.setUtc(QDateTime(QDate(2026, 12, 17), QTime(13, 0), Qt::UTC));
    // The QSO counts as locked while Edit is visible, so this double-click must not bring in the
    // clock's date.
    qsoItemPanels().SetEditVisible(true);
    qsoItemPanels().DateBox_DblClick(Item::QSLSDATE);
    EXPECT_NE(qsoItemPanels().Fieldbox[Item::QSLSDATE].text(), QStringLiteral("2026-12-17"));
    qsoItemPanels().SetEditVisible(false);
    qsoItemPanels().DateBox_DblClick(Item::QSLSDATE);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLSDATE].text(), QStringLiteral("2026-12-17"));
    // Filling the sent date also sets the sent status to "Y". The received date, filled next,
    // leaves its status without a "Y".
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Sent].text(), QStringLiteral("Y"));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::QSLSDATE));
    qsoItemPanels().DateBox_DblClick(Item::QSLRDATE);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLRDATE].text(), QStringLiteral("2026-12-17"));
    EXPECT_NE(qsoItemPanels().Fieldbox[Item::QSL_Rcvd].text(), QStringLiteral("Y"));
    qsoItemPanels().DateBox_DblClick(Item::QSO_Begin);
    // The item's text is put into ISO form before comparing, so the check depends on the time and
    // not on how the fill writes it.
    EXPECT_EQ(PanelFormat::FormatDateText(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), PanelFormat::kISODateTime),
              QStringLiteral("2026-12-17 13:00:00"));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::QSO_Begin));
}

TEST_F(DateBoxesTest, TheRightButtonMakesALockedBoxReadOnlyUntilReleased) {
    startWithQSO();
    // Button 2 on an unlocked QSO leaves the box editable. Only after SetEditVisible(true) does
    // the same press make it read-only, and the release undoes that.
    qsoItemPanels().DateBox_MouseDown(Item::QSLRDATE, 2, 0, 0, 0);
    EXPECT_FALSE(qsoItemPanels().DateBox[Item::QSLRDATE].locked());
    qsoItemPanels().SetEditVisible(true);
    qsoItemPanels().DateBox_MouseDown(Item::QSLRDATE, 2, 0, 0, 0);
    EXPECT_TRUE(qsoItemPanels().DateBox[Item::QSLRDATE].locked());
    qsoItemPanels().DateBox_MouseUp(Item::QSLRDATE, 2, 0, 0, 0);
    EXPECT_FALSE(qsoItemPanels().DateBox[Item::QSLRDATE].locked());
}

TEST_F(DateBoxesTest, ArrowKeysStepTheBeginByTheModifiersStep) {
    startWithQSO();
    // Each row gives a key and the begin expected after it, starting from 23:55 on the 17th. Shift
    // steps an hour (00:55 on the 18th), Alt a day, Ctrl ten minutes (00:05 on the 18th) and no
    // modifier a minute. Shift with Ctrl steps a minute as well, while Ctrl with Alt moves
    // nothing.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int y, mo, d, h, mi;
    } cases[] = {
        {Qt::Key_Up, Qt::ShiftModifier, 2026, 12, 18, 0, 55},
        {Qt::Key_Down, Qt::AltModifier, 2026, 12, 16, 23, 55},
        {Qt::Key_Up, Qt::ControlModifier, 2026, 12, 18, 0, 5},
        {Qt::Key_Up, Qt::NoModifier, 2026, 12, 17, 23, 56},
        {Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier, 2026, 12, 17, 23, 54},
        {Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier, 2026, 12, 17, 23, 55},
    };
    for (const auto& c : cases) {
        // Both item and box are set again for each row, so no step builds on the one before.
        qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("2026-12-17 23:55:30"));
        qsoItemPanels().DateBox[Item::QSO_Begin].setText(shown(2026, 12, 17, 23, 55));
        key(Item::QSO_Begin, c.key, c.mods);
        EXPECT_EQ(qsoItemPanels().DateBox[Item::QSO_Begin].text(), shown(c.y, c.mo, c.d, c.h, c.mi));
    }
    // The step also reaches the item, where the seconds become zero: 23:55 goes to 23:56:00.
    qsoItemPanels().DateBox[Item::QSO_Begin].setText(shown(2026, 12, 17, 23, 55));
    key(Item::QSO_Begin, Qt::Key_Up);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), QStringLiteral("2026-12-17 23:56:00"));
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::QSO_Begin));
}

TEST_F(DateBoxesTest, TheEditLockHoldsForTypingDeleteAndArrowSteps) {
    startWithQSO();
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("2026-12-17 10:00:00"));
    qsoItemPanels().DateBox[Item::QSO_Begin].setText(shown(2026, 12, 17, 10, 0));
    qsoItemPanels().SetEditVisible(true);
    // One key of each kind, a step, a deletion and a character, since the lock has to stop them
    // all.
    key(Item::QSO_Begin, Qt::Key_Up);
    key(Item::QSO_Begin, Qt::Key_Delete);
    key(Item::QSO_Begin, Qt::Key_5);
    EXPECT_EQ(qsoItemPanels().DateBox[Item::QSO_Begin].text(), shown(2026, 12, 17, 10, 0));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), QStringLiteral("2026-12-17 10:00:00"));
    // The drop effect starts at 0 and must still be 0 after the call, as a locked box accepts no
    // dropped text.
    int drop = 0;
    const QString text = shown(2026, 1, 1, 0, 0);
    qsoItemPanels().DateBox[Item::QSO_Begin].onTextDrop(&text, drop);
    EXPECT_EQ(drop, 0);
    // Shift+Alt+E unlocks the QSO. The same Up key then moves 10:00 to 10:01, which shows that the
    // lock was what held it before.
    key(Item::QSO_Begin, Qt::Key_E, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(qsoItemPanels().GetEditVisible());
    key(Item::QSO_Begin, Qt::Key_Up);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), QStringLiteral("2026-12-17 10:01:00"));
}

TEST_F(DateBoxesTest, CtrlAAndCtrlCLeaveTheBeginUnmarkedOtherCharactersMarkIt) {
    startWithQSO();
    CorvelModule::SetModified(false, QStringLiteral("test"));
    // Ctrl+A and Ctrl+C arrive as the characters 1 and 3; they select and copy, so they must not
    // count as an edit.
    int ctrlA = 1, ctrlC = 3;
    qsoItemPanels().DateBox_KeyPress(Item::QSO_Begin, ctrlA);
    qsoItemPanels().DateBox_KeyPress(Item::QSO_Begin, ctrlC);
    EXPECT_FALSE(CorvelModule::GetFieldModified(Item::QSO_Begin));
    int other = 13;
    qsoItemPanels().DateBox_KeyPress(Item::QSO_End, other);
    EXPECT_EQ(other, 0) << "Enter is discarded";
    EXPECT_FALSE(CorvelModule::GetFieldModified(Item::QSO_Begin));
    // The handler passes the digit on unchanged and marks the begin at the key press itself,
    // before any text has changed.
    int digit = '1';
    qsoItemPanels().DateBox_KeyPress(Item::QSO_Begin, digit);
    EXPECT_EQ(digit, '1');
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::QSO_Begin));
}

TEST_F(DateBoxesTest, TheNoDateTest) {
    startOnNewLog();
    // Only the no-date value counts here, in ISO or in the short form; one second past it is
    // already an ordinary date.
    EXPECT_TRUE(CorvelModule::IsFutureDate(QStringLiteral("4000-01-01")));
    EXPECT_TRUE(CorvelModule::IsFutureDate(PanelFormat::FormatDate(platform::ole::kNoDate, QStringLiteral("ddddd"))));
    EXPECT_FALSE(CorvelModule::IsFutureDate(QStringLiteral("4000-01-01 00:00:01")));
    EXPECT_FALSE(CorvelModule::IsFutureDate(QString()));
    EXPECT_FALSE(CorvelModule::IsFutureDate(QStringLiteral("no date")));
    EXPECT_FALSE(CorvelModule::IsFutureDate(QStringLiteral("2026-12-17")));
    // Empty text and text that is no date are answered with false, without an entry in the error
    // log.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("IsFutureDate")));
}

} // namespace
