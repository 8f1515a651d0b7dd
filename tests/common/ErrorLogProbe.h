#pragma once

#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "support/TempDir.h"

#include <QFile>
#include <QString>

// Points the error log at a fresh file for one test and reads back what was
// written to it; the log goes back where it was when the probe ends (its
// file goes with the probe's folder).
class ErrorLogProbe {
public:
    explicit ErrorLogProbe(bool debug = false) : previous_(Common::ErrorLogPathname()) {
        Common::Initialize(dir_.file(QStringLiteral("ErrorLog.txt")));
        Common::SetDebug(debug);
    }
    ~ErrorLogProbe() {
        Common::SetDebug(false);
        Common::Initialize(previous_);
    }

    QString text() const {
        QFile f(Common::ErrorLogPathname());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(f.readAll());
    }
    bool contains(const QString& part) const { return text().contains(part); }
    qsizetype count(const QString& part) const { return text().count(part); }

private:
    QString previous_;
    testsupport::TempDir dir_;
};
