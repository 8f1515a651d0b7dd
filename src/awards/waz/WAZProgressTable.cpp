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

void ClearWAZProgress() {
    try {
        if (!Options::WAZProgressDisplayCheck() || !CorvelModule::LogOpen())
            return;
        // Row by row over the whole table, letting the window's events run
        // between rows.
        dao::Recordset rows = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("WAZProgress"));
        if (rows.recordCount() == 0)
            return;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            rows.deleteRow();
            platform::forms::doEvents();
        }
        rows.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.ClearWAZProgress"));
    }
}

void InitializeWAZProgressTable(dao::Database& db) {
    int state = 0;
    try {
        if (!Options::WAZProgressDisplayCheck())
            return;
        Common::DebugLog(QStringLiteral("WAZModule.InitializeWAZProgressTable: start"));
        dao::Recordset old = AwardTables::ProgressRecordset(AwardTables::WAZ);
        CorvelModule::CloseQuietly(old);
        AwardTableKit::Clear(AwardTables::WAZ, db);
        state = 1;
        AwardTables::awardTable(AwardTables::WAZ).seed(db);
        state = 8;
        AwardTables::SetProgressRecordset(AwardTables::WAZ, db.openRecordset(QStringLiteral("WAZProgress")));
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
