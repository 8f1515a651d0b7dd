/*
 * Chooses and creates the folder for the program's data and remembers it, with its parent, in two
 * variables that the getters return. CreateDataFolder runs first and leaves both names empty when
 * "Data" cannot be made. EnsureDataFolder then checks the result and falls back to the operator's
 * folder. Failures end in the log, not with the caller.
 */
#include "common/DataFolder.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/OsIdentity.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace Common {

namespace {

// Both names are empty until one of the functions below sets them, and EnsureDataFolder takes an
// empty data folder name as "not made".
QString DataFolderPathname;
QString DataFolderParentPathname;

enum class Presence { Exists, Missing, Inaccessible };

// Any entry of that name (folder or file) counts; a failing test that is not
// "no such entry" counts as inaccessible.
Presence presence(const QString& path) {
    if (path.isEmpty())
        return Presence::Missing;
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as missing.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return Presence::Exists;
    // ENOTDIR means that a part of the path is a file, so nothing can exist below it.
    return errno == ENOENT || errno == ENOTDIR ? Presence::Missing : Presence::Inaccessible;
}

QString withoutTrailingSlash(QString path) {
    // The size test keeps "/" itself. Without the trimming, ContainingDirectory would cut
    // "/home/op/" to "/home/op" instead of "/home".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

void CreateDataFolder() { CreateDataFolder(platform::sys::programFolder()); }

void CreateDataFolder(const QString& programFolder) {
    // The step reached, named with an unexpected failure.
    int state = 0;
    try {
        state = 1;
        DebugLog(QStringLiteral("Common.CreateDataFolder"));
        const qint32 platform = GetOSPlatform();
        // The data folder's parent is the operator's folder, with the
        // operator's Databases, Reports and Backups folders in it.
        state = 4;
        DataFolderParentPathname = withoutTrailingSlash(programFolder);
        DebugLog(QStringLiteral("   OSPlatform = ") + QString::number(platform) +
                 QStringLiteral(", DataFolderParentPathname = ") + DataFolderParentPathname);
        // mkpath also makes missing parents, so the operator's folder itself comes into being
        // here, before its presence is tested below.
        for (const char* sub : {"Databases", "Reports", "Backups"}) {
            const QString path = platform::sys::joinPath(DataFolderParentPathname, QLatin1String(sub));
            if (!QDir().mkpath(path))
                DebugLog(QStringLiteral("Common.CreateDataFolder: can't create ") + path);
        }
        const Presence parent = presence(DataFolderParentPathname);
        if (parent != Presence::Exists) {
            state = 5;
            DebugLog(QStringLiteral("   ") + DataFolderParentPathname +
                     (parent == Presence::Inaccessible ? QStringLiteral(" is inaccessible")
                                                       : QStringLiteral("does not exist")));
        }
        state = 8;
        if (parent != Presence::Exists) {
            state = 9;
            // One level up takes its place: with "/home/op" missing, the parent becomes "/home"
            // and the data folder "/home/Data".
            DataFolderParentPathname = ContainingDirectory(DataFolderParentPathname);
            DebugLog(QStringLiteral("   DataFolderParentPathname doesn't exist; using ") + DataFolderParentPathname);
        }
        // The slash is added only when absent, so that the root gives "/Data" and not "//Data".
        DataFolderPathname = DataFolderParentPathname +
                             (DataFolderParentPathname.endsWith(u'/') ? QString() : QStringLiteral("/")) +
                             QStringLiteral("Data");
        state = 10;
        DebugLog(QStringLiteral("Common.CreateDataFolder: DataFolderPathname = ") + DataFolderPathname);
        if (presence(DataFolderPathname) == Presence::Exists) {
            state = 11;
            DebugLog(QStringLiteral("   DataFolder exists: ") + DataFolderPathname);
            return;
        }
        state = 12;
        // The result of mkdir is not needed, because the presence test after it decides.
        QDir().mkdir(DataFolderPathname);
        state = 13;
        if (presence(DataFolderPathname) == Presence::Exists)
            return;
        state = 18;
        DebugLog(QStringLiteral("Common.CreateDataFolder: can't create ") + DataFolderPathname);
        // Empty names make EnsureDataFolder take its fallback.
        DataFolderPathname.clear();
        DataFolderParentPathname.clear();
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.CreateDataFolder, State = ") + QString::number(state));
    }
}

void EnsureDataFolder() { EnsureDataFolder(platform::sys::programFolder()); }

void EnsureDataFolder(const QString& programFolder) {
    try {
        DebugLog(QStringLiteral("Common.EnsureDataFolder"));
        // An inaccessible folder is replaced as well as a missing one. For "/home/op" the fallback
        // sets the data folder to "/home/op" and its parent to "/home".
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
