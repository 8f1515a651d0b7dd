#pragma once

// Header-only: a test that uses it links platform_sys.
#include "platform/sys/Sound.h"

// One input device, "Line In", whose recordings are four bytes of samples;
// it counts the opens, records and closes.
class FakeSound final : public platform::sys::Sound::Backend {
public:
    QStringList inputDevices() override { return {QStringLiteral("Line In")}; }
    bool open(const QString&, int device, QString&) override {
        opened = device;
        return true;
    }
    bool record(const QString&, QString&) override { return ++records > 0; }
    QByteArray samples(const QString&) override { return QByteArray("\x80\x81\x82\x83", 4); }
    void close(const QString&) override { ++closes; }
    int opened = -1;
    int records = 0;
    int closes = 0;
};
