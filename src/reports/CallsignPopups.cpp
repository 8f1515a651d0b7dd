/*
 * Works out a callsign's progress from its QSOs in the log and shows it, and separately shows what
 * a given QSO is still needed for. ShowCallsignProgress takes the command lock and calls
 * UpdateCallsignProgress, which prepares the window with an empty status, lets
 * FillCallsignProgress replace it and then brings the window up. The status is one string handed
 * on from QSO to QSO. ShowConfirmationNeed takes no lock here.
 */
#include "reports/CallsignPopups.h"

#include "awards/window/CallsignProgressLink.h"
#include "awards/window/CallsignProgressUI.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "platform/forms/EventLoop.h"

namespace callsignpopups {

// The digital column of a band's progress.
constexpr qint16 kDigitalModeField = 17;

QString itemText(const dao::Recordset& qsos, const char* field) {
    const dao::Value v = qsos.value(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString();
}

} // namespace callsignpopups

namespace CorvelModule {

void FillCallsignProgress(const QString& callsign) {
    dao::Recordset qsos;
    try {
        CallsignProgressLink& cells = Link<CallsignProgressLink>::current();
        QString status = StatusString::Initialize();
        // The criteria quote the callsign as a text literal.
        qsos = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), CriteriaEquals(QStringLiteral("Call"), callsign));
        // A DAO recordset may count only the rows visited so far, hence the move to the end and
        // back before the loop. The count serves the debug line alone.
        int count = 0;
        try {
            if (!qsos.eof()) {
                qsos.moveLast();
                count = qsos.recordCount();
                qsos.moveFirst();
            }
        } catch (const std::exception&) {
        }
        if (count > 0)
            Common::DebugLog(QStringLiteral("CorvelMain.UpdateCallsignProgress Recomputing callsign progress for ") +
                             callsign + QStringLiteral("; ") + QString::number(count) +
                             QStringLiteral(" QSOs to inspect"));
        using callsignpopups::itemText;
        for (; !qsos.eof(); qsos.moveNext()) {
            // Events are handled between rows so that the windows stay responsive. Other handlers
            // can therefore run inside this loop, and the lock held by ShowCallsignProgress is
            // what turns a second request away.
            platform::forms::doEvents();
            const QString band = itemText(qsos, "Band");
            const QString mode = itemText(qsos, "Mode");
            const QString card = itemText(qsos, "QSL_Rcvd").toUpper();
            const QString sent = itemText(qsos, "QSL_Sent").toUpper();
            const QString lotw = itemText(qsos, "APP_Varnoke_LotW_QSL_RCVD").toUpper();
            const QString eqsl = itemText(qsos, "APP_Varnoke_EQSL_QSL_RCVD").toUpper();
            status = cells.UpdateCallsignProgress(band, mode, card, sent, lotw, eqsl, status);
            // A digital QSO is entered under its own mode and then again as RTTY. The second call
            // starts from the first one's result, so both entries are kept.
            if (ModeProgressField(mode) == callsignpopups::kDigitalModeField)
                status = cells.UpdateCallsignProgress(band, QStringLiteral("RTTY"), card, sent, lotw, eqsl, status);
        }
        qsos.close();
        callsignProgressUI().StatusString.setText(status);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateCallsignProgress"));
        // The recordset is declared outside the try block so that it can be closed here. A failure
        // while closing is swallowed, as the first error has already been reported.
        try {
            if (qsos.isOpen())
                qsos.close();
        } catch (...) {
        }
    }
}

void UpdateCallsignProgress(const QString& callsign) {
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.UpdateCallsignProgress"));
        CallsignProgressUI& window = callsignProgressUI();
        window.Callsign.setText(callsign);
        window.setCaption(QStringLiteral("Varnoke: ") + callsign + QStringLiteral(" Progress"));
        // The grid shows the empty status while the log is read.
        window.StatusString.setText(StatusString::Initialize());
        // Errors in reading the log are reported inside this call, which then returns normally, so
        // the window still appears, with the empty status.
        FillCallsignProgress(callsign);
        window.setWindowState(0);
        window.show();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateCallsignProgress"));
    }
}

bool ShowCallsignProgress(const QString& callsign) {
    LogSession& session = logSession();
    // Another command holds the lock: the window waits, and the lock stays
    // that command's.
    if (session.lock().commandInProgress())
        return false;
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.popCallsignProgress_Click: ") + callsign);
        Common::CommandLockScope<CommandLock> lock(session.lock());
        UpdateCallsignProgress(callsign);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.popCallsignProgress_Click"));
    }
    // True means the request was dealt with, even if an error was reported; only a held lock gives
    // false.
    return true;
}

void ShowConfirmationNeed(const NeedItems& items) {
    try {
        // Each grid is cut to its four-character square, so FN42ab is looked up as FN42; shorter
        // text passes whole.
        const QString needs = GetNeededButUnconfirmed(
            items.call, items.dxccId, items.band, items.mode, items.cqZone, items.region, items.iota,
            items.grid.left(4), items.grid2.left(4), items.grid3.left(4), items.grid4.left(4), items.state,
            items.wpxPrefix, items.qsoBegin);
        callsignNeedUI().ShowNeed(items.call, items.band, items.mode, needs);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.popDisplayNeed_Click"));
    }
}

} // namespace CorvelModule
