// QSO audio recording over a sound backend of the test's own: a recording
// saved as a WAV file of the audio folder, the module's messages when it
// cannot be, and moves and deletions held to the audio folder.
#include "tools/QSOAudio.h"

#include "capture/CaptureNotices.h"
#include "capture/QSOAudioLink.h"
#include "common/DataFolder.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/audio/TestBackend.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Gives each test its own temporary folder, a clock that stands still and a sound backend that
// notes the commands sent to it. The audio module, the settings and the windows are program-wide,
// so they are reset around each test.
class QSOAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::install(&clock);
        platform::audio::install(&sound);
        // The stored folder is written and made before the module is reset, so each test starts
        // with a setting that names an existing folder.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("QSOAudioFolder"),
                            folder());
        QDir().mkpath(folder());
        // The data folder and the error log of the test's own folder.
        Common::CreateDataFolder(dir.path());
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        // Forgets the recording, the last pathname and the folder in use that an earlier test may
        // have left.
        QSOAudioModule::ResetQSOAudioState();
    }
    // The installed clock and backend are members of this fixture, so both are taken out before
    // the members are destroyed. The windows are destroyed too, so that the next test loads them
    // anew from its own settings.
    void TearDown() override {
        QSOAudioModule::ResetQSOAudioState();
        platform::audio::install(nullptr);
        platform::forms::destroyDefaultInstances();
        Common::ResetSettingsState();
        platform::Clock::install(nullptr);
    }
    QString folder() const { return dir.path() + QStringLiteral("/QSOAudio"); }
    testsupport::TempDir dir;
    // The start of a recording is taken from this clock, which is where the 2024-05-01-12-00-00 in
    // the expected file names comes from.
    platform::ManualClock clock{QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0), Qt::UTC)};
    platform::audio::TestBackend sound;
};

} // namespace

TEST_F(QSOAudioTest, ARecordingIsSavedAsAWaveFileOfTheAudioFolder) {
    QString failure;
    ASSERT_TRUE(QSOAudioModule::CreateAudioFolder(failure)) << failure.toStdString();
    ASSERT_TRUE(QSOAudioModule::StartRecording(QStringLiteral("VRXQSOsound"), 0));
    EXPECT_EQ(sound.device(), 0);
    EXPECT_FALSE(QSOAudioModule::StartRecording(QStringLiteral("VRXQSOsound"), 0)) << "one recording at a time";
    // The slash of the callsign becomes a hyphen; left in, it would name a subfolder. The begin
    // time of the recording completes the name, and without a callsign the word Audio takes its
    // place.
    const QString path = QSOAudioModule::GetPathname(QStringLiteral("K1ABC/P"), QSOAudioModule::GetLastAudioBegin());
    EXPECT_EQ(path, folder() + QStringLiteral("/K1ABC-P-2024-05-01-12-00-00.wav"));
    EXPECT_EQ(QSOAudioModule::GetPathname(QString(), QSOAudioModule::GetLastAudioBegin()),
              folder() + QStringLiteral("/Audio-2024-05-01-12-00-00.wav"));
    ASSERT_TRUE(QSOAudioModule::StopSaveRecording(QStringLiteral("VRXQSOsound"), path));
    EXPECT_FALSE(QSOAudioModule::Recording());
    EXPECT_EQ(QSOAudioModule::GetLastAudioPathname(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // A WAV header of 44 bytes and four bytes of sound: 12 for the RIFF part, 24 for the format
    // chunk and 8 for the head of the data chunk.
    ASSERT_EQ(wav.size(), 48);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    // The header's numbers are little-endian and contain zero bytes, so the length is passed
    // along; without it the array would end at the first zero.
    EXPECT_EQ(wav.mid(22, 2), QByteArray("\x02\x00", 2)) << "stereo";
    // Read low byte first this is 0x1770, which is 6000.
    EXPECT_EQ(wav.mid(24, 4), QByteArray("\x70\x17\x00\x00", 4)) << "6000 samples a second";
    EXPECT_EQ(wav.mid(34, 2), QByteArray("\x08\x00", 2)) << "8 bits";
    // The size of the data chunk, the four bytes that follow the header.
    EXPECT_EQ(wav.mid(40, 4), QByteArray("\x04\x00\x00\x00", 4));
    EXPECT_FALSE(QSOAudioModule::StopSaveRecording(QStringLiteral("VRXQSOsound"), path)) << "nothing records";
}

TEST_F(QSOAudioTest, AStoredFolderThatCannotBeMadeGivesWayToTheDefaultForThisRun) {
    // The stored folder lies below a plain file: it can never be made.
    const QString blocker = dir.path() + QStringLiteral("/not-a-folder");
    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement. A folder cannot be made below a file.
    QFile(blocker).open(QIODevice::WriteOnly);
    const QString stored = blocker + QStringLiteral("/QSOAudio");
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("QSOAudioFolder"),
                        stored);
    QString failure;
    ASSERT_TRUE(QSOAudioModule::CreateAudioFolder(failure)) << failure.toStdString();
    // The default folder lies in the data folder that SetUp created for the test.
    const QString fallback = Common::GetDataFolderPathname() + QStringLiteral("/QSOAudio");
    EXPECT_EQ(QSOAudioModule::GetQSOAudioPath(), fallback);
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    // Nothing has been recorded since the reset, so the begin time is still its starting value,
    // the first day of the year 4000.
    EXPECT_EQ(QSOAudioModule::GetPathname(QStringLiteral("K1ABC"), QSOAudioModule::GetLastAudioBegin()),
              fallback + QStringLiteral("/K1ABC-4000-01-01-00-00-00.wav"));
    // The fallback is held in the module only; writing it to the setting would lose the chosen
    // folder for good after one bad start, for instance with a drive not connected.
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("QSOAudioFolder"), QString()),
              stored)
        << "the operator's choice is kept for the next start";
    // A folder chosen in the window serves from then on.
    QSOAudioModule::SetQSOAudioPath(folder());
    EXPECT_EQ(QSOAudioModule::GetQSOAudioPath(), folder());
}

