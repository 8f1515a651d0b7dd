// The WAV files the recordings are written as, and the conversion of a
// device's own samples into the recordings' format.
#include "platform/audio/Sound.h"
#ifdef VARNOKE_QT_AUDIO
#include "platform/audio/QtAudioBackend.h"
#endif
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(WaveFile, TheHeaderIsThe44BytesOfAStereo8Bit6000HzPCMFile) {
    testsupport::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/a.wav");
    ASSERT_EQ(platform::audio::WriteWaveFile(path, platform::audio::WaveFormat(), QByteArray(10, '\x80')), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    const QByteArray header("RIFF\x2e\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00"
                            "\x70\x17\x00\x00\xe0\x2e\x00\x00\x02\x00\x08\x00"
                            "data\x0a\x00\x00\x00",
                            44);
    EXPECT_EQ(wav.left(44).toHex(' '), header.toHex(' '));
    EXPECT_EQ(wav.mid(44), QByteArray(10, '\x80'));
    EXPECT_EQ(platform::audio::WriteWaveFile(dir.path() + QStringLiteral("/missing/a.wav"), {}, {}),
              platform::audio::kFileNotSaved);
}

#ifdef VARNOKE_QT_AUDIO
TEST(WaveFile, ADevicesOwnSamplesAreConvertedToTheRecordingsFormat) {
    // Mono 16-bit at 12000 Hz: every second frame, the one channel twice,
    // silence at 0x80.
    QAudioFormat from;
    from.setSampleRate(12000);
    from.setChannelCount(1);
    from.setSampleFormat(QAudioFormat::Int16);
    const qint16 in[] = {0, 1000, 32767, 0, -32768, 0};
    const QByteArray out = platform::audio::QtAudioBackend::convert(
        QByteArray(reinterpret_cast<const char*>(in), sizeof in), from, platform::audio::WaveFormat());
    EXPECT_EQ(out.toHex(' '), QByteArray("\x80\x80\xff\xff\x01\x01", 6).toHex(' '));
}
#endif

} // namespace
