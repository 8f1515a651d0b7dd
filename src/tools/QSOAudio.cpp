/*
 * Records QSO audio through the platform's sound backend, keeps the resulting .wav files in one
 * audio folder, and shows the window that holds the recording options. A recording runs from
 * StartRecording to either StopSaveRecording, which writes the file, or AbandonRecording, which
 * drops it; the state shared by these steps is the one QSOAudioState that audio() returns. The
 * options live in the controls of QSOAudioConfig, which writes them to the settings as they are
 * clicked. The Capture window reaches both through CaptureAudio, once InstallQSOAudioLink has
 * installed it. Terminate has to run at the end, because the last recording's pathname reaches the
 * settings only there.
 */
#include "tools/QSOAudio.h"

#include "capture/Capture.h"
#include "capture/CaptureNotices.h"
#include "capture/QSOAudioLink.h"
#include "common/DataFolder.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/FolderBrowser.h"
#include "common/Link.h"
#include "common/TextHelpers.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/audio/Sound.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The settings calls here use this application and section, so changing either name would lose the
// operator's stored options.
const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("Configuration");
const QString kCaption = QStringLiteral("Varnoke QSO Audio");

// The last recording (read from the settings when first asked), its begin,
// and the alias of the one that runs.
struct QSOAudioState {
    // Held in memory between the first read and Terminate; valid only when lastQSOAudioKnown is
    // set.
    QString lastQSOAudio;
    // A separate flag, since an empty pathname is also a legitimate stored value and must not
    // cause another read.
    bool lastQSOAudioKnown = false;
    // Set just before the record command is sent, so it also holds the time of an attempt that
    // then failed.
    double lastBegin = platform::ole::kNoDate;
    // Lets AbandonRecording find the device when its caller names no channel, as Terminate does.
    QString recordingAlias;
    // True only after the backend has accepted a record command; StartRecording refuses while it
    // is set, and the stop and abandon functions do nothing while it is clear.
    bool recording = false;
    // The folder in use when it is not the stored one (the stored folder
    // could not be made at start-up); empty otherwise.
    QString fallbackFolder;
};

// The state is built on the first call, so code that runs during static initialization can use it
// too.
QSOAudioState& audio() {
    static QSOAudioState state;
    return state;
}

void tell(const QString& text) { platform::Dialogs::current().msgBox(text, platform::vbOKOnly, kCaption); }

// Empty when the audio folder does not exist, because Qt gives no canonical path for a missing
// entry; InAudioFolder depends on that.
QString canonicalFolder() { return QFileInfo(QSOAudioModule::GetQSOAudioPath()).canonicalFilePath(); }

} // namespace

