#pragma once

#include <QString>

// The data folder: "Data" in the operator's folder (platform::sys::
// programFolder), which holds the QSO audio recordings and the pages the
// program downloads; the operator's folder itself when "Data" cannot be made.
namespace Common {

// Makes the operator's folder and its Databases, Reports, Backups and Data
// folders (start-up, before EnsureDataFolder). Failures to create a folder
// show only in debug lines.
void CreateDataFolder();
void CreateDataFolder(const QString& programFolder);

// Falls back to the operator's folder when the data folder is missing.
void EnsureDataFolder();
void EnsureDataFolder(const QString& programFolder);

QString GetDataFolderPathname();
// The folder in which the data folder was made.
QString GetDataFolderParentPathname();

} // namespace Common
