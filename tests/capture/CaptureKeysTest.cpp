// The Capture window from the keyboard: Ctrl and Alt commands, the items'
// keys, leaving the callsign, and the validation blink.
#include "ShownCapture.h"
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test drives the one default Capture window, either with simulated key presses sent to the
// line edits inside its text boxes or by calling its handlers directly, and then reads back the
// focus, texts and flags. Time comes from a manual clock, so captions, the lookup grace period and
// the blinking move on only when a test advances it. The clock, the shell link and a fresh log
// session must be in place before the window is shown, and the window is destroyed before they go
// away. Message boxes are answered by a script whose answers are queued before the key or click
// that raises them.
class CaptureKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::install(&clock);
        Options::installStore(nullptr);
        Link<ShellLink>::install(&shell);
        ShowCaptureWithEveryRow();
    }
    // The windows go first, while the shell and the clock they were shown with are still
    // installed. Both are members of the fixture, so their installed pointers are then set to
    // null, or they would dangle once the test object is gone.
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Link<ShellLink>::install(nullptr);
        CorvelModule::SetSetupLoaded(false);
        Options::resetNeutralStore();
        Common::ResetSettingsState();
        platform::Clock::install(nullptr);
    }
    static QLineEdit* line(platform::forms::TextBox& box) { return box.lineEdit(); }
    platform::ManualClock clock;
    ShellLink shell;
    LogSession freshSession;
    // Declared after the session it points to: members are destroyed in reverse order, so the link
    // is dropped while the session still exists.
    ScopedLogSession freshSessionLink{freshSession};
};

} // namespace

