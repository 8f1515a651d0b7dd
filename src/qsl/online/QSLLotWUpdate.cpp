// The LoTW tools of the QSL tab: Update from LoTW (one LoTW query per QSO,
// for the current QSO or for every QSO of the Log Page Display, each
// answer applied to its QSO) and Check LoTW Queue.
#include "qsl/online/QSLOnlineCommands.h"

#include "awards/LotWUpdateForm.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/WindowPlacement.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/lotw/LoTWSync.h"
#include "online/LoTWSyncResults.h"
#include "online/lotw/LotWQueueStatus.h"
#include "online/lotw/LotWReport.h"
#include "online/OnlineQSLSync.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Clipboard.h"
#include "platform/sys/Paths.h"
#include "reference/ReferenceFiles.h"
#include "platform/ui/Dialogs.h"
#include "qsl/QSLTab.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace {

// This is compared with the whole key mask, not tested as a bit, so CTRL held together with SHIFT
// or ALT counts as a plain click.
constexpr qint16 kCtrlAlone = 2;
// The update window's bar runs from 0 to this value over the QSOs.
constexpr int kProgressSteps = 1000;
const QString kUpdateTitle = QStringLiteral("Varnoke Update from LotW");
const QString kCrLf = QStringLiteral("\r\n");

// Both the single and the multiple update keep their files in the databases folder, so a bare file
// name is enough for the callers.
QString databasesFile(const char* name) {
    return platform::sys::joinPath(CorvelModule::DatabasesFolder(), QLatin1String(name));
}

// Only the value is escaped. A callsign can hold a slash, and a stray & or = in a value would
// otherwise be read as the start of another parameter.
QString item(const char* name, const QString& value) {
    return QStringLiteral("&") + QLatin1String(name) + QLatin1Char('=') + Common::HTTP_Escape(value);
}

// The QSO's begin, read as a date-time (0 when it holds none).
double beginOf(const dao::Recordset& rs) {
    // A null begin is caught before the conversion, so callers can format the result without a
    // check of their own.
    const dao::Value begin = rs.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
    return begin.isNull() ? 0.0 : begin.toDouble();
}

} // namespace

namespace QSLLotWUpdate {

// Asks for one QSO by making the time window a single second: start and end get the same date and
// the same time. With qso_qsl=no the answer also takes in QSOs not yet confirmed, which is what
// lets an accepted but unconfirmed QSO be told from one LoTW lacks. The mode is not sent;
// UpdateFilter carries it instead.
QString PerQSOQuery(const QString& call, const QString& band, double begin, const QString& stationCallsign) {
    // The cuts below rely on a fixed layout of ten characters of date, one separator and eight of
    // time. From "2024-03-05 14:07:30" they take "2024-03-05" and "14:07:30"; a change of the
    // format would break the query without any error here.
    const QString iso = platform::ole::isoDateTime(begin);
    const QString date = iso.left(10);
    const QString time = iso.mid(11, 8);
    return QStringLiteral("&qso_query=1&qso_qsl=no&qso_withown=yes&qso_qsldetail=yes") + item("qso_callsign", call) +
           item("qso_band", band) + item("qso_startdate", date) + item("qso_enddate", date) +
           item("qso_starttime", time) + item("qso_endtime", time) + item("qso_owncall", stationCallsign);
}

// The literals of the criteria are bound by the database layer.
QString UpdateFilter(const QString& call, const QString& band, const QString& mode, double begin,
                     const QString& stationCallsign) {
    // All five conditions must hold together. Station callsign and mode are needed as well as
    // call, band and start, since one log can hold QSOs of several station callsigns. Each
    // condition has its own parentheses, so whatever CriteriaEquals produces cannot mix with the
    // ANDs around it.
    return QLatin1Char('(') + CorvelModule::CriteriaEquals(QStringLiteral("CALL"), call) + QStringLiteral(") AND (") +
           CorvelModule::CriteriaEquals(QStringLiteral("BAND"), band) + QStringLiteral(") AND (") +
           CorvelModule::CriteriaEquals(QStringLiteral("MODE"), mode) + QStringLiteral(") AND (QSO_BEGIN=#") +
           platform::ole::isoDateTime(begin) + QStringLiteral("#) AND (") +
           CorvelModule::CriteriaEquals(QStringLiteral("STATION_CALLSIGN"), stationCallsign) + QLatin1Char(')');
}

QString InitialStatus(const dao::Recordset& rs) {
    using CorvelModule::GetQSOField;
    // The line starts out with the negative result, ahead of the query. A QSO on 20M in CW gives
    // its begin, its call and then "20M CW : not accepted".
    return platform::ole::isoDateTime(beginOf(rs)) + QLatin1Char(' ') + GetQSOField(rs, Item::Call) + QLatin1Char(' ') +
           GetQSOField(rs, Item::Band) + QLatin1Char(' ') + GetQSOField(rs, Item::Mode) +
           QStringLiteral(" : not accepted");
}

} // namespace QSLLotWUpdate

