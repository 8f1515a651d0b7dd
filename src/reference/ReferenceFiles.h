#pragma once

#include <QString>
#include <QStringList>

// The reference list files of the Databases folders.
namespace CorvelModule {

// The Databases folder of the operator's folder (platform::sys::programFolder):
// where the program writes, and where the operator installs a file.
QString DatabasesFolder();
// The file name of the Databases folders as the program reads it: the
// operator's copy when there is one, else the one installed with the program
// (platform::sys::readablePath).
QString ReadableDatabasesFile(const QString& name);
// The pathname of userFile in the operator's Databases folder when that file
// exists, else ReadableDatabasesFile(defaultFile) (whether or not it exists).
QString ReferenceFile(const QString& userFile, const QString& defaultFile);
// The file's lines (UTF-8; a line ends at LF, CR LF or CR). Throws
// platform::Error 53 when the file does not exist, 75 when it cannot be read.
QStringList ReadTextLines(const QString& pathname);

} // namespace CorvelModule
