#pragma once

// Header-only: the sound seam's backend for tests, linked with platform_audio.
#include "platform/audio/Sound.h"

#include <QFile>
#include <QFileInfo>
#include <deque>
#include <map>

namespace platform::audio {

// Named input devices and deterministic recordings: the bytes 0x80, 0x81, ...
// (samples() long), as a real device would hand them over. Each command is
// recorded as "open <alias> <device>", "set <alias> <device>", "record
// <alias>", ... in the order sent; fail(command, number) makes the next such
// command answer that error number. An alias open twice answers 289, a
// command for an alias not open 263.
class TestBackend : public Backend {
public:
    explicit TestBackend(QStringList devices = {QStringLiteral("Line In")}) : devices_(std::move(devices)) {}
    QStringList inputDevices() override { return devices_; }
    int open(const QString& alias, int device) override {
        sent("open " + alias + ' ' + QString::number(device));
        if (const int e = scripted("open"))
            return e;
        if (!alias_.isEmpty())
            return kDuplicateAlias;
        alias_ = alias;
        return kNoError;
    }
    int setFormat(const QString& alias, const WaveFormat& format, int device) override {
        sent("set " + alias + ' ' + QString::number(device));
        if (const int e = scripted("set"))
            return e;
        if (alias != alias_)
            return kInvalidDeviceName;
        if (device < 0 || device >= devices_.size())
            return kWaveInputsUnsuitable;
        format_ = format;
        device_ = device;
        return kNoError;
    }
    int record(const QString& alias) override {
        sent("record " + alias);
        if (const int e = scripted("record"))
            return e;
        return alias == alias_ ? kNoError : kInvalidDeviceName;
    }
    int stop(const QString& alias) override {
        sent("stop " + alias);
        if (const int e = scripted("stop"))
            return e;
        return alias == alias_ ? kNoError : kInvalidDeviceName;
    }
    int save(const QString& alias, const QString& pathname) override {
        sent("save " + alias + " \"" + pathname + '"');
        if (const int e = scripted("save"))
            return e;
        if (alias != alias_)
            return kInvalidDeviceName;
        QByteArray data(samples, '\0');
        for (int i = 0; i < samples; ++i)
            data[i] = static_cast<char>(0x80 + i % 64);
        return WriteWaveFile(pathname, format_, data);
    }
    int close(const QString& alias) override {
        sent("close " + alias);
        if (const int e = scripted("close"))
            return e;
        if (alias != alias_)
            return kInvalidDeviceName;
        alias_.clear();
        return kNoError;
    }
    void play(const QString& pathname) override { played << pathname; }
    void stopPlayback() override { ++playbackStops; }

    void fail(const QString& command, int number) { failures_[command].push_back(number); }
    // The alias open now ("" none) and the device of the last set.
    const QString& openAlias() const { return alias_; }
    int device() const { return device_; }

    QStringList commands;
    QStringList played;
    int playbackStops = 0;
    int samples = 4;

private:
    void sent(const QString& command) { commands << command; }
    int scripted(const QString& command) {
        auto it = failures_.find(command);
        if (it == failures_.end() || it->second.empty())
            return kNoError;
        const int e = it->second.front();
        it->second.pop_front();
        return e;
    }
    QStringList devices_;
    QString alias_;
    int device_ = -1;
    WaveFormat format_;
    std::map<QString, std::deque<int>> failures_;
};

} // namespace platform::audio
