/*
 * Records from one audio input into memory, writes the result as a WAV file, and plays sound files
 * through a single sound effect. A recording passes through open, setFormat, record, stop, save
 * and close; open only claims the alias, and the source that record needs is created in setFormat.
 * Samples gather as raw device bytes and are converted, if at all, only at save. Playback runs
 * independently of the recording until release, which drops both.
 */
#include "platform/audio/QtAudioBackend.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace platform::audio {

struct QtAudioBackend::Recording {
    QString alias;
    QAudioDevice device;
    WaveFormat format;
    // What the device really delivers; it differs from format when the device cannot record the
    // wanted one, and data is laid out in it.
    QAudioFormat deviceFormat;
    std::unique_ptr<QAudioSource> source;
    // The device the source pushes into; the source deletes it when its
    // stream fails (the sound server gone), so it is held as a guarded
    // pointer and never used after a failure.
    QPointer<QIODevice> io;
    // Raw bytes in deviceFormat. They outlive stop so that save can write them, and the next
    // record clears them.
    QByteArray data;
    // The stream failed under the recording: what it holds is not saved.
    bool failed = false;

    // Checks for a failure first, because the stream's device may no longer be usable; after stop
    // io is null and this adds nothing.
    void takeAvailable() {
        noteFailure();
        if (io && !failed)
            data += io->readAll();
    }
    void noteFailure() {
        if (!source || failed)
            return;
        // Only these three errors end a recording. Others, such as an underrun, leave it running.
        const QAudio::Error e = source->error();
        if (e == QAudio::OpenError || e == QAudio::IOError || e == QAudio::FatalError) {
            failed = true;
            io = nullptr;
        }
    }
};

namespace {

QAudioFormat::SampleFormat sampleFormatOf(const WaveFormat& format) {
    return format.bitsPerSample == 16 ? QAudioFormat::Int16 : QAudioFormat::UInt8;
}

} // namespace

QtAudioBackend::QtAudioBackend() = default;

QtAudioBackend::~QtAudioBackend() {
    if (recording_ && recording_->source)
        recording_->source->stop();
}

// A name's position is the index that open and setFormat take. Both query the devices afresh, so
// an index holds only while the system's list is unchanged.
QStringList QtAudioBackend::inputDevices() {
    QStringList names;
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        names << device.description();
    return names;
}

// Only one recording exists at a time, so a second open is refused whatever its alias. An index
// out of range is tolerated here and refused in setFormat.
int QtAudioBackend::open(const QString& alias, int device) {
    if (recording_)
        return kDuplicateAlias;
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    recording_ = std::make_unique<Recording>();
    recording_->alias = alias;
    if (device >= 0 && device < inputs.size())
        recording_->device = inputs[device];
    return kNoError;
}

// Settles the device, overriding the one given to open, and builds the source for it. It must
// succeed before record can start.
int QtAudioBackend::setFormat(const QString& alias, const WaveFormat& format, int device) {
    if (!recording_ || recording_->alias != alias)
        return kInvalidDeviceName;
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    if (device < 0 || device >= inputs.size())
        return kWaveInputsUnsuitable;
    Recording& r = *recording_;
    r.device = inputs[device];
    r.format = format;
    QAudioFormat wanted;
    wanted.setSampleRate(format.samplesPerSecond);
    wanted.setChannelCount(format.channels);
    wanted.setSampleFormat(sampleFormatOf(format));
    // The device's own format, converted at the save, only when it cannot
    // record the wanted one.
    r.deviceFormat = r.device.isFormatSupported(wanted) ? wanted : r.device.preferredFormat();
    if (!r.deviceFormat.isValid())
        return kWaveInputsUnsuitable;
    r.source = std::make_unique<QAudioSource>(r.device, r.deviceFormat);
    return kNoError;
}

int QtAudioBackend::record(const QString& alias) {
    if (!recording_ || recording_->alias != alias)
        return kInvalidDeviceName;
    Recording& r = *recording_;
    if (!r.source)
        return kWaveInputsUnsuitable;
    // Recording again under the same alias starts afresh: earlier samples and an earlier failure
    // are dropped.
    r.data.clear();
    r.failed = false;
    r.io = r.source->start();
    if (!r.io || r.source->error() != QAudio::NoError) {
        r.io = nullptr;
        return kWaveInputsUnsuitable;
    }
    // Capturing r by reference works because the Recording sits on the heap at a fixed address.
    // The stream and the source serve as context objects, so each connection ends with its own.
    QObject::connect(r.io, &QIODevice::readyRead, r.io, [&r] { r.takeAvailable(); });
    QObject::connect(r.source.get(), &QAudioSource::stateChanged, r.source.get(), [&r] { r.noteFailure(); });
    return kNoError;
}

