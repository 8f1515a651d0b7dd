// The clearing operations of the Capture window: which items each one
// empties, what it does besides, and the Clear button's question.
#include "ShownCapture.h"
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "capture/QSOAudioLink.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A recording module that records what the Capture window asked of it.
class RecordingAudio final : public QSOAudioLink {
public:
    // Hands out the current autoStartStop, so a test that changes the field between calls changes
    // what the window is told.
    RecordingOptions CurrentRecordingOptions() override { return {autoStartStop, -1}; }
    void AbandonRecording(const QString&) override { ++abandoned; }
    QString GetLastAudioPathname() override { return last; }
    // Reports success without touching a file. The pathname is kept, so a test can count the
    // deletions.
    bool DeleteRecording(const QString& pathname) override {
        deleted << pathname;
        return true;
    }
    bool autoStartStop = true;
    int abandoned = 0;
    // A made-up pathname is enough, since no method here opens it.
    QString last = QStringLiteral("/audio/Audio-2024-05-01-12-00-00.wav");
    QStringList deleted;
};

// Gives each test a fresh Capture window over substitutes for the shell, the log display, its
// filter and the audio module. The substitutes are members, so a test can read their counters
// after it has driven the window.
class CaptureClearingTest : public ::testing::Test {
protected:
    // The clock, the options and the links go in before the first call of capture(), because that
    // call creates the window and everything it does from then on should meet the substitutes.
    void SetUp() override {
        platform::Clock::install(&clock);
        Options::installStore(nullptr);
        Link<ShellLink>::install(&shell);
        Link<LogDisplayLink>::install(&display);
        Link<LogDisplayFilterLink>::install(&filters);
        Link<QSOAudioLink>::install(&audio);
        Capture& c = capture();
        // Two entries make index 1 a real choice that fill() can select. The blank entry at 0
        // matters too: an operation that only moved a list back to it would still count as "kept",
        // because kept() takes only -1 as emptied.
        for (auto* list : {&c.Mode, &c.myQTHid, &c.AntPath, &c.ContCombo, &c.ArrlSectionCombo, &c.SatNameCombo,
                           &c.SatModeCombo, &c.QSLMsg}) {
            list->clear();
            list->addItem(QString());
            list->addItem(QStringLiteral("X"));
        }
    }
    // The window goes first, while the links and the clock it may still use are installed. Then
    // each link is set back to null, because the objects they point to are members that die with
    // this fixture.
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Link<QSOAudioLink>::install(nullptr);
        Link<LogDisplayFilterLink>::install(nullptr);
        Link<LogDisplayLink>::install(nullptr);
        Link<ShellLink>::install(nullptr);
        Options::resetNeutralStore();
        Common::ResetSettingsState();
        platform::Clock::install(nullptr);
    }
    // Every item the table names holds a value.
    static void fill(Capture& c) {
        // One-character values will do, because kept() asks only whether a text is empty and never
        // what it says.
        for (auto* box : {&c.Callsign, &c.RST_rcvd, &c.RST_sent, &c.OpName, &c.QTH, &c.Notes, &c.Grid, &c.Grid2,
                          &c.Latitude, &c.Primary, &c.IOTA, &c.Contest, &c.QSLVia, &c.QSLAddress, &c.Bearing,
                          &c.CQ, &c.TXPower, &c.WPX, &c.DOK, &c.Frequency, &c.RX_Frequency})
            box->setText(QStringLiteral("1"));
        // Index 1 exists only because SetUp gave these lists two entries.
        for (auto* list : {&c.Mode, &c.myQTHid, &c.AntPath, &c.ContCombo})
            list->setListIndex(1);
        // These two lists are filled through their text, not an index, and kept() therefore probes
        // their text as well.
        c.QSLMsg.setText(QStringLiteral("TNX"));
        c.SatNameCombo.setText(QStringLiteral("AO-7"));
        c.QSLRequest.setValue(1);
        c.BuroCheck.setValue(1);
        // One box of the user-defined items stands for the whole array.
        c.CaptureUDFBox[3].setText(QStringLiteral("1"));
        c.LastQSOInfo.setCaption(QStringLiteral("last"));
        // This is a plain string of the window and no control, so an operation can empty it while
        // the AntPath list keeps its choice. The ResetCaptureFields row expects just that.
        c.LastAntPath = QStringLiteral("S");
    }
    // Which of the probed items an operation left holding their value.
    static std::map<QString, bool> kept(Capture& c) {
        // Each kind of item has its own test for "still holds a value": text and captions must not
        // be empty, lists need an index of 0 or more, and check boxes must still be 1. The keys
        // are also the vocabulary of keeps() in the table test, so a key added here must be added
        // there.
        return {{"call", !c.Callsign.text().isEmpty()},   {"rcvd", !c.RST_rcvd.text().isEmpty()},
                {"name", !c.OpName.text().isEmpty()},      {"mode", c.Mode.listIndex() >= 0},
                {"comment", !c.Notes.text().isEmpty()},    {"myQTH", c.myQTHid.listIndex() >= 0},
                {"grid", !c.Grid.text().isEmpty()},        {"lat", !c.Latitude.text().isEmpty()},
                {"QSL msg", !c.QSLMsg.text().isEmpty()},   {"sat", !c.SatNameCombo.text().isEmpty()},
                {"IOTA", !c.IOTA.text().isEmpty()},        {"contest", !c.Contest.text().isEmpty()},
                {"via", !c.QSLVia.text().isEmpty()},       {"requested", c.QSLRequest.value() == 1},
                {"bureau", c.BuroCheck.value() == 1},      {"az", !c.Bearing.text().isEmpty()},
                {"path", c.AntPath.listIndex() >= 0},      {"CQ", !c.CQ.text().isEmpty()},
                {"pwr", !c.TXPower.text().isEmpty()},      {"cont", c.ContCombo.listIndex() >= 0},
                {"WPX", !c.WPX.text().isEmpty()},          {"DOK", !c.DOK.text().isEmpty()},
                {"last QSO", !c.LastQSOInfo.caption().isEmpty()}, {"user item", !c.CaptureUDFBox[3].text().isEmpty()},
                {"tx freq", !c.Frequency.text().isEmpty()}, {"rx freq", !c.RX_Frequency.text().isEmpty()},
                {"LastAntPath", !c.LastAntPath.isEmpty()}};
    }
    platform::ManualClock clock;
    ShellLink shell;
    LogSession freshSession;
    // Declared after freshSession because it is built from it. Members are destroyed in reverse
    // order, so the link goes before the session it refers to.
    ScopedLogSession freshSessionLink{freshSession};
    LogDisplayLink display;
    LogDisplayFilterLink filters;
    RecordingAudio audio;
};

} // namespace

