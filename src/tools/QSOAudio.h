#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>

// QSO audio recording: one recording at a time under an alias, saved as a
// WAV file of the audio folder, and the last recording played back. The
// sound itself goes through platform/audio/Sound.h. Recordings are moved and
// deleted only inside the audio folder.
namespace QSOAudioModule {

// Forgets the last recording and the recording flag (tests).
void ResetQSOAudioState();
// The pathname of the last QSO recording (Configuration\LastQSOAudio until
// a recording names one).
QString GetLastAudioPathname();
void SetLastAudioPathname(const QString& pathname);
// The folder of the QSO recordings: Configuration\QSOAudioFolder, by default
// "QSOAudio" in the data folder.
QString GetQSOAudioPath();
// The folder of the next recordings, stored as QSOAudioFolder.
void SetQSOAudioPath(const QString& folder);
// The stored audio folder when it exists, else the default one (made when
// missing, one level); false, with the reason, when that cannot be made.
bool CreateAudioFolder(QString& failure);
// True while a recording runs.
bool Recording();
// Starts recording on the input device (its number); the current UTC time
// becomes the last recording's begin. False when a recording runs already
// (nothing shown) or it did not start (the reason shown, captioned
// "Varnoke QSO Audio", with the error's number and name). An open that
// fails is retried after a close; a format or record command that fails is
// retried once on the device closed and opened again, and the message
// carries the retry's result.
bool StartRecording(const QString& alias, int device);
// Stops the running recording, saves it as pathname (which becomes the last
// recording) and closes it. False with a message when the pathname is empty,
// its folder does not exist or saving failed; false and silent when nothing
// records.
bool StopSaveRecording(const QString& alias, const QString& pathname);
// Stops and closes the running recording without saving it; with an empty
// alias, the running recording's, its failures written to the debug log only.
void AbandonRecording(const QString& alias);
// The name of a multimedia error number ("mciERR_" and the name; "unknown"
// for a number without one).
QString GetMCIErrorString(int number);
// Plays a WAV file in the background when it exists (silence when it cannot
// be played).
void PlayRecording(const QString& pathname);
// The begin (UTC) of the current or last recording; 4000-01-01 when none.
double GetLastAudioBegin();
// The pathname of a recording: the audio folder, the file-safe callsign as
// passed, not trimmed (the word Audio for a blank one), "-", the begin as yyyy-mm-dd-hh-nn-ss, ".wav".
QString GetPathname(const QString& callsign, double begin);
// Whether a pathname names a file directly in the audio folder.
bool InAudioFolder(const QString& pathname);
// A recording moved (an existing destination replaced) or deleted; only
// files of the audio folder, others are left alone with an error-log line.
bool MoveRecording(const QString& from, const QString& to);
bool DeleteRecording(const QString& pathname);
// Plays the last recording when its pathname is not blank and its file
// exists, without waiting for its end.
void PlayLastQSOAudio();
void StopPlayback();
// Saves the last QSO audio pathname to Configuration\LastQSOAudio, then
// abandons a recording in progress (when one runs).
void Terminate();

} // namespace QSOAudioModule

namespace MixerModule {
// The name of the sound input with the device number, as the sound system
// lists its inputs; empty when there is no such device.
QString GetWaveInName(int device);
} // namespace MixerModule

// The QSO audio configuration window: loaded hidden at start-up, kept until
// shutdown, its controls the live store of the audio options (each change
// written to section Configuration at once). Its load applies the stored
// Enable setting to the Capture window's audio.
class QSOAudioConfig : public platform::forms::Form {
public:
    QSOAudioConfig();
    using CheckBox = platform::forms::CheckBox;
    using Button = platform::forms::CommandButton;
    // "Enable" (QSOAudioEnable): the Capture window's audio on or off.
    CheckBox QSOAudioEnable{client(), QStringLiteral("Enable")};
    // "Automatically start and stop recording" (QSOAudioAutoStartStop).
    CheckBox QSOAudioAutoStartStop{client(), QStringLiteral("Automatically start and stop recording")};
    // "Automatically delete QSO Audio file": deleting a QSO deletes its
    // recording (QSOAudioAutoDelete).
    CheckBox QSOAudioAutoDelete{client(), QStringLiteral("Automatically delete QSO Audio file")};
    // The recording sound card: one entry per input device present at the
    // load (the first 16), its number as the item data (QSOAudioSoundcard,
    // the device's name).
    platform::forms::Label SoundcardLabel{client(), QStringLiteral("Soundcard")};
    platform::forms::ComboBox AudioRecordingSoundcardCombo{client(), platform::forms::ComboBox::DropDownList};
    // The folder of new recordings (QSOAudioFolder), changed only by Select.
    platform::forms::Label FolderLabel{client(), QStringLiteral("QSOAudio folder")};
    platform::forms::TextBox QSOAudioFolderPathname{client()};
    Button QSOAudioSelectFolderCmd{client(), QStringLiteral("Select")};
    Button QSOAudioFolderCmd{client(), QStringLiteral("Display")};
    Button AudioRecordingHelpCmd{client(), QStringLiteral("Help")};
    // Takes the focus after Display and Help.
    platform::forms::TextBox FocusTrap{client()};

    void QSOAudioSelectFolderCmd_Click();
    void QSOAudioFolderCmd_Click();
    void AudioRecordingHelpCmd_Click();

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    bool loading_ = false; // while the load selects the stored sound card
};

QSOAudioConfig& qsoAudioConfig();

// The Capture window's audio link (capture/QSOAudioLink.h).
void InstallQSOAudioLink();
