#include "awards/recompute/RecomputeProgress.h"

#include "awards/window/AwardFilterSelectors.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/recompute/AwardRecomputeDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/wpx/WPXModule.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/dxcc/ProgressNotices.h"
#include "awards/dxcc/ProgressUpdateChecks.h"
#include "awards/recompute/RecomputeActions.h"
#include "awards/recompute/RecomputeChecks.h"
#include "logdb/schema/AwardTables.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WebShell.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/links/EntityDatabaseLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/QSONormalize.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Clock.h"
#include "platform/forms/EventLoop.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/EntitySelectors.h"
#include "reference/ItemAccess.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QElapsedTimer>

namespace {

struct RecomputeRunState {
    int yieldSliceMs = 100;
    QString lastReport;
};

RecomputeRunState& recomputeRun() {
    static RecomputeRunState s;
    return s;
}

// Holds the command lock and the recompute flags for one run and gives them
// back however the run ends.
class RecomputeLocks {
public:
    RecomputeLocks() {
        logSession().lock().SetCommandInProgress(true);
        logSession().lifeCycle().startRecompute();
        CorvelModule::SetRecompute(true);
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
    }
    ~RecomputeLocks() {
        try {
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
            CorvelModule::SetRecompute(false);
            logSession().lifeCycle().endRecompute();
            logSession().lock().SetCommandInProgress(false);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.RecomputeProgress (release)"));
        }
    }
    RecomputeLocks(const RecomputeLocks&) = delete;
    RecomputeLocks& operator=(const RecomputeLocks&) = delete;
};

// The run's progress on the main window's bar (shown by the displays for a
// log with QSOs): 1000 steps whatever the log's size. The run has no abort.
class RecomputeBar {
public:
    explicit RecomputeBar(int total) : total_(total) {}
    void show(int done) {
        if (total_ <= 0)
            return;
        checkProgressNotices().setRecomputeProgress(std::min(1000.0, 1000.0 * done / total_));
    }

private:
    int total_;
};

// Progress rows seeded again: one per entity of the entity database, or,
// while no entity database is open, the rows the table has, emptied. True
// when seeded from the entity database.
bool seedDXCCProgress(dao::Database& db) {
    dao::Recordset entities;
    try {
        entities = Link<EntityDatabaseLink>::current().GetDXCCRecordset();
    } catch (const std::exception&) {
    }
    if (entities.isOpen() && entities.recordCount() > 0) {
        CorvelModule::InitializeProgressTable(db);
        return true;
    }
    dao::Recordset rows = db.openRecordset(QStringLiteral("Progress"));
    while (!rows.eof()) {
        rows.edit();
        for (int i = 3; i < ProgressTableDefinitions::kProgressFieldCount; ++i)
            rows.setValue(i, QString());
        rows.update();
        rows.moveNext();
    }
    rows.close();
    return false;
}

// The award's dynaset opened again over its table made anew: the one held
// before read the table that was dropped, and would find none of its rows.
void reopenAwardDynaset(AwardTables::Award award, dao::Database& db) {
    dao::Recordset old = AwardTables::ProgressRecordset(award);
    CorvelModule::CloseQuietly(old);
    const AwardTables::AwardTable& t = AwardTables::awardTable(award);
    dao::Recordset progress;
    if (db.hasTable(t.table)) {
        progress = db.openRecordset(t.table);
        progress.setSort(t.sort);
    }
    AwardTables::SetProgressRecordset(award, progress);
}

void seedTrackedAwards(dao::Database& db) {
    // The Marathon tracks the year the recompute starts in.
    MarathonProgressTableDefinitions::Initialize();
    const std::pair<AwardTables::Award, void (*)(dao::Database&)> tracked[] = {
        {AwardTables::WAZ, WAZModule::CreateWAZProgressTable}, {AwardTables::IOTA, IOTAModule::CreateIOTAProgressTable},
        {AwardTables::Marathon, MarathonModule::CreateMarathonProgressTable},
        {AwardTables::VUCC, VUCCModule::CreateVUCCProgressTable}, {AwardTables::WAS, WASModule::CreateWASProgressTable},
        {AwardTables::WPX, WPXModule::CreateWPXProgressTable}};
    for (const auto& [award, create] : tracked)
        if (AwardTables::DisplayOptionOn(award)) {
            create(db);
            reopenAwardDynaset(award, db);
        }
}

void reopenProgressRecordset(dao::Database& db) {
    dao::Recordset old = CorvelModule::GetProgressRecordset();
    CorvelModule::CloseQuietly(old);
    dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"));
    progress.setSort(QStringLiteral("Prefix"));
    progress.setFilter(QString());
    CorvelModule::SetProgressRecordset(progress);
}

// The QSO fields the checks, the awards' updates, the repairs and the
// actions report read: the scan reads these of each row (a few dozen
// rows at a time), not the whole row. A field left out is still read, with
// the whole row, when something asks for it.
QStringList scanFields() {
    static const int items[] = {
        Item::Call, Item::QSO_Begin, Item::QSO_End, Item::Band, Item::Mode, Item::Freq, Item::BAND_RX, Item::FREQ_RX,
        Item::DXCCID, Item::DXCCPrefix, Item::PFX, Item::State, Item::CNTY, Item::APP_Varnoke_REGION, Item::ARRL_SECT,
        Item::PrimaryInvalid, Item::SecondaryInvalid, Item::BROKEN, Item::STATION_CALLSIGN, Item::PROP_MODE,
        Item::SAT_NAME, Item::MYQTHID, Item::CQZ, Item::ITUZ, Item::IOTA, Item::GRIDSQUARE, Item::LAT, Item::LON,
        Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4, Item::ANT_PATH, Item::TX_Power,
        Item::QSL_Rcvd, Item::QSL_Sent, Item::APP_Varnoke_QSL_Rcvd_Save, Item::APP_Varnoke_EQSL_MEMBER,
        Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_LotW_QSL_RCVD,
        Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_LotWConfirmation, Item::APP_Varnoke_ClubLog,
        Item::APP_Varnoke_ClubLog_QSL_Rcvd, Item::APP_Varnoke_DXCCCreditNumber, Item::APP_Varnoke_CreditOnly,
        Item::APP_Varnoke_QSO_NUMBER, Item::WAZVerified, Item::WASVerified, Item::WPXVerified, Item::IOTAVerified,
        Item::VUCCVerified, Item::MarathonZoneRisk, Item::MarathonCountryRisk};
    QStringList fields;
    for (const int item : items)
        fields << CorvelModule::QSOFieldName(item);
    // The dated items a stored row's normalisation reads.
    for (const int item : CorvelModule::kNormalizedDateItems)
        fields << CorvelModule::QSOFieldName(item);
    return fields;
}

void updateAwards(dao::Recordset& qsos) {
    CorvelModule::UpdateProgress(qsos, true, false, true);
    WAZModule::UpdateWAZProgress(qsos, true, false, true);
    MarathonModule::UpdateMarathonProgress(qsos, true, false);
    IOTAModule::UpdateIOTAProgress(qsos, true, false);
    VUCCModule::UpdateVUCCProgress(qsos, true, false);
    WASModule::UpdateWASProgress(qsos, true, false);
    WPXModule::UpdateWPXProgress(qsos, true, false, true);
}

} // namespace

