// The callsign, frequency, mode and report items as the operator types into
// them: the question-mark replacement, "!", Enter, the key filters and their
// Enter targets, the capture band and the default reports.
#include "ShownCapture.h"
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/BandTable.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows the whole window for each test and drives it mostly by key strokes, so that the items' own
// key handlers and focus moves run as they would for an operator.
class CaptureEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::install(&clock);
        Options::installStore(nullptr);
        Link<ShellLink>::install(&shell);
        // A fixed locale makes the decimal separator a full stop whatever machine runs the test.
        // It has to be set before the window loads, because the window reads it then.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        // The band table comes from the program folder named by VARNOKE_PROGRAM_DIR, so the
        // variable must be set for the band checks to work.
        CorvelModule::LoadBandTable(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/DefaultBands.txt"));
        ShowCaptureWithEveryRow();
        Capture& c = capture();
        // Replaces the list with known entries, so the tests can choose by index: 0 is blank, 1 is
        // CW and 2 is SSB.
        c.Mode.clear();
        for (const char* mode : {"", "CW", "SSB"})
            c.Mode.addItem(QString::fromLatin1(mode));
    }
    // The window is destroyed while the link, the band table and the clock are still there. The
    // shared state is put back only after that, so the next test starts from neutral values.
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Link<ShellLink>::install(nullptr);
        CorvelModule::ResetBandTableState();
        CorvelModule::SetSetupLoaded(false);
        Options::resetNeutralStore();
        Common::ResetSettingsState();
        platform::Clock::install(nullptr);
    }
    static QLineEdit* line(platform::forms::TextBox& box) { return box.lineEdit(); }
    // Empties the item, gives it the focus and then sends the keys one by one. Setting the text
    // directly would bypass the key filter, which is what these tests are about.
    static void typeCall(const QString& keys) {
        Capture& c = capture();
        c.Callsign.setText(QString());
        c.Callsign.setFocus();
        QTest::keyClicks(line(c.Callsign), keys);
    }
    platform::ManualClock clock;
    ShellLink shell;
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
};

} // namespace

