#pragma once

#include "platform/audio/Sound.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include <memory>

class QAudioSource;
class QIODevice;
class QSoundEffect;

namespace platform::audio {

// The sound seam on Qt Multimedia: the system's audio inputs in the order
// it lists them; one recording at a time, its samples pushed by the device
// into memory and written as a WAV file on save (converted to the
// recording's format when the device could only record in its own); and
// one sound effect that plays the file last given.
class QtAudioBackend final : public Backend {
public:
    QtAudioBackend();
    ~QtAudioBackend() override;
    QStringList inputDevices() override;
    int open(const QString& alias, int device) override;
    int setFormat(const QString& alias, const WaveFormat& format, int device) override;
    int record(const QString& alias) override;
    int stop(const QString& alias) override;
    int save(const QString& alias, const QString& pathname) override;
    int close(const QString& alias) override;
    void play(const QString& pathname) override;
    void stopPlayback() override;
    void release() override;

    // The device's samples turned into the recording's format: the nearest
    // frame for each of its times, its first channels (a single one
    // repeated), 8 bits unsigned or 16 bits signed.
    static QByteArray convert(const QByteArray& samples, const QAudioFormat& from, const WaveFormat& to);

private:
    struct Recording;
    std::unique_ptr<Recording> recording_;
    std::unique_ptr<QSoundEffect> player_;
    bool playWhenReady_ = false;
};

} // namespace platform::audio
