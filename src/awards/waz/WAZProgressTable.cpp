// The WAZ table's life in the open log, through the award-table kit.
#include "awards/waz/WAZModule.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardTableKit.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/EventLoop.h"

namespace WAZModule {

void CreateWAZProgressTableInLog() { AwardTableKit::CreateInLog(AwardTables::WAZ); }

QString DestroyWAZProgressTableInLog() { return AwardTableKit::DropFromLog(AwardTables::WAZ); }

// Does nothing while the WAZ display is off or the progress recordset is closed or empty. Errors
// are reported here and do not reach the caller, so a failed run can leave some rows behind.
void ClearWAZProgress() {
    try {
        if (!Options::WAZProgressDisplayCheck())
            return;
        dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::WAZ);
        if (!progress.isOpen() || progress.isEmpty())
            return;
        // Row by row through the progress dynaset, letting the window's
        // events run between rows.
        for (progress.moveFirst(); !progress.eof(); progress.moveNext()) {
            // The deleted row stays the current one until moveNext, so the loop has to move on
            // after each deletion. Handlers run by doEvents can see the table partly emptied.
            progress.deleteRow();
            platform::forms::doEvents();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.ClearWAZProgress"));
    }
}

// Leaves the table with one row for each zone from 1 to 40, with blank progress, and its recordset
// registered as the WAZ progress recordset. It does nothing while the WAZ display is off. Errors
// are caught and reported, so a caller gets no sign of failure.
void InitializeWAZProgressTable(dao::Database& db) {
    // 1 before the zones, 2 adding a row, 3 its zone, 6 its other cells,
    // 7 its update, 8 and 9 after the last zone; written to the error log.
    int state = 0;
    try {
        if (!Options::WAZProgressDisplayCheck())
            return;
        Common::DebugLog(QStringLiteral("WAZModule.InitializeWAZProgressTable: start"));
        // The recordset registered until now is closed before a new one is opened on the table and
        // takes its place.
        dao::Recordset old = AwardTables::ProgressRecordset(AwardTables::WAZ);
        CorvelModule::CloseQuietly(old);
        dao::Recordset progress = db.openRecordset(QStringLiteral("WAZProgress"));
        // Registering has to come before the clearing, because ClearWAZProgress takes no argument
        // and fetches the registered recordset itself.
        AwardTables::SetProgressRecordset(AwardTables::WAZ, progress);
        if (!progress.isEmpty())
            ClearWAZProgress();
        state = 1;
        for (int zone = 1; zone <= 40; ++zone) {
            state = 2;
            progress.addNew();
            state = 3;
            // The zone is stored as plain digits, "5" and not "05". RaiseWAZProgress and
            // rebuildZone look rows up by the same QString::number text.
            progress.setValue(QStringLiteral("ZONE"), QString::number(zone));
            Common::DebugLog(QStringLiteral("   adding ") + QString::number(zone));
            state = 6;
            // The cells are written as empty text, which the per-QSO update reads as no progress
            // yet.
            for (int column = 1; column <= 23; ++column)
                progress.setValue(column, QStringLiteral(""));
            state = 7;
            // The new row is stored only here, so an error in an earlier step of the pass loses
            // that zone's row but keeps those already added.
            progress.update();
        }
        state = 9;
        Common::DebugLog(QStringLiteral("WAZModule.InitializeWAZProgressTable: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.InitializeWAZProgressTable"));
        Common::WriteErrorLog(QStringLiteral("   state = ") + QString::number(state));
        // The rows added stay; the progress recordset does not.
        dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::WAZ);
        CorvelModule::CloseQuietly(progress);
    }
}

// Hands the progress recordset's own filter back to ApplyFilter, so the refresh keeps the current
// selection of zones. With the display off or the recordset closed it does nothing.
void RefreshWAZProgress() {
    try {
        if (!Options::WAZProgressDisplayCheck())
            return;
        const dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::WAZ);
        if (progress.isOpen())
            AwardDisplays::ApplyFilter(AwardDisplays::WAZ, progress.filter(), QStringLiteral("WAZModule.RefreshWAZProgress"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.RefreshWAZProgress"));
    }
}

} // namespace WAZModule
