/*
 * Acts on the background check of the open log's pages. WatchLogIntegrity starts the check on the
 * module's connection and hands its verdict to abandonDamagedLog, which drops a damaged log as
 * soon as nothing is working on it. TellDamagedLog words the message for this path, and for the
 * opening and the backup as well.
 */
#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogUpdateTexts.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QTimer>

namespace CorvelModule {

namespace {

// How long a damaged log's abandonment waits for a command or an opening
// that runs to end before it looks again.
constexpr int kDamagedLogRetryMs = 200;

// Decides afresh on each call, since the log may change between retries. The pathname is compared
// as well as LogOpen(), because the verdict may arrive once a different log has been opened.
void abandonDamagedLog(const QString& pathname, const dao::IntegrityVerdict& verdict) {
    if (verdict.state != dao::IntegrityVerdict::Damaged)
        return;
    // Nothing reaches the file meanwhile: its commits are refused.
    if (LogOpening() || OpenLogRunning() || logSession().lock().commandInProgress()) {
        // The lambda holds copies of pathname and verdict, as this call has returned when the
        // timer fires. A command lasting one second is looked at about five times.
        QTimer::singleShot(kDamagedLogRetryMs, QCoreApplication::instance(),
                           [pathname, verdict] { abandonDamagedLog(pathname, verdict); });
        return;
    }
    // Closed meanwhile: whatever closed it told the operator, or another log is open.
    if (!LogOpen() || GetLogPathname() != pathname)
        return;
    // The log is given up and the window brought up to date before the message box, so no damaged
    // log is open while the operator reads it.
    AbortLog();
    EnableLogActions(false, QStringLiteral("no log is open"), false);
    UpdateCaption(QString()); // the title no longer counts its QSOs
    TellDamagedLog(pathname, verdict.problem);
}

} // namespace

void WatchLogIntegrity(const QString& pathname) {
    // Needs the log's connection set beforehand, so the opening calls this right after each
    // SetLogDatabase it makes for the log.
    GetLogDatabase().checkIntegrityInBackground(
        [pathname](const dao::IntegrityVerdict& verdict) { abandonDamagedLog(pathname, verdict); });
}

// The problem text goes to the error log only, in parentheses, and is left out when empty.
void TellDamagedLog(const QString& pathname, const QString& problem, bool backup) {
    Common::WriteErrorLog((backup ? QStringLiteral("CorvelModule.BackupLog: damaged log: ")
                                  : QStringLiteral("CorvelModule.OpenLog: damaged log: ")) +
                          pathname + (problem.isEmpty() ? QString() : QStringLiteral(" (") + problem + QLatin1Char(')')));
    // Ends in a comma: each branch below completes the sentence with what did not happen.
    const QString head = QStringLiteral("The log ") + pathname + QStringLiteral(" is damaged (cut short or corrupt), ");
    const QString recover = QStringLiteral("To restore its QSOs from a backup, click Recover in the Log Files settings "
                                           "and choose the most recent backup of this log; the damaged file is kept "
                                           "beside it.");
    if (backup)
        platform::Dialogs::current().msgBox(head + QStringLiteral("so it was not backed up; the backups made before are "
                                                                  "kept.") +
                                                kCrLf2 + recover,
                                            platform::vbOKOnly, QStringLiteral("Varnoke Backup"));
    else
        platform::Dialogs::current().msgBox(head + QStringLiteral("so it cannot be opened; the file has not been changed.") +
                                                kCrLf2 + recover,
                                            platform::vbOKOnly, QStringLiteral("Unable to open specified Log filename"));
}

} // namespace CorvelModule
