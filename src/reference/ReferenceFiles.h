#pragma once

#include <QString>
#include <QStringList>

// The reference list files of the program's Databases folder.
namespace CorvelModule {

// The Databases folder of the program's folder.
QString DatabasesFolder();
// The pathname of userFile in the Databases folder when that file exists,
// else of defaultFile there (whether or not it exists).
QString ReferenceFile(const QString& userFile, const QString& defaultFile);
// The file's lines (UTF-8; a line ends at LF, CR LF or CR). Throws
// platform::Error 53 when the file does not exist, 75 when it cannot be read.
QStringList ReadTextLines(const QString& pathname);

} // namespace CorvelModule