// Updates the QSO on which the display's recordset stands. It builds the log filter and the query
// from that row, then either hands the query to the operator and imports the file brought back, or
// lets GetLotWReport download and process the answer. The action tells a single update from one
// step of a run, and first is true only for the first QSO of a run.
void QSLOnlineCommands::LotWUpdate(qint16 action, const QString& downloadFile, const QString& resultsFile, bool first) {
    using CorvelModule::GetQSOField;
    try {
        dao::Recordset rs = logSession().display().displayRecordset();
        // At either end of the recordset there is no current row, and reading a field would fail.
        if (!rs.isOpen() || rs.eof() || rs.bof())
            return;
        const QString call = GetQSOField(rs, Item::Call);
        // Without a call the query would not be tied to one QSO, so nothing is asked.
        if (call.isEmpty())
            return;
        Common::DebugLog(QStringLiteral("CorvelMain.LotWUpdate, Call = ") + call + QStringLiteral(", LotWAction = ") +
                         QString::number(action) + QStringLiteral(", theFilename = ") + downloadFile);
        const QString band = GetQSOField(rs, Item::Band);
        const QString mode = GetQSOField(rs, Item::Mode);
        const QString station = GetQSOField(rs, Item::STATION_CALLSIGN);
        const double begin = beginOf(rs);
        // Set before the two ways part, so that the manual import and the download both work with
        // the filter of this QSO and not with that of the one before.
        ADIF::SetLotWUpdateFilter(QSLLotWUpdate::UpdateFilter(call, band, mode, begin, station));
        QString query = QSLLotWUpdate::PerQSOQuery(call, band, begin, station);
        OnlineQSLSync& window = onlineQSLSync();

        if (Options::ManualQueryCheck()) {
            // The query goes to the other PC without the password, which the
            // operator puts in there.
            const QString masked = Common::MaskURLCredentials(LOTW::GetLotWURL() + query);
            platform::sys::clearClipboard();
            platform::sys::setClipboardText(masked);
            if (platform::Dialogs::current().msgBox(
                    QStringLiteral("Perform the LotW query: ") + masked + kCrLf + kCrLf +
                        QStringLiteral("(URL is in Windows Clipboard; replace ******** by your LotW password on the "
                                       "other PC)") +
                        kCrLf + kCrLf + QStringLiteral("place the query results in ") + downloadFile + kCrLf + kCrLf +
                        kCrLf + QStringLiteral("(QSLConfig's LotW tab indicates that this PC has no internet connection)"),
                    platform::vbOKCancel, QStringLiteral("Varnoke Update from LotW (no internet)")) != platform::vbOK) {
                // Cancel means no results file will come, so the command is ended here and the
                // import is not tried.
                logSession().lock().SetCommandInProgress(false);
                return;
            }
            logSession().lock().SetMousePointer(CommandLock::kHourglass);
            window.SetMousePointer(CommandLock::kHourglass);
            Common::DebugLog(QStringLiteral("CorvelMain.LotWUpdate: Manual Query initiated"));
            // The operator has confirmed with OK that the answer is in the download file, so it is
            // read straight away, with the same action as a download would have.
            ADIF::ImportLotWQSLs(rs, downloadFile, resultsFile, action);
            Common::DebugLog(QStringLiteral("CorvelMain.LotWUpdate: Manual Query completed"));
            return;
        }
        // A run over many QSOs shows its progress in its own update window. Bringing this one up
        // for each QSO would put it in front again and again.
        if (action != LOTW::LotWAction::UpdateEach) {
            window.Progress.setVisible(false);
            window.Info1.setCaption(QStringLiteral("Downloading QSL data from LotW for ") + call + QStringLiteral(" on ") +
                                    band + QStringLiteral(" in ") + mode);
            window.Info2.setCaption(QStringLiteral("Preparing to check access to LotW"));
            window.Info1.setVisible(true);
            window.Info2.setVisible(true);
            window.setCaption(QStringLiteral("Varnoke: Checking LotW QSL data"));
            window.AbortCmd.setEnabled(true);
            window.AbortCmd.setVisible(false);
            // In front once, the Capture window in front again when it is to
            // stay on top, the hourglass, and the window painted; a window
            // still shown from an earlier operation stays above no other.
            window.BringUp();
            Common::MakeNormalZOrder(window);
        }
        Common::DebugLog(QStringLiteral("CorvelMain.LotWUpdate: initiating LOTW.GetLotWReport"));
        LOTW::GetLotWReport(query, downloadFile, resultsFile, action, first);
        Common::DebugLog(QStringLiteral("CorvelMain.LotWUpdate: download and processing complete"));
    } catch (const std::exception& e) {
        // Failures are reported and end here. In a run the caller therefore goes on with the next
        // QSO after one that failed.
        Common::ReportError(e, QStringLiteral("CorvelMain.LotWUpdate"));
    }
}

