// A recording through the real backend from a virtual sound card: the test
// run's own sound server (PulseAudio with a null sink and a null source), so
// that the test needs no system sound server, no device and no display.
#include "platform/audio/Sound.h"
#include "support/PrivateSoundServer.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtEndian>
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

class NullInputTest : public ::testing::Test {
protected:
    // A server just started, there before the backend first asks for the
    // system's devices.
    static void SetUpTestSuite() {
        dir_ = new testsupport::TempDir;
        why_ = testsupport::EnsureSoundServer(true);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        if (!why_.empty())
            GTEST_SKIP() << why_;
#ifndef VARNOKE_QT_AUDIO
        GTEST_SKIP() << "built without Qt Multimedia: no real sound backend";
#endif
    }

    static inline testsupport::TempDir* dir_ = nullptr;
    static inline std::string why_;
};

TEST_F(NullInputTest, TwoSecondsFromTheNullInputAreSavedAsTheRecordingsWaveFile) {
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
    ASSERT_EQ(sound.open(alias, device), 0);
    EXPECT_EQ(sound.open(alias, device), platform::audio::kDuplicateAlias);
    ASSERT_EQ(sound.setFormat(alias, platform::audio::WaveFormat(), device), 0);
    ASSERT_EQ(sound.record(alias), 0);
    QElapsedTimer recording;
    recording.start();
    runEvents(2000);
    ASSERT_EQ(sound.stop(alias), 0);
    const double seconds = static_cast<double>(recording.elapsed()) / 1000.0;
    const QString path = dir_->path() + QStringLiteral("/K1ABC.wav");
    ASSERT_EQ(sound.save(alias, path), 0);
    EXPECT_EQ(sound.close(alias), 0);
    EXPECT_EQ(sound.close(alias), platform::audio::kInvalidDeviceName);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    ASSERT_GE(wav.size(), 44);
    const quint32 data = qFromLittleEndian<quint32>(wav.constData() + 40);
    EXPECT_EQ(wav.left(40), platform::audio::WaveHeader(platform::audio::WaveFormat(), data).left(40));
    EXPECT_EQ(static_cast<qsizetype>(data) + 44, wav.size());
    EXPECT_GE(data, 0.80 * 12000 * seconds) << data << " bytes in " << seconds << " s";
    EXPECT_LE(data, 1.05 * 12000 * seconds) << data << " bytes in " << seconds << " s";

    // Played back on the null sink: it loads and plays without a failure.
    sound.play(path);
    runEvents(300);
    sound.stopPlayback();
    sound.release();
    runEvents(50);
}

} // namespace
