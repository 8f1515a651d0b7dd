#include "common/DataFolder.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace Common {

namespace {

QString DataFolderPathname;
QString DataFolderParentPathname;

enum class Presence { Exists, Missing, Inaccessible };

// Any entry of that name (folder or file) counts; a failing test that is not
// "no such entry" counts as inaccessible.
Presence presence(const QString& path) {
    if (path.isEmpty())
        return Presence::Missing;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return Presence::Exists;
    return errno == ENOENT || errno == ENOTDIR ? Presence::Missing : Presence::Inaccessible;
}

QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

void CreateDataFolder() { CreateDataFolder(platform::sys::programFolder()); }

void CreateDataFolder(const QString& programFolder) {
    try {
        DebugLog(QStringLiteral("Common.CreateDataFolder"));
        const QString folder = withoutTrailingSlash(programFolder);
        for (const char* sub : {"Databases", "Reports", "Backups"}) {
            const QString path = platform::sys::joinPath(folder, QLatin1String(sub));
            if (!QDir().mkpath(path))
                DebugLog(QStringLiteral("Common.CreateDataFolder: can't create ") + path);
        }
        DataFolderParentPathname = folder;
        DataFolderPathname = platform::sys::joinPath(folder, QStringLiteral("Data"));
        DebugLog(QStringLiteral("Common.CreateDataFolder: DataFolderPathname = ") + DataFolderPathname);
        if (presence(DataFolderPathname) == Presence::Exists) {
            DebugLog(QStringLiteral("   DataFolder exists: ") + DataFolderPathname);
            return;
        }
        QDir().mkpath(DataFolderPathname);
        if (presence(DataFolderPathname) == Presence::Exists)
            return;
        DebugLog(QStringLiteral("Common.CreateDataFolder: can't create ") + DataFolderPathname);
        DataFolderPathname.clear();
        DataFolderParentPathname.clear();
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.CreateDataFolder"));
    }
}

void EnsureDataFolder() { EnsureDataFolder(platform::sys::programFolder()); }

void EnsureDataFolder(const QString& programFolder) {
    try {
        DebugLog(QStringLiteral("Common.EnsureDataFolder"));
        if (DataFolderPathname.isEmpty() || presence(DataFolderPathname) != Presence::Exists) {
            DataFolderPathname = withoutTrailingSlash(programFolder);
            DataFolderParentPathname = ContainingDirectory(DataFolderPathname);
            DebugLog(QStringLiteral("   DataFolderParentPathname = ") + DataFolderParentPathname);
            DebugLog(QStringLiteral("   DataFolderPathname = ") + DataFolderPathname);
        }
        DebugLog(QStringLiteral("Common.EnsureDataFolder DataFolderPathname = ") + DataFolderPathname);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.EnsureDataFolder"));
    }
}

QString GetDataFolderPathname() { return DataFolderPathname; }

QString GetDataFolderParentPathname() { return DataFolderParentPathname; }

} // namespace Common