void QSLOnlineCommands::popLoWUpdate() {
    // The single update has its own pair of files, so it does not overwrite the results of a run
    // over the Log Page Display.
    LotWUpdate(LOTW::LotWAction::UpdateCurrent, databasesFile("LotW_UpdateSingle_ADI.txt"),
               databasesFile("LotW_UpdateSingle_Results.txt"), false);
}

// Runs in three parts: checks and questions that can still leave without a trace on the screen's
// state, then the loop with the lock held and the frame disabled, then the closing of the results
// and the return of the display to its filter. The state number marks the step reached and is put
// in the error report, so a new step should get its own number.
void QSLOnlineCommands::UpdateFromLotWCmd_Click() {
    int state = 0;
    // The run's hold of the lock, given back with the QSL mode frame.
    std::optional<Common::CommandLockScope<CommandLock>> running;
    try {
        if (logSession().lock().commandInProgress())
            return;
        Common::DebugLog(QStringLiteral("CorvelMain.UpdateFromLotWCmd_Click: start"));
        platform::Dialogs& dialogs = platform::Dialogs::current();
        // The loop moves the display from QSO to QSO, so a current QSO with invalid items has to
        // be corrected first.
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            dialogs.msgBox(QStringLiteral("the current QSO's invalid or missing essential items must be corrected before "
                                          "another operation can be initiated"),
                           platform::vbOKOnly, kUpdateTitle);
            return;
        }
        state = 1;
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        dao::Recordset rs = logSession().display().displayRecordset();
        // An empty display has to leave here, because moveLast below needs a row to go to.
        if (!rs.isOpen() || rs.recordCount() == 0) {
            dialogs.msgBox(QStringLiteral("there are no QSOs in the Log Page Display"), platform::vbOKOnly, kUpdateTitle);
            return;
        }
        state = 2;
        tab_.ProcessFrame[0].setCaption(QStringLiteral("LotW operations"));
        state = 3;
        // A DAO recordset may count only the rows visited so far. Going to the last row first
        // makes the count complete, and both the questions and the progress bar depend on it.
        rs.moveLast();
        const int count = rs.recordCount();
        Common::DebugLog(QStringLiteral("CorvelMain.UpdateFromLotWCmd_Click: count = ") + QString::number(count));
        state = 4;
        // Exactly 100 QSOs pass without a question, 101 to 1000 read "likely" and 1001 or more
        // "certainly". The question is whether to abort, so here Yes leaves, while in the next
        // question Yes goes on.
        if (count > 100) {
            const QString faster = count > 1000 ? QStringLiteral(" will certainly be faster") : QStringLiteral(" will likely be faster");
            if (dialogs.msgBox(QStringLiteral("the Log Page Display contains ") + QString::number(count) +
                                   QStringLiteral(" QSOs, so depressing CTRL while clicking \"Sync LotW QSLs\"") + faster +
                                   kCrLf + kCrLf + QStringLiteral("Abort this \"Update from LotW\" operation?"),
                               platform::vbYesNo, kUpdateTitle) == platform::vbYes)
                return;
        }
        state = 5;
        const QString download = databasesFile("LotW_UpdateMultiple_ADI.txt");
        const QString results = databasesFile("LotW_UpdateMultiple_results.txt");
        // Files of an earlier run are removed so that their content cannot mix with the new
        // results. One that another application holds open stops the run before any query is sent.
        for (const QString& path : {download, results}) {
            ++state; // 6 for the download file, 7 for the results file
            if (QFile::exists(path) && !QFile::remove(path)) {
                dialogs.msgBox(QStringLiteral("Varnoke cannot delete the file ") + path +
                                   QStringLiteral("; terminate any other application that has opened this file and try again"),
                               platform::vbOKOnly, kUpdateTitle);
                return;
            }
        }
        state = 8;
        if (dialogs.msgBox(QStringLiteral("Update the LotW status of all ") + QString::number(count) +
                               QStringLiteral(" QSOs in the Log Page Display?"),
                           platform::vbYesNo, QStringLiteral("Varnoke")) != platform::vbYes)
            return;
        state = 9;
        Common::DebugLog(QStringLiteral("CorvelMain.UpdateFromLotWCmd_Click scanning QSOs"));
        // Taken only after the last question, so that the returns above have nothing to give back.
        // From here on the filled optional also stands for the disabled frame.
        running.emplace(logSession().lock(), Common::LockPointer::Untouched);
        tab_.QSLModeFrame.setEnabled(false);
        state = 10;
        LotWUpdateForm& form = lotWUpdateForm();
        // The enabled state of this button is the run's signal to go on. It is set anew because an
        // aborted run leaves the button disabled.
        form.AbortCmd.setEnabled(true);
        form.LotWUpdateProgress.setMin(0);
        form.LotWUpdateProgress.setMax(kProgressSteps);
        form.LotWUpdateProgress.setValue(0);
        form.show();
        state = 11;
        // Remembered before the loop, as the work on each QSO can change what the display shows;
        // both are applied again at the end.
        const QString filter = filters.GetLogFilter();
        const QString caption = filters.FilterCaption();
        state = 12;
        // The count left the recordset on its last row.
        rs.moveFirst();
        int done = 0;
        while (!rs.eof()) {
            // The place is kept as a bookmark because the update and the events handled after it
            // can move the display or replace its recordset.
            const dao::Bookmark row = rs.bookmark();
            ADIF::SetLotWUpdateStatus(QSLLotWUpdate::InitialStatus(rs));
            LotWUpdate(LOTW::LotWAction::UpdateEach, download, results, done == 0);
            // Lets the windows repaint and a click on Abort arrive; without it the loop could not
            // be stopped.
            platform::forms::doEvents();
            // The run goes on from its own row, wherever the display went.
            rs = logSession().display().displayRecordset();
            // The log display can be closed while events are handled, and then there is no row to
            // return to.
            if (!rs.isOpen())
                break;
            rs.setBookmark(row);
            // Tested after the update, so an abort lets the QSO under way finish and only keeps
            // the next one from starting.
            if (!form.AbortCmd.enabled())
                break;
            rs.moveNext();
            ++done;
            // Reckoned in floating point so that small steps are not lost: with 250 QSOs the fifth
            // sets 1000 * 5 / 250 = 20, and with 4000 each adds a quarter. The minimum keeps the
            // bar within its range should the display have grown since the count.
            form.LotWUpdateProgress.setValue(std::min<double>(kProgressSteps, double(kProgressSteps) * done / count));
        }
        state = 13;
        form.hide();
        tab_.ProcessFrame[0].setCaption(QStringLiteral("LotW operations"));
        // The results must be closed before they are opened for the operator below. An aborted run
        // comes through here too and shows what it had done.
        ADIF::CloseSyncResultsFile();
        state = 14;
        logDisplayNotices().formatLogGrid();
        state = 15;
        filters.FilterDisplay(filter, caption, false);
        Common::RunShellExecute(QStringLiteral("Open"), results, QString(), QString(), 1);
        state = 16;
        // Going to the last QSO and telling the others is a finishing touch. A failure in it is
        // dropped, since the updates are done and the results already opened.
        try {
            filters.LogLastCmd_Click();
            logSession().display().announceQSOsChanged();
        } catch (const std::exception&) {
        }
        state = 17;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateFromLotWCmd_Click, state = ") + QString::number(state));
        if (LotWUpdateFormShown())
            lotWUpdateForm().hide();
    }
    // True only if the loop part was reached, with or without a failure. The lock goes first, so
    // the commands enabled by the next line do not find one still in progress.
    if (running) {
        running.reset();
        tab_.QSLModeFrame.setEnabled(true);
    }
}