namespace QSOAudioModule {

// Only the memory is reset: no command goes to the sound backend, so a running recording is
// forgotten rather than stopped. The next GetLastAudioPathname reads the settings again.
void ResetQSOAudioState() { audio() = QSOAudioState(); }

QString GetLastAudioPathname() {
    QSOAudioState& state = audio();
    if (!state.lastQSOAudioKnown) {
        state.lastQSOAudio = Common::GetStringSetting(kApp, kSection, QStringLiteral("LastQSOAudio"), QString());
        state.lastQSOAudioKnown = true;
    }
    return state.lastQSOAudio;
}

// Changes the memory only; Terminate stores it. Marking the value as known keeps a later
// GetLastAudioPathname from replacing it with the stored one.
void SetLastAudioPathname(const QString& pathname) {
    audio().lastQSOAudio = pathname;
    audio().lastQSOAudioKnown = true;
}

namespace {

QString defaultAudioFolder() { return Common::GetDataFolderPathname() + QStringLiteral("/QSOAudio"); }

} // namespace

// The fallback folder of this run goes before the stored setting. Pathnames, the folder check and
// the configuration window all take the folder from here, so they agree on it.
QString GetQSOAudioPath() {
    if (!audio().fallbackFolder.isEmpty())
        return audio().fallbackFolder;
    return Common::GetStringSetting(kApp, kSection, QStringLiteral("QSOAudioFolder"), defaultAudioFolder());
}

void SetQSOAudioPath(const QString& folder) {
    // A folder chosen by the operator ends the fallback; if it stayed set, GetQSOAudioPath would
    // go on returning it and ignore the new setting.
    audio().fallbackFolder.clear();
    Common::SaveSetting(kApp, kSection, QStringLiteral("QSOAudioFolder"), folder);
}

// The stored folder when it exists; otherwise the default folder in the
// data folder (made, one level, when missing) serves this run and the
// setting keeps the operator's choice.
bool CreateAudioFolder(QString& failure) {
    try {
        // Cleared first so that GetQSOAudioPath on the next line gives the stored folder and not
        // the fallback of an earlier call. A stored folder that has come back is thereby used
        // again.
        audio().fallbackFolder.clear();
        const QString configured = GetQSOAudioPath();
        if (QFileInfo(configured).isDir())
            return true;
        const QString fallback = defaultAudioFolder();
        // False when the setting is missing or already names the default folder; then no fallback
        // is needed and a missing folder is simply made.
        const bool switched = configured != fallback;
        if (switched)
            audio().fallbackFolder = fallback;
        if (!QFileInfo(fallback).isDir())
            QDir().mkdir(fallback);
        // Success is judged by looking for the folder again instead of by mkdir's result, so a
        // folder that something else made in the meantime counts as well.
        if (!QFileInfo(fallback).isDir()) {
            failure = QStringLiteral("unable to create ") + fallback;
            return false;
        }
        if (switched)
            Common::DebugLog(QStringLiteral("QSOAudioModule.CreateAudioFolder: ") + configured +
                             QStringLiteral(" does not exist; using ") + fallback);
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.CreateAudioFolder"));
        failure = QString::fromUtf8(e.what());
        return false;
    }
}

bool Recording() { return audio().recording; }

namespace {

// "n - name" of a command's result.
QString result(int number) { return QString::number(number) + QStringLiteral(" - ") + GetMCIErrorString(number); }

// Closes the alias with the debug line of the caller's step.
void closeLogged(platform::audio::Backend& sound, const QString& alias) {
    // The close's result is only logged, never acted on, since the caller opens the alias again
    // whatever it was. A successful close reads "0 - unknown", because 0 is in none of the runs of
    // GetMCIErrorString.
    Common::DebugLog(QStringLiteral("QSOAudioModule.StartRecording close, Result = ") + result(sound.close(alias)));
}

// A command that failed once: the device closed and opened again, then the
// command (with what it needs before it) sent once more. The retry's result.
int retried(platform::audio::Backend& sound, const QString& alias, int device, const std::function<int()>& command) {
    closeLogged(sound, alias);
    // Any result other than 0 is a failure. When the device cannot be opened again, the open's
    // number is returned in place of the command's and the command is not sent.
    if (const int opened = sound.open(alias, device))
        return opened;
    return command();
}

// For failures that end a start: the text goes to the debug log and to the operator's message box.
void tellStart(const QString& text) {
    Common::DebugLog(QStringLiteral("QSOAudioModule.StartRecording ") + text);
    tell(text);
}

} // namespace

QString GetMCIErrorString(int number) {
    // Runs of consecutive error numbers, each given by its first number and its names in order. A
    // name added or left out inside a run shifts every name after it in that run. The lists are
    // split once, on the first call.
    static const std::vector<std::pair<int, QStringList>> kRuns = {
        {256, {QStringLiteral("BASE")}},
        {257, {QStringLiteral("INVALID_DEVICE_ID")}},
        {259, {QStringLiteral("UNRECOGNIZED_KEYWORD")}},
        {261, QStringLiteral("UNRECOGNIZED_COMMAND HARDWARE INVALID_DEVICE_NAME OUT_OF_MEMORY DEVICE_OPEN "
                             "CANNOT_LOAD_DRIVER MISSING_COMMAND_STRING PARAM_OVERFLOW MISSING_STRING_ARGUMENT "
                             "BAD_INTEGER PARSER_INTERNAL DRIVER_INTERNAL MISSING_PARAMETER UNSUPPORTED_FUNCTION "
                             "FILE_NOT_FOUND DEVICE_NOT_READY INTERNAL DRIVER CANNOT_USE_ALL MULTIPLE "
                             "EXTENSION_NOT_FOUND OUTOFRANGE")
                  .split(QLatin1Char(' '))},
        {284, {QStringLiteral("FLAGS_NOT_COMPATIBLE")}},
        {286, QStringLiteral("FILE_NOT_SAVED DEVICE_TYPE_REQUIRED DEVICE_LOCKED DUPLICATE_ALIAS BAD_CONSTANT "
                             "MUST_USE_SHAREABLE MISSING_DEVICE_NAME BAD_TIME_FORMAT NO_CLOSING_QUOTE DUPLICATE_FLAGS "
                             "INVALID_FILE NULL_PARAMETER_BLOCK UNNAMED_RESOURCE NEW_REQUIRES_ALIAS "
                             "NOTIFY_ON_AUTO_OPEN NO_ELEMENT_ALLOWED NONAPPLICABLE_FUNCTION ILLEGAL_FOR_AUTO_OPEN "
                             "FILENAME_REQUIRED EXTRA_CHARACTERS DEVICE_NOT_INSTALLED GET_CD SET_CD SET_DRIVE "
                             "DEVICE_LENGTH DEVICE_ORD_LENGTH NO_INTEGER")
                  .split(QLatin1Char(' '))},
        {320, QStringLiteral("WAVE_OUTPUTSINUSE WAVE_SETOUTPUTINUSE WAVE_INPUTSINUSE WAVE_SETINPUTINUSE "
                             "WAVE_OUTPUTUNSPECIFIED WAVE_INPUTUNSPECIFIED WAVE_OUTPUTSUNSUITABLE "
                             "WAVE_SETOUTPUTUNSUITABLE WAVE_INPUTSUNSUITABLE WAVE_SETINPUTUNSUITABLE")
                  .split(QLatin1Char(' '))},
        {336, QStringLiteral("SEQ_DIV_INCOMPATIBLE SEQ_PORT_INUSE SEQ_PORT_NONEXISTENT SEQ_PORT_MAPNODEVICE "
                             "SEQ_PORT_MISCERROR SEQ_TIMER SEQ_PORTUNSPECIFIED SEQ_NOMIDIPRESENT")
                  .split(QLatin1Char(' '))},
        {346, QStringLiteral("NO_WINDOW CREATEWINDOW FILE_READ FILE_WRITE").split(QLatin1Char(' '))},
        {512, {QStringLiteral("CUSTOM_DRIVER_B")}},
    };
    // The offset into a run picks the name: 263 falls into the run from 261 at offset 2 and gives
    // "mciERR_INVALID_DEVICE_NAME". 285 lies between the run of 284, which has one name, and the
    // run from 286, so it gives "unknown".
    for (const auto& [first, names] : kRuns)
        if (number >= first && number < first + names.size())
            return QStringLiteral("mciERR_") + names[number - first];
    return QStringLiteral("unknown");
}

// Opens the device, sets the format and starts recording, in that order. A step that fails is
// tried once more after closing and reopening the device, and a second failure is told to the
// operator and returns false. The exception is a record error that names the soundcard itself,
// which is not retried.
bool StartRecording(const QString& alias, int device) {
    try {
        Common::DebugLog(QStringLiteral("QSOAudioModule.StartRecording: start, Channel = ") + alias);
        // A second start while a recording runs is turned down without a message, leaving the
        // first one and its alias as they are.
        if (audio().recording)
            return false;
        audio().recordingAlias = alias;
        platform::audio::Backend& sound = platform::audio::backend();
        // Also catches -1, which CaptureAudio passes when no soundcard is selected. With two input
        // devices, 0 and 1 are accepted and 2 is refused.
        if (device < 0 || device >= sound.inputDevices().size()) {
            tell(QStringLiteral("unable to start recording: invalid soundcard selected"));
            return false;
        }
        const platform::audio::WaveFormat format;
        if (const int opened = sound.open(alias, device)) {
            Common::DebugLog(QStringLiteral("QSOAudioModule.StartRecording open waveaudio failed, Result = ") +
                             result(opened));
            // The alias may still be open from an earlier recording, so it is closed before the
            // second attempt.
            closeLogged(sound, alias);
            if (const int again = sound.open(alias, device)) {
                tellStart(QStringLiteral("unable to open waveaudio, Result = ") + result(again));
                return false;
            }
        }
        // Kept as a function object because the format is sent from three places: here, in the
        // retry below, and before a repeated record command.
        const auto set = [&] { return sound.setFormat(alias, format, device); };
        if (const int configured = set()) {
            Common::DebugLog(QStringLiteral("QSOAudioModule.StartRecording config failed, Result = ") +
                             result(configured));
            if (const int again = retried(sound, alias, device, set)) {
                tellStart(QStringLiteral("unable to configure recording, Result = ") + result(again));
                return false;
            }
        }
        // Taken before the record command and not renewed by the retry below, so after a retry it
        // is slightly earlier than the sound in the file.
        audio().lastBegin = UTC::CurrentTime();
        if (const int recorded = sound.record(alias)) {
            Common::DebugLog(QStringLiteral("QSOAudioModule.StartRecording record failed, Result = ") +
                             result(recorded));
            // These two results say that the chosen soundcard cannot record; opening the same
            // device again would not change that, so the operator is asked to look at the
            // selection.
            if (recorded == platform::audio::kWaveInputsUnsuitable ||
                recorded == platform::audio::kInvalidDeviceName) {
                tell(QStringLiteral("unable to start recording: invalid soundcard selected"));
                return false;
            }
            // Reopening gives a device without the format set above, so the format has to be sent
            // again before the record command. If setting it fails, that number is reported and
            // record is not sent.
            const int again = retried(sound, alias, device, [&] {
                const int configured = set();
                return configured ? configured : sound.record(alias);
            });
            if (again) {
                tellStart(QStringLiteral("unable to start recording, Result = ") + result(again));
                return false;
            }
        }
        // Set only here, at the end, so that a start that failed at any earlier step does not
        // block the next one.
        audio().recording = true;
        Common::DebugLog(QStringLiteral("QSOAudioModule.StartRecording: complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.StartRecording"));
        return false;
    }
}

// Stops the recording, writes it to pathname and closes the device, in that order, because the
// recorded sound is saved from the alias that is still open. False, with a message to the
// operator, when a step fails; false without a message when nothing is being recorded.
bool StopSaveRecording(const QString& alias, const QString& pathname) {
    try {
        Common::DebugLog(QStringLiteral("QSOAudioModule.StopSaveRecording: start, Channel = ") + alias +
                         QStringLiteral(", RecordingInProgress = ") + Common::TrueFalseText(audio().recording));
        Common::DebugLog(QStringLiteral("   thePathname = ") + pathname);
        if (!audio().recording)
            return false;
        // Returns false so that a failing step can log, tell and leave in a single return
        // statement.
        const auto fail = [](const QString& text) {
            Common::DebugLog(QStringLiteral("QSOAudioModule.StopSaveRecording ") + text);
            tell(text);
            return false;
        };
        platform::audio::Backend& sound = platform::audio::backend();
        if (const int stopped = sound.stop(alias))
            return fail(QStringLiteral("unable to stop recording, Result = ") + result(stopped));
        // Cleared as soon as the device has stopped, so a save that fails below does not block the
        // next StartRecording. If the stop itself failed, the flag stays set and the stop can be
        // asked for again.
        audio().recording = false;
        if (pathname.trimmed().isEmpty())
            return fail(QStringLiteral("unable to save recording: no pathname specified"));
        // A relative pathname is resolved against the current directory. The folder must already
        // exist; it is not made here.
        const QString folder = QFileInfo(pathname).absolutePath();
        if (!QFileInfo(folder).isDir())
            return fail(QStringLiteral("unable to save recording, folder does not exist: ") + folder);
        if (const int saved = sound.save(alias, pathname))
            return fail(QStringLiteral("unable to save recording, Result = ") + result(saved));
        if (const int closed = sound.close(alias))
            return fail(QStringLiteral("unable to close ") + alias + QStringLiteral(", Result = ") + result(closed));
        // Reached only when the file is written and the device closed, so a failed save leaves the
        // previous recording as the last one.
        SetLastAudioPathname(pathname);
        Common::DebugLog(QStringLiteral("QSOAudioModule.StopSaveRecording: complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.StopSaveRecording"));
        return false;
    }
}

// Ends the running recording without saving it. With an empty channel the alias given to
// StartRecording is used and failures go only to the debug log, so that Terminate can end the
// program without a message box; with a channel the operator is told as well.
void AbandonRecording(const QString& channel) {
    try {
        Common::DebugLog(QStringLiteral("QSOAudioModule.AbandonRecording: start, Channel = ") + channel +
                         QStringLiteral(", RecordingInProgress = ") + Common::TrueFalseText(audio().recording));
        if (!audio().recording)
            return;
        const QString alias = channel.isEmpty() ? audio().recordingAlias : channel;
        const auto fail = [&channel](const QString& text) {
            Common::DebugLog(QStringLiteral("QSOAudioModule.AbandonRecording ") + text);
            if (!channel.isEmpty())
                tell(text);
        };
        platform::audio::Backend& sound = platform::audio::backend();
        if (const int stopped = sound.stop(alias))
            return fail(QStringLiteral("unable to stop recording, Result = ") + result(stopped));
        if (const int closed = sound.close(alias))
            return fail(QStringLiteral("unable to close ") + alias + QStringLiteral(", Result = ") + result(closed));
        // Cleared only after both the stop and the close succeeded; after a failure the recording
        // still counts as running and can be abandoned again.
        audio().recording = false;
        Common::DebugLog(QStringLiteral("QSOAudioModule.AbandonRecording: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.AbandonRecording"));
    }
}

// The time of the latest start that got as far as the record command, or the no-date value before
// the first one.
double GetLastAudioBegin() { return audio().lastBegin; }

// Builds the name from the callsign and the begin, without looking whether such a file exists; the
// same callsign and second give the same pathname. A blank callsign becomes "Audio", and month 3,
// day 5, 7:08:09 gives an ending of "-03-05-07-08-09.wav".
QString GetPathname(const QString& callsign, double begin) {
    // The blank test trims; the name keeps the callsign as passed.
    const QString name = callsign.trimmed().isEmpty() ? QStringLiteral("Audio") : Common::Safefilename(callsign);
    const platform::ole::DateParts p = platform::ole::toParts(begin);
    // Pads to two digits, so that names of the same callsign sort by time.
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return GetQSOAudioPath() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(p.year) +
           QLatin1Char('-') + two(p.month) + QLatin1Char('-') + two(p.day) + QLatin1Char('-') + two(p.hour) +
           QLatin1Char('-') + two(p.minute) + QLatin1Char('-') + two(p.second) + QStringLiteral(".wav");
}

// True when the file lies directly in the audio folder; a file in a subfolder does not count. Only
// the parent folder is resolved, so the file itself need not exist yet, which MoveRecording needs
// for its target.
bool InAudioFolder(const QString& pathname) {
    if (pathname.trimmed().isEmpty())
        return false;
    const QString folder = canonicalFolder();
    const QString parent = QFileInfo(QFileInfo(pathname).absolutePath()).canonicalFilePath();
    // The canonical path is empty for a missing folder, so without the first test two missing
    // folders would compare as equal. The last test refuses a pathname that ends in a slash: its
    // parent is the audio folder, but it names no file.
    return !folder.isEmpty() && parent == folder && !QFileInfo(pathname).fileName().isEmpty();
}

// Both ends must lie in the audio folder; otherwise nothing is touched and the refusal goes to the
// error log. The last recording's pathname is not updated here; CaptureAudio does that.
bool MoveRecording(const QString& from, const QString& to) {
    if (!InAudioFolder(from) || !InAudioFolder(to)) {
        Common::WriteErrorLog(QStringLiteral("QSOAudioModule.MoveRecording: not moved, outside the audio folder: ") +
                              from + QStringLiteral(" -> ") + to);
        return false;
    }
    // QFile::rename does not overwrite, so a file already at the target has to go first.
    if (QFileInfo::exists(to))
        QFile::remove(to);
    return QFile::rename(from, to);
}

// Deletes only files directly in the audio folder. A blank pathname, as for a QSO without audio,
// returns false with no error log entry, while one outside the folder is logged.
bool DeleteRecording(const QString& pathname) {
    if (pathname.trimmed().isEmpty())
        return false;
    if (!InAudioFolder(pathname)) {
        Common::WriteErrorLog(QStringLiteral("QSOAudioModule.DeleteRecording: not deleted, outside the audio folder: ") +
                              pathname);
        return false;
    }
    return QFile::remove(pathname);
}

void PlayRecording(const QString& pathname) {
    try {
        Common::DebugLog(QStringLiteral("QSOAudioModule.PlayRecording: ") + pathname);
        // An empty pathname or a file that is gone plays nothing and gives no message; the log
        // line below is written in either case.
        if (!pathname.isEmpty() && QFileInfo(pathname).isFile())
            platform::audio::backend().play(pathname);
        Common::DebugLog(QStringLiteral("QSOAudioModule.PlayRecording: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.PlayRecording"));
    }
}

// Does nothing when there was no recording yet or its file has since been deleted or renamed by
// other means.
void PlayLastQSOAudio() {
    try {
        const QString last = GetLastAudioPathname();
        if (last.trimmed().isEmpty() || !QFileInfo(last).isFile())
            return;
        PlayRecording(last);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.PlayLastQSOAudio"));
    }
}

void StopPlayback() {
    try {
        Common::DebugLog(QStringLiteral("QSOAudioModule.StopPlayback"));
        platform::audio::backend().stopPlayback();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.StopPlayback"));
    }
}

// Stores the last recording's pathname, drops a recording that still runs and releases the sound
// backend. The pathname is saved first, so an exception from the sound steps cannot lose it.
void Terminate() {
    try {
        Common::DebugLog(QStringLiteral("QSOAudioModule.Terminate"));
        // The getter reads the stored value if nobody asked for it during this run, so the save
        // then writes the same pathname back instead of blanking it.
        Common::SaveSetting(kApp, kSection, QStringLiteral("LastQSOAudio"), GetLastAudioPathname());
        // The empty channel means the alias in use, with failures only logged.
        if (audio().recording)
            AbandonRecording(QString());
        // Last, because AbandonRecording still sends its stop and close through the backend.
        platform::audio::backend().release();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.Terminate"));
    }
}

} // namespace QSOAudioModule

