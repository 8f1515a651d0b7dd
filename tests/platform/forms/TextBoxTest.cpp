/*
 * Sends synthetic Qt key events to TextBox controls on a form and compares the events, text and
 * caret with what is expected. Handlers append one line per event to a log through rec(), and
 * take() hands back what was logged since its last call, so a comparison covers just the steps
 * after the previous take(). Most tests run on a form that is already shown, with the box focused
 * and the log emptied. A second fixture leaves the form hidden, so that writes made before the
 * window appears can be compared with what the widget shows afterwards.
 */
#include "FormsFixture.h"

#include "platform/core/Error.h"
#include "platform/forms/Keys.h"
#include "platform/forms/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

using namespace platform::forms;

namespace {

// Two boxes sit on the same form so that focus has somewhere to go; `box` is the one under test,
// and `other` logs its focus events with a prefix.
class TextBoxTest : public FormsTest {
protected:
    TextBox box{client()};
    TextBox other{client()};

    void SetUp() override {
        box.move(0, 0, 3000, 300);
        other.move(0, 600, 3000, 300);
        box.onChange = [this] { rec("Change"); };
        box.onKeyDown = [this](int& k, int s) { rec("KeyDown", k, s); };
        box.onKeyPress = [this](int& a) { rec("KeyPress", a); };
        box.onKeyUp = [this](int& k, int s) { rec("KeyUp", k, s); };
        box.onGotFocus = [this] { rec("GotFocus"); };
        box.onLostFocus = [this] { rec("LostFocus"); };
        other.onGotFocus = [this] { rec("other.GotFocus"); };
        other.onLostFocus = [this] { rec("other.LostFocus"); };
        // The form has to be up before the box can take the focus. The take() that follows throws
        // away what this start-up logged, so each test begins with an empty log.
        showForm();
        box.setFocus();
        take();
    }
};

TEST_F(TextBoxTest, EventOrderForCodeAndOperator) {
    box.setText(QStringLiteral("K1ABC"));
    EXPECT_EQ(take(), QStringList({"Change"}));
    EXPECT_EQ(box.selStart(), 0) << "a write from code leaves the caret at the start";
    box.setText(QStringLiteral("K1ABC"));
    EXPECT_EQ(take(), QStringList()) << "an equal text raises no Change";

    box.setSelStart(5);
    QTest::keyClick(box.widget(), Qt::Key_D);
    // KeyDown and KeyUp carry the key's code, 68 for the D key, while KeyPress carries the
    // character, 100 for a small d. Change falls between KeyPress and KeyUp, so a KeyPress handler
    // runs while the text is still the old one.
    EXPECT_EQ(take(), QStringList({"KeyDown 68 0", "KeyPress 100", "Change", "KeyUp 68 0"}));
    EXPECT_EQ(box.text(), "K1ABCd");

    QTest::keyClick(box.widget(), Qt::Key_Backspace);
    EXPECT_EQ(take(), QStringList({"KeyDown 8 0", "KeyPress 8", "Change", "KeyUp 8 0"}));

    // Change raised inside the setter, before it returns, and nested writes
    // run to completion (the ignore-flag round trip of the item boxes).
    bool ignore = false;
    box.onChange = [&] {
        if (ignore) {
            ignore = false;
            rec("Change ignored");
            return;
        }
        rec("Change");
    };
    // The flag is armed only when the write will really change the text, here from K1ABC to W1AW.
    // Armed for an equal text it would stay set, because no Change comes to clear it, and the next
    // typed character would be swallowed as ignored.
    ignore = box.text() != "W1AW";
    box.setText(QStringLiteral("W1AW"));
    // Already false on the line after the write, which holds only if Change ran inside setText and
    // not later from the event loop.
    EXPECT_FALSE(ignore);
    box.setText(QStringLiteral("W1AW"));
    EXPECT_FALSE(ignore);
    QTest::keyClick(box.widget(), Qt::Key_X);
    EXPECT_EQ(take(), QStringList({"Change ignored", "KeyDown 88 0", "KeyPress 120", "Change", "KeyUp 88 0"}));
}

// One key press and what it should report. `shift` is a sum of bits: 1 for Shift, 2 for Ctrl, 4
// for Alt, so Shift with Alt gives 5.
struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int keyCode;
    int shift;
    int keyAscii; // 0: no KeyPress
};

