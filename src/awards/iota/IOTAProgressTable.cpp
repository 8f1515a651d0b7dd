// The IOTA table's life in the log, through the award-table kit: its rows
// are the IOTA database's groups.
#include "awards/iota/IOTAModule.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardTableKit.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogFile.h"

namespace {

// Asked anew at each use, so a changed display option takes effect at the next call.
bool tracked() { return AwardTables::DisplayOptionOn(AwardTables::IOTA); }

// GROUP, MIXED, RSGB, NAME, HF, VHF of each group, the status cells "".
void seed(dao::Database& db) {
    // The list is empty when the IOTA database is absent or unreadable; no rows are then handed to
    // the seeding. The status column is copied from the reference, and only MIXED, HF and VHF
    // start empty.
    const std::vector<IOTAModule::IOTAGroupInfo>& groups = IOTAModule::IOTAReferenceGroups();
    std::vector<QStringList> rows;
    rows.reserve(groups.size());
    for (const IOTAModule::IOTAGroupInfo& g : groups)
        rows.push_back({g.tag, QString(), g.status, g.name, QString(), QString()});
    AwardTableKit::SeedRows(AwardTables::IOTA, db, rows);
}

} // namespace

namespace IOTAModule {

void CreateIOTAProgressTable(dao::Database& db) {
    Common::DebugLog(QStringLiteral("IOTAModule.CreateIOTAProgressTable"));
    AwardTables::CreateProgressTable(AwardTables::IOTA, db);
    // The table is created whether or not the award is displayed; only the seeding depends on the
    // option, and on the table really being there.
    if (!tracked() || !db.hasTable(AwardTables::awardTable(AwardTables::IOTA).table))
        return;
    // A failed seeding is reported and goes no further, so the caller carries on with the table
    // already created.
    try {
        seed(db);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.CreateIOTAProgressTable, seeding"));
    }
}

// Refills the table from the reference and puts a fresh recordset in place of the old one. All
// progress letters are lost, so they have to be raised again from the QSOs.
void InitializeIOTAProgressTable(dao::Database& db) {
    int state = 0;
    try {
        if (!tracked())
            return;
        Common::DebugLog(QStringLiteral("IOTAModule.InitializeIOTAProgressTable: start"));
        // The recordset in use is closed before its table is cleared and refilled underneath it.
        dao::Recordset old = AwardTables::ProgressRecordset(AwardTables::IOTA);
        CorvelModule::CloseQuietly(old);
        // The number names the step under way if the error log shows it: 1 is the clearing, 3 the
        // seeding, 9 the reopening.
        state = 1;
        AwardTableKit::Clear(AwardTables::IOTA, db);
        state = 3;
        seed(db);
        state = 9;
        dao::Recordset progress = db.openRecordset(AwardTables::awardTable(AwardTables::IOTA).table);
        progress.setSort(AwardTables::awardTable(AwardTables::IOTA).sort);
        // Handed over only once it is open and its sort is set.
        AwardTables::SetProgressRecordset(AwardTables::IOTA, progress);
        Common::DebugLog(QStringLiteral("IOTAModule.InitializeIOTAProgressTable: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.InitializeIOTAProgressTable"));
        Common::WriteErrorLog(QStringLiteral("   state = ") + QString::number(state));
    }
}

void ClearIOTAProgress() {
    try {
        // The open log is checked first because the clearing needs its database.
        if (!tracked() || !CorvelModule::LogOpen())
            return;
        AwardTableKit::Clear(AwardTables::IOTA, CorvelModule::GetLogDatabase());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.ClearIOTAProgress"));
    }
}

// The kit receives seed as a callback, so a table made this way is filled with the same rows as
// one made by CreateIOTAProgressTable.
void CreateIOTAProgressTableInLog() { AwardTableKit::CreateInLog(AwardTables::IOTA, seed); }

QString DestroyIOTAProgressTableInLog() { return AwardTableKit::DropFromLog(AwardTables::IOTA); }

} // namespace IOTAModule