// Compares the complete map for each operation, so an item emptied by mistake and an item left by
// mistake both fail. The expected sets differ widely: ClearCaptureFields keeps nothing,
// ClearNonFreqCaptureFields keeps just the two frequencies.
TEST_F(CaptureClearingTest, EachOperationEmptiesItsItemsInTheTable) {
    Capture& c = capture();
    // Builds an expected map by setting every key to false and then the named ones to true. Map
    // equality compares keys too, so a misspelt name would add a 28th key and fail the row instead
    // of passing unnoticed.
    const auto keeps = [](std::initializer_list<const char*> names) {
        std::map<QString, bool> all;
        for (const char* n : {"call", "rcvd", "name", "mode", "comment", "myQTH", "grid", "lat", "QSL msg", "sat",
                              "IOTA", "contest", "via", "requested", "bureau", "az", "path", "CQ", "pwr", "cont", "WPX",
                              "DOK", "last QSO", "user item", "tx freq", "rx freq", "LastAntPath"})
            all[QString::fromLatin1(n)] = false;
        for (const char* n : names)
            all[QString::fromLatin1(n)] = true;
        return all;
    };
    // To cover another clearing operation, add a row with its name, a call and the items it leaves
    // alone. The name appears in the failure message.
    const struct {
        const char* operation;
        std::function<void()> run;
        std::map<QString, bool> expected;
    } cases[] = {
        {"ClearNonFreqCaptureFields", [&c] { c.ClearNonFreqCaptureFields(); }, keeps({"tx freq", "rx freq"})},
        {"ClearCaptureFields", [&c] { c.ClearCaptureFields(); }, keeps({})},
        {"ClearLocationCaptureFields", [&c] { c.ClearLocationCaptureFields(); },
         keeps({"call", "rcvd", "mode", "comment", "myQTH", "QSL msg", "sat", "contest", "requested", "pwr", "WPX",
                "last QSO", "user item", "tx freq", "rx freq"})},
        {"ResetCaptureFields", [&c] { c.ResetCaptureFields(); },
         keeps({"mode", "myQTH", "az", "path", "WPX", "last QSO", "tx freq", "rx freq"})},
    };
    for (const auto& t : cases) {
        // Refilled for every row, because the operation before it has emptied some of the items.
        fill(c);
        c.Callsign.setForeColor(0x123456);
        // Set beforehand so that the check for plain type below proves the operation removed the
        // bold, and not that it was never there.
        c.Callsign.setFontBold(true);
        t.run();
        EXPECT_EQ(kept(c), t.expected) << t.operation;
        // The callsign's look is put back by all four operations, even by
        // ClearLocationCaptureFields, which keeps the callsign itself.
        EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call")) << t.operation;
        EXPECT_EQ(c.Callsign.backColor(), Capture::kWhite) << t.operation;
        EXPECT_FALSE(c.Callsign.fontBold()) << t.operation;
    }
}

