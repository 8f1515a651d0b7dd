/*
 * Supplies the sound commands' fallback behaviour and the writing of WAV files. backend() gives
 * callers the installed backend or a shared default whose open, record and play fail with a
 * reason. A derived backend can override samples() and reuse save(), which joins those bytes to a
 * header built from the format remembered for the alias. That format comes from setFormat(), which
 * therefore has to precede save() unless the default format is wanted.
 */
#include "platform/sys/Sound.h"

#include <QFile>
#include <QtEndian>

namespace platform::sys::Sound {

namespace {

// WAV numbers are little-endian, so the bytes are put in that order whatever the machine's own.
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

Backend& defaultBackend() {
    static Backend none;
    return none;
}

Backend*& installed() {
    static Backend* backend = nullptr;
    return backend;
}

} // namespace

QByteArray WaveHeader(const WaveFormat& format, quint32 dataBytes) {
    // Bytes for one sample across all channels: the default 2 channels at 8 bits give 2, and at
    // 6000 samples a second the byte rate below is 12000.
    const quint16 blockAlign = quint16(format.channels * format.bitsPerSample / 8);
    QByteArray header;
    header.reserve(44);
    header.append("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, so 12000 bytes of samples
    // give 12036.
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

bool Backend::open(const QString& alias, int device, QString& error) {
    (void)alias;
    (void)device;
    error = QStringLiteral("no sound input device is available");
    return false;
}

bool Backend::setFormat(const QString& alias, const WaveFormat& format, QString& error) {
    (void)error;
    // An override that still relies on the inherited save() must call this too, or the header will
    // carry the default format.
    rememberFormat(alias, format);
    return true;
}

bool Backend::record(const QString& alias, QString& error) {
    (void)alias;
    error = QStringLiteral("no sound input device is available");
    return false;
}

bool Backend::stop(const QString& alias, QString& error) {
    (void)alias;
    (void)error;
    return true;
}

bool Backend::save(const QString& alias, const QString& pathname, QString& error) {
    // With no samples the result is still a file, holding the 44-byte header alone.
    const QByteArray data = samples(alias);
    QFile file(pathname);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = file.errorString();
        return false;
    }
    const QByteArray header = WaveHeader(formatOf(alias), quint32(data.size()));
    // A short write counts as failure. The target was truncated on opening, so its earlier content
    // is gone by then.
    if (file.write(header) != header.size() || file.write(data) != data.size()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool Backend::play(const QString& pathname, QString& error) {
    (void)pathname;
    error = QStringLiteral("no sound output is available");
    return false;
}

WaveFormat Backend::formatOf(const QString& alias) const {
    const qsizetype i = formatAliases_.indexOf(alias);
    // An alias never given a format gets the defaults of WaveFormat.
    return i < 0 ? WaveFormat() : formats_[size_t(i)];
}

void Backend::rememberFormat(const QString& alias, const WaveFormat& format) {
    const qsizetype i = formatAliases_.indexOf(alias);
    if (i >= 0) {
        formats_[size_t(i)] = format;
        return;
    }
    // The two lists run in parallel, the same index meaning the same alias, so they must grow
    // together.
    formatAliases_ << alias;
    formats_.push_back(format);
}

Backend& backend() { return installed() ? *installed() : defaultBackend(); }
// Ownership stays with the caller, and the backend must live until another, or nullptr, is
// installed.
void install(Backend* backend) { installed() = backend; }

} // namespace platform::sys::Sound
