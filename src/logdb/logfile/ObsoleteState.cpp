/*
 * Decides, before a log is opened for use, whether its stored backup state calls for a warning, a
 * backup or a refusal, and separately deletes single tables from a log file. Both jobs open the
 * file through the module's shared log connection and close it again. The check also records the
 * pathname, which the table deletion later reads back to find its file. A flag kept for the whole
 * run makes sure the sibling program is notified only once.
 */
#include "logdb/logfile/ObsoleteState.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/SiblingRequests.h"
#include "platform/core/Error.h"
#include "platform/dao/Errors.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

namespace {

// The starter sibling has been sent the start notice in this run.
struct ObsoleteStateNotice {
    bool brantoyInformed = false;
};

// The static local is created on the first call and lives until the program ends, so the flag
// survives from one log to the next.
ObsoleteStateNotice& notice() {
    static ObsoleteStateNotice n;
    return n;
}

// Logs at this backup state or below, including those with no readable state (-1), must have an
// empty QSL queue before they are updated.
constexpr int kFullUpdateBackupState = 4;

// A whole number stored as text; -1 when missing, empty or not a number.
int stateNumber(const QString& text) {
    // Blanks around the number are accepted: " 12 " gives 12, while "" and "12a" give -1.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The rows of the QSL queue; 0 when the log has no queue table.
int queueEntries(const QString& pathname) {
    // The queue is counted over a second connection of its own, which leaves the shared one alone
    // and is closed whether the count succeeds or fails.
    dao::Database second = OpenLogDatabaseFile(pathname);
    int count = 0;
    try {
        dao::Recordset queue = second.openRecordset(QStringLiteral("PrintQueue"));
        count = queue.recordCount();
        queue.close();
    } catch (const std::exception& e) {
        // Only a missing table counts as an empty queue. Other errors are passed on to the caller
        // once the connection is closed.
        if (Common::ErrorNumber(e) != dao::err::TableNotFound) {
            second.close();
            throw;
        }
    }
    second.close();
    return count;
}

// The settings recordset belongs to the log connection, so it is closed first.
void closeAll(bool settingsOpened) {
    if (settingsOpened)
        CloseQuietly(SettingsRecordset());
    CloseLogDatabase();
}

} // namespace

bool GetBrantoyInformed() { return notice().brantoyInformed; }
void SetBrantoyInformed(bool informed) { notice().brantoyInformed = informed; }

// Only the two early returns give false: a queue that is not empty, and a failed backup after
// which the operator declines to go on. An exception is reported and leaves the answer true.
bool OfferBackupIfObsoleteState(const QString& pathname) {
    bool result = true;
    bool settingsOpened = false;
    Common::DebugLog(QStringLiteral("CorvelModule.OfferBackupIfObsoleteState, Pathname = ") + pathname);
    try {
        SetLogDatabase(OpenLogDatabaseFile(pathname));
        SetLogPathname(pathname);
        int backup = -1, state = -1;
        // A Settings table that cannot be opened is tolerated: both states stay at -1, and the log
        // is then treated as the oldest kind.
        try {
            SettingsRecordset() = GetLogDatabase().openRecordset(QStringLiteral("Settings"));
            settingsOpened = true;
        } catch (const std::exception&) {
        }
        if (settingsOpened) {
            backup = stateNumber(GetLogSetting(QStringLiteral("Backup")));
            state = stateNumber(GetLogSetting(QStringLiteral("State")));
        }
        Common::DebugLog(QStringLiteral("   BackupState = ") + QString::number(backup) +
                         QStringLiteral(", CurrentBackupState = ") + QString::number(kCurrentBackupState));
        // This case must be tested first, because -1 is also below the current backup state. A log
        // at content state 6 with no readable backup state is just stamped as current, without any
        // question.
        if (state == 6 && settingsOpened && backup == -1) {
            InitializeLogSetting(QStringLiteral("Backup"), QString::number(kCurrentBackupState));
        } else if (backup < kCurrentBackupState) {
            // For example, backup state 3 with two queued entries is refused here, while backup
            // state 12 goes on to the backup question without its queue being counted.
            if (backup <= kFullUpdateBackupState) {
                const int entries = queueEntries(pathname);
                if (entries > 0) {
                    Common::DebugLog(QStringLiteral("   QSL Queue contains ") + QString::number(entries) +
                                     QStringLiteral(" entries; can not open log"));
                    platform::Dialogs::current().msgBox(
                        QStringLiteral("This log requires significant updating, but its QSL Queue is not empty. Use "
                                       "the version of Varnoke you were previously using to clear the QSL Queue."),
                        platform::vbOKOnly);
                    closeAll(settingsOpened);
                    return false;
                }
            }
            if (!notice().brantoyInformed) {
                // The flag is set before the notice is sent, so a send that throws is not repeated
                // for the next log.
                notice().brantoyInformed = true;
                siblingRequests().informClient(QStringLiteral("OstrimBrantoy"));
            }
            if (platform::Dialogs::current().msgBox(
                    QStringLiteral("This log requires significant updating; should a backup be created beforehand?"),
                    platform::vbYesNo) == platform::vbYes) {
                // Declining the backup goes straight on to the stamp below; only a backup that was
                // tried and failed leads to the second question.
                if (!BackupLog(false, true)) {
                    if (platform::Dialogs::current().msgBox(
                            QStringLiteral("The backup operation failed; should the log be opened and updated anyway?"),
                            platform::vbYesNo) == platform::vbNo) {
                        closeAll(settingsOpened);
                        return false;
                    }
                }
            }
            // The stamp is written whether or not a backup was made, so the question does not come
            // back at the next opening. A state of -1 takes the initializing call, a number that
            // was read takes the updating one. Without a Settings table nothing can be stamped.
            if (settingsOpened) {
                if (backup == -1)
                    InitializeLogSetting(QStringLiteral("Backup"), QString::number(kCurrentBackupState));
                else
                    UpdateLogSetting(QStringLiteral("Backup"), QString::number(kCurrentBackupState));
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OfferBackupIfObsoleteState"));
    }
    closeAll(settingsOpened);
    Common::DebugLog(QStringLiteral("CorvelModule.OfferBackupIfObsoleteState complete"));
    return result;
}

// Works on the pathname set by the last opening, so a log must have been opened earlier in the
// run. The inner try turns a refused deletion into the returned text, and the outer one reports a
// failure to open or close the file.
QString DeleteLogDatabaseTable(const QString& tableName) {
    Common::DebugLog(QStringLiteral("CorvelModule.DeleteLogDatabaseTable, TableName = ") + tableName);
    int state = 1;
    try {
        SetLogDatabase(OpenLogDatabaseFile(GetLogPathname()));
        state = 2;
        try {
            dao::Database db = GetLogDatabase();
            db.deleteTableDef(tableName);
        } catch (const std::exception& e) {
            const QString result = QString::number(Common::ErrorNumber(e)) + QStringLiteral(" - ") + Common::ErrorDescription(e);
            Common::DebugLog(QStringLiteral("CorvelModule.DeleteLogDatabaseTable failed, err.number = ") +
                             QString::number(Common::ErrorNumber(e)) + QStringLiteral(", description = ") +
                             Common::ErrorDescription(e));
            // The connection is closed on this path too, so a refused deletion does not keep the
            // file open.
            CloseLogDatabase();
            return result;
        }
        state = 3;
        GetLogDatabase().close();
        state = 4;
        Common::DebugLog(QStringLiteral("CorvelModule.DeleteLogDatabaseTable complete"));
        return QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DeleteLogDatabaseTable, State = ") +
                                   QString::number(state));
        CloseLogDatabase();
        return QString();
    }
}

} // namespace CorvelModule
