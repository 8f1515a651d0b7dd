/*
 * Writes a log file to a second pathname, by plain file copy or through the database engine, and
 * sorts the error numbers a copy can raise into a few kinds of failure.
 */
#include "logdb/logfile/LogFileCopy.h"

#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

void CopyWholeLog(const QString& source, const QString& target) {
    dao::Engine& engine = dao::Engine::instance();
    if (!engine.isInUse(source)) {
        engine.releaseFile(source);
        platform::sys::copyFile(source, target, true);
        return;
    }
    const QString working = target + QStringLiteral(".copying");
    // A working file left by an interrupted copy goes first, so that compactDatabase starts
    // without one.
    if (platform::sys::fileExists(working))
        platform::sys::deleteFile(working);
    try {
        engine.compactDatabase(source, working);
        platform::sys::moveFile(working, target, true);
    } catch (...) {
        // The cleanup has its own try, so that a failing delete does not replace the copy's error,
        // which is thrown on below.
        try {
            if (platform::sys::fileExists(working))
                platform::sys::deleteFile(working);
        } catch (const std::exception&) {
        }
        throw;
    }
}

CopyFailure CopyFailureOf(qint32 n) {
    switch (n) {
    case platform::kCancelError: return CopyFailure::Cancelled;
    case 52: return CopyFailure::BadName;
    case 53:
    case dao::err::FileNotFound: return CopyFailure::NotFound;
    case 70:
    case dao::err::ReadOnly: return CopyFailure::Permission;
    case 61:
    case dao::err::OutOfResources:
    // A Windows error code wrapped in an HRESULT, negative because its top bit is set: 0x80070070
    // carries 0x70 (112), disk full.
    case -2147024784: return CopyFailure::DiskFull;
    case 75:
    case 76:
    case dao::err::DiskError:
    case dao::err::BadPath:
    case -2147024814: return CopyFailure::CannotCreate;
    default: return CopyFailure::Other;
    }
}

} // namespace CorvelModule
