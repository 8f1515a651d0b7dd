#pragma once

#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace testsupport {

// The shipped QTH definitions copied into the program folder's Databases
// folder, where the QTH arrays are read from; the copy's path, or an empty
// text when it could not be made.
inline QString InstallShippedQTHFile() {
    const QString target = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/QTH.txt"));
    QDir().mkpath(platform::sys::programFolder() + QStringLiteral("/Databases"));
    QFile::remove(target);
    return QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/QTH.txt"), target)
               ? target
               : QString();
}

} // namespace testsupport
