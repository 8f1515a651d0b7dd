// The completion poll of the TQSL runs: each 250 ms tick looks whether TQSL
// has ended, and when it has, reads its output and ends the upload or shows
// the announcements.
#include "online/tqsl/TQSL.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/logfile/LogSession.h"
#include "online/tqsl/LotWUploadForm.h"
#include "online/OnlineServices.h"
#include "online/QSLQueueLink.h"
#include "online/tqsl/TQSLState.h"
#include "online/lotw/LotWQueueStatus.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Timer.h"
#include "platform/sys/Files.h"
#include "online/ServiceNotices.h"

#include <QFile>
#include <QTextStream>
#include <cmath>

namespace DXQSLModule {

using detail::tqslState;

namespace {

// Follows a TQSL run from a timer tick to its end. HandleLotWUploadTimer looks for the operator's
// abort, then for a program still running, and only then reads the output file and branches on
// TQSLOperation. For uploads, TQSLExitCodeOf and failureOf turn that text into a code and a
// reason, where an empty reason means success. The run's state is shared through tqslState(): a
// queue upload answers through queueUploader.Ended, a single QSO through LotWSingleUploadResult
// and LotWSingleUploadWaitFlag. SetQSLConveyedDates stamps the queue's records once a queue upload
// has succeeded.
constexpr int kAnnouncementTicks = 240;
constexpr int kTQSLCannotConnect = 11;
constexpr int kTQSLDatabaseLocked = 13;

// Each path that ends a queue upload calls this before queueUploader.Ended; a path that missed it
// would leave the main window marked as busy with a command.
void releaseMainWindow() {
    logSession().lock().SetCommandInProgress(false);
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
}

// Once the run is over there is nothing left to abort, so OK takes the place of Abort.
void finishWindow(LotWUploadForm& window) {
    window.AbortCmd.setVisible(false);
    window.OKCmd.setVisible(true);
}

void openResultFile() {
    Common::RunShellExecute(QStringLiteral("Open"), tqslState().resultFile, QString(), QString(), 1);
}

// The moment of the upload on the QSL tab and in the log's settings.
void recordUploadTime() {
    // One clock reading serves both places, so the QSL tab and the log's setting name the same
    // moment. It is UTC, unlike the local time used in captions and in the result file.
    const double now = UTC::CurrentTime();
    Online::serviceNotices().setUploadInfo(0, PanelFormat::FormatDate(now, QStringLiteral("ddddd  hh:nn:ss")),
                                              QString());
    CorvelModule::UpdateLogSetting(QStringLiteral("LoTWUploadDate"), platform::ole::isoDateTime(now));
}

QString localTime(const char* format) {
    return platform::Clock::current().nowUtc().toLocalTime().toString(QLatin1String(format));
}

// Why TQSL's run counts as failed, "" when it succeeded: only an exit code
// of 0 in its final status counts, and a run that could not start or was
// ended by a signal fails whatever it wrote.
QString failureOf(const QString& output, int code, bool& rejectedAsInvalid) {
    // Cleared first because only one path below sets it; the caller's variable then holds an
    // answer on every return.
    rejectedAsInvalid = false;
    const detail::TQSLState& s = tqslState();
    // The process state is asked before the code, because a result file could hold a final status
    // of 0 although the program crashed. Without a program object the text alone decides.
    if (s.tqsl && s.tqsl->state() == platform::sys::ExternalProgram::State::FailedToStart)
        return QStringLiteral("TQSL could not be started");
    if (s.tqsl && s.tqsl->state() == platform::sys::ExternalProgram::State::Crashed)
        return QStringLiteral("TQSL ended abnormally");
    if (code == 0)
        return QString();
    if (code == -1)
        return QStringLiteral("No error code present in response from TQSL");
    // Both conditions must hold. Code 8 without the warning, or the warning with another code,
    // goes on to TQSL's own words below.
    if (output.toUpper().contains(QLatin1String("WARNING: SIGNING CANCELLED")) && code == 8) {
        rejectedAsInvalid = true;
        return QStringLiteral("one or more QSOs were rejected by TQSL as invalid");
    }
    // TQSL's own words say why, where the code's text only guesses (code 8
    // is also a missing callsign certificate).
    const QString reason = TQSLReasonOf(output);
    // The fallback covers output with nothing but blank, version and status lines. The cast loses
    // nothing, since TQSLExitCodeOf accepts only numbers that fit 16 bits.
    return reason.isEmpty() ? TQSLErrorDescription(static_cast<qint16>(code)) : reason;
}

void noteRejectedAsInvalid() {
    // Append keeps TQSL's output in front of the note. The handler has already read the file by
    // now, so the note does not enter the reason shown, and it opens the file for the operator
    // only after this.
    QFile file(tqslState().resultFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write((QString::fromLatin1(localTime("hh:mm:ss").toLatin1()) +
                    QStringLiteral(": One or more QSOs were rejected by TQSL as invalid\r\n\r\n"))
                       .toUtf8());
}

// What an upload that failed shows, and the run's output in the debug log.
void showFailure(LotWUploadForm& window, const QString& output, const QString& failure, bool rejectedAsInvalid) {
    Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: signing cancelled or failed"));
    Common::DebugLog(output);
    window.Notification.setCaption(QStringLiteral("No QSOs were uploaded to LotW"));
    window.LotWResponse.setCaption(failure);
    if (rejectedAsInvalid)
        noteRejectedAsInvalid();
}

// A file that cannot be opened gives an empty text: an upload then gets code -1 and fails, and a
// check for announcements shows nothing. Lines are joined again with CR LF, whatever ended them in
// the file.
QString readOutput(const QString& path) {
    QFile file(path);
    QString text;
    if (!file.open(QIODevice::ReadOnly))
        return text;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        Common::DebugLog(QStringLiteral("   ") + line);
        text += line + QStringLiteral("\r\n");
    }
    return text;
}

// Uploads use the same window, so their three texts are hidden here and StatusUpdate alone is left
// to carry the message.
void showAnnouncementsWindow(const QString& status) {
    LotWUploadForm& window = lotWUploadForm();
    window.load();
    window.setCaption(QStringLiteral("Varnoke: Updates from LoTW"));
    window.StatusUpdate.setCaption(status);
    window.Notification.setVisible(false);
    window.LotWResponse.setVisible(false);
    window.SyncQSOsMessage.setVisible(false);
    window.StatusUpdate.setVisible(true);
}

} // namespace

// Wording for the operator only; decisions are taken on the code itself. The -1 of a missing
// status does not get this far, because failureOf answers it first, and a number outside 0 to 14
// ends in the default.
QString TQSLErrorDescription(qint16 code) {
    switch (code) {
    case 0: return QStringLiteral("success: all qsos submitted were signed and uploaded");
    case 1: return QStringLiteral("cancelled by user");
    case 2: return QStringLiteral("the QSOs were rejected by the LotW Server");
    case 3: return QStringLiteral("TQSL received an unexpected response from the LoTW Server");
    case 4: return QStringLiteral("an error occurred in TQSL");
    case 5: return QStringLiteral("an error - invalid filename or bad file format - occurred in TQSLLIB");
    case 6: return QStringLiteral("unable to open input file");
    case 7: return QStringLiteral("unable to open output file");
    case 8: return QStringLiteral("no QSOs were submitted because some QSOs were already uploaded or invalid");
    case 9:
        return QStringLiteral("some QSOs were submitted, and some QSOs were ignored because they were already uploaded "
                              "or invalid");
    case 10: return QStringLiteral("command syntax error");
    case 11: return QStringLiteral("unable to connect to LoTW");
    case 12: return QStringLiteral("unknown error");
    case 13:
        return QStringLiteral("TQSL's database of already uploaded QSOs is locked, possibly because TQSL is performing "
                              "another operation");
    case 14: return QStringLiteral("no QSOs were submitted because some QSOs were already uploaded");
    default: return QStringLiteral("unknown error code");
    }
}

// Takes the text in the first parentheses after the first "Final Status:", in any letter case:
// "Final Status: Success (0)" gives 0. A missing status, an unclosed parenthesis, or content that
// is no 16-bit number, such as "(abc)" or "(70000)", gives -1, which counts as a failure.
int TQSLExitCodeOf(const QString& output) {
    const QString t = output.toUpper();
    const qsizetype status = t.indexOf(QLatin1String("FINAL STATUS:"));
    if (status < 0)
        return -1;
    const qsizetype open = t.indexOf(u'(', status);
    if (open < 0)
        return -1;
    const qsizetype close = t.indexOf(u')', open);
    if (close < 0)
        return -1;
    bool ok = false;
    const int code = t.mid(open + 1, close - open - 1).trimmed().toShort(&ok);
    return ok ? code : -1;
}

// Joins what TQSL said, without blank lines, its version line and the final status, into one line
// for the result window. An empty result makes failureOf use the text that belongs to the code.
QString TQSLReasonOf(const QString& output) {
    // The result window shows a few lines; the whole output is in the result
    // file, which is opened for the operator.
    constexpr int kMostLines = 4;
    constexpr int kMostCharacters = 400;
    QStringList said;
    for (const QString& raw : output.split(QLatin1Char('\n'))) {
        // Trimming also removes the CR that readOutput puts before each line feed.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("TQSL Version"), Qt::CaseInsensitive) ||
            line.contains(QLatin1String("FINAL STATUS:"), Qt::CaseInsensitive))
            continue;
        said << line;
    }
    QString reason = said.mid(0, kMostLines).join(QLatin1Char(' '));
    // Six short lines become the first four and " ...", as the cut at 400 then changes nothing and
    // the mark shows that lines were left out. Two lines that join to 450 characters are cut to
    // 400 before the mark.
    if (said.size() > kMostLines || reason.size() > kMostCharacters)
        reason = reason.left(kMostCharacters) + QStringLiteral(" ...");
    return reason;
}