// A stored folder that was deleted is not made again: the default folder
// serves the run (made when missing), the debug log names both, and the
// setting keeps the operator's choice; without the data folder nothing
// can serve.
TEST_F(QSOAudioTest, ADeletedStoredFolderGivesWayToTheDefaultAndAMissingDataFolderToNothing) {
    // Removes the folder SetUp made while the setting still names it, which is the state after a
    // user deletes it.
    QDir(folder()).removeRecursively();
    // The line about the replaced folder goes to the log in debug mode, so the mode is on around
    // this one call.
    Common::SetDebug(true);
    QString failure;
    ASSERT_TRUE(QSOAudioModule::CreateAudioFolder(failure)) << failure.toStdString();
    Common::SetDebug(false);
    const QString fallback = Common::GetDataFolderPathname() + QStringLiteral("/QSOAudio");
    EXPECT_FALSE(QFileInfo::exists(folder())) << "the deleted folder is not made again";
    EXPECT_EQ(QSOAudioModule::GetQSOAudioPath(), fallback);
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname()))
                    .contains(QStringLiteral("QSOAudioModule.CreateAudioFolder: ") + folder() +
                              QStringLiteral(" does not exist; using ") + fallback));

    // The default folder below a data folder that is gone: one level only.
    const QString dataFolder = Common::GetDataFolderPathname();
    // Neither the stored folder nor its parent exists, so the module has to turn to the default
    // again.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("QSOAudioFolder"),
                        dir.path() + QStringLiteral("/gone/QSOAudio"));
    QDir(fallback).removeRecursively();
    const QString moved = dataFolder + QStringLiteral("-moved");
    // With the data folder renamed, the default folder lacks its parent. Making it would need two
    // levels, and the module makes one, so the call fails and names the folder it could not make.
    ASSERT_TRUE(QDir().rename(dataFolder, moved));
    EXPECT_FALSE(QSOAudioModule::CreateAudioFolder(failure));
    EXPECT_EQ(failure, QStringLiteral("unable to create ") + fallback);
    // A data folder that is gone must not come back as an empty one.
    EXPECT_FALSE(QFileInfo::exists(dataFolder));
    // The rename is undone so that whatever follows the test finds the data folder in its place.
    ASSERT_TRUE(QDir().rename(moved, dataFolder));
}