TEST_F(TextBoxTest, KeyCodesAndCharacterCodes) {
    // Ctrl with a letter gives the letter's place in the alphabet as its character: A is 1, C is
    // 3, V is 22. The keypad 5 has its own key code, 101 against 53, but the same character, 53.
    // Alt combinations, Delete, arrows, paging and function keys give no character.
    const KeyCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65, 0, 97},
                {Qt::Key_A, Qt::ControlModifier, 65, 2, 1},
        {Qt::Key_C, Qt::ControlModifier, 67, 2, 3},
        {Qt::Key_V, Qt::ControlModifier, 86, 2, 22},
        {Qt::Key_N, Qt::ControlModifier, 78, 2, 14},
        {Qt::Key_U, Qt::ControlModifier, 85, 2, 21},
        {Qt::Key_E, Qt::ShiftModifier | Qt::AltModifier, 69, 5, 0},
        {Qt::Key_X, Qt::AltModifier, 88, 4, 0},
        {Qt::Key_Backspace, Qt::NoModifier, 8, 0, 8},
        {Qt::Key_Return, Qt::NoModifier, 13, 0, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, 0, 13},
        {Qt::Key_Return, Qt::ShiftModifier, 13, 1, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27, 0, 27},
        {Qt::Key_Delete, Qt::NoModifier, 46, 0, 0},
        {Qt::Key_Left, Qt::NoModifier, 37, 0, 0},
        {Qt::Key_PageDown, Qt::NoModifier, 34, 0, 0},
        {Qt::Key_F10, Qt::NoModifier, 121, 0, 0},
        {Qt::Key_5, Qt::NoModifier, 53, 0, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101, 0, 53},
        {Qt::Key_Period, Qt::NoModifier, 190, 0, 46},
        {Qt::Key_Minus, Qt::NoModifier, 189, 0, 45},
    };
    int keyCode = -1, shift = -1, ascii = 0;
    box.onKeyDown = [&](int& k, int s) {
        // A click with Ctrl or Shift also presses that modifier key, which raises a KeyDown of its
        // own; it is skipped here so that only the key of the row is kept.
        if (k != keys::Shift && k != keys::Control && k != keys::Menu) {
            keyCode = k;
            shift = s;
        }
    };
    box.onKeyPress = [&](int& a) { ascii = a; };
    for (const auto& c : cases) {
        // Reset for each row, so that an event that fails to arrive cannot pass with the values of
        // the row before.
        keyCode = shift = -1;
        ascii = 0;
        QTest::keyClick(box.widget(), c.key, c.mods);
        EXPECT_EQ(keyCode, c.keyCode) << "key " << c.key;
        EXPECT_EQ(shift, c.shift) << "key " << c.key;
        EXPECT_EQ(ascii, c.keyAscii) << "key " << c.key;
    }
    // The char form of keyClick sends the character as given, so the capital arrives as 65, where
    // Qt::Key_A in the table arrives as 97. The key code is 65 both times.
    QTest::keyClick(box.widget(), 'A', Qt::ShiftModifier);
    EXPECT_EQ(keyCode, 65);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(ascii, 65);
    // Characters outside ASCII arrive as their Windows-1252 codes.
    QTest::sendKeyEvent(QTest::Press, box.widget(), Qt::Key_Eacute, QString(QChar(0xE9)), Qt::NoModifier);
    EXPECT_EQ(ascii, 0xE9);
    // The euro sign is U+20AC in Unicode but 0x80 in Windows-1252, so this catches a handler that
    // is given the plain Unicode value.
    QTest::sendKeyEvent(QTest::Press, box.widget(), Qt::Key_unknown, QString(QChar(0x20AC)), Qt::NoModifier);
    EXPECT_EQ(ascii, 0x80);
    EXPECT_EQ(keys::fromCp1252(0x80), QChar(0x20AC));
    // A capital omega has no place in Windows-1252 and becomes a question mark.
    EXPECT_EQ(keys::toCp1252(QChar(0x3A9)), '?');
    // The modifier keys themselves arrive as their own codes.
    QStringList mods;
    box.onKeyDown = [&](int& k, int s) { mods << QStringLiteral("%1/%2").arg(k).arg(s); };
    QTest::keyClick(box.widget(), Qt::Key_Q, Qt::ControlModifier);
    // Ctrl's own KeyDown, code 17, already reports shift 2: the mask counts the key being pressed.
    EXPECT_EQ(mods, QStringList({"17/2", "81/2"}));
}

