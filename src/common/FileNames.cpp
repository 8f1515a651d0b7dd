/*
 * Moves files and takes pathnames apart. The name functions work on the string alone, with "/" as
 * the separator, and do not look at the disk. MoveFile goes through platform::sys and turns its
 * exceptions into a logged error and false.
 */
#include "common/FileNames.h"

#include "common/ErrorLog.h"
#include "platform/core/Error.h"
#include "platform/sys/Files.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Common {

bool MoveFile(const QString& source, const QString& destination) {
    DebugLog(QStringLiteral("common.MoveFile, SourcePath = ") + source + QStringLiteral(", DestPath = ") +
             destination);
    try {
        if (platform::sys::pathExists(destination)) {
            try {
                platform::sys::deleteFile(destination);
            } catch (const std::exception&) {
                // Whether the destination is still there decides below.
            }
        }
        if (platform::sys::pathExists(destination)) {
            DebugLog(QStringLiteral("Common.MoveFile: can't delete existing ") + destination);
            return false;
        }
        platform::sys::moveFile(source, destination, false);
        return true;
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.MoveFile"));
        return false;
    }
}

QString StripExtension(const QString& pathname) {
    // Without a slash, lastIndexOf gives -1 and the name starts at 0.
    const int nameStart = pathname.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = pathname.lastIndexOf(QLatin1Char('.'));
    // The dot must lie beyond the name's first character: "/a/x.tar.gz" becomes "/a/x.tar", while
    // "/a/.profile" and "/a.b/file" stay whole.
    if (dot > nameStart)
        return pathname.left(dot);
    return pathname;
}

QString Safefilename(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // "AC/DC" becomes "AC-DC", so the text cannot name a subfolder; control characters are
        // dropped.
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            result += QLatin1Char('-');
        else if (c.category() != QChar::Other_Control)
            result += c;
    }
    return result;
}

QString ContainingDirectory(const QString& pathname) {
    const int slash = pathname.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    // "/log" lies in the root, where left(0) would give an empty string, the answer for a name
    // without a folder.
    if (slash == 0)
        return QStringLiteral("/");
    return pathname.left(slash);
}

QString SimpleName(const QString& pathname) { return pathname.mid(pathname.lastIndexOf(QLatin1Char('/')) + 1); }

QString GetModulePathname() {
    // Before the application object exists, the /proc link supplies the path.
    QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (path.isEmpty())
        path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return path;
}

} // namespace Common