TEST_F(QSOAudioTest, AFailedRecordingSaysWhyAndFilesOutsideTheFolderAreLeftAlone) {
    QDir(folder()).removeRecursively();
    testsupport::DialogScript dialogs;
    // Answers are queued before the call that shows the message, one for each message expected;
    // the script keeps the text and title of each for the checks.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(QSOAudioModule::StartRecording(QStringLiteral("VRXQSOsound"), 3));
    EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("Unable to start recording: invalid soundcard selected"));
    EXPECT_EQ(dialogs.calls().at(0).title, QStringLiteral("Varnoke QSO Audio"));

    // Starting does not look for the audio folder, which is still missing here. Its absence shows
    // only when the recording is to be saved.
    ASSERT_TRUE(QSOAudioModule::StartRecording(QStringLiteral("VRXQSOsound"), 0));
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(QSOAudioModule::StopSaveRecording(QStringLiteral("VRXQSOsound"), folder() + QStringLiteral("/x.wav")));
    EXPECT_TRUE(dialogs.calls().at(1).text.startsWith(QStringLiteral("Unable to save recording, folder does not exist: ")));

    QDir().mkpath(folder());
    QString failure;
    ASSERT_TRUE(QSOAudioModule::CreateAudioFolder(failure));
    // This file lies one level above the audio folder, so it is outside although it shares the
    // start of the path.
    const QString outside = dir.path() + QStringLiteral("/keep.wav");
    QFile(outside).open(QIODevice::WriteOnly);
    EXPECT_FALSE(QSOAudioModule::DeleteRecording(outside));
    // The target is inside the folder, so it is the source that gets the move refused; the file
    // must still be there afterwards.
    EXPECT_FALSE(QSOAudioModule::MoveRecording(outside, folder() + QStringLiteral("/K1ABC-x.wav")));
    EXPECT_TRUE(QFileInfo::exists(outside));
    const QString inside = folder() + QStringLiteral("/Audio-1.wav");
    QFile(inside).open(QIODevice::WriteOnly);
    // The same two operations work when both pathnames are in the folder, and the delete leaves
    // the folder empty.
    EXPECT_TRUE(QSOAudioModule::MoveRecording(inside, folder() + QStringLiteral("/K1ABC-1.wav")));
    EXPECT_TRUE(QSOAudioModule::DeleteRecording(folder() + QStringLiteral("/K1ABC-1.wav")));
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

TEST_F(QSOAudioTest, TheCaptureWindowsMoveMakesTheMovedFileTheLastRecordingAndItsNoticeShowsTheWindow) {
    // The capture window reaches the audio module through this link, so the link must be installed
    // before it is fetched. The calls below go through it to the same module state, as the last
    // pathname set directly shows.
    InstallQSOAudioLink();
    QSOAudioLink& audio = Link<QSOAudioLink>::current();
    QString failure;
    ASSERT_TRUE(audio.CreateAudioFolder(failure));
    const QString provisional = folder() + QStringLiteral("/Audio-1.wav");
    QFile(provisional).open(QIODevice::WriteOnly);
    QSOAudioModule::SetLastAudioPathname(provisional);
    // A refused move leaves the last recording as it was.
    EXPECT_FALSE(audio.MoveRecording(folder() + QStringLiteral("/missing.wav"), folder() + QStringLiteral("/x.wav")));
    EXPECT_EQ(audio.GetLastAudioPathname(), provisional);
    const QString logged = folder() + QStringLiteral("/K1ABC-1.wav");
    // The move also updates the last pathname. Otherwise playback would look for the provisional
    // name, which no longer exists.
    ASSERT_TRUE(audio.MoveRecording(provisional, logged));
    EXPECT_EQ(audio.GetLastAudioPathname(), logged);
    // Moved back (the QSO was not written), it is the last one again.
    ASSERT_TRUE(audio.MoveRecording(logged, provisional));
    EXPECT_EQ(audio.GetLastAudioPathname(), provisional);

    // The notice brings up the same default instance that the next lines check, in its normal
    // state and not minimized.
    CaptureNotices::program().showAudioConfiguration();
    EXPECT_TRUE(qsoAudioConfig().visible());
    EXPECT_EQ(qsoAudioConfig().windowState(), 0);
}

