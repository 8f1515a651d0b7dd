#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// Version texts: the running program's version, the digit form in which
// versions are stored and compared, and the version of a file on disk.
namespace Common {

struct FileVersionInfo {
    QString VersionText; // empty: no file examined; "?": the file has no version
    qint16 Major = 0;
    qint16 Minor = 0;
    qint16 Revision = 0;
};

struct ProgramVersion {
    int major = 0, minor = 0, revision = 0;
};

// The running program's version: QCoreApplication::applicationVersion() when
// it holds "major.minor.revision", else the version this build was made as.
ProgramVersion RunningVersion();

// "major.minor.revision" of the running program.
QString Version();

// The digits of a dotted version written one after the other: parts 1-3 of a
// version of up to three parts, parts 1, 2 and 4 of a four- or five-part one
// (4.12.0.3 and 4.12.3 both give "4123").
QString GetVersionValue(const QString& version);

// The version of a file; an empty record when the name is blank or no such
// file exists.
FileVersionInfo GetFileVersion(const QString& pathname);

// Reads the dotted version text a file carries, empty when it carries none.
// Executables here carry no version resource: the default reader answers the
// program's own version (as major.minor.0.revision) for the running
// executable and nothing for any other file. Tests and later layers may
// replace it; an empty function restores the default.
void SetFileVersionReader(std::function<QString(const QString& pathname)> reader);

} // namespace Common
