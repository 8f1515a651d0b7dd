#pragma once

#include <QString>

// Pathname helpers shared by reports, backups and imports. Paths use "/".
namespace Common {

// Moves a file over an existing destination; false (and a debug line or an
// error line) when it could not.
bool MoveFile(const QString& source, const QString& destination);

// The pathname without the extension of its file name: the text before the
// last "." of the file name, unless that "." begins the name ("/a/.profile"
// stays as it is). Dots in folder names are not extensions.
QString StripExtension(const QString& pathname);

// The text with every "\" and "/" replaced by "-" and its control characters
// (tab, line ends, escape, ...) left out (callsigns in file names).
QString Safefilename(const QString& text);

// The folder part: the text before the last "/"; "/" for a file in the root
// folder; empty when there is no "/".
QString ContainingDirectory(const QString& pathname);

// The file-name part: the text after the last "/" (the whole text without one).
QString SimpleName(const QString& pathname);

// Full pathname of the running executable; empty when it cannot be found.
QString GetModulePathname();

} // namespace Common
