#pragma once

#include <QString>
#include <QtGlobal>

// The suite's per-user data folder: "Ostrim" in the user's documents folder,
// else in the user's application-data folder, else "Data" beside the program
// folder; the program folder itself when none of them can be had.
namespace Common {

// Where the data folder is sought.
struct DataFolderSources {
    qint32 platform = 2;   // the operating system family (GetOSPlatform)
    QString documents;     // the user's documents folder
    QString appData;       // the user's application-data folder
    QString programFolder; // the program's folder
};

// The sources of this system: documents and generic application-data folders
// of QStandardPaths, the program folder, GetOSPlatform.
DataFolderSources SystemDataFolderSources();

// Decides where the data folder is and creates it (start-up, before
// EnsureDataFolder). Failures to create a folder show only in debug lines.
void CreateDataFolder();
void CreateDataFolder(const DataFolderSources& sources);

// Falls back to the program folder when the data folder is missing.
void EnsureDataFolder();
void EnsureDataFolder(const QString& programFolder);

QString GetDataFolderPathname();
// The folder in which the data folder was sought or created.
QString GetDataFolderParentPathname();

} // namespace Common
