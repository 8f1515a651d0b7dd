// The requests of LoTW's reports: the account checked, the Log Page Display
// filter question, the "since" of the last synchronisation, the query built
// with every value escaped, and the report downloaded by the LoTW client or,
// on a PC without internet connection, queried and placed by the operator.
#include "online/lotw/LoTWSync.h"

#include "adif/import/ImportReport.h"
#include "common/WindowPlacement.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/WebShell.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "online/SyncRun.h"
#include "online/SyncWindowNotices.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncStamps.h"
#include "online/lotw/LotWReport.h"
#include "online/OnlineQSLSyncLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Clipboard.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/ReferenceFiles.h"
#include "online/ServiceNotices.h"


namespace ADIF {

namespace {

// Builds the query for LoTW's report of accepted QSOs or of confirmations and hands it on, with
// both commands sharing one path. Each command checks the account and the stored stamp, turns the
// stamp into the query's "since" item and calls run, which takes its texts and step numbers from a
// table for that report. The query then goes to the LoTW client for download or, in manual mode,
// to the operator, whose saved file is imported directly. Neither command sets the command lock:
// refusals, cancels and failures release it, while a request handed on to the client leaves it as
// it is.
const QString kSince1900 = QStringLiteral("1900-01-01");

enum class Report { QSOs, QSLs };

// What differs between the two requests, kept as data so that run needs few branches. names()
// fills the fields by position, so a field added or moved here must be matched in both of its
// tables.
struct RequestNames {
    const char* trace;
    const char* reportFile;
    const char* info1;
    const char* caption;
    const char* manualTitle;
    qint16 action;
    // The steps an error is reported with: the files, the mode choice, the
    // manual message, its cancel, the manual import, the progress window and
    // the download.
    int files, mode, manualMessage, manualCancel, manualImport, window, download;
};

// Gives a reference to a static table, so it stays valid after the call. The QSL table repeats
// step 7 from the mode choice through the manual import, so an error at step 7 does not tell which
// of these failed.
const RequestNames& names(Report report) {
    static const RequestNames qsos{"ADIF.CheckLotWQSOs",
                                   "LotW_QSOs_ADI.txt",
                                   "Obtaining QSO data from LotW",
                                   "Varnoke: Checking LotW uploaded QSO data",
                                   "Varnoke Sync LotW QSOs (no internet)",
                                   LOTW::LotWAction::SyncQSOs,
                                   7, 8, 9, 10, 11, 12, 13};
    static const RequestNames qsls{"ADIF.CheckLotWQSLs",
                                   "LotW_QSLs_ADI.txt",
                                   "Downloading QSL data from LotW",
                                   "Varnoke: Checking LotW QSL data",
                                   "Varnoke Sync LotW QSLs (no internet)",
                                   LOTW::LotWAction::SyncQSLs,
                                   6, 7, 7, 7, 7, 8, 9};
    return report == Report::QSOs ? qsos : qsls;
}

// The lock is released only once the message has been closed, and the command is then over, so
// callers return straight away.
void refuse(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, CorvelModule::GetProgramName());
    logSession().lock().SetCommandInProgress(false);
}

// The username and password are there; refused with a message otherwise.
bool accountGiven(Common::ProcedureScope& scope, int usernameMessageStep) {
    // Blanks alone count as no username. The step depends on the caller, 0 for QSOs and 1 for
    // QSLs, while the password check is step 2 for both and the callers go on from 3.
    if (Options::LotWName().trimmed().isEmpty()) {
        scope.step(usernameMessageStep);
        refuse(QStringLiteral("specify your LotW Username in the QSL Configuration window's LotW tab"));
        return false;
    }
    scope.step(2);
    if (Options::LotWPassword().trimmed().isEmpty()) {
        refuse(QStringLiteral("specify your LotW Password in the QSL Configuration window's LoTW tab"));
        return false;
    }
    return true;
}

// Only the value is escaped, so the name must be a plain literal. Each item starts with its own
// ampersand and can simply be appended: the call N0CALL gives "&qso_owncall=N0CALL".
QString item(const char* name, const QString& value) {
    return QLatin1Char('&') + QLatin1String(name) + QLatin1Char('=') + Common::HTTP_Escape(value);
}

// A blank call gives an empty string instead of an item without a value, so callers can append the
// result without a test.
QString ownCallItem() {
    const QString own = Options::LotWOpCallsign().trimmed();
    return own.isEmpty() ? QString() : item("qso_owncall", own);
}

// The request handed on: to the LoTW client, or to the operator of a PC
// without internet connection, who places LoTW's answer in the report file.
void run(Report report, QString& query, Common::ProcedureScope& scope) {
    const RequestNames& n = names(report);
    scope.step(n.files);
    const QString trace = QString::fromLatin1(n.trace);
    const bool syncAll = SyncAll::InProgress();
    const QString reportFile = platform::sys::joinPath(CorvelModule::DatabasesFolder(), QString::fromLatin1(n.reportFile));
    // A single request names its results file after the report file, while a sync-all supplies one
    // name of its own for the requests it makes.
    const QString resultsFile =
        syncAll ? SyncAll::ResultsFilename() : ImportReportingFilename(reportFile, QStringLiteral("_results.txt"));
    Common::DebugLog(trace + QStringLiteral(": the report file = ") + reportFile);
    dao::Recordset shown = logSession().display().displayRecordset();

    scope.step(n.mode);
    if (Options::ManualQueryCheck()) {
        scope.step(n.manualMessage);
        Common::DebugLog(trace + QStringLiteral(": manual mode selected"));
        // The same masked text goes to the clipboard and into the message. The clipboard is filled
        // first, so the operator can paste the URL while the message is still open.
        const QString url = Common::MaskURLCredentials(LOTW::GetLotWURL() + query);
        platform::sys::clearClipboard();
        platform::sys::setClipboardText(url);
        const QString crlf = QStringLiteral("\r\n");
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (dialogs.msgBox(QStringLiteral("Perform the LotW query: ") + url + crlf + crlf +
                               QStringLiteral("(URL is in Windows Clipboard)") + crlf + crlf +
                               QStringLiteral("place the query results in ") + reportFile + crlf + crlf + crlf +
                               QStringLiteral("(QSLConfig's LotW tab indicates that this PC has no internet connection)"),
                           platform::vbOKCancel, QString::fromLatin1(n.manualTitle)) != platform::vbOK) {
            scope.step(n.manualCancel);
            Common::DebugLog(trace + QStringLiteral(": manual mode cancelled"));
            logSession().lock().SetCommandInProgress(false);
            return;
        }
        scope.step(n.manualImport);
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        Online::syncWindowNotices().setMousePointer(CommandLock::kHourglass);
        // The importer tells a missing or empty file.
        Common::DebugLog(trace + QStringLiteral(": manual import of ") + reportFile);
        // The import gets the display's own recordset, so a filter left on limits the QSOs it can
        // match. Only the QSL import is handed the results file and the action.
        if (report == Report::QSOs)
            ImportLotWQSOs(shown, reportFile);
        else
            ImportLotWQSLs(shown, reportFile, resultsFile, LOTW::LotWAction::SyncQSLs);
        Common::DebugLog(trace + QStringLiteral(": manual import done"));
        return;
    }

    scope.step(n.window);
    // The bar stays hidden while the report is fetched, because the number of records is known
    // only when the import reads the header.
    Online::syncWindowNotices().setProgressVisible(false);
    Online::syncWindowNotices().setInfo1(QString::fromLatin1(n.info1));
    Online::syncWindowNotices().setInfo2(QStringLiteral("Preparing to check access to LotW"));
    Online::syncWindowNotices().setInfo1Visible(true);
    Online::syncWindowNotices().setInfo2Visible(true);
    Online::syncWindowNotices().setCaption(QString::fromLatin1(n.caption));
    Online::syncWindowNotices().setAbortEnabled(true);
    Online::syncWindowNotices().setAbortVisible(false);
    Online::syncWindowNotices().showInFront(false);
    Common::KeepCaptureOnTop();
    // A QSO check within a sync-all leaves the pointers and the window state alone. Otherwise
    // pending events are run once, so that the window can be drawn before the download call takes
    // over.
    if (report == Report::QSLs || !syncAll) {
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        Online::syncWindowNotices().setMousePointer(CommandLock::kHourglass);
        platform::forms::doEvents();
        Online::syncWindowNotices().makeNormal();
        if (report == Report::QSLs)
            Common::KeepCaptureOnTop();
    }
    scope.step(n.download);
    Common::DebugLog(trace + QStringLiteral(": calling LOTW.GetLotWReport"));
    // The report file, the results file and the action go along with the query, because after this
    // call run neither imports the report nor releases the command lock.
    LOTW::GetLotWReport(query, reportFile, resultsFile, n.action, false);
    Common::DebugLog(trace + QStringLiteral(": LOTW.GetLotWReport returned"));
}

// Shared ending of both commands after an exception. The error is reported first; then pointers,
// window and lock are put back, whether or not run had got as far as changing them.
void failed(const Common::ProcedureScope& scope, const std::exception& e) {
    scope.report(e);
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    Online::syncWindowNotices().setMousePointer(CommandLock::kDefaultPointer);
    syncWindow().Unload();
    logSession().lock().SetCommandInProgress(false);
}

} // namespace