TEST_F(QSOAudioTest, AFailedCommandIsRetriedOnTheDeviceOpenedAgainAndItsOwnResultShown) {
    testsupport::DialogScript dialogs;
    const QString alias = QStringLiteral("VRXQSOsound");
    // A set the device refuses twice: the retry goes to the device opened again.
    sound.fail(QStringLiteral("set"), 270);
    sound.fail(QStringLiteral("set"), 272);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(QSOAudioModule::StartRecording(alias, 0));
    // The retry does not just repeat the command: it closes the device, opens it and sends the set
    // again. The last open has no close after it, so a failed start leaves the device open.
    EXPECT_EQ(sound.commands, (QStringList{"open VRXQSOsound 0", "set VRXQSOsound 0", "close VRXQSOsound",
                                           "open VRXQSOsound 0", "set VRXQSOsound 0"}));
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("Unable to configure recording, Result = 272 - mciERR_DRIVER_INTERNAL"));
    EXPECT_FALSE(QSOAudioModule::Recording());

    // Left open: the next start finds the alias in use, closes and opens again.
    sound.commands.clear();
    // The list is cleared first, so it holds only this start. Its first open meets the alias still
    // in use, which costs a close and a second open.
    sound.fail(QStringLiteral("record"), 262);
    ASSERT_TRUE(QSOAudioModule::StartRecording(alias, 0)) << "a record that fails once succeeds on the retry";
    // The record that failed is seen after the first set. The retry then closes, opens and
    // configures the device again before its own record, because a newly opened device has lost
    // its settings.
    EXPECT_EQ(sound.commands, (QStringList{"open VRXQSOsound 0", "close VRXQSOsound", "open VRXQSOsound 0",
                                           "set VRXQSOsound 0", "record VRXQSOsound", "close VRXQSOsound",
                                           "open VRXQSOsound 0", "set VRXQSOsound 0", "record VRXQSOsound"}));
    // Ends the running recording without saving it, so that the next start is not refused.
    QSOAudioModule::AbandonRecording(alias);
    EXPECT_FALSE(QSOAudioModule::Recording());

    // A device that cannot record: no retry, the soundcard named.
    sound.fail(QStringLiteral("record"), 328);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(QSOAudioModule::StartRecording(alias, 0));
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("Unable to start recording: invalid soundcard selected"));
    EXPECT_EQ(sound.openAlias(), alias) << "the device stays open";

    // A stop that fails keeps the recording; an abandon without an alias
    // says nothing.
    sound.close(alias);
    ASSERT_TRUE(QSOAudioModule::StartRecording(alias, 0));
    // One stop fails. The first abandon uses up this failure and must leave the module recording,
    // so that the second can stop the device properly.
    sound.fail(QStringLiteral("stop"), 276);
    // Remembers how many messages have been shown, to prove that the failed abandon adds none.
    const size_t shown = dialogs.calls().size();
    QSOAudioModule::AbandonRecording(QString());
    EXPECT_TRUE(QSOAudioModule::Recording());
    EXPECT_EQ(dialogs.calls().size(), shown);
    QSOAudioModule::AbandonRecording(QString());
    EXPECT_FALSE(QSOAudioModule::Recording());
}

