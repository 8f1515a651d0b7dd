/*
 * Writes PCM samples as WAV files and selects the audio backend in use. Callers reach it through
 * backend(), which prefers an installed one and otherwise falls back to a default: the Qt one when
 * built in, else the plain Backend, whose recording methods here capture nothing and report fixed
 * results.
 */
#include "platform/audio/Sound.h"

#ifdef VARNOKE_QT_AUDIO
#include "platform/audio/QtAudioBackend.h"
#endif

#include <QFile>
#include <QtEndian>

namespace platform::audio {

namespace {

void appendLE32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLE16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// The static is built on first use, so a backend installed before then keeps the default from
// being created.
Backend& defaultBackend() {
#ifdef VARNOKE_QT_AUDIO
    static QtAudioBackend qt;
    return qt;
#else
    static Backend none;
    return none;
#endif
}

Backend*& installed() {
    static Backend* backend = nullptr;
    return backend;
}

} // namespace

QByteArray WaveHeader(const WaveFormat& format, quint32 dataBytes) {
    // Bytes per frame: 16-bit stereo gives 4, and at 44100 Hz a byte rate of 176400.
    const quint16 blockAlign = quint16(format.channels * format.bitsPerSample / 8);
    QByteArray header;
    header.reserve(44);
    header.append("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes of tag and length: 44 - 8 = 36, plus the samples.
    appendLE32(header, 36 + dataBytes);
    header.append("WAVE", 4);
    header.append("fmt ", 4);
    appendLE32(header, 16);
    appendLE16(header, 1); // PCM
    appendLE16(header, quint16(format.channels));
    appendLE32(header, quint32(format.samplesPerSecond));
    appendLE32(header, quint32(format.samplesPerSecond) * blockAlign);
    appendLE16(header, blockAlign);
    appendLE16(header, quint16(format.bitsPerSample));
    header.append("data", 4);
    appendLE32(header, dataBytes);
    return header;
}

int WriteWaveFile(const QString& pathname, const WaveFormat& format, const QByteArray& samples) {
    QFile file(pathname);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return kFileNotSaved;
    const QByteArray header = WaveHeader(format, quint32(samples.size()));
    // The flush brings out errors that buffered writes would hide; on any failure the partial file
    // is removed.
    if (file.write(header) != header.size() || file.write(samples) != samples.size() || !file.flush()) {
        file.close();
        file.remove();
        return kFileNotSaved;
    }
    return kNoError;
}

int Backend::open(const QString& alias, int device) {
    (void)alias;
    (void)device;
    return kHardware;
}

int Backend::setFormat(const QString& alias, const WaveFormat& format, int device) {
    (void)format;
    (void)device;
    return alias.isEmpty() ? kInvalidDeviceName : kNoError;
}

int Backend::record(const QString& alias) {
    (void)alias;
    return kWaveInputsUnsuitable;
}

// Stop and close succeed even with nothing open, so cleaning up after a refused open raises no
// second error.
int Backend::stop(const QString& alias) {
    (void)alias;
    return kNoError;
}

int Backend::save(const QString& alias, const QString& pathname) {
    (void)alias;
    (void)pathname;
    return kFileNotSaved;
}

int Backend::close(const QString& alias) {
    (void)alias;
    return kNoError;
}

Backend& backend() { return installed() ? *installed() : defaultBackend(); }
// Only the pointer is kept, so the caller must keep the backend alive while installed; null
// restores the default.
void install(Backend* backend) { installed() = backend; }

} // namespace platform::audio