TEST_F(TextBoxTest, ReplacedAndDiscardedCharacters) {
    // The code is passed by reference and the box inserts what the handler leaves in it. From
    // "k1a2b" the k, 107, becomes 75, K; the digits become 0 and are dropped, which leaves KAB.
    box.onKeyPress = [](int& a) {
        if (a >= '0' && a <= '9')
            a = 0; // letters only
        else if (a >= 'a' && a <= 'z')
            a -= 32; // upper case
    };
    QTest::keyClicks(box.widget(), QStringLiteral("k1a2b"));
    EXPECT_EQ(box.text(), "KAB");

    // Ctrl+V pastes unless its code is discarded.
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    // Ctrl+V comes through KeyPress as character 22, so setting it to 0 stops the paste as it
    // would stop a typed letter.
    box.onKeyPress = [](int& a) {
        if (a == 22)
            a = 0;
    };
    QTest::keyClick(box.widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "KAB");
    box.onKeyPress = nullptr;
    QTest::keyClick(box.widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "KABxyz");
}

TEST_F(TextBoxTest, KeyCodeZeroStopsTheControlsOwnHandlingOnly) {
    box.setText(QStringLiteral("abc"));
    box.setSelStart(1);
    // Zeroing the code in KeyDown cancels what the box itself does with the key, deleting or
    // moving the caret. A character key is not stopped this way, since its character comes
    // separately through KeyPress.
    box.onKeyDown = [](int& k, int) {
        if (k == keys::Delete || k == keys::Left || k == 'X')
            k = 0;
    };
    QTest::keyClick(box.widget(), Qt::Key_Delete);
    EXPECT_EQ(box.text(), "abc");
    QTest::keyClick(box.widget(), Qt::Key_Left);
    EXPECT_EQ(box.selStart(), 1);
    int seen = 0;
    box.onKeyPress = [&](int& a) { seen = a; };
    QTest::keyClick(box.widget(), 'X', Qt::ShiftModifier);
    EXPECT_EQ(seen, 'X');
    EXPECT_EQ(box.text(), "aXbc") << "the character still goes in";
    int up = -1;
    box.onKeyUp = [&](int& k, int) { up = k; };
    // The release reports the key's real code, although KeyDown set it to 0 for the same key.
    QTest::keyRelease(box.widget(), Qt::Key_Delete);
    EXPECT_EQ(up, keys::Delete);
}

TEST_F(TextBoxTest, SelectionLockAndLength) {
    box.setText(QStringLiteral("CQ DX TEST"));
    box.setSelStart(3);
    box.setSelLength(2);
    EXPECT_EQ(box.selText(), "DX");
    // Drops the Change of the setText above, so the next comparison sees only the one raised by
    // setSelText.
    take();
    box.setSelText(QStringLiteral("WW"));
    EXPECT_EQ(take(), QStringList({"Change"}));
    EXPECT_EQ(box.text(), "CQ WW TEST");
    // The caret ends behind the inserted text: start 3 plus two characters gives 5, with nothing
    // selected.
    EXPECT_EQ(box.selStart(), 5);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelStart(99);
    EXPECT_EQ(box.selStart(), 10) << "clamped to the text";
    EXPECT_THROW(box.setSelLength(-1), platform::Error);

    box.setLocked(true);
    QTest::keyClick(box.widget(), Qt::Key_Z);
    EXPECT_EQ(box.text(), "CQ WW TEST");
    // Checked with contains() because the log also holds the other events of the key click.
    EXPECT_TRUE(take().contains("KeyPress 122")) << "a locked box still reports keys";
    box.setLocked(false);

    box.setMaxLength(4);
    box.setText(QStringLiteral("ABCDEFG"));
    EXPECT_EQ(box.text(), "ABCDEFG") << "code is not cut to MaxLength";
    box.setText(QStringLiteral("AB"));
    box.setSelStart(2);
    // The limit of 4 applies to typing: with AB in place, C and D still fit, while E and F are
    // refused.
    QTest::keyClicks(box.widget(), QStringLiteral("CDEF"));
    EXPECT_EQ(box.text(), "ABCD");
}