QSOAudioConfig::QSOAudioConfig() : Form(QStringLiteral("QSOAudioConfig")) {
    setCaption(QStringLiteral("Varnoke Audio Recording Configuration"));
    QSOAudioEnable.move(120, 120, 4800, 255);
    QSOAudioAutoStartStop.move(120, 480, 4800, 255);
    QSOAudioAutoDelete.move(120, 840, 4800, 255);
    SoundcardLabel.move(120, 1260, 1500, 255);
    AudioRecordingSoundcardCombo.move(1680, 1230, 3240, 315);
    FolderLabel.move(120, 1710, 1500, 255);
    QSOAudioFolderPathname.move(1680, 1680, 3240, 315);
    QSOAudioSelectFolderCmd.move(1680, 2130, 1000, 375);
    QSOAudioFolderCmd.move(2800, 2130, 1000, 375);
    AudioRecordingHelpCmd.move(3920, 2130, 1000, 375);
    // A speck in the corner, behind the other controls.
    FocusTrap.move(0, 0, 15, 15);
    QSOAudioEnable.setToolTipText(QStringLiteral("check to enable audio recording via the Capture window"));
    QSOAudioAutoStartStop.setToolTipText(QStringLiteral(
        "when checked, audio recording is started when a callsign character is recorded in the Capture window, and "
        "the resulting audio file is saved with the QSO when it's logged via the Capture window, or discarded when "
        "the Capture window is cleared"));
    QSOAudioAutoDelete.setToolTipText(
        QStringLiteral("when checked, deleting a QSO also deletes the audio file it specifies (if any)"));
    AudioRecordingSoundcardCombo.setToolTipText(QStringLiteral("select the soundcard from which to record audio"));
    QSOAudioFolderPathname.setToolTipText(QStringLiteral("QSOAudio folder pathname"));
    QSOAudioSelectFolderCmd.setToolTipText(
        QStringLiteral("Click to select an existing folder in which to save QSO Audio files"));
    QSOAudioFolderCmd.setToolTipText(QStringLiteral("Click to display the QSO Audio folder"));
    AudioRecordingHelpCmd.setToolTipText(QStringLiteral("Click to display Online Help"));
    // Only Select changes the folder: the box takes no key.
    QSOAudioFolderPathname.setLocked(true);
    // The fit comes before the measuring, since the client size is taken from where the controls
    // end after it.
    platform::forms::fitDesignToFont(client());
    const QSizeF extent = platform::forms::controlsExtent(client());
    setClientSize(extent.width(), extent.height());
    FocusTrap.zOrder(1);
    // Options are stored at the click, so there is no OK or Cancel step and nothing to undo.
    const auto store = [](const char* key, const QString& value) {
        Common::SaveSetting(kApp, kSection, QString::fromLatin1(key), value);
    };
    // The comparison makes the stored text "1" or "0", the form that Form_Load reads back.
    QSOAudioAutoDelete.onClick = [this, store] { store("QSOAudioAutoDelete", QString::number(QSOAudioAutoDelete.value() == 1)); };
    QSOAudioAutoStartStop.onClick = [this, store] {
        store("QSOAudioAutoStartStop", QString::number(QSOAudioAutoStartStop.value() == 1));
    };
    // The load's own selection writes nothing: the stored name stays in its
    // own letters.
    AudioRecordingSoundcardCombo.onClick = [this, store] {
        if (!loading_)
            store("QSOAudioSoundcard", AudioRecordingSoundcardCombo.text());
    };
    QSOAudioEnable.onClick = [this, store] {
        // The Capture window is told at once, so the change takes effect without a restart.
        capture().EnableQSOAudio(QSOAudioEnable.value() == 1);
        store("QSOAudioEnable", QString::number(QSOAudioEnable.value() == 1));
    };
    QSOAudioSelectFolderCmd.onClick = [this] { QSOAudioSelectFolderCmd_Click(); };
    QSOAudioFolderCmd.onClick = [this] { QSOAudioFolderCmd_Click(); };
    AudioRecordingHelpCmd.onClick = [this] { AudioRecordingHelpCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    // The position is saved when the window unloads; the close box only hides it and saves
    // nothing.
    onUnload = [this](int&) { Common::SaveWindowPosition(*this); };
}

void QSOAudioConfig::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box hides the window: its controls stay the live options.
    if (unloadMode != 0)
        return;
    // Set before hide, so the window stays loaded even if hiding throws.
    cancel = 1;
    try {
        hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioConfig.Form_QueryUnload"));
    }
}