// Follows one "?" through each way its replacement can start: at once with a delay of 0, after a
// set delay, and after Space. The character typed then goes where the "?" stands and not at the
// cursor.
TEST_F(CaptureEntryTest, AQuestionMarkIsFilledInByTheNextCharacterOrAfterItsDelay) {
    Capture& c = capture();
    typeCall(QStringLiteral("k1?x"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1X")) << "delay 0: the next character fills it in";

    // Two seconds. Until they pass, typed characters are added at the end and the "?" stays where
    // it is.
    Options::SetCaptureQuestionMarkDelay(QStringLiteral("2"));
    typeCall(QStringLiteral("k1?ab"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1?AB"));
    EXPECT_TRUE(c.QuestionLine.visible());
    // The delay is over and the line goes out. The next key then turns "K1?AB" into "K1CAB", with
    // the cursor back at the end, position 5, ready for more typing.
    clock.advance(2000);
    EXPECT_FALSE(c.QuestionLine.visible());
    QTest::keyClicks(line(c.Callsign), QStringLiteral("c"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1CAB"));
    EXPECT_EQ(c.Callsign.selStart(), 5);

    // Space ends the delay at once and is never inserted; Backspace does
    // not fill in the "?".
    typeCall(QStringLiteral("w?1"));
    // Sent while the delay is still running, so the next character can fill in the "?" without the
    // clock being advanced.
    QTest::keyClick(line(c.Callsign), Qt::Key_Space);
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("W?1"));
    // Removes the "1" and leaves "W?", which shows that a Backspace is not taken for the awaited
    // character. The "a" after it is, and gives "WA".
    QTest::keyClick(line(c.Callsign), Qt::Key_Backspace);
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("W?"));
    QTest::keyClicks(line(c.Callsign), QStringLiteral("a"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("WA"));

    // A Ctrl key's code is no character: Ctrl+V pastes at the cursor and
    // leaves the "?" for the next character.
    Options::SetCaptureQuestionMarkDelay(QStringLiteral("0"));
    QGuiApplication::clipboard()->setText(QStringLiteral("AB"));
    typeCall(QStringLiteral("k1?"));
    // Were the key's code taken for a character, it would replace the "?" before the paste.
    // Instead "AB" lands at the cursor and the later "c" fills the gap.
    QTest::keyClick(line(c.Callsign), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1?AB"));
    QTest::keyClicks(line(c.Callsign), QStringLiteral("c"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1CAB"));
}

// Everything a look-up filled in belongs to the old callsign, so the first typed character removes
// it. A leading "!" is the operator's way to say that the callsign has no entity.
TEST_F(CaptureEntryTest, TypingClearsThePreviousLookupAndBangMeansNoEntity) {
    Capture& c = capture();
    c.DXCC.clear();
    c.DXCC.addItem(QString());
    c.DXCC.addItem(QStringLiteral("K"));
    c.DXCC.setItemData(1, 291);
    c.DXCC.setListIndex(1);
    c.CQ.setText(QStringLiteral("5"));
    c.eMail.setText(QStringLiteral("a@b"));
    // The caption carries an addition, so the check below can see it go back to the plain "call".
    c.CallsignLabel.setCaption(QStringLiteral("call (3)"));
    c.Callsign.setFocus();
    QTest::keyClicks(line(c.Callsign), QStringLiteral("w"));
    // The index -1 means nothing chosen. It is not the same as the blank entry at 0, which "!"
    // selects below as a deliberate choice of no entity.
    EXPECT_EQ(c.DXCC.listIndex(), -1);
    EXPECT_TRUE(c.CQ.text().isEmpty());
    EXPECT_TRUE(c.eMail.text().isEmpty());
    EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call"));

    typeCall(QStringLiteral("!"));
    EXPECT_EQ(c.DXCCID.text(), QStringLiteral("0"));
    EXPECT_EQ(c.DXCCLabel.foreColor(), 0);
    EXPECT_EQ(c.DXCC.listIndex(), 0) << "the empty entry: no entity";
    QTest::keyClicks(line(c.Callsign), QStringLiteral("test"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("!TEST"));
    // Elsewhere "!" is an ordinary character.
    c.DXCC.setListIndex(1);
    QTest::keyClicks(line(c.Callsign), QStringLiteral("!"));
    EXPECT_EQ(c.DXCC.listIndex(), 1);

    // An apostrophe is never typed; the label is red while the call is empty.
    typeCall(QStringLiteral("k'1"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1"));
    c.Callsign.setText(QString());
    EXPECT_EQ(c.CallsignLabel.foreColor(), Capture::kInvalidColour);
}

// Any key but a lone Shift, Ctrl or Alt marks the QSO active, even an arrow key that changes no
// text. The second half follows Enter through the look-up to the next item.
TEST_F(CaptureEntryTest, KeyDownsMarkTheQSOActiveAndShiftEnterAsksForAClearingLookup) {
    Capture& c = capture();
    c.Callsign.setFocus();
    CorvelModule::SetCaptureQSOActive(false);
    for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
        QTest::keyPress(line(c.Callsign), k);
        QTest::keyRelease(line(c.Callsign), k);
    }
    EXPECT_FALSE(CorvelModule::GetCaptureQSOActive());
    QTest::keyClick(line(c.Callsign), Qt::Key_Left);
    EXPECT_TRUE(CorvelModule::GetCaptureQSOActive());

    c.Callsign.setText(QStringLiteral("K1ABC"));
    int enter = 13;
    // Called directly with both modifiers. Only Shift on its own asks for the clearing look-up, so
    // LookupShift must stay 0.
    c.Callsign_KeyDown(enter, Capture::kShiftMask | Capture::kCtrlMask);
    EXPECT_EQ(c.LookupShift, 0) << "Ctrl+Shift+Enter is no Shift+Enter";
    c.Callsign.setFocus();
    // One stroke does two things: the look-up runs, seen in LookupCount, and the focus moves on to
    // the sent report.
    QTest::keyClick(line(c.Callsign), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(c.RST_sent.hasFocus());
    EXPECT_EQ(c.LookupCount, 1);
    EXPECT_EQ(c.LookupShift, 0) << "the lookup used it and put it back";

    // Enter with RST sent hidden still looks up, then goes to the prefix.
    captureSetup().CaptureRowEnable[2].setValue(0);
    c.Callsign.setFocus();
    QTest::keyClicks(line(c.Callsign), QStringLiteral("X"));
    QTest::keyClick(line(c.Callsign), Qt::Key_Return);
    EXPECT_EQ(c.LookupCount, 2);
    EXPECT_TRUE(c.DXCC.hasFocus());
    // A command in progress: Enter does nothing.
    logSession().lock().SetCommandInProgress(true);
    c.Callsign.setFocus();
    QTest::keyClick(line(c.Callsign), Qt::Key_Return);
    EXPECT_EQ(c.LookupCount, 2);
    logSession().lock().SetCommandInProgress(false);
}

// Types deliberately mixed keys into each item and checks what gets through. It goes on to the
// band that follows from the frequency and the start time that follows from the received report.
TEST_F(CaptureEntryTest, FrequenciesBearingAndReportsFilterTheirKeys) {
    // The locale's separator, read when the window loads: a comma where the
    // locale has one, the full stop then refused as a non-digit.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
    // The window that SetUp made has already read the full stop as its separator, so it is
    // replaced by one that loads under the German locale.
    platform::forms::destroyDefaultInstances();
    ASSERT_NO_FATAL_FAILURE(ShowCaptureWithEveryRow());
    Capture& c = capture();
    ASSERT_EQ(c.DecimalSeparator, QStringLiteral(","));
    c.Frequency.setFocus();
    // Traced key by key: "14,02" goes in, the second comma and the full stop are refused, "5" goes
    // in, and "x" and "-" are refused. That leaves "14,025".
    QTest::keyClicks(line(c.Frequency), QStringLiteral("14,02,.5x-"));
    EXPECT_EQ(c.Frequency.text(), QStringLiteral("14,025")) << "one separator, digits only";
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));
    // A sibling's mode works the band out again from the same typed text.
    c.ModeText.setText(QStringLiteral("CW"));
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));
    const QString sep = c.DecimalSeparator;
    // A number, but in no band, so the band is empty and the label turns to the invalid colour.
    c.Frequency.setText(QStringLiteral("0"));
    EXPECT_TRUE(c.GetCaptureBand().isEmpty());
    EXPECT_EQ(c.FrequencyLabel.foreColor(), Capture::kInvalidColour);

    c.Bearing.setFocus();
    // A bearing takes digits alone. Even the locale's separator is dropped, so "12,3a" becomes
    // "123".
    QTest::keyClicks(line(c.Bearing), QStringLiteral("12") + sep + QStringLiteral("3a"));
    EXPECT_EQ(c.Bearing.text(), QStringLiteral("123"));

    c.RST_sent.setFocus();
    QTest::keyClicks(line(c.RST_sent), QStringLiteral("5nn"));
    EXPECT_EQ(c.RST_sent.text(), QStringLiteral("5NN"));
    // Typing the received report begins the QSO once, while it has no timing.
    Options::SetAutoSetQSOStartCheck(true);
    c.RST_rcvd.setFocus();
    QTest::keyClicks(line(c.RST_rcvd), QStringLiteral("5"));
    EXPECT_EQ(c.TimingState, Capture::TimingBegun);
    const double start = c.GetCaptureQSOStart();
    // Time has to move on, because at an unchanged clock a start that was wrongly set again would
    // look the same.
    clock.advance(3000);
    QTest::keyClicks(line(c.RST_rcvd), QStringLiteral("9"));
    EXPECT_EQ(c.GetCaptureQSOStart(), start);
}

// Enter goes to the next item if that can take the focus, else to a substitute. From the receive
// frequency these are County, then Secondary while County is disabled, and the callsign when
// County is hidden.
TEST_F(CaptureEntryTest, EnterMovesToItsTargetOrItsFallback) {
    Capture& c = capture();
    c.RX_Frequency.setFocus();
    QTest::keyClick(line(c.RX_Frequency), Qt::Key_Return);
    EXPECT_TRUE(c.Secondary.hasFocus()) << "no secondary list: its free-text item";
    c.County.setEnabled(true);
    c.RX_Frequency.setFocus();
    QTest::keyClick(line(c.RX_Frequency), Qt::Key_Return);
    EXPECT_TRUE(c.County.hasFocus());
    c.County.setVisible(false);
    c.RX_Frequency.setFocus();
    QTest::keyClick(line(c.RX_Frequency), Qt::Key_Return);
    EXPECT_TRUE(c.Callsign.hasFocus()) << "the target hidden: the callsign";

    // RST sent with RST received hidden keeps the focus.
    c.RST_rcvd.setVisible(false);
    c.RST_sent.setFocus();
    QTest::keyClick(line(c.RST_sent), Qt::Key_Return);
    EXPECT_TRUE(c.RST_sent.hasFocus());
    // The Enter key must not leave a character in the report.
    EXPECT_TRUE(c.RST_sent.text().isEmpty());
}

// The default reports need an option to be ticked, and they go only into empty items. A mode is
// chosen first without the option, then with it, then over reports that are already there.
TEST_F(CaptureEntryTest, AChosenModeFillsOnlyEmptyReportsWhenAskedTo) {
    Capture& c = capture();
    // For SSB the part before the slash is used, so the choice of index 2 below fills in "59".
    Options::SetDefaultRSTSentRcvd(QStringLiteral("59/599"));
    c.Mode.setListIndex(1);
    EXPECT_TRUE(c.RST_sent.text().isEmpty()) << "neither option ticked";
    EXPECT_EQ(c.ModeLabel.foreColor(), 0);
    Options::SetContestOptionCheck(0, true);
    c.Mode.setListIndex(2);
    EXPECT_EQ(c.RST_sent.text(), QStringLiteral("59"));
    EXPECT_EQ(c.RST_rcvd.text(), QStringLiteral("59"));
    c.Mode.setListIndex(1);
    EXPECT_EQ(c.RST_sent.text(), QStringLiteral("59")) << "a typed report is never replaced";
    // The blank entry is no mode, so the label turns to the invalid colour.
    c.Mode.setListIndex(0);
    EXPECT_EQ(c.ModeLabel.foreColor(), Capture::kInvalidColour);

    // Double-clicking the receive frequency copies the transmit frequency.
    c.Frequency.setText(QStringLiteral("7"));
    // A different value beforehand, so the copy can be seen to replace it.
    c.RX_Frequency.setText(QStringLiteral("14"));
    c.RX_Frequency_DblClick();
    EXPECT_EQ(c.RX_Frequency.text(), QStringLiteral("7"));
}

// Uses a queued call as a probe. It can run only when events are processed, so the counter shows
// whether ContestCheck_Click let them run.
TEST_F(CaptureEntryTest, TheContestModeBoxSetsTheOptionAndLetsWaitingEventsRun) {
    Capture& c = capture();
    Options::SetContestOptionCheck(0, false);
    int pendingRuns = 0;
    // Queued and not direct: a direct call would raise the counter at once and prove nothing about
    // the handler.
    auto post = [&pendingRuns] {
        QMetaObject::invokeMethod(qApp, [&pendingRuns] { ++pendingRuns; }, Qt::QueuedConnection);
    };
    post();
    c.ContestCheck.setValue(1);
    c.ContestCheck_Click();
    EXPECT_TRUE(Options::ContestOptionCheck(0));
    EXPECT_EQ(pendingRuns, 1) << "the option's change is followed by the waiting events";
    // The same value as the option: nothing changes and nothing runs.
    post();
    // Box and option are both on already, so the handler must leave the events waiting and the
    // counter stays at 1.
    c.ContestCheck_Click();
    EXPECT_TRUE(Options::ContestOptionCheck(0));
    EXPECT_EQ(pendingRuns, 1);
    // Runs the probe still waiting. It refers to the local counter, so it must not be left in the
    // queue when the test ends.
    QCoreApplication::processEvents();
    c.ContestCheck.setValue(0);
    c.ContestCheck_Click();
    EXPECT_FALSE(Options::ContestOptionCheck(0));
}

// An error inside an item's handler must end there, with an entry in the error log that names the
// handler. Three handlers are tried, and each entry is looked for by name.
TEST_F(CaptureEntryTest, ItemHandlersReportTheirFailuresUnderTheirOwnNames) {
    // Options that cannot be read or written: each handler reports the
    // failure under its name and the event goes no further.
    struct BrokenOptions : Options::Store {
        // Reading and writing both fail, so a handler is caught whichever of the two it does
        // first.
        bool check(Options::Key, int) override { throw platform::Error(5, QStringLiteral("Invalid procedure call or argument")); }
        void setText(Options::Key, int, const QString&) override {
            throw platform::Error(5, QStringLiteral("Invalid procedure call or argument"));
        }
    } broken;
    Capture& c = capture();
    c.RST_rcvd.setText(QStringLiteral("599"));
    c.TXPower.setText(QStringLiteral("100"));
    // Installed only after the items are filled, so the failures come from the handlers called
    // below and not from the preparation.
    Options::installStore(&broken);
    EXPECT_NO_THROW(c.RST_rcvd.onGotFocus());
    EXPECT_NO_THROW(c.TXPower.onDblClick());
    EXPECT_NO_THROW(c.ContestCheck_Click());
    // The broken store is a local object, so it is taken out before it goes out of scope and
    // before the log is read.
    Options::installStore(nullptr);
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    for (const char* name : {"Capture.RST_rcvd_GotFocus", "Capture.TXPower_DblClick", "Capture.ContestCheck_Click"})
        EXPECT_TRUE(text.contains(QStringLiteral("program error 5 in module ") + QLatin1String(name))) << name;
}
