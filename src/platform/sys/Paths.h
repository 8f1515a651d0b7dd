#pragma once

#include <QString>
#include <functional>

namespace platform::sys {

// The program's folder: where it keeps ErrorLog.txt, Databases/, Reports/ and
// the other files the program reads and writes beside itself. Paths use "/".
//
// $VARNOKE_HOME when set; else the executable's folder when it is writable;
// else the per-user data folder (AppDataLocation), seeded once from the
// executable's folder (its Databases/ and Help/ folders and the plain files
// beside the executable; files already there are kept).
QString programFolder();

// The folder of the running executable.
QString executableFolder();

// The pieces programFolder() decides from, so the choice can be tested.
struct ProgramFolderSources {
    QString home;             // $VARNOKE_HOME, empty when unset
    QString executableFolder;
    QString userDataFolder;   // the per-user fallback
    std::function<bool(const QString&)> isWritable; // empty: the file system's answer
};
QString resolveProgramFolder(const ProgramFolderSources& sources);

// Copies into target what the program needs from source (see programFolder),
// once: a marker file in target records that it was done. Existing files in
// target are not replaced. Returns false when target cannot be made.
bool seedProgramFolder(const QString& source, const QString& target);

// folder + "/" + name, with exactly one "/" between them; either may be empty.
QString joinPath(const QString& folder, const QString& name);

// The path with every "\" turned into "/".
QString toSlashes(const QString& path);

} // namespace platform::sys
