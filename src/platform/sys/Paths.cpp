#include "platform/sys/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace platform::sys {

namespace {

const QString kSeedMarker = QStringLiteral(".seeded");

bool writableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

// Copies a folder's files into target, keeping files already there.
bool copyTree(const QString& source, const QString& target) {
    if (!QDir().mkpath(target))
        return false;
    bool ok = true;
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir from(source);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString dest = joinPath(target, from.relativeFilePath(path));
        if (info.isDir())
            ok = QDir().mkpath(dest) && ok;
        else if (!QFileInfo::exists(dest))
            ok = QFile::copy(path, dest) && ok;
    }
    return ok;
}

} // namespace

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
    if (folderSlash || nameSlash)
        return folder + name;
    return folder + u'/' + name;
}

QString executableFolder() { return toSlashes(QCoreApplication::applicationDirPath()); }

bool seedProgramFolder(const QString& source, const QString& target) {
    if (!QDir().mkpath(target))
        return false;
    const QString marker = joinPath(target, kSeedMarker);
    if (QFileInfo::exists(marker) || source.isEmpty() || !QFileInfo(source).isDir())
        return true;
    bool ok = true;
    for (const QString& folder : {QStringLiteral("Databases"), QStringLiteral("Help")}) {
        const QString from = joinPath(source, folder);
        if (QFileInfo(from).isDir())
            ok = copyTree(from, joinPath(target, folder)) && ok;
    }
    // The plain files beside the executable (configuration and data files);
    // programs are not copied.
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : files) {
        if (f.isExecutable() || f.fileName() == kSeedMarker)
            continue;
        const QString dest = joinPath(target, f.fileName());
        if (!QFileInfo::exists(dest))
            ok = QFile::copy(f.filePath(), dest) && ok;
    }
    if (ok) {
        QFile m(marker);
        ok = m.open(QIODevice::WriteOnly);
    }
    return ok;
}

QString resolveProgramFolder(const ProgramFolderSources& sources) {
    if (!sources.home.isEmpty())
        return toSlashes(QDir::cleanPath(sources.home));
    const auto writable = sources.isWritable ? sources.isWritable : writableFolder;
    const QString exe = toSlashes(QDir::cleanPath(sources.executableFolder));
    if (!exe.isEmpty() && writable(exe))
        return exe;
    const QString user = toSlashes(QDir::cleanPath(sources.userDataFolder));
    seedProgramFolder(exe, user);
    return user;
}

QString programFolder() {
    ProgramFolderSources sources;
    sources.home = qEnvironmentVariable("VARNOKE_HOME");
    if (sources.home.isEmpty()) {
        sources.executableFolder = executableFolder();
        sources.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    return resolveProgramFolder(sources);
}

} // namespace platform::sys
