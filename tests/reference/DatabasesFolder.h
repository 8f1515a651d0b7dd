#pragma once

#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "platform/forms/Lists.h"
#include "platform/sys/Paths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace reflisttest {

// The program's Databases folder emptied for one test, files written into it,
// and the error log pointed at a fresh file whose lines the test can read.
class DatabasesFolder {
public:
    explicit DatabasesFolder(bool debug = false) {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        Common::Initialize(log_.file(QStringLiteral("ErrorLog.txt")));
        Common::SetDebug(debug);
    }
    ~DatabasesFolder() {
        Common::SetDebug(false);
        QDir(folder()).removeRecursively();
    }

    static QString folder() { return platform::sys::programFolder() + QStringLiteral("/Databases"); }
    static QString path(const QString& name) { return folder() + QLatin1Char('/') + name; }

    static void write(const QString& name, const QByteArray& content) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(content);
    }
    // Copies a file the build generated into the program's Databases folder.
    static bool copyGenerated(const QString& name) {
        const QString from = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/") + name;
        QFile::remove(path(name));
        return QFile::copy(from, path(name));
    }

    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }
    qsizetype logCount(const QString& part) const { return errorLog().count(part); }

private:
    testsupport::TempDir log_;
};

inline QString s(const char* text) { return QString::fromUtf8(text); }

// A selector's entries in list order.
inline QStringList selectorEntries(const platform::forms::ComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.listCount(); ++i)
        out << box.list(i);
    return out;
}

} // namespace reflisttest