// A recording's name keeps the callsign as passed; the last recording plays
// only when its file is there; shutdown says so in the debug log and
// abandons only a running recording.
TEST_F(QSOAudioTest, NamesPlaybackAndShutdown) {
    // The time is given as a fraction of a day, 86398 of 86400 seconds. The name must show second
    // 58, so the fraction must not lose a second on its way back. The leading blank of the
    // callsign stays.
    EXPECT_EQ(QSOAudioModule::GetPathname(QStringLiteral(" Q9AW/4"), platform::ole::fromParts(2024, 12, 31) +
                                                                         (23 * 3600 + 59 * 60 + 58) / 86400.0),
              folder() + QStringLiteral("/ Q9AW-4-2024-12-31-23-59-58.wav"));
    // A callsign of blanks alone counts as none and gives the Audio name.
    EXPECT_EQ(QSOAudioModule::GetPathname(QStringLiteral("  "), QSOAudioModule::GetLastAudioBegin()),
              folder() + QStringLiteral("/Audio-4000-01-01-00-00-00.wav"));

    // Playback would leave a line in the debug log, so with the mode on a missing line proves that
    // nothing was tried.
    Common::SetDebug(true);
    QSOAudioModule::SetLastAudioPathname(folder() + QStringLiteral("/missing.wav"));
    QSOAudioModule::PlayLastQSOAudio();
    // A pathname of blanks is treated like a missing file: no command reaches the sound device.
    QSOAudioModule::SetLastAudioPathname(QStringLiteral("  "));
    QSOAudioModule::PlayLastQSOAudio();
    const QString log = QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname()));
    EXPECT_FALSE(log.contains(QStringLiteral("QSOAudioModule.PlayRecording"))) << log.toStdString();
    EXPECT_TRUE(sound.commands.isEmpty());
    const QString last = folder() + QStringLiteral("/Audio-1.wav");
    QFile(last).open(QIODevice::WriteOnly);
    QSOAudioModule::SetLastAudioPathname(last);
    // The file exists by now, yet shutdown only logs itself. The last pathname must end up in the
    // settings, where the next run can find it.
    QSOAudioModule::Terminate();
    Common::SetDebug(false);
    const QString after = QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname()));
    EXPECT_TRUE(after.contains(QStringLiteral("QSOAudioModule.Terminate")));
    EXPECT_FALSE(after.contains(QStringLiteral("QSOAudioModule.AbandonRecording"))) << "nothing was recording";
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("LastQSOAudio"), QString()),
              last);
}

TEST_F(QSOAudioTest, ErrorNumbersAreNamed) {
    // The numbers are chosen at the edges: the first and last of the named range, numbers without
    // a name inside it, and those just past 349 and 512. A table without its gaps would give wrong
    // names from the first gap on.
    const std::vector<std::pair<int, const char*>> names = {
        {0, "unknown"},          {256, "mciERR_BASE"},          {258, "unknown"},
        {261, "mciERR_UNRECOGNIZED_COMMAND"}, {282, "mciERR_OUTOFRANGE"}, {283, "unknown"},
        {284, "mciERR_FLAGS_NOT_COMPATIBLE"}, {285, "unknown"},       {289, "mciERR_DUPLICATE_ALIAS"},
        {312, "mciERR_NO_INTEGER"}, {328, "mciERR_WAVE_INPUTSUNSUITABLE"}, {343, "mciERR_SEQ_NOMIDIPRESENT"},
        {349, "mciERR_FILE_WRITE"}, {350, "unknown"},           {512, "mciERR_CUSTOM_DRIVER_B"},
        {513, "unknown"}};
    for (const auto& [number, name] : names)
        EXPECT_EQ(QSOAudioModule::GetMCIErrorString(number), QString::fromLatin1(name)) << number;
}