// A full request asks for everything since 1900 and needs no stamp; otherwise the stored stamp
// must be there and be valid. The select choice is only stored here, to be read back later.
void CheckLotWQSOs(bool full, bool select) {
    Common::ProcedureScope scope("ADIF");
    scope.step(0);
    try {
        Common::DebugLog(QStringLiteral("ADIF.CheckLotWQSOs: begin"));
        SetSelectOnLotWQSOSync(select);
        if (!accountGiven(scope, 0))
            return;
        scope.step(3);
        LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
        // Cancel ends the command, Yes clears the filter and No keeps it. Under a kept filter,
        // QSOs outside it can stay unmatched, which StampHeldReason gives as a reason to hold the
        // stamp.
        if (!display.GetLogFilter().isEmpty()) {
            const int answer = AskToRemoveLogFilter();
            if (answer == platform::vbCancel) {
                logSession().lock().SetCommandInProgress(false);
                return;
            }
            if (answer == platform::vbYes)
                display.FilterClear(false);
        }
        scope.step(4);
        QString query = QStringLiteral("&qso_query=1&qso_qsl=no&qso_withown=yes");
        QString stamp = CorvelModule::GetLogSetting(QStringLiteral("LotWGetQSODate"));
        SetPreviousLoTWQSODateTimeStamp(stamp);
        if (full) {
            query += item("qso_qsorxsince", kSince1900);
        } else {
            // A new log has no stamp: its editor is opened, and the operator
            // runs the command again once the date is set.
            if (stamp.isEmpty()) {
                Online::serviceNotices().askStamp(Online::ServiceNotices::Stamp::AcceptedQSOs);
                logSession().lock().SetCommandInProgress(false);
                return;
            }
            scope.step(5);
            double since = 0;
            if (!StampToDate(stamp, since)) {
                scope.step(6);
                refuse(QStringLiteral("the date-and-time of last LoTW QSO synchronization shown beneath the 'Sync LoTW "
                                      "QSOs' button is invalid; double-click the date-and-time to correct it"));
                return;
            }
            // Written from the parsed date and not from the stored text, so the form sent does not
            // depend on how the stamp was typed.
            query += item("qso_qsorxsince", StampText(since));
        }
        scope.step(7);
        query += ownCallItem();
        Common::DebugLog(QStringLiteral("ADIF.CheckLotWQSOs: the query = ") + query);
        scope.step(8);
        run(Report::QSOs, query, scope);
        scope.step(14);
    } catch (const std::exception& e) {
        failed(scope, e);
    }
}

