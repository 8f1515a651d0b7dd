// The WAS table's life in the open log, through the award-table kit.
#include "awards/was/WASModule.h"

#include "awards/kit/AwardTableKit.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogFile.h"

namespace {

bool tracked() { return Options::RealtimeProgressDisplayCheck(2); }

} // namespace

namespace WASModule {

void CreateWASProgressTableInLog() { AwardTableKit::CreateInLog(AwardTables::WAS); }

QString DestroyWASProgressTableInLog() { return AwardTableKit::DropFromLog(AwardTables::WAS); }

void ClearWASProgress() {
    try {
        if (!tracked() || !CorvelModule::LogOpen())
            return;
        AwardTableKit::Clear(AwardTables::WAS, CorvelModule::GetLogDatabase());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.ClearWASProgress"));
    }
}

void InitializeWASProgressTable(dao::Database& db) {
    try {
        if (!tracked())
            return;
        Common::DebugLog(QStringLiteral("WASModule.InitializeWASProgressTable: start"));
        AwardTableKit::Refill(AwardTables::WAS, db);
        Common::DebugLog(QStringLiteral("WASModule.InitializeWASProgressTable: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.InitializeWASProgressTable"));
    }
}

} // namespace WASModule