TEST_F(TextBoxTest, FocusEventsIgnoreWindowSwitches) {
    other.setFocus();
    EXPECT_EQ(take(), QStringList({"LostFocus", "other.GotFocus"}));

    Form second(QStringLiteral("Second"));
    second.show();
    // Activation is up to the window system and arrives later, so each switch is awaited before
    // the log is read; otherwise an empty log could just mean that nothing had happened yet.
    ASSERT_TRUE(QTest::qWaitForWindowActive(second.window()));
    form.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    EXPECT_EQ(take(), QStringList()) << "another window taking and giving back the focus";

    box.setFocus();
    // The LostFocus of `other` shows that it kept the focus through the window switch, and that
    // moves within the form are still reported.
    EXPECT_EQ(take(), QStringList({"other.LostFocus", "GotFocus"}));
}

TEST_F(TextBoxTest, MultiLineBox) {
    // The second argument makes the box multi-line. It is created after its form was shown, and Qt
    // leaves such a child hidden, hence the explicit show() before it gets the focus.
    TextBox memo(client(), true);
    int changes = 0;
    memo.onChange = [&] { ++changes; };
    memo.setText(QStringLiteral("line 1\nline 2"));
    memo.setText(QStringLiteral("line 1\nline 2"));
    EXPECT_EQ(changes, 1);
    memo.widget()->show();
    memo.setFocus();
    memo.setSelStart(6);
    QTest::keyClick(memo.widget(), Qt::Key_Exclam, Qt::ShiftModifier);
    EXPECT_EQ(memo.text(), "line 1!\nline 2");
    EXPECT_EQ(changes, 2);
    // Replacing the selection or appending at the end: one change each, the
    // caret after what went in; nothing in place of nothing is no change.
    memo.setSelStart(5);
    // Selects "1!" at positions 5 and 6. The three characters that replace it, the line break
    // counting as one, put the caret at 8.
    memo.setSelLength(2);
    memo.setSelText(QStringLiteral("A\nB"));
    EXPECT_EQ(memo.text(), "line A\nB\nline 2");
    EXPECT_EQ(memo.selStart(), 8);
    memo.setSelStart(static_cast<int>(memo.text().size()));
    memo.setSelText(QStringLiteral("\nend"));
    memo.setSelText(QString());
    EXPECT_EQ(memo.text(), "line A\nB\nline 2\nend");
    EXPECT_EQ(memo.selStart(), static_cast<int>(memo.text().size()));
    // The four changes are the first write, the typed character, the replaced selection and the
    // appended line; the equal write and the empty insertion add none.
    EXPECT_EQ(changes, 4);
    // The length read without the text: lines ended as the import's report
    // ends them, an empty box, a box of one line.
    for (const QString& t : {QStringLiteral("a\r\nbc\r\n"), QString(), QStringLiteral("one"), QStringLiteral("\n\n")}) {
        // The two lengths are compared with each other, not with fixed numbers, so the test does
        // not depend on how the box stores line endings. The caret is placed by textLength(), so a
        // wrong length would also put the appended text in the wrong place.
        memo.setText(t);
        memo.setSelStart(memo.textLength());
        memo.setSelText(QStringLiteral("x\r\n"));
        EXPECT_EQ(memo.textLength(), memo.text().size()) << qPrintable(t);
        EXPECT_EQ(memo.selStart(), memo.text().size()) << qPrintable(t);
    }
}

