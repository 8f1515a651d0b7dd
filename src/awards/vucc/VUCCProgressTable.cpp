// The VUCC table's life in the open log, through the award-table kit.
#include "awards/vucc/VUCCModule.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardTableKit.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogFile.h"

namespace VUCCModule {
namespace {
// Gates clearing, refilling and refreshing. Creating and dropping the table do not ask it, so the
// table can be in the log while VUCC is not tracked.
bool vuccTableTracked() { return Options::RealtimeProgressDisplayCheck(1); }
} // namespace

void CreateVUCCProgressTableInLog() { AwardTableKit::CreateInLog(AwardTables::VUCC); }

QString DestroyVUCCProgressTableInLog() { return AwardTableKit::DropFromLog(AwardTables::VUCC); }

// The log check stands before GetLogDatabase, so no database is asked for while no log is open. A
// failure is reported and not passed on, so the caller gets no sign that rows may remain.
void ClearVUCCProgress() {
    try {
        if (!vuccTableTracked() || !CorvelModule::LogOpen())
            return;
        AwardTableKit::Clear(AwardTables::VUCC, CorvelModule::GetLogDatabase());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.ClearVUCCProgress"));
    }
}

void InitializeVUCCProgressTable(dao::Database& db) {
    int state = 0;
    try {
        if (!vuccTableTracked())
            return;
        Common::DebugLog(QStringLiteral("VUCCModule.InitializeVUCCProgressTable: start"));
        AwardTableKit::Refill(AwardTables::VUCC, db);
        // Set once Refill has returned: a logged state of 0 places the failure before or inside
        // the refill, 9 after it.
        state = 9;
        Common::DebugLog(QStringLiteral("VUCCModule.InitializeVUCCProgressTable: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.InitializeVUCCProgressTable"));
        Common::WriteErrorLog(QStringLiteral("   state = ") + QString::number(state));
        dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::VUCC);
        CorvelModule::CloseQuietly(progress);
    }
}

void RefreshVUCCProgress() {
    try {
        if (!vuccTableTracked())
            return;
        dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::VUCC);
        if (!progress.isOpen())
            return;
        progress.setSort(QStringLiteral("GRID"));
        // Applies again the filter the recordset already holds, so a refresh keeps the current
        // choice of rows; the GRID sort is set beforehand.
        AwardDisplays::ApplyFilter(AwardDisplays::VUCC, progress.filter(), QStringLiteral("VUCCModule.RefreshVUCCProgress"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.RefreshVUCCProgress"));
    }
}

} // namespace VUCCModule
