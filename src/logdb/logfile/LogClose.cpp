/*
 * Closes or abandons the open log, rebuilds the display's recordset, and sets which log commands
 * are available. CloseLog saves orders and field values first, then closes the recordsets, then
 * the database under them, and clears the open flag last. Its risky steps run inside closingStep,
 * so one failure does not keep the rest of the log open. AbortLog takes the short way and saves
 * nothing. Both end in the same disabled state through EnableLogActions, which derives the
 * commands from the row count, the modified flag and the QSL mode.
 */
#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/AwardProgressLink.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"

namespace CorvelModule {

namespace {

// These four look up the link at the moment of use. Called inside a closingStep, a lookup that
// raises is passed over like a failure of the step itself.
LogDisplayLink& closingDisplay() { return Link<LogDisplayLink>::current(); }
MyQTHsLink& closingQTHs() { return Link<MyQTHsLink>::current(); }
CurrentQSOLink& closingQSO() { return Link<CurrentQSOLink>::current(); }
AwardProgressLink& closingAwards() { return Link<AwardProgressLink>::current(); }

// Runs one step of closing; a failure is passed over so the next step runs.
template <class F>
void closingStep(F&& step) {
    // Only exceptions derived from std::exception are passed over; anything else still leaves the
    // close half done, so steps should raise nothing else.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The award's dynaset; its display was let go of at logClosing.
void closeAwardRecordsets(AwardTables::Award award) {
    // After the close the stored handle is replaced by an empty one, so that later code does not
    // find the closed dynaset.
    closingStep([&] {
        dao::Recordset progress = AwardTables::ProgressRecordset(award);
        CloseQuietly(progress);
        AwardTables::SetProgressRecordset(award, dao::Recordset());
    });
}

// The main window's "no log is open" state, common to closing and abandoning.
void noLogIsOpen() {
    // Relies on nothing of the log: with enabled false, EnableLogActions does not count rows.
    closingStep([] { EnableLogActions(false, QStringLiteral("no log is open"), false); });
}

} // namespace

// Can be called with no log open: then the saves and closes are skipped, and the begin and end
// signals, the flag and the disabled commands are still gone through.
void CloseLog() {
    closingStep([] { Common::DebugLog(QStringLiteral("CorvelModule.CloseLog")); });
    closingStep([] { logSession().lifeCycle().beginClose(); });
    closingStep([] { logSession().display().cancelRowChangeWork(); });
    if (LogOpen()) {
        closingStep([] { logSession().lifeCycle().closeLogTables(); });
        // The three saves come before the first recordset is closed below. Moving them down would
        // have them work on a log that is already partly closed.
        closingStep([] { closingDisplay().SaveLogOrder(); });
        closingStep([] { closingQTHs().SaveQTHOrder(); });
        closingStep([] { closingQSO().SavePrevFieldValues(); });
        closingStep([] { currentQSONotices().enableItemBoxes(false); });
        // Closing the Log Page Display's recordset through its data control
        // stores an edited current QSO first.
        closingStep([] {
            dao::Recordset bound = logSession().display().displayRecordset();
            CloseQuietly(bound);
        });
        // The display is given an empty recordset after its old one was closed, so that it holds
        // on to no closed rows.
        closingStep([] { logSession().display().bindDisplay(dao::Recordset()); });
        CloseQuietly(LogRecordset());
        CloseQuietly(LogDisplayRecordset());
        closingStep([] {
            dao::Recordset progress = GetProgressRecordset();
            CloseQuietly(progress);
            SetProgressRecordset(dao::Recordset());
        });
        CloseQuietly(ProgressDisplayRecordset(0));
        CloseQuietly(ProgressDisplayRecordset(1));
        // Walks the awards by their enumerator values, both ends included, so WAZ to WPX must stay
        // contiguous.
        for (int a = AwardTables::WAZ; a <= AwardTables::WPX; ++a) {
            const auto award = static_cast<AwardTables::Award>(a);
            // Starts as false, so an award whose option cannot be read is treated as switched off
            // and its recordset is not touched.
            bool on = false;
            closingStep([&] { on = AwardTables::DisplayOptionOn(award); });
            if (on)
                closeAwardRecordsets(award);
        }
        closingStep([] {
            dao::Recordset bound = logSession().display().myQTHsRecordset();
            CloseQuietly(bound);
        });
        closingStep([] { logSession().display().bindMyQTHs(dao::Recordset()); });
        CloseQuietly(QTHRecordset());
        CloseQuietly(QTHSortedRecordset());
        CloseQuietly(SettingsRecordset());
        closingStep([] { closingAwards().CloseDXCCCreditRecordset(); });
        // Comes after the recordsets, which depend on this connection; it also drops a waiting
        // checkpoint.
        CloseLogDatabase();
    }
    // Cleared after the steps above, so during them LogOpen() still answers true.
    SetLogOpen(false);
    noLogIsOpen();
    closingStep([] { logSession().lifeCycle().endClose(); });
    closingStep([] { Common::DebugLog(QStringLiteral("CorvelModule.CloseLog: complete")); });
}

// Unlike CloseLog it stores no orders or field values and also clears the opening flag, so it
// serves a log whose opening did not finish.
void AbortLog() {
    closingStep([] { Common::DebugLog(QStringLiteral("CorvelModule.AbortLog")); });
    closingStep([] { logSession().lifeCycle().beginClose(); });
    closingStep([] { logSession().display().cancelRowChangeWork(); });
    if (LogOpen()) {
        closingStep([] { currentQSONotices().enableItemBoxes(false); });
        // Closing the database ends its recordsets; nothing is saved.
        CloseLogDatabase();
    }
    SetLogOpening(false);
    SetLogOpen(false);
    noLogIsOpen();
    closingStep([] { logSession().lifeCycle().endClose(); });
    closingStep([] { Common::DebugLog(QStringLiteral("CorvelModule.AbortLog: complete")); });
}

// Derives a new display recordset from LogRecordset and binds it. Repositions are ignored from
// before the binding until the sort is restored, so that the row changes these steps cause are not
// taken for the user's own moves.
void ReOpenLogRecordset() {
    try {
        LogDisplayLink& main = closingDisplay();
        logSession().display().ignoreDisplayReposition(true);
        LogDisplayRecordset() = LogRecordset().openRecordset();
        logSession().display().bindDisplay(LogDisplayRecordset());
        main.RefreshLogLayout();
        logSession().display().announceQSOsChanged();
        Link<LogDisplayFilterLink>::current().RestoreSort(false);
        logSession().display().ignoreDisplayReposition(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReOpenLogRecordset"));
    }
}

// The rows of table QSOs, counted by the table's definition without reading
// them: it sees the rows that the Log Page Display's recordset added or
// deleted, which LogRecordset's fixed rows do not.
static qint32 countLogTableQSOs() {
    if (!LogOpen())
        return LogRecordset().recordCount(); // raises what a closed log raises
    return GetLogDatabase().tableDef(QStringLiteral("QSOs")).recordCount();
}

// A failed count is reported and gives 0, so a caller cannot tell it from an empty log.
qint32 LogSize() {
    try {
        return countLogTableQSOs();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.LogSize"));
        return 0;
    }
}

// reason is passed on only when enabled is false. keepQSLViaFrame leaves the QSL frame as it
// stands instead of enabling it, but a log without QSOs disables it in either case.
void EnableLogActions(bool enabled, const QString& reason, bool keepQSLViaFrame) {
    try {
        LogSession& session = logSession();
        bool hasQSOs = false;
        if (LogOpen() && enabled) {
            try {
                // A count that fails leaves hasQSOs false, and the commands that need rows stay
                // off.
                hasQSOs = countLogTableQSOs() > 0;
            } catch (const std::exception&) {
            }
        }
        session.lifeCycle().setLogActionsEnabled(enabled, enabled ? QString() : reason);
        LogActions a;
        a.newCmd = enabled;
        a.filterFrame = enabled;
        a.sortFrame = enabled;
        a.deleteCmd = hasQSOs;
        a.navigation = hasQSOs;
        // Save and revert need a modified QSO and at least one row in the log.
        const bool modified = hasQSOs && GetModified();
        a.saveCmd = modified;
        a.revertCmd = modified;
        if (!hasQSOs)
            a.qslModeFrame = false;
        else if (!keepQSLViaFrame)
            a.qslModeFrame = true;
        else
            a.qslModeFrame = Link<QSLTabLink>::current().QSLModeFrameEnabled();
        const int qslMode = Link<QSLTabLink>::current().QSLModeIndex();
        // In the Club Log and QRZ modes nothing is generated, even with rows. With 5 QSOs in the
        // QRZ mode, delete and export are on and generateCmds is off.
        a.generateCmds =
            qslMode == QSLTabLink::kQSLModeClubLog || qslMode == QSLTabLink::kQSLModeQRZ ? false : hasQSOs;
        a.processPrinted = hasQSOs;
        a.exportCmd = hasQSOs;
        a.syncAll = hasQSOs;
        // Import and New follow enabled alone, so an empty log can be given its first QSOs.
        a.importCmd = enabled;
        session.lifeCycle().setLogActions(a);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.EnableLogActions"));
    }
}

} // namespace CorvelModule
