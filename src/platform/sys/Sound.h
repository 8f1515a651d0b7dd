#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The recording and playing of sound files, as the program's sound commands
// give them: open an input device under an alias, set the wave format,
// record, stop, save to a file, close; play a file, stop playing. This build
// ships no sound backend: the default one has no input device, so nothing
// records, and playing does nothing. Tests install a backend of their own.
namespace platform::sys::Sound {

// The wave format of the recordings.
struct WaveFormat {
    int channels = 2;
    int samplesPerSecond = 6000;
    int bitsPerSample = 8;
};

// The 44-byte header of a PCM WAV file with dataBytes of samples.
QByteArray WaveHeader(const WaveFormat& format, quint32 dataBytes);

class Backend {
public:
    virtual ~Backend() = default;
    // The input devices by number.
    virtual QStringList inputDevices() { return {}; }
    // Each command answers false with the reason in error when it fails.
    virtual bool open(const QString& alias, int device, QString& error);
    virtual bool setFormat(const QString& alias, const WaveFormat& format, QString& error);
    virtual bool record(const QString& alias, QString& error);
    virtual bool stop(const QString& alias, QString& error);
    // The samples recorded under the alias since record.
    virtual QByteArray samples(const QString& alias) {
        (void)alias;
        return {};
    }
    // Writes the alias' samples as a WAV file of its format.
    virtual bool save(const QString& alias, const QString& pathname, QString& error);
    virtual void close(const QString& alias) { (void)alias; }
    // Starts playing a file and returns without waiting for its end.
    virtual bool play(const QString& pathname, QString& error);
    virtual void stopPlayback() {}

protected:
    WaveFormat formatOf(const QString& alias) const;
    void rememberFormat(const QString& alias, const WaveFormat& format);

private:
    QStringList formatAliases_;
    std::vector<WaveFormat> formats_;
};

// The backend in use; install(nullptr) restores the default one.
Backend& backend();
void install(Backend* backend);

} // namespace platform::sys::Sound
