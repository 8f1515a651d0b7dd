#pragma once

#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "support/TempDir.h"

#include <QFile>
#include <QString>

// Points the error log at a fresh file for one test and reads back what was
// written to it.
class ErrorLogProbe {
public:
    explicit ErrorLogProbe(bool debug = false) {
        Common::Initialize(dir_.file(QStringLiteral("ErrorLog.txt")));
        Common::SetDebug(debug);
    }
    ~ErrorLogProbe() { Common::SetDebug(false); }

    QString text() const {
        QFile f(Common::ErrorLogPathname());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(f.readAll());
    }
    bool contains(const QString& part) const { return text().contains(part); }
    qsizetype count(const QString& part) const { return text().count(part); }

private:
    testsupport::TempDir dir_;
};
