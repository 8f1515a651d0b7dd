#pragma once

#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "platform/core/Clock.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// A fresh error log in a temporary folder, a clock fixed at a known UTC time,
// and readers for what reached the file.
class LogFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::install(&clock);
        Common::Initialize(path());
    }
    void TearDown() override {
        Common::SetDebug(false);
        Common::SetInteropCaptionHook({});
        Common::SetErrorLogExistsHook({});
        platform::Clock::install(nullptr);
    }

    QString path() const { return dir.file(QStringLiteral("ErrorLog.txt")); }

    QByteArray bytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The lines of the file (CR LF removed); the last empty piece after the final CR LF is dropped.
    QStringList lines() const {
        QStringList l = QString::fromLatin1(bytes()).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    // The lines after the run header (the "yyyy-mm-dd hh:nn:ss.mmm > " lines).
    QStringList logLines() const {
        QStringList out;
        for (const QString& line : lines())
            if (line.size() > 23 && line[19] == QLatin1Char('.') && line.mid(23, 3) == QLatin1String(" > "))
                out << line.mid(26);
        return out;
    }

    testsupport::TempDir dir;
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 7), Qt::UTC)};
};
