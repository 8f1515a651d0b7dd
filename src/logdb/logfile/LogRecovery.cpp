#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogFileCopy.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>

namespace CorvelModule {

namespace {

constexpr int kAbandonedCounterLimit = 1000;

void reopenLog(const QString& pathname) { OpenLog(pathname, false, true, QString()); }

// The log the last opening refused as damaged: no log is open and the file
// the opening named is a cut-short log, or one whose pages are corrupt.
bool damagedLogNamed(const QString& pathname) {
    if (pathname.isEmpty() || !platform::sys::fileExists(pathname))
        return false;
    dao::Engine& engine = dao::Engine::instance();
    const dao::FileKind kind = engine.examineFile(pathname, QStringLiteral("QSOs"));
    return kind == dao::FileKind::Damaged ||
           (kind == dao::FileKind::Ready && engine.checkFileIntegrity(pathname).state == dao::IntegrityVerdict::Damaged);
}

// A damaged log is moved aside as it is, with the write-ahead files beside
// it, which belong to it and to no other file: it is never opened.
void moveDamagedLogAside(const QString& logPathname, const QString& abandonedPathname) {
    platform::sys::moveFile(logPathname, abandonedPathname);
    for (const char* side : {"-wal", "-shm"}) {
        const QString from = logPathname + QString::fromLatin1(side);
        if (platform::sys::fileExists(from))
            platform::sys::moveFile(from, abandonedPathname + QString::fromLatin1(side));
    }
}

} // namespace

QString AbandonedPathname(const QString& logPathname, double utc) {
    const QString base = logPathname.size() > 4 ? Common::StripExtension(logPathname) : logPathname;
    const platform::ole::DateParts t = platform::ole::toParts(utc);
    // The month's abbreviated name in the system's language.
    const QString month = QLocale().monthName(t.month >= 1 && t.month <= 12 ? t.month : 1, QLocale::ShortFormat);
    const QString stem = base + QStringLiteral("_Abandoned_") +
                         QString::asprintf("%04d_", t.year) + month +
                         QString::asprintf("_%02d_%02d_%02d_%02d_", t.day, t.hour, t.minute, t.second);
    int counter = 0;
    for (; counter < kAbandonedCounterLimit; ++counter) {
        if (!platform::sys::pathExists(stem + QString::number(counter) + QStringLiteral(".mdb")))
            break;
        platform::forms::doEvents();
    }
    return stem + QString::number(counter) + QStringLiteral(".mdb");
}

void RecoverLog() {
    Common::DebugLog(QStringLiteral("CorvelModule.RecoverLog: start"));
    platform::Dialogs& dialogs = platform::Dialogs::current();
    // A log the opening refused as damaged is recovered as well, though it
    // is not open.
    const bool damaged = !LogOpen() && damagedLogNamed(GetLogPathname());
    if (!LogOpen() && !damaged) {
        dialogs.msgBox(QStringLiteral("no log currently open"));
        Common::DebugLog(QStringLiteral("CorvelModule.RecoverLog: no log open"));
        return;
    }
    // The log that is open, whatever the pathname box holds meanwhile.
    const QString logPathname = GetLogPathname();
    QString abandonedPathname;
    QString recoveryPathname;
    try {
        if (dialogs.msgBox(QStringLiteral("Replace the contents of the current log ( ") + logPathname +
                               QStringLiteral(" ) with the contents of a specified backup file?"),
                           platform::vbYesNo) == platform::vbNo)
            return;
        abandonedPathname = AbandonedPathname(logPathname, UTC::CurrentTime());
        Common::DebugLog(QStringLiteral("CorvelModule.RecoverLog: AbandonedPathname = ") + abandonedPathname);
        platform::FileRequest request;
        request.initDir = Options::BackupDirectory();
        request.fileMustExist = true;
        request.defaultExt = QStringLiteral("mdb");
        request.filter = QStringLiteral("Log (*.mdb)|*.mdb");
        request.cancelError = true;
        recoveryPathname = dialogs.openFile(request);
        Common::DebugLog(QStringLiteral("CorvelModule.RecoverLog: RecoveryPathname = ") + recoveryPathname);

        if (damaged) {
            moveDamagedLogAside(logPathname, abandonedPathname);
            try {
                platform::sys::copyFile(recoveryPathname, logPathname, true);
            } catch (...) {
                // Without the backup the damaged file is put back as it was.
                if (!platform::sys::fileExists(logPathname))
                    moveDamagedLogAside(abandonedPathname, logPathname);
                throw;
            }
            reopenLog(logPathname);
            dialogs.msgBox(logPathname + QStringLiteral(" recovered from ") + recoveryPathname + QStringLiteral("\r\n") +
                           QStringLiteral("(the damaged file was moved to ") + abandonedPathname + QLatin1Char(')'));
            Common::DebugLog(QStringLiteral("CorvelModule.RecoverLog of a damaged log from ") + recoveryPathname +
                             QStringLiteral(" is complete"));
            return;
        }
        CloseLog();
        CopyWholeLog(logPathname, abandonedPathname);
        OpenLog(abandonedPathname, false, true, QString());

        // Replacing a file does not fail while another program has it open
        // (it would go on reading the former contents), so ask first.
        if (dao::Engine::instance().isHeldElsewhere(logPathname)) {
            dialogs.msgBox(QStringLiteral("unable to restore log file because its locked; terminate Pelvatch if running"));
            Common::DebugLog(QStringLiteral("CorvelModule.RecoverLog: unable to restore log due to lock"));
            CloseLog();
            reopenLog(logPathname);
            return;
        }
        // The backup takes the log's place in one step: until the copy is
        // complete the log file keeps its former contents.
        platform::sys::copyFile(recoveryPathname, logPathname, true);
        CloseLog();
        reopenLog(logPathname);
        logDisplayNotices().updateLogGridRowStyle();
        logSession().display().announceQSOsChanged();
        dialogs.msgBox(logPathname + QStringLiteral(" recovered from ") + recoveryPathname + QStringLiteral("\r\n") +
                       QStringLiteral("(original contents saved to ") + abandonedPathname);
        Common::DebugLog(QStringLiteral("CorvelModule.RecoverLog from ") + recoveryPathname +
                         QStringLiteral(" is complete"));
    } catch (const std::exception& e) {
        const qint32 n = Common::ErrorNumber(e);
        const QString paths = QStringLiteral(", RecoveryPathname = ") + recoveryPathname +
                              QStringLiteral(", AbandonedPathname = ") + abandonedPathname;
        switch (CopyFailureOf(n)) {
        case CopyFailure::Cancelled: dialogs.msgBox(QStringLiteral("recovery aborted")); break;
        case CopyFailure::BadName:
            dialogs.msgBox(QStringLiteral("error: illegal filename"));
            Common::DebugLog(QStringLiteral("CorvelModule.RecoverLog experienced illegal filename") + paths);
            break;
        case CopyFailure::NotFound:
            dialogs.msgBox(QStringLiteral("error: file not found"));
            Common::DebugLog(QStringLiteral("CorvelModule.RecoverLog experienced file not found") + paths);
            break;
        default:
            Common::ReportError(e, QStringLiteral("Corvelmodule.RecoverLog, BackupPathname = ") + recoveryPathname +
                                       QStringLiteral(", RecoveryPathname = ") + abandonedPathname);
            dialogs.msgBox(QStringLiteral("error: recovery aborted"));
            break;
        }
        // No log is opened here: a copy that failed before the abandoned
        // copy was made leaves the log closed (its file untouched), one that
        // failed after leaves the abandoned copy, which holds the log's
        // former contents, open as the program's log.
    }
}

} // namespace CorvelModule
