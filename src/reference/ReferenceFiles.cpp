/*
 * Finds the reference list files and reads them as lines of text. ReferenceFile prefers the
 * operator's own file and otherwise falls back to the default name through ReadableDatabasesFile.
 * ReadTextLines then takes any pathname and throws on failure, so callers that can do without the
 * file test for it first or catch the error.
 */
#include "reference/ReferenceFiles.h"

#include "platform/core/Error.h"
#include "platform/sys/Paths.h"

#include <QFile>
#include <QRegularExpression>

namespace CorvelModule {

QString DatabasesFolder() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases"));
}

QString ReadableDatabasesFile(const QString& name) {
    return platform::sys::readablePath(QStringLiteral("Databases/") + name);
}

QString ReferenceFile(const QString& userFile, const QString& defaultFile) {
    const QString user = platform::sys::joinPath(DatabasesFolder(), userFile);
    return QFile::exists(user) ? user : ReadableDatabasesFile(defaultFile);
}

QStringList ReadTextLines(const QString& pathname) {
    QFile file(pathname);
    if (!file.exists())
        throw platform::Error(platform::err::FileNotFound, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::err::PathFileAccessError, QStringLiteral("Path/File access error"));
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark left here would become part of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CR LF is tried first; otherwise it would count as two line ends with an empty line between
    // them.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // "A\nB\n" splits into "A", "B" and an empty text, which is dropped; an empty file gives no
    // lines at all.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the end of the last line, not an empty line after it
    return lines;
}

} // namespace CorvelModule
