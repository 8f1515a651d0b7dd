// The queued commands that delete or check QSOs, announce a new callsign
// and turn the antenna.
#include "adif/import/CommandImports.h"
#include "adif/import/ImportState.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/dde/DDEServerState.h"
#include "interop/ServerLog.h"
#include "logdb/links/CheckProgressLink.h"
#include "interop/InteropNotices.h"
#include "logdb/logfile/LogSession.h"

namespace DDEServerModule {

// The result tells the caller whether a move was requested; on false, ExecuteDeleteQSO and
// ExecuteLog may have to ask for the row-change work themselves. A display not sorted by time is
// left where it is. The signal's argument gives the order: true for descending, false for
// ascending.
bool ShowNewestQSO() {
    DisplayRecordsets& display = logSession().display();
    if (!display.sortedByTime())
        return false;
    if (display.chronOrderDescending()) {
        emit interopNotices().newestQSOShowRequested(true);
        return true;
    }
    dao::Recordset rs = display.displayRecordset();
    // Positions count from zero, so with 5 rows position 4 is already the newest QSO and no
    // request is sent.
    if (rs.absolutePosition() == rs.recordCount() - 1)
        return false;
    emit interopNotices().newestQSOShowRequested(false);
    return true;
}

// Deletes a QSO only when the record text selects exactly one; none or several is refused with an
// entry in the server log. The state numbers serve only the error report, where they show how far
// the command got.
void ExecuteDeleteQSO(const QString& record) {
    int state = 0;
    try {
        Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteDeleteQSO"));
        logSession().display().cancelRowChangeWork();
        state = 1;
        // The find's filter neither takes nor leaves the keyboard focus.
        SetDeclineFocus(true);
        ADIF::Find(record);
        SetDeclineFocus(false);
        // Stays 0 unless the find applied its filter. Otherwise a log that holds a single QSO
        // would pass the test below although nothing was matched.
        int selected = 0;
        if (ADIF::importState().FindFilterApplied)
            selected = logSession().display().displayRecordset().recordCount();
        if (selected != 1) {
            Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteDeleteQSO, RecordCount = ") + QString::number(selected));
            serverLog().AppendEntry(QStringLiteral("Err: request to delete QSO ignored because ") +
                                   QString::number(selected) + QStringLiteral(" QSOs selected {") + record +
                                   QLatin1Char('}'));
            serverLog().MakeVisible();
            state = 10;
            return;
        }
        // The signal names no record, only the current QSO, so the count of one checked above is
        // what ties the deletion to the requested record.
        emit interopNotices().currentQSODeleteRequested();
        SetDeclineFocus(true);
        Link<CheckProgressLink>::current().UpdateProgressFilters();
        bool moved = false;
        try {
            // A display standing on its last row (or left without rows) stays
            // there, in either order of time.
            dao::Recordset rs = logSession().display().displayRecordset();
            // ShowNewestQSO makes this test for ascending order only; in descending order it would
            // request a move from the last row too.
            if (rs.absolutePosition() != rs.recordCount() - 1)
                moved = ShowNewestQSO();
        } catch (const std::exception&) {
            // Bringing the newest QSO into view is a courtesy.
        }
        // Without a move, nothing else here asks again for the row-change work cancelled at the
        // start.
        if (!moved)
            logSession().display().requestRowChangeWork();
        SetDeclineFocus(false);
        state = 10;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.ExecuteDeleteQSO, state = ") + QString::number(state));
        Common::WriteErrorLog(record);
    }
}

// A check that arrives while the log is being recomputed is dropped, not postponed. The filter box
// gets the base callsign, while the previous QSOs and the QSL information are requested for the
// callsign as received.
void doCheck(const QString& callsign) {
    try {
        if (logSession().lifeCycle().recomputeInProgress())
            return;
        Common::DebugLog(QStringLiteral("DDEServerModule.doCheck theRecord = ") + callsign);
        InteropNotices& notices = interopNotices();
        emit notices.logFilterBoxSet(Common::BaseCallsign(callsign));
        emit notices.prevQSOsShowRequested(callsign);
        DDEClientModule::RequestQSLInfo(callsign);
        // Sent last, so an exception in one of the requests above also withholds this notice.
        emit interopNotices().callsignChecked();
        Common::DebugLog(QStringLiteral("DDEServerModule.doCheck complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.doCheck"));
    }
}

void DoNewCallsign(const QString& callsign, qint16 rotate, const QString& entity) {
    try {
        if (logSession().lifeCycle().recomputeInProgress())
            return;
        // Stored before the capture notice because DoRotate takes no argument and reads the
        // request from the shared state. During a recompute the early return leaves the former
        // request in place.
        state().rotateRequest = rotate;
        SetDeclineFocus(true);
        emit interopNotices().captureNewCallsign(callsign, entity);
        SetDeclineFocus(false);
        DoRotate();
    } catch (const std::exception& e) {
        // An exception from the capture notice skips the release above, so focus must be given
        // back here as well.
        SetDeclineFocus(false);
        Common::ReportError(e, QStringLiteral("DDEServerModule.DoNewCallsign"));
    }
}

// Request 2 sends "rotatesp" and 4 sends "rotatelp"; other values send nothing. The stored request
// is not cleared, so GetRotateRequest still returns it afterwards and a further call would send
// the command again.
void DoRotate() {
    try {
        if (!DDEClientModule::ServerConnected(DDEClientModule::kQuindle))
            return;
        const qint16 request = state().rotateRequest;
        if (request == 2)
            DDEClientModule::SendCommand(DDEClientModule::kQuindle, QStringLiteral("rotatesp"), QString());
        else if (request == 4)
            DDEClientModule::SendCommand(DDEClientModule::kQuindle, QStringLiteral("rotatelp"), QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.DoRotate"));
    }
}

qint16 GetRotateRequest() { return state().rotateRequest; }

} // namespace DDEServerModule
