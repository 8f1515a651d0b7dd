/*
 * Gives tests a temporary folder that removes itself, paths to fixtures below the folder named by
 * VARNOKE_SOURCE_DIR, and reading and writing of whole files.
 */
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace testsupport {

TempDir::TempDir() { dir_.setAutoRemove(true); }

QString fixture(const QString& relative) {
    return qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/fixtures/") + relative;
}

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as a failure too; the test is marked failed but runs on.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

} // namespace testsupport
