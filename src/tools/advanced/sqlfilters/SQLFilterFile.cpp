/*
 * Writes the filters to a text file and reads them back, two lines for each: the caption, then the
 * expression. Line breaks within an expression are swapped for a marker on writing and put back on
 * reading, so that each expression fills exactly one line. The texts pass through the caller's
 * functions, which keeps this code independent of the window.
 */
#include "tools/advanced/sqlfilters/SQLFilterFile.h"

#include "platform/core/Error.h"
#include "platform/sys/LineReader.h"

#include <QFile>

namespace SQLFilterFile {

namespace {

const QString kMarker = QStringLiteral("<CRLF>");
const QString kCRLF = QStringLiteral("\r\n");

// Every occurrence of what, searched from the start and never again in what
// was put in its place.
QString replaceAll(const QString& text, const QString& what, const QString& with) {
    // The searched text must not be empty, or the search position would never advance.
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(what, from, Qt::CaseSensitive); at >= 0;
         at = text.indexOf(what, from, Qt::CaseSensitive)) {
        out += QStringView(text).mid(from, at - from);
        out += with;
        from = at + what.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

[[noreturn]] void pastEnd() { throw platform::Error(62, QStringLiteral("Input past end of file")); }

} // namespace

// An expression of "A", a line break and "B" becomes "A<CRLF>B".
QString ReplaceCRLF(const QString& text) { return replaceAll(text, kCRLF, kMarker); }

QString RestoreCRLF(const QString& text) { return replaceAll(text, kMarker, kCRLF); }

void Write(const QString& pathname, const std::function<QString(int)>& caption,
           const std::function<QString(int)>& expression) {
    QFile file(pathname);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::Error(75, QStringLiteral("Path/File access error: ") + pathname);
    const auto line = [&file, &pathname](const QString& text) {
        const QByteArray bytes = (text + kCRLF).toUtf8();
        if (file.write(bytes) != bytes.size())
            throw platform::Error(57, QStringLiteral("Device I/O error: ") + pathname);
    };
    for (int n = 0; n < kFilters; ++n) {
        line(caption(n));
        line(ReplaceCRLF(expression(n)));
    }
    // Buffered bytes are forced out here, while a failure can still be thrown.
    if (!file.flush())
        throw platform::Error(57, QStringLiteral("Device I/O error: ") + pathname);
}

void Read(const QString& pathname, const std::function<void(int, const QString&)>& setCaption,
          const std::function<void(int, const QString&)>& setExpression) {
    platform::sys::LineReader reader;
    reader.open(pathname);
    QString line;
    for (int n = 0; n < kFilters; ++n) {
        if (!reader.readLine(line))
            pastEnd();
        setCaption(n, line);
        if (!reader.readLine(line))
            pastEnd();
        setExpression(n, RestoreCRLF(line));
        // A file may end early, but only after an expression. Six lines restore three filters;
        // with five, the third caption is set and then error 62 is thrown.
        if (reader.atEnd())
            break;
    }
}

} // namespace SQLFilterFile
