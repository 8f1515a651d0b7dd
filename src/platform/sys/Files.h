#pragma once

#include <QDateTime>
#include <QString>

// File operations that fail with the runtime error numbers the program tests,
// thrown as platform::Error:
//   53 "File not found"          the source file is absent
//   58 "File already exists"     the target exists and may not be replaced
//   61 "Disk full"
//   70 "Permission denied"
//   75 "Path/File access error"  anything else the system refuses
//   76 "Path not found"          a folder on the way is absent
namespace platform::sys {

// Copies a regular file. The copy is written under a temporary name in the
// target's folder and renamed over the target only when complete, so a
// failed copy leaves neither a half file under the target name nor a damaged
// earlier target. Without overwrite an existing target gives 58.
void copyFile(const QString& source, const QString& target, bool overwrite);

// Moves (renames) a file or folder; across file systems a file is copied and
// the source deleted. Without overwrite an existing target gives 58; with it,
// an existing target file is replaced in one step.
void moveFile(const QString& source, const QString& target, bool overwrite = false);

// Deletes a file (53 when absent; a folder gives 75).
void deleteFile(const QString& path);
// Deletes a folder; one that is not empty only when recursive (else 75).
void deleteFolder(const QString& path, bool recursive = false);

// Creates one folder (76 when its parent is absent, 75 when it exists);
// with parents, every missing folder on the way and no error when it exists.
void createFolder(const QString& path, bool parents = false);

bool fileExists(const QString& path);   // a regular file (or a link to one)
// Whether a regular file is there, as fileExists; 52 "Bad file name or
// number" when the text can name no file (too long, a NUL, a loop of links).
bool lookUpFile(const QString& path);
// Whether a folder is there, as folderExists; 52 as lookUpFile.
bool lookUpFolder(const QString& path);
bool folderExists(const QString& path); // a folder (or a link to one)
bool pathExists(const QString& path);   // any entry; false for the empty path

qint64 fileSize(const QString& path);         // 53 when absent
QDateTime fileModified(const QString& path);  // local time of last change; 53 when absent

} // namespace platform::sys
