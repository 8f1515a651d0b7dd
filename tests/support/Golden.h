#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// Compares a written file's bytes with its golden copy under
// tests/<folder>/golden/<name>. With VARNOKE_UPDATE_GOLDEN=1 the golden copy
// is rewritten from the actual bytes (for review in the diff) instead; on a
// difference the actual bytes are left beside the temporary folder's
// <name>.actual.
inline void expectGolden(const QByteArray& actual, const QString& folder, const QString& name) {
    const QString path =
        qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/") + folder + QStringLiteral("/golden/") + name;
    if (qEnvironmentVariableIntValue("VARNOKE_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << qPrintable(path);
        out.write(actual);
        return;
    }
    QFile in(path);
    const QByteArray golden = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    EXPECT_EQ(actual, golden) << qPrintable(name);
    if (actual == golden)
        return;
    QFile out(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral(".actual"));
    if (out.open(QIODevice::WriteOnly))
        out.write(actual);
}

} // namespace testsupport