namespace CorvelModule {

void SetRecomputeYieldSlice(int milliseconds) { recomputeRun().yieldSliceMs = std::max(0, milliseconds); }

QString LastRecomputeActionsReport() { return recomputeRun().lastReport; }


void RefreshProgress() {
    try {
        AwardDisplays::FilterAgain(AwardDisplays::DXCC);
        UpdateDetailGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RefreshProgress"));
    }
}

RecomputeResult RecomputeProgress(bool recomputeWPXPrefixes, bool correctErrors) {
    if (logSession().lock().commandInProgress()) {
        Common::DebugLog(QStringLiteral("CorvelModule.RecomputeProgress: another command is in progress"));
        return RecomputeResult::Busy;
    }
    if (!LogOpen())
        return RecomputeResult::Failed;
    Common::DebugLog(QStringLiteral("CorvelModule.RecomputeProgress: start"));
    RecomputeLocks locks;
    recomputeRun().lastReport.clear();
    StartRecomputeActionsReport();
    dao::Database db = GetLogDatabase();
    RecomputeResult result = RecomputeResult::Done;
    int state = 0;
    bool inTransaction = false;
    dao::Recordset scan;
    const QString savedSort = LogRecordset().isOpen() ? LogRecordset().sort() : QString();
    int credits = 0;
    try {
        state = 1;
        scan = db.openRecordset(QStringLiteral("QSOs"));
        scan.setReadFields(scanFields());
        const int total = scan.recordCount();
        BeginRecomputeDisplays(total);
        RecomputeBar bar(total);
        state = 3;
        db.beginTrans();
        inTransaction = true;
        ClearProgressUpdated();
        const bool seededFromEntities = seedDXCCProgress(db);
        seedTrackedAwards(db);
        if (seededFromEntities) {
            state = 8;
            InitializeDXCCCombo();
            InitializeDXCCCreditPrefixFilter();
        }
        state = 4;
        reopenProgressRecordset(db);
        state = 5;
        // The DXCC progress filter goes back to "All".
        ClearProgressFilter();
        state = 9;
        RecomputeCheckOptions checks;
        checks.recomputeWPXPrefixes = recomputeWPXPrefixes;
        checks.correctErrors = correctErrors;
        checks.hasMyQTHs = LogHasMyQTHs(db);
        QHash<QString, QString> dxccPrefixes;
        checks.dxccPrefixes = &dxccPrefixes;
        SubdivisionCodes subdivisionCodes;
        checks.subdivisionCodes = &subdivisionCodes;
        // The checks' changes and the awards' repairs of a QSO go to the log
        // in one update.
        checks.leaveChangesPending = true;
        // The myQTH IDs the checks accept are this log's as its table holds
        // them now, whatever edits the cache has followed since the opening.
        ReloadMyQTHCache(db);
        QElapsedTimer slice;
        slice.start();
        int done = 0;
        while (!scan.eof()) {
            if (CheckRecomputeQSO(scan, checks, state)) {
                state = 41;
                updateAwards(scan);
            }
            state = 42;
            if (scan.editMode() != dao::EditMode::None)
                scan.update();
            state = 50;
            scan.moveNext();
            ++done;
            if (slice.elapsed() >= recomputeRun().yieldSliceMs) {
                bar.show(done);
                platform::forms::doEvents();
                slice.restart();
                if (!LogOpen() || !(GetLogDatabase() == db) || !scan.isOpen()) {
                    result = RecomputeResult::Failed;
                    break;
                }
            }
        }
        state = 53;
        CloseQuietly(scan);
        if (result == RecomputeResult::Done) {
            state = 75;
            credits = ReconcileDXCCCreditPrefixes(db);
            // The run rewrites most of the log: its write-ahead log is folded
            // into the main file at the idle checkpoint armed here, after the
            // command, instead of by SQLite at the commit.
            db.leaveFoldToNextCheckpoint();
            db.commitTrans();
            inTransaction = false;
            CheckpointLog();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RecomputeProgress, State = ") + QString::number(state));
        result = RecomputeResult::Failed;
    }
    CloseQuietly(scan);
    if (inTransaction) {
        try {
            db.rollback();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.RecomputeProgress (rollback)"));
        }
    }
    try {
        if (LogOpen() && GetLogDatabase() == db) {
            reopenProgressRecordset(db);
            RefreshProgress();
            UpdateQuindleProgress();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RecomputeProgress, State = 54"));
    }
    EndRecomputeDisplays(result == RecomputeResult::Done, savedSort);
    if (result == RecomputeResult::Done && credits > 0)
        SortDXCCCredits();
    const QString report = FinishRecomputeActionsReport();
    recomputeRun().lastReport = report;
    if (result == RecomputeResult::Done) {
        if (!report.isEmpty())
            Common::RunShellExecute(QStringLiteral("Open"), report, QString(), QString(), 1);
        const QString version = GetDXCCDatabaseVersion();
        if (!version.isEmpty())
            UpdateLogSetting(QStringLiteral("DXCCDatabaseVersion"), version);
        Common::DebugLog(QStringLiteral("CorvelModule.RecomputeProgress: complete"));
    } else {
        Common::DebugLog(QStringLiteral("CorvelModule.RecomputeProgress: rolled back"));
    }
    return result;
}

} // namespace CorvelModule