TEST_F(QSOAudioTest, TheWindowListsTheNamedDevicesAndKeepsTheFolderItsSelectChose) {
    // Device numbers are positions in this list, the nameless one included. The combo's rows 0, 1
    // and 2 therefore stand for devices 0, 2 and 3.
    platform::audio::TestBackend devices({QStringLiteral("Line In"), QString(), QStringLiteral("USB Mic"),
                                          QStringLiteral("USB Mic")});
    platform::audio::install(&devices);
    // Stored before the load, which reads it to select the card.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("QSOAudioSoundcard"),
                        QStringLiteral("usb mic"));
    QSOAudioConfig& window = qsoAudioConfig();
    window.load();
    platform::forms::ComboBox& cards = window.AudioRecordingSoundcardCombo;
    ASSERT_EQ(cards.listCount(), 3) << "a device without a name is not listed";
    // The row carries its device number, since the row alone would point to the nameless device 1.
    EXPECT_EQ(cards.itemData(1), 2);
    EXPECT_EQ(cards.listIndex(), 1) << "the stored name, in other letters, selects the first such device";
    EXPECT_EQ(window.QSOAudioEnable.value(), 0);
    EXPECT_EQ(window.QSOAudioFolderPathname.text(), folder());
    EXPECT_TRUE(window.QSOAudioFolderPathname.locked());

    testsupport::DialogScript dialogs;
    // An empty answer stands for a cancelled folder dialog.
    dialogs.answerFolder(QString());
    window.QSOAudioSelectFolderCmd_Click();
    EXPECT_EQ(window.QSOAudioFolderPathname.text(), folder()) << "cancelled: kept";
    const QString other = dir.path() + QStringLiteral("/Other");
    QDir().mkpath(other);
    dialogs.answerFolder(other);
    window.QSOAudioSelectFolderCmd_Click();
    EXPECT_EQ(window.QSOAudioFolderPathname.text(), other);
    // The choice reaches the module at once, so the next file name already lies in the new folder.
    EXPECT_EQ(QSOAudioModule::GetQSOAudioPath(), other);
    EXPECT_TRUE(QSOAudioModule::GetPathname(QStringLiteral("K1ABC"), 45000.0).startsWith(other + QLatin1Char('/')));
    // The local backend ends with the test body, so the fixture's takes its place first.
    platform::audio::install(&sound);
}

// The close box hides the window, which stays loaded with its values: shown
// again it reads nothing from the registry. Its load writes back only what
// it read, the stored device name in its own letters among it.
TEST_F(QSOAudioTest, TheCloseBoxHidesTheWindowAndTheLoadWritesBackOnlyWhatItRead) {
    platform::audio::TestBackend devices({QStringLiteral("Line In"), QStringLiteral("USB Mic")});
    platform::audio::install(&devices);
    const auto save = [](const char* key, const char* value) {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QString::fromLatin1(key),
                            QString::fromLatin1(value));
    };
    // The default is a text no setting holds, so a value that was never written can be told from a
    // stored one.
    const auto read = [](const char* key) {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                        QString::fromLatin1(key), QStringLiteral("<absent>"));
    };
    save("QSOAudioSoundcard", "usb mic");
    save("QSOAudioAutoDelete", "1");
    QSOAudioConfig& window = qsoAudioConfig();
    window.load();
    // The name is matched without regard to case, but the setting keeps its own spelling; the
    // combo's text is not written over it.
    EXPECT_EQ(window.AudioRecordingSoundcardCombo.listIndex(), 1);
    EXPECT_EQ(window.QSOAudioAutoDelete.value(), 1);
    EXPECT_EQ(read("QSOAudioSoundcard"), QStringLiteral("usb mic"));
    EXPECT_EQ(read("QSOAudioAutoDelete"), QStringLiteral("1"));
    // A setting that was absent stays absent: the load must not store the defaults it shows.
    EXPECT_EQ(read("QSOAudioEnable"), QStringLiteral("<absent>"));
    EXPECT_EQ(read("QSOAudioAutoStartStop"), QStringLiteral("<absent>"));

    window.show();
    // Closes the underlying window as its close box would. It must end up hidden but still loaded.
    window.window()->close();
    EXPECT_TRUE(window.isLoaded());
    EXPECT_FALSE(window.visible());
    // Both settings are changed behind the window's back. A second load on showing would give 0 in
    // the box and row 0 in the combo.
    save("QSOAudioAutoDelete", "0");
    save("QSOAudioSoundcard", "Line In");
    window.show();
    EXPECT_EQ(window.QSOAudioAutoDelete.value(), 1) << "not read again";
    EXPECT_EQ(window.AudioRecordingSoundcardCombo.listIndex(), 1);
    window.hide();
    platform::audio::install(&sound);
}