// Takes the Clear button through a refused question, a held lock and an Alt click, then
// QuickClear. The steps build on each other: the values from fill() must survive the first two for
// the third to show that it cleared them.
TEST_F(CaptureClearingTest, ClearAsksUnlessAltClickedAndNewQSOsStartWithoutTiming) {
    // A fatal assertion inside a helper only leaves the helper. This wrapper ends the test as
    // well, so nothing below runs against a window that was not shown properly.
    ASSERT_NO_FATAL_FAILURE(ShowCaptureWithEveryRow());
    Capture& c = capture();
    // The question depends on this option, so it is turned on before the first click.
    Options::SetCaptureClearCheck(true);
    fill(c);
    // Puts the QSO in TimingBegun, so that the checks below can tell a clear that was refused from
    // one that went through.
    c.SetStartTime();
    {
        testsupport::DialogScript dialogs;
        // The answer is queued before the click, because the click returns only after the question
        // has been answered. The script ends with this block and leaves no answer for the later
        // clicks.
        dialogs.answerMsgBox(platform::vbNo);
        // A shift state of 1 is Shift and not Alt, which is 4, so the question is still asked.
        c.ClearShift = 1;
        c.ClearCmd_Click();
        EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("Clear the Capture window?"));
        EXPECT_EQ(c.OpName.text(), QStringLiteral("1"));
        EXPECT_EQ(c.TimingState, Capture::TimingBegun);
        // Answering No must also undo what the command set up: a lock or a busy pointer left
        // behind would block the commands that follow.
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    }
    // Another command holds the lock: not even the question.
    logSession().lock().SetCommandInProgress(true);
    // With Alt set there would be no question to stop the clear, so if the name survives this
    // click it is the lock that saved it.
    c.ClearShift = 4;
    c.ClearCmd_Click();
    EXPECT_EQ(c.OpName.text(), QStringLiteral("1"));
    logSession().lock().SetCommandInProgress(false);
    // Alt alone: no question; the filter goes, the timing is none.
    const int clears = filters.filterClears;
    // ClearShift is not set again: this click relies on the refused one above having left it at 4.
    c.ClearCmd_Click();
    EXPECT_TRUE(c.OpName.text().isEmpty());
    EXPECT_EQ(c.TimingState, Capture::TimingNone);
    // Exactly one more than the count taken before the click. The same total is expected again
    // after QuickClear, which shows that QuickClear adds none.
    EXPECT_EQ(filters.filterClears, clears + 1);
    EXPECT_TRUE(c.StartCmd.visible());
    EXPECT_FALSE(CorvelModule::GetCaptureQSOActive());

    // Ctrl+Q after Begin: the next QSO's received report may set its start.
    c.SetStartTime();
    // Needs the SetStartTime just above, because the Alt click has already taken the timing back
    // to none and the next check would otherwise prove nothing.
    c.QuickClear();
    EXPECT_EQ(c.TimingState, Capture::TimingNone);
    EXPECT_EQ(filters.filterClears, clears + 1) << "the Log Page Display keeps its filter";
}

// With automatic recording on, a running recording is abandoned and a finished one deleted, while
// one already logged is left in place and only the state returns to ready. A disabled state stays
// disabled. With automatic recording off, neither the state nor the recording changes.
TEST_F(CaptureClearingTest, AnUnloggedRecordingGoesOnlyWithAutomaticRecording) {
    Capture& c = capture();
    // The last two columns count calls on the substitute. AudioRecorded with automatic on, for
    // example, expects 0 abandoned and 1 deleted.
    const struct {
        bool automatic;
        int before;
        int after;
        int abandoned;
        int deleted;
    } cases[] = {{true, Capture::AudioRecording, Capture::AudioReady, 1, 0},
                 {true, Capture::AudioRecorded, Capture::AudioReady, 0, 1},
                 {true, Capture::AudioLogged, Capture::AudioReady, 0, 0},
                 {true, Capture::AudioDisabled, Capture::AudioDisabled, 0, 0},
                 {false, Capture::AudioRecording, Capture::AudioRecording, 0, 0},
                 {false, Capture::AudioRecorded, Capture::AudioRecorded, 0, 0}};
    for (const auto& t : cases) {
        // Reaches the window through CurrentRecordingOptions. The counters below are reset as
        // well, because all rows share the one substitute.
        audio.autoStartStop = t.automatic;
        audio.abandoned = 0;
        audio.deleted.clear();
        c.AudioState = t.before;
        c.ClearCaptureAudio();
        EXPECT_EQ(c.AudioState, t.after) << t.before << " " << t.automatic;
        EXPECT_EQ(audio.abandoned, t.abandoned) << t.before << " " << t.automatic;
        EXPECT_EQ(audio.deleted.size(), t.deleted) << t.before << " " << t.automatic;
    }
}
