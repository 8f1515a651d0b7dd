// A QSO recording on the real sound backend whose sound server dies under
// it: stopping the recording ends it with a message, and the program goes
// on (a new recording is refused with a message too).
#include "tools/QSOAudio.h"

#include "common/Settings.h"
#include "platform/audio/Sound.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"
#include "support/PrivateSoundServer.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {

void runEvents(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

TEST(SoundServerLossTest, AServerKilledUnderARecordingEndsItWithTheSaveMessage) {
#ifndef VARNOKE_QT_AUDIO
    GTEST_SKIP() << "built without Qt Multimedia: no real sound backend";
#endif
    // A server of this process's own, there before the backend first asks
    // for the system's devices, so that the test may kill it.
    const std::string why = testsupport::EnsureSoundServer(true);
    if (!why.empty())
        GTEST_SKIP() << why;
    testsupport::TempDir dir;
    const QString folder = dir.path() + QStringLiteral("/QSOAudio");
    ASSERT_TRUE(QDir().mkpath(folder));
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("QSOAudioFolder"),
                        folder);
    QSOAudioModule::ResetQSOAudioState();

    platform::audio::Backend& sound = platform::audio::backend();
    int device = -1;
    QElapsedTimer listed;
    listed.start();
    while (device < 0 && listed.elapsed() < 5000) {
        device = static_cast<int>(sound.inputDevices().indexOf(QStringLiteral("Null Input")));
        if (device < 0)
            runEvents(100);
    }
    ASSERT_GE(device, 0) << sound.inputDevices().join(QStringLiteral(", ")).toStdString();

    const QString alias = QStringLiteral("VRXQSOsound");
    ASSERT_TRUE(QSOAudioModule::StartRecording(alias, device));
    runEvents(500);
    ASSERT_TRUE(testsupport::KillOwnSoundServer());
    runEvents(500); // the backend sees its stream fail

    const QString path = folder + QStringLiteral("/K1ABC-2024-05-01-12-00-00.wav");
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(QSOAudioModule::StopSaveRecording(alias, path));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("Unable to save recording, Result = 262 - mciERR_HARDWARE"));
    EXPECT_EQ(dialogs.calls().at(0).title, QStringLiteral("Varnoke QSO Audio"));
    EXPECT_FALSE(QSOAudioModule::Recording());
    EXPECT_FALSE(QFileInfo::exists(path)) << "no file of a recording that failed";

    // The device left open under the alias is closed and opened again by the
    // next recording, which cannot start without a server: a message again.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(QSOAudioModule::StartRecording(alias, device));
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_TRUE(dialogs.calls().at(1).text.startsWith(QStringLiteral("Unable to"))) << dialogs.calls().at(1).text.toStdString();
    EXPECT_FALSE(QSOAudioModule::Recording());
    sound.release();
    runEvents(50);

    QSOAudioModule::ResetQSOAudioState();
    platform::forms::destroyDefaultInstances();
    Common::ResetSettingsState();
}

} // namespace
