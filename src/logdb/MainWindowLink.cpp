/*
 * Supplies the link through which the log's code reaches the main window, together with the
 * default bodies of its larger virtual methods. Callers go through current(), which yields the
 * installed link or else one shared fallback object that records values in its public fields. The
 * position setters share one rebinding rule, and the "last QSO" command then works on whatever
 * recordset was bound.
 */
#include "logdb/MainWindowLink.h"

#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "mainwindow/QSOStore.h"
#include "reference/ItemAccess.h"
#include "platform/sys/ProcessList.h"

namespace CorvelModule {

namespace {

MainWindowLink* installed = nullptr;

void rebind(dao::Recordset& bound, const dao::Recordset& rs) {
    // Only a recordset that isn't open closes the former one; swapping one open recordset for
    // another leaves the former open. The comparison keeps rebinding the same recordset from
    // closing it.
    if (!rs.isOpen() && !(bound == rs))
        CloseQuietly(bound);
    bound = rs;
}

} // namespace

void MainWindowLink::SetLogPosition(const dao::Recordset& rs) { rebind(logPosition, rs); }
void MainWindowLink::SetQTHPosition(const dao::Recordset& rs) { rebind(qthPosition, rs); }

void MainWindowLink::UpdateFetchRowStyleEnable() {
    const CorvelSetup& setup = corvelSetup();
    const bool on = setup.HighlightCaptureMatchCheck.value() == 1 || setup.DisplayLotWeQSLStatus.value() == 1;
    SetLogGridRowStyle(on);
    Common::DebugLog(QStringLiteral("CorvelMain.UpdateFetchRowStyleEnable: FetchRowStyle = ") +
                     (on ? QStringLiteral("True") : QStringLiteral("False")));
}

void MainWindowLink::LogLastCmd_Click() {
    dao::Recordset rs = LogPositionRecordset();
    // An empty recordset has no last row to move to, so it is left alone.
    if (rs.isOpen() && rs.recordCount() > 0)
        rs.moveLast();
}

void MainWindowLink::UpdateQSORecordset(dao::Recordset& qsoRecordset) {
    try {
        StoreQSORecordset(qsoRecordset);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateQSORecordset, theCall = ") +
                                   GetQSOField(qsoRecordset, Item::Call) + QStringLiteral(",  theCQZone = ") +
                                   GetQSOField(qsoRecordset, Item::CQZ));
        throw;
    }
}

// The process list of the system (a test's list when one is installed).
QString MainWindowLink::GetRunningApps() {
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.GetRunningApps: start"));
        QString apps;
        const platform::sys::ProcessList& processes = platform::sys::ProcessList::current();
        // Both running gives "DS", neither gives an empty string; a failure also returns empty, so
        // callers can't tell it from neither.
        if (processes.isProcessRunning(QStringLiteral("Quindle.exe")))
            apps += QLatin1Char('D');
        if (processes.isProcessRunning(QStringLiteral("Pelvatch.exe")))
            apps += QLatin1Char('S');
        Common::DebugLog(QStringLiteral("CorvelModule.GetRunningApps: ") + apps);
        return apps;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetRunningApps"));
        return QString();
    }
}

MainWindowLink& MainWindowLink::current() {
    static MainWindowLink fallback;
    return installed ? *installed : fallback;
}

// Only the pointer is kept, so a link must be uninstalled before it is destroyed.
void MainWindowLink::install(MainWindowLink* link) { installed = link; }

MainWindowLink* MainWindowLink::installedLink() { return installed; }

} // namespace CorvelModule