// A box whose window is not shown yet: what code writes is what Text, the
// widget and the operator see, before and after the window is shown.
class HiddenTextBoxTest : public FormsTest {
protected:
    // Reads the Qt widget directly, past TextBox::text(). The cast is unchecked, so pass only
    // single-line boxes, whose widget is a QLineEdit.
    static QString widgetText(const TextBox& b) { return static_cast<QLineEdit*>(b.widget())->text(); }
};

TEST_F(HiddenTextBoxTest, WrittenWhileHiddenIsReadBackAndShownLater) {
    TextBox box(client());
    box.move(0, 0, 3000, 300);
    box.onChange = [this] { rec("Change"); };
    box.setText(QStringLiteral("K1ABC"));
    box.setText(QStringLiteral("K1ABC"));
    box.setText(QStringLiteral("W1AW"));
    // A hidden box raises Change like a shown one: one for each of the two differing texts, none
    // for the repeat.
    EXPECT_EQ(take(), QStringList({"Change", "Change"}));
    EXPECT_EQ(box.text(), "W1AW");
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.lineEdit()->text(), "W1AW") << "read back through the widget";

    box.setText(QStringLiteral("DL1ABC"));
    box.setText(QString());
    EXPECT_FALSE(box.text().isNull()) << "an empty box reads as the widget gives it";
    box.setText(QStringLiteral("G4ABC"));
    showForm();
    EXPECT_EQ(widgetText(box), "G4ABC") << "the window shown after the last write";
    EXPECT_EQ(box.lineEdit()->cursorPosition(), 0);
    box.setText(QStringLiteral("VE3ABC"));
    EXPECT_EQ(widgetText(box), "VE3ABC") << "a shown box takes a write at once";

    // A second way of being hidden: the window is up and only the box is invisible. Selection
    // calls must work on the text just written, so positions 2 and 3 of JA1ABC give "1A".
    box.setVisible(false);
    box.setText(QStringLiteral("JA1ABC"));
    box.setSelStart(2);
    box.setSelLength(2);
    EXPECT_EQ(box.selText(), "1A");
    box.setText(QStringLiteral("VK2ABC"));
    box.setVisible(true);
    EXPECT_EQ(widgetText(box), "VK2ABC") << "a box shown again in a shown window";
    box.setFocus();
    box.setSelStart(6);
    QTest::keyClick(box.widget(), Qt::Key_X);
    EXPECT_EQ(box.text(), "VK2ABCx");
}

TEST_F(HiddenTextBoxTest, ReadsAsAShownBoxWould) {
    // Longer than the 32767 characters a QLineEdit accepts by default, so the hidden box must
    // report the same cut as the shown one.
    const QString longText(40000, QLatin1Char('A'));
    const struct {
        QString text;
        int maxLength;
    } cases[] = {
        {QStringLiteral("K1ABC"), 0},  {QStringLiteral(" a\tb\nc "), 0}, {QString::fromUtf8("äÖ 🙂"), 0},
        {longText, 0},                 {QStringLiteral("K1ABCDEF"), 4},
    };
    // The same steps run on a box in a shown form and on one in a form never shown; the shown one
    // supplies the expected values, so no cut or replaced character is spelled out here.
    TextBox shown(client());
    showForm();
    Form hiddenForm(QStringLiteral("Hidden"));
    TextBox hidden(hiddenForm.client());
    for (const auto& c : cases) {
        // Only the first 20 characters go into the trace, to keep the long text out of a failure
        // message.
        SCOPED_TRACE(c.text.left(20).toStdString());
        shown.setMaxLength(c.maxLength);
        hidden.setMaxLength(c.maxLength);
        shown.setText(c.text);
        hidden.setText(c.text);
        EXPECT_EQ(hidden.text(), shown.text());
        EXPECT_EQ(hidden.lineEdit()->text(), shown.text());
        EXPECT_EQ(hidden.lineEdit()->maxLength(), shown.lineEdit()->maxLength());
        // Both boxes are emptied so that the next row sets its maximum length on an empty box, not
        // on the text of this row.
        shown.setText(QString());
        hidden.setText(QString());
    }
    hiddenForm.unload();
}

} // namespace