// In diagnostic mode the load writes one error-log line per listed device
// (its position, its device number and its name) and the sound card chosen;
// otherwise it writes neither.
TEST_F(QSOAudioTest, DiagnosticModeLogsEachListedDeviceAndTheChosenCard) {
    platform::audio::TestBackend devices({QStringLiteral("Line In"), QString(), QStringLiteral("USB Mic")});
    platform::audio::install(&devices);
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("QSOAudioSoundcard"),
                        QStringLiteral("USB Mic"));
    // Gives an empty text when there is no log file, which is a valid outcome of the quiet pass.
    const auto log = [this] {
        QFile file(dir.file(QStringLiteral("ErrorLog.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    for (const bool diagnostic : {false, true}) {
        SCOPED_TRACE(diagnostic ? "diagnostic" : "quiet");
        // Loading happens once for each instance, so the window is destroyed to make the next pass
        // load again. The log is removed as well, so each pass sees only its own lines.
        platform::forms::destroyDefaultInstances();
        QFile::remove(dir.file(QStringLiteral("ErrorLog.txt")));
        Common::SetDebug(diagnostic);
        qsoAudioConfig().load();
        Common::SetDebug(false);
        const QString text = log();
        EXPECT_EQ(text.contains(QStringLiteral("   0 WaveInName(0) = Line In")), diagnostic) << text.toStdString();
        // The first number is the row in the combo and the one in parentheses the device number.
        // They part here because device 1 has no name and takes no row.
        EXPECT_EQ(text.contains(QStringLiteral("   1 WaveInName(2) = USB Mic")), diagnostic);
        EXPECT_EQ(text.contains(QStringLiteral("   selected soundcard: USB Mic")), diagnostic);
        EXPECT_EQ(text.count(QStringLiteral("WaveInName(")), diagnostic ? 2 : 0);
    }
    EXPECT_EQ(MixerModule::GetWaveInName(2), QStringLiteral("USB Mic"));
    // A nameless device and a number past the end both give an empty name.
    EXPECT_EQ(MixerModule::GetWaveInName(1), QString());
    EXPECT_EQ(MixerModule::GetWaveInName(3), QString()) << "no such device";

    // Sixteen device numbers are asked, no more.
    QStringList many;
    // Two more devices than are asked for, so the list must stop at number 15.
    for (int i = 0; i < 18; ++i)
        many << QStringLiteral("Input %1").arg(i);
    platform::audio::TestBackend eighteen(many);
    platform::audio::install(&eighteen);
    // The window of the loop above still holds the earlier list; a new instance asks the backend
    // just installed.
    platform::forms::destroyDefaultInstances();
    qsoAudioConfig().load();
    EXPECT_EQ(qsoAudioConfig().AudioRecordingSoundcardCombo.listCount(), 16);
    EXPECT_EQ(qsoAudioConfig().AudioRecordingSoundcardCombo.itemData(15), 15);
    platform::forms::destroyDefaultInstances();
    platform::audio::install(&sound);
}

// Display opens the folder the box names and nothing for an empty box; a
// pathname that is no folder is not opened and the error log says so.
TEST_F(QSOAudioTest, DisplayOpensOnlyTheFolderTheBoxNames) {
    // Catches the addresses the program asks the desktop to open, so no file manager appears
    // during the test.
    UrlCatcher desktop;
    QSOAudioConfig& window = qsoAudioConfig();
    window.load();
    // The file lies in the audio folder and exists, so it is refused for not being a folder and
    // not for being absent.
    const QString file = folder() + QStringLiteral("/note.txt");
    QFile(file).open(QIODevice::WriteOnly);
    const struct {
        QString box;
        QStringList opened;
    } cases[] = {
        {QStringLiteral("   "), {}},
        {QStringLiteral(" ") + folder() + QStringLiteral(" "), {folder()}},
        {file, {}},
    };
    // Blanks around a pathname are cut before it is used, so the padded case opens the folder
    // itself and the box of blanks counts as empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        // The catcher collects across clicks, so it is emptied for each case.
        desktop.urls.clear();
        window.QSOAudioFolderPathname.setText(c.box);
        window.QSOAudioFolderCmd_Click();
        EXPECT_EQ(desktop.paths(), c.opened);
    }
    QFile log(dir.file(QStringLiteral("ErrorLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("not a folder: ") + file));
}
