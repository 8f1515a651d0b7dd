/*
 * Decides which folders the program reads from and writes to, and builds paths inside them.
 * programFolder() gathers the environment's values, leaves the choice to resolveProgramFolder()
 * and creates the result; readablePath() then looks there before the installed folder. The
 * functions taking their folders as arguments do not consult the environment themselves.
 */
#include "platform/sys/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace platform::sys {

QString toSlashes(const QString& path) {
    QString out = path;
    out.replace(u'\\', u'/');
    return out;
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    const bool folderSlash = folder.endsWith(u'/');
    const bool nameSlash = name.startsWith(u'/');
    if (folderSlash && nameSlash)
        return folder + name.mid(1);
    // One slash is already present: "a/" with "b" and "a" with "/b" both give "a/b".
    if (folderSlash || nameSlash)
        return folder + name;
    return folder + u'/' + name;
}

QString executableFolder() { return toSlashes(QCoreApplication::applicationDirPath()); }

QString installedFolder() { return executableFolder(); }

QString formerProgramFolder() {
    // An empty variable counts as unset, the same test programFolder() applies, so the two agree
    // on whether the variable is in force.
    return qEnvironmentVariableIsEmpty("VARNOKE_HOME") ? executableFolder() : QString();
}

QString resolveProgramFolder(const ProgramFolderSources& sources) {
    if (!sources.home.isEmpty())
        return toSlashes(QDir::cleanPath(sources.home));
    return toSlashes(QDir::cleanPath(joinPath(sources.userDataFolder, QStringLiteral("Varnoke"))));
}

QString programFolder() {
    ProgramFolderSources sources;
    sources.home = qEnvironmentVariable("VARNOKE_HOME");
    if (sources.home.isEmpty())
        sources.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = resolveProgramFolder(sources);
    // Made once for each folder the process is given: the error log and the
    // first log are written before anything else would make it.
    static QMutex mutex;
    static QString made;
    const QMutexLocker lock(&mutex);
    // made changes only on success, so a failed creation is tried again at the next call. The
    // folder is returned either way, and the caller meets the failure when it uses the path.
    if (folder != made && QDir().mkpath(folder))
        made = folder;
    return folder;
}

QString readablePathIn(const QString& userFolder, const QString& installed, const QString& relative) {
    const QString own = joinPath(userFolder, relative);
    if (QFileInfo::exists(own) || installed.isEmpty())
        return own;
    const QString shipped = joinPath(installed, relative);
    // When neither place has the entry, the answer is the path in the user's folder, so the result
    // may name something absent.
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString readablePath(const QString& relative) {
    return readablePathIn(programFolder(), installedFolder(), relative);
}

} // namespace platform::sys