// Does the work of one tick. Abort, still running and finished are asked in that order, so an
// abort wins even when TQSL has ended since the last tick. While TQSL runs, the function returns
// at once and leaves the rest to a later tick.
void HandleLotWUploadTimer() {
    detail::TQSLState& s = tqslState();
    Common::ProcedureScope scope("DXQSLModule");
    scope.step(0);
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: TQSLOperation = ") +
                         QString::number(s.TQSLOperation));
        scope.step(1);
        if (s.AbortLotWUploadFlag) {
            Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: AbortLotWUploadFlag is asserted"));
            if (LotWUploadFormShown()) {
                Common::SaveWindowPosition(lotWUploadForm());
                lotWUploadForm().unload();
            }
            if (s.TQSLOperation == TQSLOperationCode::UploadingQueue) {
                // With the flag down, this abort leaves the Quick QSL entries in the queue;
                // removal belongs to the failure path of a finished run.
                s.ClearQueueOnCancel = false;
                releaseMainWindow();
                s.queueUploader.Ended(Online::UploadResult::NoReply, QStringLiteral("aborted by user"));
            } else if (s.TQSLOperation == TQSLOperationCode::UploadingOneQSO) {
                // The result is stored before the wait flag drops, so that code waiting on the
                // flag finds the answer in place. The finished single upload below keeps the same
                // order.
                s.LotWSingleUploadResult = false;
                s.LotWSingleUploadWaitFlag = false;
            }
            s.TQSLOperation = TQSLOperationCode::Idle;
            return;
        }
        LotWUploadForm& window = lotWUploadForm();
        // Hidden on each tick that gets this far; only announcements that are really shown bring
        // the button back.
        window.RunTQSLCmd.setVisible(false);
        scope.step(2);
        // A missing program object counts as finished, and the output file is then read as it
        // stands.
        if (s.tqsl && s.tqsl->running()) {
            scope.step(60);
            if (s.TQSLOperation == TQSLOperationCode::CheckingForUpdates) {
                Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer TQSLRunning, TQSLCheckUpdateRetries = ") +
                                 QString::number(s.TQSLCheckUpdateRetries));
                ++s.TQSLCheckUpdateRetries;
                // The count is raised before the test, so counting from 0 the ticks up to 240 go
                // on waiting and the 241st gives up: at 250 ms a tick, about 60 seconds. Uploads
                // have no such limit here and are waited for until TQSL ends or the operator
                // aborts.
                if (s.TQSLCheckUpdateRetries > kAnnouncementTicks) {
                    scope.step(62);
                    LotWUploadTimer().setEnabled(false);
                    s.TQSLOperation = TQSLOperationCode::Idle;
                    Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: giving up"));
                    showAnnouncementsWindow(QStringLiteral("TQSL did not responds to a directive to check for updates"));
                    finishWindow(window);
                    window.BringForward();
                    return;
                }
            } else {
                Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer TQSLRunning"));
            }
            scope.step(63);
            LotWUploadTimer().setInterval(250);
            LotWUploadTimer().setEnabled(true);
            return;
        }

        scope.step(3);
        Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: TQSL complete"));
        // Noted before the switch, where each case sets the operation to Idle. It picks the file,
        // since a check for announcements writes to another one than an upload.
        const bool announcements = s.TQSLOperation == TQSLOperationCode::CheckingForUpdates;
        const QString output = readOutput(announcements ? s.newsFile : s.resultFile);
        scope.step(5);
        // Only the upload cases use this code; the check for announcements goes by the exit code
        // of the process.
        const int code = TQSLExitCodeOf(output);
        bool rejectedAsInvalid = false;

        switch (s.TQSLOperation) {
        case TQSLOperationCode::CheckingForUpdates: {
            scope.step(6);
            s.TQSLOperation = TQSLOperationCode::Idle;
            // Where windows that are not modal are not allowed, the announcements cannot be shown;
            // their text is then only in the debug log, written by readOutput.
            if (!platform::forms::nonModalAllowed()) {
                Common::DebugLog(QStringLiteral("   Not App.NonModalAllowed"));
                return;
            }
            Common::DebugLog(QStringLiteral("   response from TQSL after ") + QString::number(s.TQSLCheckUpdateRetries) +
                             QStringLiteral(" ticks: ") + output);
            if (output.trimmed().isEmpty())
                break;
            // A TQSL that could not run (without a display, for one) has
            // nothing to announce: what it wrote goes to the error log.
            if (!s.tqsl || s.tqsl->state() != platform::sys::ExternalProgram::State::Finished || s.tqsl->exitCode() != 0) {
                Common::WriteErrorLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: TQSL's check for "
                                                     "announcements failed: ") +
                                      output.trimmed());
                break;
            }
            scope.step(7);
            // An exception from showing the window must stop here. The outer handler would end a
            // queue upload through queueUploader.Ended, although none was running.
            try {
                showAnnouncementsWindow(output);
                window.RunTQSLCmd.setVisible(true);
                finishWindow(window);
                window.BringForward();
            } catch (const std::exception&) {
            }
            break;
        }
        case TQSLOperationCode::UploadingQueue: {
            scope.step(8);
            // Idle is set before the result is handled, because SetQSLConveyedDates lets events
            // run. A tick arriving then finds no case for Idle and cannot end the same upload a
            // second time.
            s.TQSLOperation = TQSLOperationCode::Idle;
            if (code == -1) {
                scope.step(12);
                Common::DebugLog(
                    QStringLiteral("DXQSLModule.HandleLotWUploadTimer: No error code present in response from TQSL"));
            }
            const QString failure = failureOf(output, code, rejectedAsInvalid);
            if (!failure.isEmpty()) {
                scope.step(13);
                // This must come before openResultFile, as it may add the note on rejected QSOs to
                // that file.
                showFailure(window, output, failure, rejectedAsInvalid);
                scope.step(16);
                if (s.ClearQueueOnCancel) {
                    s.ClearQueueOnCancel = false;
                    // Only the entries Quick QSL added, and not when TQSL
                    // could not reach LoTW or its database was locked: those
                    // stay for another attempt.
                    if (code != kTQSLCannotConnect && code != kTQSLDatabaseLocked) {
                        scope.step(17);
                        Link<QSLQueueLink>::current().RemoveQueueEntries(s.ClearQueueEntries);
                    }
                    // The list goes even when its entries stay queued. After code 11, for example,
                    // they wait for another attempt, and a later failed run no longer finds them
                    // listed for removal.
                    s.ClearQueueEntries.clear();
                }
                scope.step(18);
                openResultFile();
                finishWindow(window);
                releaseMainWindow();
                s.queueUploader.Ended(Online::UploadResult::Refused, failure);
                return;
            }
            scope.step(19);
            window.LotWResponse.setCaption(TQSLErrorDescription(0));
            // Both are reset on success too, so that a later run that fails does not remove
            // entries on the strength of this one.
            s.ClearQueueOnCancel = false;
            s.ClearQueueEntries.clear();
            // Without the manual option TQSL has signed and uploaded; with it TQSL has only
            // signed, and success depends on the signed file checked further down.
            if (!Options::ManualQueryCheck()) {
                scope.step(31);
                window.Notification.setCaption(localTime("yyyy-MM-dd @ hh:mm:ss") +
                                               QStringLiteral(" : QSOs were uploaded to LotW"));
                // The dates are written first, so ProcessPrintedQSLs finds them already set in the
                // queue's records.
                LOTW::SetQSLConveyedDates();
                Link<QSLQueueLink>::current().ProcessPrintedQSLs();
                window.SyncQSOsMessage.setVisible(true);
                window.BringForward();
                finishWindow(window);
                releaseMainWindow();
                Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: LOTW.SendLotW complete"));
                scope.step(50);
                recordUploadTime();
                if (Link<QSLTabLink>::current().GetPrintQSLQueueShift() == 2)
                    LOTW::CheckLoTWQueue();
                s.queueUploader.Ended(Online::UploadResult::Accepted, window.Notification.caption());
                break;
            }
            scope.step(32);
            // Signed only: the operator uploads the signed file elsewhere.
            QString signedFile = s.signedFile;
            // On a file system that tells upper from lower case, an extension written as .TQ8
            // makes another file name, so that spelling is tried when the expected one does not
            // exist.
            if (!platform::sys::fileExists(signedFile))
                signedFile = Common::StripExtension(s.signedFile) + QStringLiteral(".TQ8");
            const qint64 size = platform::sys::fileExists(signedFile) ? platform::sys::fileSize(signedFile) : -1;
            // A missing file has size -1 and so fails the same test as one that is too short; the
            // inner branch tells them apart. No file gives the message about errors, 49 bytes
            // gives "signed file not generated", and 50 bytes passes.
            if (size < 50) {
                if (size < 0) {
                    scope.step(33);
                    Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: TQSL terminated, with no ") +
                                     s.signedFile + QStringLiteral(" created"));
                    window.Notification.setCaption(
                        QStringLiteral("One or more errors prevented QSO processing and uploading"));
                } else {
                    scope.step(35);
                    Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: TQSL terminated, but length of ") +
                                     signedFile + QStringLiteral(" is ") + QString::number(size));
                    window.Notification.setCaption(QStringLiteral("signed file not generated"));
                }
                window.LotWResponse.setCaption(QStringLiteral("See ") + s.resultFile);
                finishWindow(window);
                openResultFile();
                releaseMainWindow();
                s.queueUploader.Ended(Online::UploadResult::Refused, window.Notification.caption());
                return;
            }
            scope.step(36);
            Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: manual upload"));
            window.Notification.setCaption(QStringLiteral("upload this signed file to LotW: ") +
                                           Common::StripExtension(s.adifFile) + QStringLiteral(".tq8"));
            window.LotWResponse.setCaption(
                QStringLiteral("(QSLConfig's LotW tab indicates that this PC has no internet connection)"));
            window.OperationComplete();
            scope.step(38);
            // The queue's records are stamped as after a direct upload, but no upload time is
            // recorded, since the operator has yet to send the file.
            LOTW::SetQSLConveyedDates();
            releaseMainWindow();
            s.queueUploader.Ended(Online::UploadResult::Accepted, window.Notification.caption());
            return;
        }
        case TQSLOperationCode::UploadingOneQSO: {
            scope.step(20);
            // A single QSO reports through its two fields, not through queueUploader, and leaves
            // the queue alone. On success the window is hidden; on failure it stays with the
            // reason and an OK button.
            s.TQSLOperation = TQSLOperationCode::Idle;
            const QString failure = failureOf(output, code, rejectedAsInvalid);
            if (failure.isEmpty()) {
                scope.step(23);
                window.LotWResponse.setCaption(TQSLErrorDescription(0));
                Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: TQSLAutoUpload result TQSLCode = ") +
                                 QString::number(code));
                Common::SaveWindowPosition(window);
                window.hide();
                recordUploadTime();
                s.LotWSingleUploadResult = true;
                s.LotWSingleUploadWaitFlag = false;
                return;
            }
            scope.step(24);
            showFailure(window, output, failure, rejectedAsInvalid);
            openResultFile();
            finishWindow(window);
            s.LotWSingleUploadResult = false;
            s.LotWSingleUploadWaitFlag = false;
            return;
        }
        // Ticks that find the operation already Idle end here without touching the window's result
        // or the queue.
        default:
            break;
        }
        Common::DebugLog(QStringLiteral("DXQSLModule.HandleLotWUploadTimer: complete"));
    } catch (const std::exception& e) {
        scope.report(e);
        // Going idle keeps the next tick from repeating the step that has just thrown.
        s.TQSLOperation = TQSLOperationCode::Idle;
        releaseMainWindow();
        s.queueUploader.Ended(Online::UploadResult::NoReply, QString::fromUtf8(e.what()));
    }
}

} // namespace DXQSLModule

