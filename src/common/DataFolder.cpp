#include "common/DataFolder.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/OsIdentity.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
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

void logAbsence(const QString& parent, Presence p) {
    if (p == Presence::Inaccessible)
        DebugLog(QStringLiteral("   ") + parent + QStringLiteral(" is inaccessible"));
    else
        DebugLog(QStringLiteral("   ") + parent + QStringLiteral("does not exist"));
}

QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

DataFolderSources SystemDataFolderSources() {
    DataFolderSources s;
    s.platform = GetOSPlatform();
    s.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    s.appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    s.programFolder = platform::sys::programFolder();
    return s;
}

void CreateDataFolder() { CreateDataFolder(SystemDataFolderSources()); }

void CreateDataFolder(const DataFolderSources& sources) {
    int state = 0;
    try {
        state = 1;
        DebugLog(QStringLiteral("Common.CreateDataFolder"));
        const qint32 platform = sources.platform;
        bool found = false;
        if (platform == 2) {
            state = 4;
            DataFolderParentPathname = sources.documents;
            DebugLog(QStringLiteral("   OSPlatform = ") + QString::number(platform) +
                     QStringLiteral(", DataFolderParentPathname = ") + DataFolderParentPathname);
            Presence p = presence(DataFolderParentPathname);
            found = p == Presence::Exists;
            if (!found) {
                state = 5;
                logAbsence(DataFolderParentPathname, p);
                DataFolderParentPathname = sources.appData;
                DebugLog(QStringLiteral("   trying ") + DataFolderParentPathname);
                state = 6;
                p = presence(DataFolderParentPathname);
                found = p == Presence::Exists;
                if (!found) {
                    state = 7;
                    logAbsence(DataFolderParentPathname, p);
                }
            }
        }
        state = 8;
        if (found) {
            DataFolderPathname = platform::sys::joinPath(DataFolderParentPathname, QStringLiteral("Ostrim"));
        } else {
            state = 9;
            DataFolderParentPathname = ContainingDirectory(withoutTrailingSlash(sources.programFolder));
            DebugLog(QStringLiteral("   DataFolderParentPathname doesn't exist; using ") + DataFolderParentPathname);
            DataFolderPathname = DataFolderParentPathname +
                                 (DataFolderParentPathname.endsWith(u'/') ? QString() : QStringLiteral("/")) +
                                 QStringLiteral("Data");
        }
        state = 10;
        DebugLog(QStringLiteral("Common.CreateDataFolder: DataFolderPathname = ") + DataFolderPathname);
        if (presence(DataFolderPathname) == Presence::Exists) {
            state = 11;
            DebugLog(QStringLiteral("   DataFolder exists: ") + DataFolderPathname);
            return;
        }
        state = 12;
        QDir().mkdir(DataFolderPathname);
        state = 13;
        if (presence(DataFolderPathname) == Presence::Exists)
            return;

        // Last resort: the suite folder in the user's application-data folder.
        state = 14;
        const QString lastResort = platform::sys::joinPath(sources.appData, QStringLiteral("Ostrim"));
        DebugLog(QStringLiteral("Common.CreateDataFolder: can't create ") + DataFolderPathname +
                 QStringLiteral(" - will try ") + lastResort);
        DataFolderParentPathname = sources.appData;
        DataFolderPathname = lastResort;
        state = 15;
        if (!sources.appData.isEmpty() && presence(DataFolderPathname) == Presence::Exists)
            return;
        state = 16;
        if (!sources.appData.isEmpty())
            QDir().mkpath(DataFolderPathname);
        state = 17;
        if (!sources.appData.isEmpty() && presence(DataFolderPathname) == Presence::Exists)
            return;
        state = 18;
        DebugLog(QStringLiteral("Common.CreateDataFolder: can't create ") + DataFolderPathname);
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
