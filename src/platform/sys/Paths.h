#pragma once

#include <QString>

namespace platform::sys {

// Two folders, kept apart so that cleaning or rebuilding the program never
// touches what the operator owns:
//
// programFolder(): the operator's own files. The logs and the databases and
// lists the operator downloads or installs (Databases/), Reports/, Backups/,
// the data folder (Data/, the QSO audio), ErrorLog.txt and the files the
// program writes for its online services. $VARNOKE_HOME when set (tests and
// benches), else "Varnoke" in the user's data folder ($XDG_DATA_HOME, by
// default ~/.local/share). Made when first asked for. Paths use "/".
QString programFolder();

// installedFolder(): the program's own reference data, read from where the
// program is installed or built (its Databases/ and Help/): the folder of the
// running executable. The program never writes there.
QString installedFolder();

// The folder of the running executable.
QString executableFolder();

// Where earlier versions kept the operator's files: the executable's folder.
// A log found there is used where it is; nothing is moved. Empty when
// $VARNOKE_HOME names the operator's folder.
QString formerProgramFolder();

// Where the program reads the file or folder relative ("Databases/DXCC.mdb",
// "Help"): in programFolder() when it is there (the operator installed or
// downloaded it), else in installedFolder() when it is there, else in
// programFolder() (where a missing file is reported and where it belongs).
QString readablePath(const QString& relative);

// The pieces programFolder() decides from, so the choice can be tested.
struct ProgramFolderSources {
    QString home;           // $VARNOKE_HOME, empty when unset
    QString userDataFolder; // $XDG_DATA_HOME or its default
};
QString resolveProgramFolder(const ProgramFolderSources& sources);

// readablePath() with the two folders given.
QString readablePathIn(const QString& userFolder, const QString& installed, const QString& relative);

// folder + "/" + name, with exactly one "/" between them; either may be empty.
QString joinPath(const QString& folder, const QString& name);

// The path with every "\" turned into "/".
QString toSlashes(const QString& path);

} // namespace platform::sys