void QSLOnlineCommands::CheckLoTWQueueCmd_MouseDown(int, int shift, double, double) {
    // The click event carries no key state, so the mask is kept from the press that comes before
    // it.
    CheckLoTWQueueShift = static_cast<qint16>(shift);
}

void QSLOnlineCommands::CheckLoTWQueueCmd_Click() {
    const Common::ProcedureScope scope("CorvelMain");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (logSession().lock().commandInProgress())
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        // With CTRL the status page opens in the browser and nothing here has to wait, so the
        // pointer and the frame stay as they are.
        if (CheckLoTWQueueShift == kCtrlAlone) {
            Common::Browse(LOTW::LoTWQueueStatusURL());
            // Cleared so that a later click made without a mouse press, as from the keyboard, is
            // not taken for another CTRL-click.
            CheckLoTWQueueShift = 0;
        } else {
            logSession().lock().SetMousePointer(CommandLock::kHourglass);
            shellNotices().focusOnTrap();
            tab_.QSLModeFrame.setEnabled(false);
            CheckLoTWQueue();
            tab_.QSLModeFrame.setEnabled(true);
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        }
    } catch (const std::exception& e) {
        scope.report(e);
        // An exception skips the two restoring lines above, so they are repeated here; otherwise
        // the frame would stay disabled and the hourglass on.
        tab_.QSLModeFrame.setEnabled(true);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    }
}