TEST_F(CaptureKeysTest, CtrlCommandsBeginEndAndClear) {
    Capture& c = capture();
    c.Callsign.setFocus();
    QTest::keyClick(line(c.Callsign), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(c.TimingState, Capture::TimingBegun);
    EXPECT_FALSE(c.StartCmd.visible());
    EXPECT_TRUE(c.EndCmd.visible());
    EXPECT_EQ(c.QSOStartTime.caption(), QStringLiteral("began 00:00 Z"));
    // 61000 ms is one minute and one second, enough to turn the caption from 00:00 to 00:01.
    clock.advance(61000);
    QTest::keyClick(line(c.Callsign), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(c.TimingState, Capture::TimingEnded);
    EXPECT_EQ(c.QSOEndTime.caption(), QStringLiteral("ended 00:01 Z"));

    // Ctrl+W clears without the question even when clearing asks first.
    Options::SetCaptureClearCheck(true);
    QTest::keyClicks(line(c.Callsign), QStringLiteral("K1ABC"));
    c.OpName.setText(QStringLiteral("John"));
    QTest::keyClick(line(c.Callsign), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(c.Callsign.text(), QString());
    EXPECT_EQ(c.OpName.text(), QString());
    EXPECT_EQ(c.TimingState, Capture::TimingNone);
    EXPECT_TRUE(c.StartCmd.visible());

    // The Clear button asks; No keeps the items.
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbNo);
    c.OpName.setText(QStringLiteral("John"));
    c.ClearShift = 0;
    c.ClearCmd_Click();
    EXPECT_EQ(c.OpName.text(), QStringLiteral("John"));
    EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("Clear the Capture window?"));
    // A refused clear must release the command lock too, or the commands that check it would stay
    // blocked.
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(CaptureKeysTest, NavigateCodesAndLogWithoutAPrefix) {
    Capture& c = capture();
    c.Callsign.setText(QStringLiteral("K1ABC"));
    // These are control characters, numbered by the letter's place in the alphabet: 1 is Ctrl+A, 3
    // Ctrl+C, 24 Ctrl+X, 26 Ctrl+Z, and 13 is Enter. Navigate returns false and leaves the code as
    // it was, so the text box can still act on it.
    for (int code : {1, 13, 3, 24, 26}) {
        int k = code;
        EXPECT_FALSE(c.Navigate(k)) << code;
        EXPECT_EQ(k, code);
    }
    // Ctrl+G, Ctrl+J (Ctrl+Enter), Ctrl+L log; without a DXCC prefix they refuse.
    for (int code : {7, 10, 12}) {
        // A new script for each code, so that the first recorded call is the box this code raised.
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        int k = code;
        EXPECT_TRUE(c.Navigate(k));
        EXPECT_EQ(dialogs.calls().at(0).text,
                  QStringLiteral("Unable to Log QSO because no DXCC Prefix has been specified"));
    }
    EXPECT_EQ(c.LookupCount, 0);
    // Ctrl+P looks the callsign up first, then refuses while the prefix stays unknown.
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    int k = 16;
    EXPECT_TRUE(c.Navigate(k));
    EXPECT_EQ(c.LookupCount, 1);
    // The mark for looking up first must not outlive the refusal, or it would still be set for the
    // next log command.
    EXPECT_FALSE(c.LookupBeforeLog);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // A command in progress: Log neither logs nor asks.
    logSession().lock().SetCommandInProgress(true);
    k = 7;
    // The key counts as handled although nothing is done.
    EXPECT_TRUE(c.Navigate(k));
    logSession().lock().SetCommandInProgress(false);

    // Ctrl+Enter reaches the window as code 10.
    dialogs.answerMsgBox(platform::vbOK);
    c.Callsign.setFocus();
    QTest::keyClick(line(c.Callsign), Qt::Key_Return, Qt::ControlModifier);
    // No answer left over proves that the refusal box came up, and so that the key press reached
    // the log command.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(CaptureKeysTest, AltKeysMoveTheFocusOrToggle) {
    Capture& c = capture();
    c.Grid.setFocus();
    QTest::keyClick(line(c.Grid), Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(c.QTH.hasFocus());
    QTest::keyClick(line(c.QTH), Qt::Key_Slash, Qt::AltModifier);
    EXPECT_TRUE(c.TXPower.hasFocus());

    // AltNavigate takes key codes, not characters: letters have the code of their capital (85 is
    // U, 79 is O, 67 is C), 56 is the 8 of the top row and 96 the keypad's 0.
    int k = 56;
    EXPECT_FALSE(c.AltNavigate(k)) << "Alt+8 is not bound";
    k = 96;
    EXPECT_FALSE(c.AltNavigate(k)) << "keypad digits are not bound";

    // Alt+U toggles the QSL request even with its row off; grey becomes ticked.
    captureSetup().CaptureRowEnable[6].setValue(0);
    // The values are 0 clear, 1 ticked and 2 grey, so the two presses go from 2 to 1 and from 1 to
    // 0.
    c.QSLRequest.setValue(2);
    k = 85;
    EXPECT_TRUE(c.AltNavigate(k));
    EXPECT_EQ(c.QSLRequest.value(), 1);
    EXPECT_TRUE(c.AltNavigate(k));
    EXPECT_EQ(c.QSLRequest.value(), 0);

    // Alt+O: the county selector enabled but hidden does not fall back.
    c.TXPower.setFocus();
    c.County.setEnabled(true);
    c.County.setVisible(false);
    k = 79;
    // True means the key was taken, even though the focus has nowhere to go and stays in TX power.
    EXPECT_TRUE(c.AltNavigate(k));
    EXPECT_TRUE(c.TXPower.hasFocus());

    // Alt+= takes the first shown award item.
    c.DOK.setVisible(true);
    k = 187;
    EXPECT_TRUE(c.AltNavigate(k));
    EXPECT_TRUE(c.DOK.hasFocus());

    // Alt+C with the callsign hidden keeps the focus.
    c.Callsign.setVisible(false);
    k = 67;
    EXPECT_TRUE(c.AltNavigate(k));
    EXPECT_TRUE(c.DOK.hasFocus());
}

TEST_F(CaptureKeysTest, ReportsSelectAllPowerAndSharedGridModifiers) {
    Capture& c = capture();
    // Ctrl with a digit writes 5, the digit and, for CW, a closing 9: Ctrl+5 gives 559, while
    // Ctrl+9 in SSB gives 59. The text is set to x before each press, so an expected x means the
    // key changed nothing, as with no mode chosen or with the digit 0.
    const struct {
        QString mode;
        Qt::Key key;
        QString report;
    } cases[] = {{"CW", Qt::Key_9, "599"}, {"SSB", Qt::Key_9, "59"}, {"CW", Qt::Key_5, "559"},
                 {"", Qt::Key_5, "x"},    {"CW", Qt::Key_0, "x"}};
    for (const auto& t : cases) {
        c.Mode.clear();
        if (!t.mode.isEmpty()) {
            c.Mode.addItem(t.mode);
            c.Mode.setListIndex(0);
        }
        c.RST_sent.setText(QStringLiteral("x"));
        c.RST_sent.setFocus();
        QTest::keyClick(line(c.RST_sent), t.key, Qt::ControlModifier);
        EXPECT_EQ(c.RST_sent.text(), t.report) << t.mode.toStdString();
    }

    // Ctrl+7 in RST rcvd begins the QSO once when asked to.
    Options::SetAutoSetQSOStartCheck(true);
    c.RST_rcvd.setFocus();
    QTest::keyClick(line(c.RST_rcvd), Qt::Key_7, Qt::ControlModifier);
    EXPECT_EQ(c.RST_rcvd.text(), QStringLiteral("579"));
    EXPECT_EQ(c.TimingState, Capture::TimingBegun);
    const double start = c.GetCaptureQSOStart();
    // Five seconds pass before the second report, so a QSO begun again would show a different
    // start time.
    clock.advance(5000);
    QTest::keyClick(line(c.RST_rcvd), Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(c.GetCaptureQSOStart(), start);

    // Ctrl+A selects the whole text; Ctrl+Shift+A does not.
    c.Grid2.setText(QStringLiteral("FN31pr"));
    c.Grid2.setFocus();
    // Placing the cursor drops any selection that came with the focus, so a full selection
    // afterwards can only be the work of Ctrl+A.
    line(c.Grid2)->setCursorPosition(2);
    QTest::keyClick(line(c.Grid2), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(c.Grid2.text(), QStringLiteral("FN31pr"));
    EXPECT_NE(line(c.Grid2)->selectedText(), QStringLiteral("FN31pr"));
    QTest::keyClick(line(c.Grid2), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line(c.Grid2)->selectedText(), QStringLiteral("FN31pr"));
    EXPECT_EQ(c.Grid2.text(), QStringLiteral("FN31pr")) << "the Ctrl+A character is thrown away";

    // The four grids share one remembered modifier.
    c.Grid3.setFocus();
    QTest::keyClick(line(c.Grid3), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(c.GridShift, 2);

    // Shift+Enter in TX power makes it the default power; Enter alone does not.
    c.TXPower.setText(QStringLiteral("100"));
    c.TXPower.setFocus();
    QTest::keyClick(line(c.TXPower), Qt::Key_Return);
    EXPECT_EQ(Options::TransmitPower(), QString());
    QTest::keyClick(line(c.TXPower), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Options::TransmitPower(), QStringLiteral("100"));
}

TEST_F(CaptureKeysTest, TabTrapSendsTheFocusBackToTheFirstItemShown) {
    Capture& c = capture();
    c.TabTrap_GotFocus();
    EXPECT_TRUE(c.RST_sent.hasFocus());
    // Row 2 holds RST sent. Switching it off hides the box at once, which leaves the callsign as
    // the first item that can take the focus.
    captureSetup().CaptureRowEnable[2].setValue(0);
    ASSERT_FALSE(c.RST_sent.visible());
    c.TabTrap_GotFocus();
    EXPECT_TRUE(c.Callsign.hasFocus());
}

// Leaving the callsign after a key was typed raises CallLostFocusFlag for 500 ms. RST sent looks
// the callsign up if it gets the focus while the flag is up, and the flag is then down again.
// LookupCount shows at each step whether that happened.
TEST_F(CaptureKeysTest, LeavingATypedCallsignForRSTSentLooksItUpOnce) {
    Capture& c = capture();
    c.Callsign.setFocus();
    QTest::keyClicks(line(c.Callsign), QStringLiteral("K1ABC"));
    QTest::keyClick(line(c.Callsign), Qt::Key_Tab);
    EXPECT_TRUE(c.RST_sent.hasFocus());
    EXPECT_EQ(c.LookupCount, 1);
    EXPECT_TRUE(CorvelModule::GetCaptureQSOActive());
    EXPECT_FALSE(c.CallLostFocusFlag);

    // Passing through without a key: no lookup.
    c.Callsign.setFocus();
    QTest::keyClick(line(c.Callsign), Qt::Key_Tab);
    EXPECT_EQ(c.LookupCount, 1);

    // Arriving after the 500 ms: no lookup.
    c.Callsign.setFocus();
    QTest::keyClicks(line(c.Callsign), QStringLiteral("X"));
    // The focus rests in another item while the clock passes the limit, so the flag has already
    // dropped when RST sent is reached.
    c.OpName.setFocus();
    clock.advance(501);
    EXPECT_FALSE(c.CallLostFocusFlag);
    c.RST_sent.setFocus();
    EXPECT_EQ(c.LookupCount, 1);

    // A command in progress: nothing runs.
    c.Callsign.setFocus();
    QTest::keyClicks(line(c.Callsign), QStringLiteral("Y"));
    logSession().lock().SetCommandInProgress(true);
    QTest::keyClick(line(c.Callsign), Qt::Key_Tab);
    EXPECT_EQ(c.LookupCount, 1);
    logSession().lock().SetCommandInProgress(false);
}

TEST_F(CaptureKeysTest, RedLabelsBlinkUntilTheErrorsAreCleared) {
    Capture& c = capture();
    // These labels are set to black so that of the labels checked here only the mode and path
    // labels carry the invalid colour.
    for (auto* label : {&c.CallsignLabel, &c.FrequencyLabel, &c.DXCCLabel})
        label->setForeColor(0);
    c.ModeLabel.setForeColor(Capture::kInvalidColour);
    c.AntPathLabel.setForeColor(Capture::kInvalidColour);
    c.ErrorTimer.setEnabled(true);
    clock.advance(250);
    EXPECT_FALSE(c.ModeLabel.visible());
    EXPECT_TRUE(c.CallsignLabel.visible());
    EXPECT_TRUE(c.AntPathLabel.visible()) << "the path label does not blink";
    clock.advance(250);
    EXPECT_TRUE(c.ModeLabel.visible());
    clock.advance(250);
    EXPECT_FALSE(c.ModeLabel.visible());
    // Called while the mode label is in its hidden half of the blink. ClearErrors has to show it
    // again as well as stop the timer, or the label would stay invisible; its colour is left
    // alone.
    c.ClearErrors();
    EXPECT_FALSE(c.ErrorTimer.enabled());
    EXPECT_TRUE(c.ModeLabel.visible());
    EXPECT_EQ(c.ModeLabel.foreColor(), Capture::kInvalidColour);

    // A red label below the visible part grows the window to show it.
    c.Grid4Label.setForeColor(Capture::kInvalidColour);
    // Room for five rows: 120 above the first, 360 for each, and 345 for the buttons below. The
    // assertion makes sure that the grid 4 label really ends below the visible part, since
    // otherwise the window would have no reason to grow.
    c.setHeight(c.NonClientHeight + 120 + 360 * 5 + 345);
    ASSERT_LT(c.height() - c.NonClientHeight - c.LookupCmd.height(), c.Grid4Label.top() + c.Grid4Label.height());
    const double before = c.height();
    c.ErrorTimer.setEnabled(true);
    clock.advance(250);
    EXPECT_GT(c.height(), before);
    // Maximised, it does not grow.
    c.ErrorTimer.setEnabled(false);
    c.setWindowState(2);
    const double maximised = c.height();
    c.ErrorTimer.setEnabled(true);
    // Two blink periods of 250 ms, so the label has been both hidden and shown.
    clock.advance(500);
    EXPECT_EQ(c.height(), maximised);
}

TEST_F(CaptureKeysTest, QSOItemsFollowSiblingTextsReportsAndTheNotesSlot) {
    Capture& c = capture();
    // Only Y ticks the box here. The second Y is there so that the empty text has a tick to
    // remove.
    for (const auto& [text, checked] : std::vector<std::pair<QString, int>>{{"Y", 1}, {"L", 0}, {"Y", 1}, {"", 0}}) {
        c.LotWText.setText(text);
        EXPECT_EQ(c.LotWMemberCheck.value(), checked) << text.toStdString();
    }
    c.eQSLText.setText(QStringLiteral("A"));
    EXPECT_EQ(c.eQSLMemberCheck.value(), 1);

    // The order matters: the empty mode comes last and must leave the 599 that FT8 has just
    // written.
    for (const auto& [mode, report] :
         std::vector<std::pair<QString, QString>>{{"USB", "59"}, {"FT8", "599"}, {"", "599"}}) {
        c.Mode.clear();
        if (!mode.isEmpty()) {
            c.Mode.addItem(mode);
            c.Mode.setListIndex(0);
        }
        c.RST_sent_DblClick();
        EXPECT_EQ(c.RST_sent.text(), report) << mode.toStdString() << ": an empty mode changes nothing";
    }

    // The comment/QSL message toggle saves the choice; with row 10 off it does nothing.
    ASSERT_TRUE(c.Notes.visible());
    c.NoteMsgToggle_Click();
    EXPECT_TRUE(c.QSLMsg.visible());
    EXPECT_FALSE(c.Notes.visible());
    EXPECT_FALSE(CorvelModule::GetCaptureNotesVisible());
    EXPECT_EQ(c.NoteMsgToggle.toolTipText(), QStringLiteral("Click to display notes"));
    // With its row off the toggle must change neither the window's flag nor the saved choice, so
    // both still say that the notes are hidden.
    captureSetup().CaptureRowEnable[10].setValue(0);
    c.NoteMsgToggle_Click();
    EXPECT_FALSE(c.NotesVisible);
    EXPECT_FALSE(CorvelModule::GetCaptureNotesVisible());

    // Enter in the contest ID: to grid 2, else the DXCC selector, else it stays.
    captureSetup().CaptureRowEnable[11].setValue(1);
    c.Contest.setFocus();
    QTest::keyClick(line(c.Contest), Qt::Key_Return);
    EXPECT_TRUE(c.Grid2.hasFocus());
    // Both targets are taken away, grid 2 by its row and the DXCC selector by hand, so Enter finds
    // nowhere to go.
    captureSetup().CaptureRowEnable[12].setValue(0);
    c.DXCC.setVisible(false);
    c.Contest.setFocus();
    QTest::keyClick(line(c.Contest), Qt::Key_Return);
    EXPECT_TRUE(c.Contest.hasFocus());
}