// Fills the soundcard list and brings the stored options into the controls, which CaptureAudio
// then reads as the current options.
void QSOAudioConfig::Form_Load() {
    try {
        Common::DebugLog(QStringLiteral("QSOAudioConfig.Form_Load"));
        Common::RestoreWindowPosition(*this);
        // Emptied first so that loading the window again does not list the soundcards twice.
        AudioRecordingSoundcardCombo.clear();
        // Sixteen device numbers are asked, whatever the number of devices.
        for (int i = 0; i < 16; ++i) {
            const QString name = MixerModule::GetWaveInName(i);
            if (name.isEmpty())
                continue;
            AudioRecordingSoundcardCombo.addItem(name);
            // The device number is kept with the entry because unnamed devices are skipped and the
            // list index can differ from it: if device 1 has no name, device 2 sits at index 1 and
            // its item data is 2.
            AudioRecordingSoundcardCombo.setItemData(AudioRecordingSoundcardCombo.newIndex(), i);
        }
        if (Common::GetDebug())
            for (int i = 0; i < AudioRecordingSoundcardCombo.listCount(); ++i)
                Common::WriteErrorLog(QStringLiteral("   ") + QString::number(i) + QStringLiteral(" WaveInName(") +
                                      QString::number(AudioRecordingSoundcardCombo.itemData(i)) + QStringLiteral(") = ") +
                                      MixerModule::GetWaveInName(AudioRecordingSoundcardCombo.itemData(i)));
        const auto stored = [](const char* key) {
            // Only a stored 1 checks a box; a missing setting or any other number leaves it
            // unchecked.
            return Common::GetIntegerSetting(kApp, kSection, QString::fromLatin1(key), QStringLiteral("0")) == 1 ? 1 : 0;
        };
        // The stored Enable setting reaches the Capture window whether or not
        // the box changes.
        QSOAudioEnable.setValue(stored("QSOAudioEnable"));
        capture().EnableQSOAudio(QSOAudioEnable.value() == 1);
        QSOAudioAutoStartStop.setValue(stored("QSOAudioAutoStartStop"));
        QSOAudioAutoDelete.setValue(stored("QSOAudioAutoDelete"));
        const QString card = Common::GetStringSetting(kApp, kSection, QStringLiteral("QSOAudioSoundcard"), QString());
        if (!card.isEmpty()) {
            loading_ = true;
            // Lowers the flag when the block is left, also by an exception; if it stayed up, later
            // soundcard choices of the operator would not be stored.
            const auto loaded = qScopeGuard([this] { loading_ = false; });
            Common::SetCombo(AudioRecordingSoundcardCombo, card);
        }
        // Shows the folder in use, which is the fallback when the stored one could not be used.
        QSOAudioFolderPathname.setText(QSOAudioModule::GetQSOAudioPath());
        Common::DebugLog(QStringLiteral("   selected soundcard: ") + AudioRecordingSoundcardCombo.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioConfig.Form_Load"));
    }
}

void QSOAudioConfig::QSOAudioSelectFolderCmd_Click() {
    try {
        const QString before = QSOAudioFolderPathname.text();
        const QString chosen = FolderBrowser::BrowseForFolder(
            window(), QStringLiteral("Select the folder into which QSO audio files will be placed"), before, false);
        // An empty result means no folder was chosen. Nothing is stored then, so a fallback shown
        // in the box does not replace the operator's stored folder.
        if (chosen.isEmpty()) {
            QSOAudioFolderPathname.setText(before);
            return;
        }
        QSOAudioFolderPathname.setText(chosen);
        QSOAudioModule::SetQSOAudioPath(chosen);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioConfig.QSOAudioSelectFolderCmd_Click"));
    }
}

void QSOAudioConfig::QSOAudioFolderCmd_Click() {
    try {
        // Only a folder is opened, never a file the setting might name.
        const QString folder = QSOAudioFolderPathname.text().trimmed();
        // An empty box is passed over without a log entry; a folder that cannot be opened is only
        // logged, with no message to the operator.
        if (!folder.isEmpty() && !platform::sys::openFolder(folder))
            Common::WriteErrorLog(QStringLiteral("QSOAudioConfig.QSOAudioFolderCmd_Click: not a folder: ") + folder);
        // Takes the focus off the button just clicked.
        FocusTrap.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioConfig.QSOAudioFolderCmd_Click"));
    }
}

void QSOAudioConfig::AudioRecordingHelpCmd_Click() {
    try {
        Common::InvokeHelp(QStringLiteral("AudioRecordingConfiguration.htm"));
        FocusTrap.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioConfig.AudioRecordingHelpCmd_Click"));
    }
}

QSOAudioConfig& qsoAudioConfig() { return platform::forms::defaultInstance<QSOAudioConfig>(); }

namespace {

// The Capture window's audio: the configuration window's options and the
// module's recordings.
class CaptureAudio final : public QSOAudioLink {
public:
    // Read from the controls at each call, so a change in the configuration window counts from the
    // next recording on.
    RecordingOptions CurrentRecordingOptions() override {
        QSOAudioConfig& config = qsoAudioConfig();
        platform::forms::ComboBox& card = config.AudioRecordingSoundcardCombo;
        // The item data is the device number that Form_Load stored, not the list index. Without a
        // selection the device is -1, which StartRecording refuses with its message about the
        // soundcard.
        return {config.QSOAudioAutoStartStop.value() == 1,
                card.listIndex() < 0 ? -1 : int(card.itemData(card.listIndex()))};
    }
    bool StartRecording(const QString& alias, int device) override {
        return QSOAudioModule::StartRecording(alias, device);
    }
    bool StopSaveRecording(const QString& alias, const QString& pathname) override {
        return QSOAudioModule::StopSaveRecording(alias, pathname);
    }
    void AbandonRecording(const QString& alias) override { QSOAudioModule::AbandonRecording(alias); }
    bool CreateAudioFolder(QString& failure) override { return QSOAudioModule::CreateAudioFolder(failure); }
    double GetLastAudioBegin() override { return QSOAudioModule::GetLastAudioBegin(); }
    // The folder is checked at each call, so after the operator selects another folder a recording
    // left in the old one is no longer reported. The remembered pathname itself is not changed.
    QString GetLastAudioPathname() override {
        // A stored pathname outside the audio folder is not the program's recording.
        const QString last = QSOAudioModule::GetLastAudioPathname();
        if (!last.isEmpty() && !QSOAudioModule::InAudioFolder(last)) {
            Common::WriteErrorLog(QStringLiteral("QSOAudioModule: last recording outside the audio folder ignored: ") +
                                  last);
            return QString();
        }
        return last;
    }
    QString GetPathname(const QString& callsign, double begin) override {
        return QSOAudioModule::GetPathname(callsign, begin);
    }
    bool MoveRecording(const QString& from, const QString& to) override {
        if (!QSOAudioModule::MoveRecording(from, to))
            return false;
        // The last recording follows its file to the new name, so that playing it still finds the
        // file. After a failed move the old pathname stays.
        QSOAudioModule::SetLastAudioPathname(to);
        return true;
    }
    bool DeleteRecording(const QString& pathname) override { return QSOAudioModule::DeleteRecording(pathname); }
    void PlayLastQSOAudio() override { QSOAudioModule::PlayLastQSOAudio(); }
    void StopPlayback() override { QSOAudioModule::StopPlayback(); }
};

} // namespace

void InstallQSOAudioLink() {
    // Static because the link keeps a pointer to it that must stay valid after this function
    // returns.
    static CaptureAudio link;
    Link<QSOAudioLink>::install(&link);
    // The configuration window the Capture window's audio commands open;
    // connected once for the program.
    static const QMetaObject::Connection configuration =
        QObject::connect(&CaptureNotices::program(), &CaptureNotices::audioConfigurationAsked, [] {
            QSOAudioConfig& config = qsoAudioConfig();
            config.show();
            config.setWindowState(0);
        });
    (void)configuration;
}

namespace MixerModule {
// An empty name stands for a device number out of range. Form_Load relies on this when it asks for
// more numbers than there are devices. The device list is fetched anew at each call.
QString GetWaveInName(int device) {
    const QStringList devices = platform::audio::backend().inputDevices();
    return device >= 0 && device < devices.size() ? devices[device] : QString();
}
} // namespace MixerModule
