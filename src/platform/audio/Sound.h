#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The recording and playing of sound files, as the program's sound commands
// give them: open an input device under an alias, set the wave format,
// record, stop, save to a file, close; play a file, stop playing. Each
// command answers 0 or the multimedia error number of its failure (263 an
// alias not open, 289 an alias already open, 328 an input device that cannot
// record, 286 a file not written, ...), which the program names in its
// messages. The build's backend (QtAudioBackend.h, when Qt Multimedia is
// there) is the default; without it no input device exists, so nothing
// records and playing does nothing. Tests install TestBackend.h's.
namespace platform::audio {

// The error numbers the backends give.
enum Error : int {
    kNoError = 0,
    kHardware = 262,            // the device failed
    kInvalidDeviceName = 263,   // no device open under the alias
    kFileNotSaved = 286,        // the file could not be written
    kDuplicateAlias = 289,      // the alias is open already
    kWaveInputsUnsuitable = 328 // the input device cannot record
};

// The wave format of the recordings.
struct WaveFormat {
    int channels = 2;
    int samplesPerSecond = 6000;
    int bitsPerSample = 8;
};

// The 44-byte header of a PCM WAV file with dataBytes of samples.
QByteArray WaveHeader(const WaveFormat& format, quint32 dataBytes);
// Writes a PCM WAV file: the header, then the samples. 286 when the file
// cannot be written.
int WriteWaveFile(const QString& pathname, const WaveFormat& format, const QByteArray& samples);

class Backend {
public:
    virtual ~Backend() = default;
    // The input devices by number.
    virtual QStringList inputDevices() { return {}; }
    virtual int open(const QString& alias, int device);
    virtual int setFormat(const QString& alias, const WaveFormat& format, int device);
    virtual int record(const QString& alias);
    virtual int stop(const QString& alias);
    // Writes what was recorded under the alias as a WAV file of its format.
    virtual int save(const QString& alias, const QString& pathname);
    virtual int close(const QString& alias);
    // Starts playing a file and returns without waiting for its end (a
    // sound playing stops); a file that cannot be played gives silence.
    virtual void play(const QString& pathname) { (void)pathname; }
    virtual void stopPlayback() {}
    // Gives back the device and the player, at the program's end while its
    // events still run (what they leave to the event loop is then done).
    virtual void release() {}
};

// The backend in use; install(nullptr) restores the default one.
Backend& backend();
void install(Backend* backend);

} // namespace platform::audio
