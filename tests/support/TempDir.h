#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A temporary folder for one test, removed when the test ends.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Full path of a file under tests/fixtures.
QString fixture(const QString& relative);

} // namespace testsupport

namespace testsupport {

// Writes a file whole, creating its folder; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& data);
// A file's bytes, or "<absent>" when it cannot be read.
QByteArray readFile(const QString& path);

} // namespace testsupport
