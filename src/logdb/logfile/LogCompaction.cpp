#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogSession.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

namespace {

void reopenCompactedLog(const QString& pathname) { OpenLog(pathname, false, false, QString()); }

// Whether another connection, here or in another program, has the file
// open; the file is made whole on its own first when none here does.
bool referencedElsewhere(const QString& pathname) {
    dao::Engine& engine = dao::Engine::instance();
    if (engine.isInUse(pathname))
        return true;
    engine.releaseFile(pathname);
    return engine.isHeldElsewhere(pathname);
}

void deleteQuietly(const QString& path) {
    try {
        if (platform::sys::fileExists(path))
            platform::sys::deleteFile(path);
    } catch (const std::exception&) {
    }
}

} // namespace

QString UncompactedLogPathname() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/UncompactedLog.mdb"));
}

void CompactDatabase() {
    Common::DebugLog(QStringLiteral("CorvelModule.CompactDatabase"));
    platform::Dialogs& dialogs = platform::Dialogs::current();
    const bool wasOpen = LogOpen();
    // The log that is open; with none open, the file the pathname box names.
    const QString logPathname = wasOpen ? GetLogPathname() : Options::LogPathname();
    if (logPathname.isEmpty()) {
        dialogs.msgBox(QStringLiteral("No log file specified"));
        return;
    }
    if (wasOpen) {
        if (dialogs.msgBox(QStringLiteral("close, compact, and then re-open the log file ") + logPathname +
                               QStringLiteral(" ?"),
                           platform::vbYesNo) == platform::vbNo)
            return;
        CloseLog();
        platform::forms::doEvents();
    } else if (dialogs.msgBox(QStringLiteral("compact the log file ") + logPathname + QStringLiteral(" ?"),
                              platform::vbYesNo) == platform::vbNo) {
        return;
    }

    const QString uncompacted = UncompactedLogPathname();
    const QString working =
        Common::ContainingDirectory(logPathname) + QStringLiteral("/Compacting_") + Common::SimpleName(logPathname);
    try {
        if (referencedElsewhere(logPathname)) {
            if (wasOpen)
                reopenCompactedLog(logPathname);
            dialogs.msgBox(QStringLiteral("Compaction cannot be initiated because one or more applications are "
                                          "referencing the log file ") +
                           logPathname +
                           QStringLiteral(" ; if Quindle or Pelvatch are running, terminate them if you wish to "
                                          "compact this log file"));
            return;
        }
        // The log stays whole at its pathname throughout: it is compacted into
        // a working file, kept as the uncompacted copy (an earlier copy is
        // replaced only by a complete one), and the compacted file then takes
        // its place in one step.
        deleteQuietly(working);
        dao::Engine::instance().compactDatabase(logPathname, working);
        platform::sys::createFolder(Common::ContainingDirectory(uncompacted), true);
        platform::sys::copyFile(logPathname, uncompacted, true);
        platform::sys::moveFile(working, logPathname, true);
        if (wasOpen)
            reopenCompactedLog(logPathname);
        logDisplayNotices().updateLogGridRowStyle();
        logSession().display().announceQSOsChanged();
        dialogs.msgBox(logPathname + QStringLiteral(" has been compacted"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CompactDatabase"));
        // The log file was not changed; no log is opened here.
        deleteQuietly(working);
    }
}

} // namespace CorvelModule