// The query parameter is an output: it is replaced by the query built here, and stays as the
// caller passed it when the account or the stamp is refused. Unlike the QSO request, this one does
// not ask about the display filter.
void CheckLotWQSLs(bool full, QString& query) {
    Common::ProcedureScope scope("ADIF");
    scope.step(0);
    try {
        Common::DebugLog(QStringLiteral("ADIF.CheckLotWQSLs: begin"));
        if (!accountGiven(scope, 1))
            return;
        scope.step(3);
        QString stamp = CorvelModule::GetLogSetting(QStringLiteral("LotWGetQSLDate"));
        SetPreviousLoTWQSLDateTimeStamp(stamp);
        // Stays 0 for a full request and is then not used, since the query below takes kSince1900
        // instead.
        double since = 0;
        if (!full) {
            if (stamp.trimmed().isEmpty()) {
                Online::serviceNotices().askStamp(Online::ServiceNotices::Stamp::Confirmations);
                logSession().lock().SetCommandInProgress(false);
                return;
            }
            if (!StampToDate(stamp, since)) {
                scope.step(4);
                refuse(QStringLiteral("the date-and-time of last LoTW QSL synchronization shown beneath the 'Sync LoTW "
                                      "QSLs' button is invalid; double-click the date-and-time to correct it"));
                return;
            }
        }
        scope.step(5);
        query = QStringLiteral("&qso_query=1&qso_qsl=yes&qso_withown=yes&qso_qsldetail=yes") +
                item("qso_qslsince", full ? kSince1900 : StampText(since)) + ownCallItem();
        Common::DebugLog(QStringLiteral("ADIF.CheckLotWQSLs: theQuery = ") + query);
        scope.step(6);
        run(Report::QSLs, query, scope);
        scope.step(9);
    } catch (const std::exception& e) {
        failed(scope, e);
    }
}

} // namespace ADIF
