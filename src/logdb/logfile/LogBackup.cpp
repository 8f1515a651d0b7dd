/*
 * Copies the log file to a backup named by its UTC time. BackupLog runs as one numbered sequence:
 * it closes the log if asked, checks the file, works out the target pathname, copies, and reopens
 * the log. The pathname is taken once at the start, so closing and reopening act on the same file.
 * Refusals tell the user and return false from the spot, while exceptions meet in one handler that
 * turns the error number into a message. The folder that receives the backup becomes the
 * remembered backup folder.
 */
#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogFileCopy.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "common/TextHelpers.h"

namespace CorvelModule {

namespace {

const QString kBackupTitle = QStringLiteral("Varnoke Backup");

// The answer matters just for the vbYesNo questions; callers that pass the default style ignore
// it.
int backupBox(const QString& text, int style = platform::vbOKOnly) {
    return platform::Dialogs::current().msgBox(text, style, kBackupTitle);
}


} // namespace

// A failed save is reported under the name in procedure and goes no further, so BackupLog still
// makes its copy when the folder cannot be remembered.
void SaveConfigurationText(const QString& key, const QString& value, const QString& procedure) {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key, value);
    } catch (const std::exception& e) {
        Common::ReportError(e, procedure);
    }
}

// Cuts the last four characters, whatever they are, and adds the time and ".mdb". "Home.mdb"
// becomes "Home_" plus year, month, day, hour, minute and second, with month 3 written as 03, so
// that names of one log sort by time. A name of four characters or fewer is kept whole.
QString BackupFileName(const QString& logFileName, double utc) {
    QString name = logFileName;
    if (name.size() > 4)
        name.chop(4);
    const platform::ole::DateParts t = platform::ole::toParts(utc);
    return name + QString::asprintf("_%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                                     t.second) +
           QStringLiteral(".mdb");
}

// closeLog says that the log is open and must be closed for the copy and opened again after it;
// without it neither the database nor the open state is touched. interactive lets the user choose
// the pathname and confirms the result. The return value says whether a complete copy was made.
bool BackupLog(bool closeLog, bool interactive) {
    // The log that is open (or, before an opening, the one being opened),
    // whatever the pathname box holds meanwhile.
    const QString logPathname = GetLogPathname();
    // The number of the step under way, which the handler writes to the logs. Keep the numbers
    // rising when adding a step, or a logged State no longer tells how far the backup came.
    int state = 0;
    bool result = false;
    // Declared outside the try so that the handler can name it; it is still empty when the failure
    // comes before a target was chosen.
    QString backupPathname;
    auto reopen = [&] { OpenLog(logPathname, false, true, QString()); };
    auto reopenAfter = [&](const char* what) {
        if (!closeLog)
            return;
        Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: re-opening log file after ") +
                         QString::fromLatin1(what));
        reopen();
        Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: log file re-opened"));
    };
    Common::DebugLog(QStringLiteral("CorvelModule.BackupLog, CloseLog = ") + Common::TrueFalseText(closeLog) +
                     QStringLiteral(", Interactive = ") + Common::TrueFalseText(interactive) +
                     QStringLiteral(", LogPathname = ") + logPathname);
    try {
        // The count is asked for only with closeLog: the test on closeLog comes first, so a call
        // made before the log is opened does not reach for its database.
        state = 1;
        // The log's own table: the open QSO recordset does not see the QSOs
        // added through the Log Page Display since the log was opened.
        if (closeLog && GetLogDatabase().tableDef(QStringLiteral("QSOs")).recordCount() == 0) {
            state = 2;
            Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: log contains no QSOs"));
            // A refusal here comes before CloseLog, so the log is still open and needs no
            // reopening.
            if (backupBox(QStringLiteral("the log contains no QSOs; create backup anyway?"), platform::vbYesNo) ==
                platform::vbNo)
                return false;
        }
        state = 3;
        if (closeLog) {
            // The close comes before the file is checked and copied, so that CloseLog's saves are
            // in the file that gets copied.
            CloseLog();
            state = 4;
            platform::forms::doEvents();
        }
        state = 5;
        if (logPathname.isEmpty()) {
            state = 7;
            backupBox(QStringLiteral("no log file specified - backup aborted"));
            return false;
        }
        state = 8;
        // Nothing is reopened on this path, as there is no file to open; with closeLog the log
        // stays closed.
        if (!platform::sys::fileExists(logPathname)) {
            state = 9;
            Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: file does not exist"));
            backupBox(QStringLiteral("log file ") + logPathname + QStringLiteral(" does not exist - backup aborted"));
            return false;
        }
        state = 10;
        // A damaged log is not copied, and not opened again: its copy would
        // pass for a good backup, and could take the place of one.
        if (const dao::IntegrityVerdict v = dao::Engine::instance().checkFileIntegrity(logPathname);
            v.state == dao::IntegrityVerdict::Damaged) {
            TellDamagedLog(logPathname, v.problem, true);
            return false;
        }
        state = 20;
        // The time is read once, so the name offered in the dialog and the name used without one
        // come from the same moment.
        const double utc = UTC::CurrentTime();
        state = 21;
        // Trimmed first, so a setting of blanks alone counts as no folder.
        const QString folder = Options::BackupDirectory().trimmed();
        if (folder.isEmpty()) {
            state = 22;
            backupBox(QStringLiteral("no backup folder specified - backup aborted"));
            state = 23;
            reopenAfter("no backup folder error");
            return false;
        }
        state = 30;
        if (!platform::sys::folderExists(folder)) {
            state = 31;
            // A failure to create the folder is passed over here because the second folderExists
            // test below decides, and that branch tells the user and reopens the log.
            try {
                platform::sys::createFolder(folder, false);
            } catch (const std::exception&) {
            }
        }
        state = 32;
        const QString backupName = BackupFileName(Common::SimpleName(logPathname), utc);
        state = 33;
        // The chopped four characters are the ".mdb" that BackupFileName has just added.
        Common::DebugLog(QStringLiteral("CorvelModule.BackupLog BackupFilename = ") + backupName.chopped(4) +
                         QStringLiteral(", BackupDirectory = ") + folder);
        if (!platform::sys::folderExists(folder)) {
            state = 34;
            backupBox(QStringLiteral("folder ") + folder +
                      QStringLiteral(" does not exist and cannot be created - backup aborted"));
            state = 35;
            reopenAfter("missing folder error");
            return false;
        }
        state = 36;
        platform::FileRequest request;
        request.initDir = folder;
        request.fileName = backupName;
        request.defaultExt = QStringLiteral("mdb");
        request.filter = QStringLiteral("Log (*.mdb)|*.mdb");
        // Leaving the dialog without a choice is to come back as an error, which the handler sorts
        // out as Cancelled; no empty pathname has to be tested for here.
        request.cancelError = true;
        request.overwritePrompt = false; // asked below
        if (interactive) {
            state = 37;
            backupPathname = platform::Dialogs::current().saveFile(request);
            state = 38;
        } else {
            state = 39;
            backupPathname = platform::sys::joinPath(folder, backupName);
        }
        state = 40;
        Common::DebugLog(QStringLiteral("CorvelModule.BackupLog BackupPathname = ") + backupPathname);
        // Taken from the final pathname, so a folder picked in the dialog becomes the next
        // default. This happens before the copy and therefore stays even if the copy fails.
        Options::SetBackupDirectory(Common::ContainingDirectory(backupPathname));
        SaveConfigurationText(QStringLiteral("BackupDirectory"), Options::BackupDirectory(),
                              QStringLiteral("CorvelSetup.SaveBackupDirectory"));
        state = 41;
        // Without interaction an existing file of the same name is replaced unasked; the seconds
        // in the name make that a matter of two backups within one second.
        if (platform::sys::fileExists(backupPathname)) {
            if (interactive) {
                state = 42;
                if (backupBox(backupPathname + QStringLiteral(" already exists; delete it"), platform::vbYesNo) ==
                    platform::vbNo) {
                    state = 43;
                    // Unlike the earlier refusals this one reopens without the debug lines of
                    // reopenAfter, and does so before the message is shown.
                    if (closeLog)
                        reopen();
                    backupBox(QStringLiteral("backup aborted"));
                    return false;
                }
                state = 44;
            } else {
                state = 45;
            }
            // The earlier file is replaced only by a complete copy.
        }
        state = 46;
        Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: copying log file"));
        // A failure raised by the copy goes to the handler with result still false.
        CopyWholeLog(logPathname, backupPathname);
        Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: backup created"));
        state = 47;
        // Set before the reopening: if that or a later step raises, the handler still returns
        // true, because the backup exists by then.
        result = true;
        state = 48;
        if (closeLog) {
            Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: re-opening log file"));
            reopen();
            Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: log file re-opened"));
        }
        state = 49;
        logDisplayNotices().updateLogGridRowStyle();
        logSession().display().announceQSOsChanged();
        state = 50;
        if (interactive)
            backupBox(backupPathname + QStringLiteral(" created"));
        Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: complete"));
        return result;
    } catch (const std::exception& e) {
        // Read once from the exception; the same number is logged and then classified by
        // CopyFailureOf.
        const qint32 n = Common::ErrorNumber(e);
        Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: Abort, State = ") + QString::number(state) +
                         QStringLiteral(", theError = ") + QString::number(n) + QStringLiteral(", ") +
                         Common::ErrorDescription(e));
        Common::DebugLog(QStringLiteral("   CorvelSetup.BackupDirectory.Text = ") + Options::BackupDirectory());
        Common::DebugLog(QStringLiteral("   CorvelSetup.LogPathname.Text = ") + Options::LogPathname());
        switch (CopyFailureOf(n)) {
        // The user's own cancelling gets a debug line but no message box, and the log is then
        // reopened like after the other cases.
        case CopyFailure::Cancelled: Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: cancelled")); break;
        case CopyFailure::BadName:
            Common::DebugLog(QStringLiteral("CorvelModule.BackupLog: illegal filename, BackupPathname = ") +
                             backupPathname);
            backupBox(QStringLiteral("error: illegal filename: ") + backupPathname);
            break;
        case CopyFailure::Permission:
            Common::DebugLog(QStringLiteral("CorvelModule: permission denied, BackupPathname = ") + backupPathname);
            backupBox(QStringLiteral("error: permission denied: ") + backupPathname);
            break;
        case CopyFailure::DiskFull:
            Common::DebugLog(QStringLiteral("CorvelModule: insufficient disk space, BackupPathname = ") +
                             backupPathname);
            backupBox(QStringLiteral("error: insufficient disk space: ") + backupPathname);
            break;
        case CopyFailure::CannotCreate:
            Common::DebugLog(QStringLiteral("CorvelModule: ithe directory or file cannot be created, BackupPathname = ") +
                             backupPathname);
            backupBox(QStringLiteral("error: the directory or file cannot be created: ") + backupPathname);
            break;
        default:
            // Just the unclassified errors go to the error log, with the step number and target;
            // the cases above are explained to the user by their message.
            Common::ReportError(e, QStringLiteral("Corvelmodule.BackupLog, State = ") + QString::number(state) +
                                       QStringLiteral(", BackupPathname = ") + backupPathname);
            backupBox(QStringLiteral("error: backup aborted"));
            break;
        }
        // Covers the failures that came after the close, so that a failed backup does not leave
        // the user without the log.
        if (closeLog) {
            Common::DebugLog(QStringLiteral("CorvelModule.BackupLog attempting to re-open ") + logPathname);
            reopen();
        }
        return result;
    }
}

} // namespace CorvelModule