int QtAudioBackend::stop(const QString& alias) {
    if (!recording_ || recording_->alias != alias)
        return kInvalidDeviceName;
    Recording& r = *recording_;
    // Drains what the device still holds before the source is stopped and the stream let go.
    r.takeAvailable();
    // A failed stream is stopped already; only a live one is stopped here.
    if (r.source && r.io && !r.failed)
        r.source->stop();
    r.io = nullptr;
    return kNoError;
}

int QtAudioBackend::save(const QString& alias, const QString& pathname) {
    if (!recording_ || recording_->alias != alias)
        return kInvalidDeviceName;
    Recording& r = *recording_;
    // After stop this only looks for a failure; without a stop it also collects the latest
    // samples, and the recording goes on.
    r.takeAvailable();
    // The device failed under the recording: nothing sound to save.
    if (r.failed)
        return kHardware;
    QAudioFormat wanted;
    wanted.setSampleRate(r.format.samplesPerSecond);
    wanted.setChannelCount(r.format.channels);
    wanted.setSampleFormat(sampleFormatOf(r.format));
    const QByteArray samples = r.deviceFormat == wanted ? r.data : convert(r.data, r.deviceFormat, r.format);
    return WriteWaveFile(pathname, r.format, samples);
}

int QtAudioBackend::close(const QString& alias) {
    if (!recording_ || recording_->alias != alias)
        return kInvalidDeviceName;
    if (recording_->source)
        recording_->source->stop();
    // Frees the alias and discards samples that were not saved, so open can succeed again.
    recording_.reset();
    return kNoError;
}

// Loading is asynchronous: playWhenReady_ carries the request until the status handler sees the
// file ready. A newer call replaces the source, so the last file given is the one that plays.
void QtAudioBackend::play(const QString& pathname) {
    if (!player_) {
        player_ = std::make_unique<QSoundEffect>();
        // A file plays once it is loaded; one that cannot be played stays silent.
        QObject::connect(player_.get(), &QSoundEffect::statusChanged, player_.get(), [this] {
            if (player_->status() == QSoundEffect::Ready && playWhenReady_) {
                playWhenReady_ = false;
                player_->play();
            } else if (player_->status() == QSoundEffect::Error) {
                playWhenReady_ = false;
            }
        });
    }
    player_->stop();
    const QUrl source = QUrl::fromLocalFile(pathname);
    // A file already loaded is started directly, since the handler acts only on a change of
    // status.
    if (player_->source() == source && player_->status() == QSoundEffect::Ready) {
        player_->play();
        return;
    }
    playWhenReady_ = true;
    player_->setSource(source);
}

void QtAudioBackend::stopPlayback() {
    // Cancels a file still loading too, which would otherwise start once it became ready.
    playWhenReady_ = false;
    if (player_)
        player_->stop();
}

void QtAudioBackend::release() {
    playWhenReady_ = false;
    if (recording_ && recording_->source)
        recording_->source->stop();
    recording_.reset();
    player_.reset();
}

QByteArray QtAudioBackend::convert(const QByteArray& samples, const QAudioFormat& from, const WaveFormat& to) {
    const int inFrame = from.bytesPerFrame();
    const int inChannels = from.channelCount();
    const int bytesPerSample = from.bytesPerSample();
    if (inFrame <= 0 || inChannels <= 0 || from.sampleRate() <= 0 || to.samplesPerSecond <= 0)
        return {};
    const qint64 frames = samples.size() / inFrame;
    // Keeps the duration the same: 96000 frames at 48000 Hz become 22050 frames at 11025 Hz.
    // Without a whole input frame this is 0 and the result is empty.
    const qint64 outFrames = frames * to.samplesPerSecond / from.sampleRate();
    const int outBytes = to.bitsPerSample == 16 ? 2 : 1;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(outFrames * to.channels * outBytes));
    const char* data = samples.constData();
    for (qint64 i = 0; i < outFrames; ++i) {
        // Rounds down to an input frame without interpolating: from 48000 to 11025 Hz, output
        // frame 100 takes input frame 435. The cap keeps the index inside the input.
        const qint64 at = std::min(frames - 1, i * from.sampleRate() / to.samplesPerSecond);
        for (int ch = 0; ch < to.channels; ++ch) {
            // Surplus input channels are ignored, and missing ones repeat the last: mono to stereo
            // reads channel 0 twice.
            const int source = std::min(ch, inChannels - 1);
            const float v = std::clamp(from.normalizedSampleValue(data + at * inFrame + source * bytesPerSample),
                                       -1.0f, 1.0f);
            if (outBytes == 2) {
                char bytes[2];
                // WAV samples are little-endian on every platform. Full scale maps to 32767 and
                // -32767.
                qToLittleEndian(static_cast<qint16>(std::lround(v * 32767.0f)), bytes);
                out.append(bytes, 2);
            } else {
                // Eight-bit WAV samples are unsigned with silence at 128, so -1.0 becomes 1 and
                // 1.0 becomes 255.
                out.append(static_cast<char>(static_cast<quint8>(std::lround(128.0f + v * 127.0f))));
            }
        }
    }
    return out;
}

} // namespace platform::audio
