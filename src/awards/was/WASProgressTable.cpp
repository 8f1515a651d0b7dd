// The WAS table's life in the open log, through the award-table kit.
#include "awards/was/WASModule.h"

#include "awards/kit/AwardTableKit.h"
#include "awards/window/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/EventLoop.h"

namespace {

// Index 2 is the WAS entry of the tracking options; RecomputeWASStateProgress tests the same one.
bool tracked() { return Options::RealtimeProgressDisplayCheck(2); }

} // namespace

namespace WASModule {

void CreateWASProgressTableInLog() { AwardTableKit::CreateInLog(AwardTables::WAS); }

QString DestroyWASProgressTableInLog() { return AwardTableKit::DropFromLog(AwardTables::WAS); }

void ClearWASProgress() {
    try {
        // Works on the shared progress recordset, so it must be open already. The test for an
        // empty one comes before moveFirst, which needs a row to go to.
        dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::WAS);
        if (!tracked() || !progress.isOpen() || progress.isEmpty())
            return;
        // Row by row, the window kept responsive between them.
        for (progress.moveFirst(); !progress.eof(); progress.moveNext()) {
            // A deleted row stays current until the next move, so the loop's moveNext is what
            // reaches the following row. Events handled in between can meet a table that is partly
            // emptied.
            progress.deleteRow();
            platform::forms::doEvents();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.ClearWASProgress"));
    }
}

void InitializeWASProgressTable(dao::Database& db) {
    // The row being added (its state index), 0 before the first and 9 after
    // the last, for the error log.
    int state = 0;
    try {
        if (!tracked())
            return;
        Common::DebugLog(QStringLiteral("WASModule.InitializeWASProgressTable: start"));
        dao::Recordset old = AwardTables::ProgressRecordset(AwardTables::WAS);
        // The former recordset is closed before the table is opened again, and the new one is
        // registered before the clearing, because ClearWASProgress fetches its recordset from
        // AwardTables and not from here.
        CorvelModule::CloseQuietly(old);
        dao::Recordset progress = db.openRecordset(QStringLiteral("WASProgress"));
        AwardTables::SetProgressRecordset(AwardTables::WAS, progress);
        if (!progress.isEmpty())
            ClearWASProgress();
        for (state = 1; state <= CorvelModule::kStateCount; ++state) {
            // Each row is one addNew and update pair. The inner loop starts at 1 because column 0
            // is STATE, the key just written, and runs to column 25.
            progress.addNew();
            progress.setValue(QStringLiteral("STATE"), CorvelModule::StateAbbreviation(state));
            // A status cell that holds nothing yet holds one blank.
            for (int column = 1; column < kColumnCount; ++column)
                progress.setValue(column, QStringLiteral(" "));
            progress.update();
        }
        state = 9;
        Common::DebugLog(QStringLiteral("WASModule.InitializeWASProgressTable: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.InitializeWASProgressTable"));
        Common::WriteErrorLog(QStringLiteral("   state = ") + QString::number(state));
        // After a failure the registered recordset is closed, so a half-filled table is not worked
        // on further; ClearWASProgress, for one, returns when it is not open.
        dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::WAS);
        CorvelModule::CloseQuietly(progress);
    }
}

void RefreshWASProgress() {
    try {
        // Untracked, the display is left as it is, since no progress dynaset is kept for it to be
        // opened from.
        if (tracked())
            AwardDisplays::ReopenDisplay(AwardDisplays::WAS);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.RefreshWASProgress"));
    }
}

} // namespace WASModule
