/*
 * Checks a path or address and hands it to another program. Documents, folders and mail go to the
 * desktop's association, while web and local pages pass through openInBrowser(), which prefers the
 * browser set by setBrowserPath(). Each open function makes its checks before the hand-over and
 * returns false when one fails. A true result says nothing about whether the other program managed
 * to show the content.
 */
#include "platform/sys/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform::sys {

namespace {

QString& browser() {
    static QString path;
    return path;
}

// Opens a URL in the configured browser when there is one, else in the
// desktop's default program for it.
bool openInBrowser(const QUrl& url) {
    const QString program = browser().trimmed();
    if (program.isEmpty())
        return QDesktopServices::openUrl(url);
    // An argument list, never a shell: nothing in the address is interpreted.
    return QProcess::startDetached(program, {url.toString(QUrl::FullyEncoded)});
}

// An existing regular file that is not a program.
bool isOpenableDocument(const QString& path) {
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !isProgramFile(path);
}

} // namespace

void setBrowserPath(const QString& path) { browser() = path; }

QString browserPath() { return browser(); }

// Either sign is enough: an execute bit for anyone, or a listed suffix in any letter case. Only
// the last suffix counts, so "notes.pdf.exe" is judged by "exe". Existence is not tested here;
// isOpenableDocument() does that.
bool isProgramFile(const QString& path) {
    const QFileInfo info(path);
    const QFile::Permissions exec = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    if (info.permissions() & exec)
        return true;
    // Files the desktop starts as programs through their association.
    static const QStringList programSuffixes = {
        QStringLiteral("desktop"), QStringLiteral("exe"),  QStringLiteral("com"), QStringLiteral("bat"),
        QStringLiteral("cmd"),     QStringLiteral("msi"),  QStringLiteral("scr"), QStringLiteral("pif"),
        QStringLiteral("jar"),     QStringLiteral("appimage"), QStringLiteral("sh"), QStringLiteral("run"),
    };
    return programSuffixes.contains(info.suffix(), Qt::CaseInsensitive);
}

bool openDocument(const QString& path) {
    if (!isOpenableDocument(path))
        return false;
    // A file URL needs the full path, as the receiving program may have another working folder.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool openFolder(const QString& path) {
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    // isProgramFile() is not asked here, because folders normally carry execute permission as the
    // right to enter them.
    if (!info.isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool openWebPage(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    // A host is required, so text without a scheme, such as a bare file name, stops here.
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return openInBrowser(u);
}

bool openLocalPage(const QString& path, const QString& anchor) {
    if (!isOpenableDocument(path))
        return false;
    QUrl u = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // The anchor is set apart from the path, so a "#" in the file's name remains part of the name.
    if (!anchor.isEmpty())
        u.setFragment(anchor);
    return openInBrowser(u);
}

bool openMail(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return false;
    // "@" is left readable while "?" becomes "%3F" and "&" becomes "%26", so the text remains one
    // recipient and cannot open a header part.
    const QUrl u = QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(trimmed, "@"), QUrl::StrictMode);
    if (!u.isValid())
        return false;
    return QDesktopServices::openUrl(u);
}

} // namespace platform::sys