namespace LOTW {

// Writes today's UTC date into QSL_DATE of each queue record that is not switched off. Events are
// handled between records, so a long queue does not freeze the windows, but other code can run in
// the middle of the loop.
void SetQSLConveyedDates() {
    const Common::ProcedureScope scope("LotW");
    try {
        dao::Recordset rs = Link<QSLQueueLink>::current().QueueRecordset();
        // moveFirst needs a record to move to, so a closed or empty queue is left before it.
        if (!rs.isOpen() || rs.recordCount() == 0)
            return;
        // The whole part of the date number is the day and the fraction the time: 45000.75 becomes
        // 45000, a date without a time.
        const double today = std::floor(UTC::CurrentTime());
        rs.moveFirst();
        while (!rs.eof()) {
            platform::forms::doEvents();
            // Only "N" or "n" keeps a record out; an empty ENABLED counts as enabled.
            if (rs.value(QStringLiteral("ENABLED")).toString().toUpper() != u"N") {
                rs.edit();
                rs.setValue(QStringLiteral("QSL_DATE"), dao::Value::date(today));
                rs.update();
            }
            rs.moveNext();
        }
    } catch (const std::exception& e) {
        // The error stays here, so the caller goes on to end the upload as accepted; records
        // updated before the error keep their new date.
        scope.report(e);
    }
}

} // namespace LOTW
