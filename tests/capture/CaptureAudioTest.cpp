// The Capture window's audio button: the state each click and mask leads
// to, the button shown, and audio switched on and off.
#include "capture/Capture.h"
#include "capture/CaptureNotices.h"
#include "capture/QSOAudioLink.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Replaces the recorder behind the Capture window: no sound is recorded and no file touched, but
// paths and calls are kept for the tests to compare.
class ScriptedAudio final : public QSOAudioLink {
public:
    // The second value is the sound card; setting device to -1 makes the window behave as if none
    // were selected.
    RecordingOptions CurrentRecordingOptions() override { return {false, device}; }
    bool StartRecording(const QString&, int) override { return starts; }
    bool StopSaveRecording(const QString&, const QString& pathname) override {
        saved << pathname;
        return saves;
    }
    void AbandonRecording(const QString&) override { ++abandoned; }
    // An empty callsign gives the provisional name /audio/Audio-2024.wav, the same path
    // GetLastAudioPathname returns, so saving and deleting can be compared against one string.
    QString GetPathname(const QString& callsign, double) override {
        return QStringLiteral("/audio/") + (callsign.isEmpty() ? QStringLiteral("Audio") : callsign) +
               QStringLiteral("-2024.wav");
    }
    bool DeleteRecording(const QString& pathname) override {
        deleted << pathname;
        return true;
    }
    QString GetLastAudioPathname() override { return QStringLiteral("/audio/Audio-2024.wav"); }
    int device = 0;
    bool starts = true;
    bool saves = true;
    int abandoned = 0;
    QStringList saved;
    QStringList deleted;
};

class CaptureAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::installStore(nullptr);
        Link<QSOAudioLink>::install(&audio);
    }
    // The window goes first, while the audio link is still installed, and only then is the link
    // cleared. The link points at a fixture member, so it must not stay installed after the test.
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Link<QSOAudioLink>::install(nullptr);
        Options::resetNeutralStore();
        Common::ResetSettingsState();
    }
    ScriptedAudio audio;
    CaptureNotices told;
    // Built from told, so it has to be declared after it; members are destroyed in reverse order,
    // which ends the scope before the notices it refers to.
    ScopedCaptureNotices toldScope{told};
};

} // namespace

// Each row forces a starting state, then clicks one button with one mask. Masks add up: 1 or 4
// alone turns a recording back to ready, but 5, both together, leaves it running.
TEST_F(CaptureAudioTest, EachButtonAndMaskLeadsToItsState) {
    Capture& c = capture();
    const struct {
        int before;
        int button;
        int mask;
        int after;
    } cases[] = {{Capture::AudioReady, 0, 0, Capture::AudioRecording},
                 {Capture::AudioRecording, 1, 0, Capture::AudioRecorded},
                 {Capture::AudioRecording, 1, 2, Capture::AudioRecorded},
                 {Capture::AudioRecording, 1, 1, Capture::AudioReady},
                 {Capture::AudioRecording, 1, 4, Capture::AudioReady},
                 {Capture::AudioRecording, 1, 5, Capture::AudioRecording},
                 {Capture::AudioRecorded, 2, 4, Capture::AudioReady},
                 {Capture::AudioLogged, 2, 4, Capture::AudioReady},
                 {Capture::AudioRecorded, 2, 1, Capture::AudioReady},
                 {Capture::AudioRecorded, 2, 0, Capture::AudioRecorded}};
    for (const auto& t : cases) {
        c.AudioState = t.before;
        // The click handler receives only the button index, so the mask has to be in place before
        // the call.
        c.AudioCmdShift = t.mask;
        c.AudioCmd_Click(t.button);
        EXPECT_EQ(c.AudioState, t.after) << t.before << "/" << t.button << "/" << t.mask;
        // For the ready, recording and recorded states the state number is also the index of the
        // visible button. Logged shares button 2 with recorded, and disabled has button 4.
        const int shown = t.after == Capture::AudioLogged ? 2 : t.after == Capture::AudioDisabled ? 4 : t.after;
        for (int i : {0, 1, 2, 4})
            EXPECT_EQ(c.AudioCmd[i].visible(), i == shown) << t.after << " button " << i;
    }
    // The list spans all ten rows, so exactly one of them may delete: button 2 with mask 4 on a
    // recorded file. Mask 1 also returns to ready but deletes nothing.
    EXPECT_EQ(audio.deleted, QStringList{QStringLiteral("/audio/Audio-2024.wav")})
        << "Alt-click deletes the provisional file, not a logged one";
    EXPECT_EQ(audio.saved.value(0), QStringLiteral("/audio/Audio-2024.wav")) << "stopped under the provisional name";

    // No sound card: the message, then the configuration window.
    audio.device = -1;
    testsupport::DialogScript dialogs;
    // The answer is queued before the click because the message box opens inside AudioCmd_Click.
    dialogs.answerMsgBox(platform::vbOK);
    c.AudioState = Capture::AudioReady;
    c.AudioCmdShift = 0;
    c.AudioCmd_Click(0);
    EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("No audio recording soundcard selected"));
    EXPECT_EQ(told.audioConfigurationShows(), 1);
    EXPECT_EQ(c.AudioState, Capture::AudioReady);
}

TEST_F(CaptureAudioTest, SwitchingAudioOffAsksAboutTheRecordingAndOnMakesItReady) {
    Capture& c = capture();
    testsupport::DialogScript dialogs;
    // Answers the question raised by switching off during a recording. With No, the recording is
    // abandoned and audio is still disabled.
    dialogs.answerMsgBox(platform::vbNo);
    c.AudioState = Capture::AudioRecording;
    c.EnableQSOAudio(false);
    EXPECT_EQ(c.AudioState, Capture::AudioDisabled);
    EXPECT_EQ(audio.abandoned, 1);
    EXPECT_TRUE(c.AudioCmd[4].visible());
    c.EnableQSOAudio(true);
    EXPECT_EQ(c.AudioState, Capture::AudioReady);
    dialogs.answerMsgBox(platform::vbYes);
    // A logged recording can be deleted on this path after a Yes, unlike the Alt-click, which
    // leaves a logged file in place.
    c.AudioState = Capture::AudioLogged;
    c.EnableQSOAudio(false);
    EXPECT_EQ(dialogs.calls().at(1).text, QStringLiteral("Delete the current audio recording in /audio/Audio-2024.wav ?"));
    // One deletion in total also shows that the earlier No removed no file.
    EXPECT_EQ(audio.deleted.size(), 1);
    // The audio folder missing at start: audio is off, with the message.
    dialogs.answerMsgBox(platform::vbOK);
    c.InitializeAudio();
    EXPECT_EQ(c.AudioState, Capture::AudioDisabled);
    // Calls are numbered from the script's creation: 0 is the first switch-off, 1 the delete
    // question, 2 this message. An extra dialog in between would shift the index.
    EXPECT_EQ(dialogs.calls().at(2).text,
              QStringLiteral("Unable to create folder for audio recordings; audio recording functions are disabled"));
}
