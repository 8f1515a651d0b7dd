// bench_lotwsync: LoTW's reports applied to generated logs (the benches'
// generator with 30,000 stations and starts at whole seconds, the entity
// database's progress rows), each case on a fresh copy of the log:
//   qsl       a confirmation report of 100,000 of the log's QSOs, mismatch
//             mode 1, DXCC, WAZ, WAS and VUCC tracked; then the same report
//             again (nothing new to confirm or mark)
//   accepted  a report of 100,000 of the log's QSOs as LoTW accepted them
//   member    the LoTW membership of a callsign with 5,000 QSOs marked
// The report's QSOs are spread evenly over the log. Each phase prints its
// wall time and the process's CPU time over it (the machine may be shared).
// The confirmations' goal: under 15 s on every log, and the 1M log's time
// within 1.5x of the 100k log's. Each case checks what it did (records
// read, QSOs confirmed, credited and marked members) and its anonymous
// memory (printed before, at its peak and after: back within 50 MB of the
// level before); a failed check ends the bench non-zero. The work copies
// live in the process's own folder.
//
// Usage: bench_lotwsync [sizes, e.g. 100000,1000000] [cache folder] [runs]
#include "BenchGoals.h"
#include "Checks.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "IdleFold.h"
#include "LogCopy.h"
#include "Memory.h"
#include "support/ProcessFolders.h"
#include "support/UrlCatcher.h"

#include "adif/import/ImportState.h"
#include "awards/AwardsLinks.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "online/lotw/LoTWSync.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineLinks.h"
#include "online/ServiceNotices.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ModeTable.h"
#include "reference/ReferenceLinks.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace {

using benchcpu::seconds;

constexpr int kReportRecords = 100000;
constexpr int kMemberQSOs = 5000;
constexpr double kConfirmationsGoal = 15; // seconds
const QString kMember = QStringLiteral("W1AW");

struct Timing {
    double wall = 0;
    double cpu = 0;
};

Timing timed(const std::function<void()>& phase) {
    const double cpu = seconds();
    QElapsedTimer t;
    t.start();
    phase();
    return {static_cast<double>(t.nsecsElapsed()) / 1e9, seconds() - cpu};
}

QString tag(const char* name, const QString& value) {
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char(':') + QString::number(value.size()) +
           QLatin1Char('>') + value;
}

// The log: n generated QSOs of 30,000 stations, then the member's 5,000
// QSOs (20 m CW, an hour apart from 2010).
void makeLog(const QString& path, int n) {
    lpdgen::makeProgramLog(path, 0, [n](dao::Database& db) {
        const lpdgen::BuildCache cache(db, n);
        lpdgen::fill(db, n, 30000, true);
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        db.beginTrans();
        const double from = platform::ole::fromParts(2010, 1, 1);
        for (int i = 0; i < kMemberQSOs; ++i) {
            rs.addNew();
            rs.setValue(Item::Call, kMember);
            rs.setValue(Item::Band, QStringLiteral("20M"));
            rs.setValue(Item::Mode, QStringLiteral("CW"));
            rs.setValue(Item::DXCCID, QStringLiteral("291"));
            rs.setValue(Item::STATION_CALLSIGN, QStringLiteral("K1ZZ"));
            rs.setValue(Item::QSO_Begin, dao::Value::date(from + i / 24.0));
            rs.update();
        }
        db.commitTrans();
        rs.close();
    });
}

int countWhere(dao::Database& db, const QString& filter) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), filter);
    const int n = rs.recordCount();
    rs.close();
    return n;
}

const QString kConfirmed = QStringLiteral("APP_Varnoke_LotW_QSL_RCVD IN ('Y','V')");

// What a report's confirmations must leave in the log.
struct Expected {
    int records = 0; // the report's records
    int credited = 0; // the records that grant DXCC credit
    int members = 0; // the log's QSOs of the report's callsigns
    int confirmed = 0; // the log's QSOs confirmed via LoTW after the report
};

// The report: its header, then one record for every step-th of the
// generated QSOs (the member's QSOs are the membership case's).
Expected writeReport(const QString& logPath, const QString& reportPath, bool confirmations) {
    dao::Database db = dao::Engine::instance().openDatabase(logPath);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("[Call] <> '") + kMember + QLatin1Char('\''));
    const int rows = rs.recordCount();
    const int step = std::max(1, rows / kReportRecords);
    QFile out(reportPath);
    out.open(QIODevice::WriteOnly);
    QString text = QStringLiteral("ARRL Logbook of the World Status Report\r\n");
    text += confirmations ? tag("APP_LoTW_LASTQSL", QStringLiteral("2024-03-10 17:05:00"))
                          : tag("APP_LoTW_LASTQSORX", QStringLiteral("2024-03-10 17:05:00"));
    text += QStringLiteral("\r\n") + tag("APP_LoTW_NUMREC", QString::number(std::min(rows / step, kReportRecords))) +
            QStringLiteral("\r\n<eoh>\r\n");
    out.write(text.toUtf8());
    int written = 0;
    int i = 0;
    Expected expected;
    QSet<QString> reported;
    int reportedConfirmed = 0; // (the generator confirms some QSOs)
    for (rs.moveFirst(); !rs.eof() && written < kReportRecords; rs.moveNext(), ++i) {
        if (i % step != 0)
            continue;
        auto v = [&rs](int item) { return rs.value(item).toString(); };
        reported.insert(v(Item::Call).toUpper());
        const QString rcvd = v(Item::APP_Varnoke_LotW_QSL_RCVD);
        reportedConfirmed += rcvd == QLatin1String("Y") || rcvd == QLatin1String("V");
        const platform::ole::DateParts p = platform::ole::toParts(rs.value(Item::QSO_Begin).toDouble());
        QString r = tag("APP_LoTW_OWNCALL", v(Item::STATION_CALLSIGN)) +
                    tag("STATION_CALLSIGN", v(Item::STATION_CALLSIGN)) + tag("CALL", v(Item::Call)) +
                    tag("BAND", v(Item::Band)) + tag("MODE", v(Item::Mode)) +
                    tag("QSO_DATE", QString::asprintf("%04d%02d%02d", p.year, p.month, p.day)) +
                    tag("TIME_ON", QString::asprintf("%02d%02d%02d", p.hour, p.minute, p.second));
        if (confirmations) {
            r += tag("QSL_RCVD", QStringLiteral("Y")) + tag("QSLRDATE", QStringLiteral("20240310")) +
                 tag("DXCC", v(Item::DXCCID)) + tag("CQZ", v(Item::CQZ));
            if (written % 3 == 0) {
                r += tag("CREDIT_GRANTED", QStringLiteral("DXCC:LOTW,DXCC_BAND:LOTW"));
                ++expected.credited;
            }
            if (v(Item::DXCCID) == QLatin1String("291"))
                r += tag("STATE", QStringLiteral("MA"));
            r += tag("GRIDSQUARE", v(Item::GRIDSQUARE).isEmpty() ? QStringLiteral("FN42") : v(Item::GRIDSQUARE));
        } else {
            r += tag("QSL_RCVD", QStringLiteral("N"));
        }
        out.write((r + QStringLiteral("<eor>\r\n")).toUtf8());
        ++written;
    }
    rs.close();
    expected.records = written;
    expected.confirmed = countWhere(db, kConfirmed) - reportedConfirmed + written;
    for (const dao::GroupRow& g : db.groupRows(QStringLiteral("QSOs"), QString(), {CorvelModule::QSOFieldName(Item::Call)}))
        if (reported.contains(g.keys.front().toString().toUpper()))
            expected.members += static_cast<int>(g.count);
    db.close();
    return expected;
}

// A fresh copy of the log open as the program holds it, the Log Page
// Display showing every QSO oldest first, the synchronisation's state new.
class OpenLog {
public:
    OpenLog(const QString& cached, const QString& path) {
        benchlog::freshCopyOnDisk(cached, path);
        ADIF::ResetLoTWSyncState();
        db_ = CorvelModule::OpenLogDatabaseFile(path); // (exclusive, as the program holds its log)
        CorvelModule::SetLogPathname(path);
        CorvelModule::SetLogDatabase(db_);
        CorvelModule::LogRecordset() = db_.openRecordset(QStringLiteral("QSOs"));
        CorvelModule::SettingsRecordset() = db_.openRecordset(QStringLiteral("Settings"));
        CorvelModule::SetProgressRecordset(db_.openRecordset(QStringLiteral("Progress")));
        for (const char* stamp : {"LotWGetQSODate", "LotWGetQSLDate"})
            CorvelModule::InitializeLogSetting(QLatin1String(stamp), QString());
        for (auto award : kAwards) {
            const QString table = AwardTables::awardTable(award).table;
            if (!db_.hasTable(table))
                AwardTables::CreateProgressTable(award, db_);
            AwardTables::SetProgressRecordset(award, db_.openRecordset(table));
        }
        CorvelModule::SetLogOpen(true);
        Link<LogDisplayFilterLink>::current().FilterDisplay(QString(), QString(), false); // (the last case's end left its filter)
        opening = timed([this] {
            shown = db_.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
            logSession().display().bindDisplay(shown);
        });
    }
    ~OpenLog() {
        for (auto award : kAwards)
            AwardTables::SetProgressRecordset(award, dao::Recordset());
        logSession().display().bindDisplay(dao::Recordset());
        CorvelModule::CloseQuietly(CorvelModule::LogRecordset());
        CorvelModule::CloseQuietly(CorvelModule::SettingsRecordset());
        CorvelModule::CloseProgressRecordsets();
        CorvelModule::SetLogOpen(false);
        CorvelModule::CloseLogDatabase();
        db_ = dao::Database();
    }
    dao::Database& db() { return db_; }
    Timing opening;
    dao::Recordset shown; // the Log Page Display's recordset

private:
    static constexpr AwardTables::Award kAwards[] = {AwardTables::WAZ, AwardTables::IOTA, AwardTables::VUCC,
                                                     AwardTables::WAS, AwardTables::WPX};
    dao::Database db_;
};

// DXCC on every band and mode, WAZ mixed, by band and mode, WAS and VUCC
// on every band.
void trackAwards() {
    for (int column = 0; column < 20; ++column)
        Options::SetAwardCheck(column, true);
    Options::SetWAZProgressDisplayCheck(true);
    Options::SetWAZMixedCheck(true);
    for (int column = 3; column < 23; ++column) {
        Options::SetWAZBandCheck(column, true);
        Options::SetWAZModeCheck(column, true);
    }
    Options::SetRealtimeProgressDisplayCheck(1, true);
    Options::SetRealtimeProgressDisplayCheck(2, true);
    Options::SetWASCheck(true);
    for (int column = 0; column < 19; ++column)
        Options::SetVUCCBandCheck(column, true);
    Options::SetReportUnmatchedQSLs(true);
}


// The generated log's size the phases' goals are recorded at (the display
// holds a few more rows).
int logSize = 0;

void line(int rows, const char* phase, const Timing& t, const QString& more = QString()) {
    std::printf("%8d  %-40s %9.3f s wall %9.3f s cpu  %s\n", rows, phase, t.wall, t.cpu, qPrintable(more));
    std::fflush(stdout);
    // The display's opening a window load; the log's making grows with the
    // log; the rest do the same work at every size (the confirmations' goals
    // are recorded beside them).
    const QByteArray name(phase);
    if (name.endsWith("opened"))
        benchgoals::record(QLatin1String(phase), logSize, t.wall, 0.2);
    else if (name == "log generated")
        benchgoals::recordScaling(QLatin1String(phase), logSize, t.wall);
    else if (!name.startsWith("qsl: "))
        benchgoals::recordFlat(QLatin1String(phase), logSize, t.wall);
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    const QString databases = folders.home() + QStringLiteral("/Databases");
    QDir().mkpath(databases);
    for (const char* name : {"DXCC.mdb", "PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb",
                             "DefaultBands.txt", "QTH.txt", "ValidZones.txt"})
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/") + QLatin1String(name),
                    databases + QLatin1Char('/') + QLatin1String(name));
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    Common::Initialize(folders.home() + QStringLiteral("/ErrorLog.txt"));
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::InitializeQTHTableDefinitions();
    CorvelModule::InitializeSettingsTableDefinitions();
    ProgressTableDefinitions::Initialize();
    InstallReferenceLinks();
    InstallAwardsLinks();
    InstallOnlineLinks();
    CorvelModule::LoadBandTable(databases + QStringLiteral("/DefaultBands.txt"));
    CorvelModule::OpenDXCCDatabase(databases + QStringLiteral("/DXCC.mdb"));
    CorvelModule::OpenSubdivisionDatabases(databases + QStringLiteral("/PrimarySubdivisionDatabase.mdb"),
                                           databases + QStringLiteral("/SecondarySubdivisionDatabase.mdb"));
    // The generator's modes with their award groups.
    for (const auto& [mode, tags] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SSB", "DXCC_PHONE, WPX_PHONE"},
             {"CW", "DXCC_CW, WPX_CW"},
             {"RTTY", "DXCC_RTTY, WAZ_RTTY, WAS_RTTY"},
             {"FT8", "DXCC_DIGI, WAZ_DIGITAL, WPX_DIGITAL, WAS_DIGITAL"},
             {"FT4", "DXCC_DIGI, WAZ_DIGITAL, WPX_DIGITAL, WAS_DIGITAL"},
             {"PSK31", "DXCC_DIGI, PSK, WAZ_DIGITAL"}})
        CorvelModule::InitializeMode(QLatin1String(mode), true, QLatin1String(tags));
    trackAwards();
    platform::ScriptedDialogs dialogs([](const QString& m) { std::fprintf(stderr, "unexpected: %s\n", qPrintable(m)); });
    platform::Dialogs::install(&dialogs);
    UrlCatcher desktop; // the results files the runs finish are not opened
    LogDisplayLink display;
    Link<LogDisplayLink>::install(&display);
    ShellLink shell;
    Link<ShellLink>::install(&shell);
    QSLTabLink tab;
    Link<QSLTabLink>::install(&tab);

    benchgoals::declare(QStringLiteral("100,000 confirmations applied"));
    benchgoals::declare(QStringLiteral("The same report again"));
    QMap<int, double> confirmationWall; // the last run's, by log size
    for (int n : given.sizes) {
        logSize = n;
        const QString cached = QDir(given.cache).filePath(QStringLiteral("lotwsync-log-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached)) {
            std::printf("%d: generating %s\n", n, qPrintable(cached));
            std::fflush(stdout);
            const Timing made = timed([&] { makeLog(cached, n); });
            line(n + kMemberQSOs, "log generated", made);
        }
        const QString qslReport = databases + QStringLiteral("/LotW_QSLs_ADI.txt");
        const QString qsoReport = databases + QStringLiteral("/LotW_QSOs_ADI.txt");
        const QString results = databases + QStringLiteral("/LotW_QSLs_ADI_results.txt");
        const Expected confirmed = writeReport(cached, qslReport, true);
        const Expected accepted = writeReport(cached, qsoReport, false);
        const QString work = databases + QStringLiteral("/lotwsync-work.mdb");
        // BENCH_LOTWSYNC_CASES ("qsl,member") runs only those cases.
        const QStringList only = qEnvironmentVariable("BENCH_LOTWSYNC_CASES").split(QLatin1Char(','), Qt::SkipEmptyParts);
        auto runs = [&only](const char* name) { return only.isEmpty() || only.contains(QLatin1String(name)); };
        // A run's end as the program leaves it: every record read, every
        // QSO confirmed or credited as the report says, every QSO of a
        // confirmed callsign a LoTW member.
        const auto checkConfirmations = [&](OpenLog& log, const char* phase) {
            const ADIF::ImportState& s = ADIF::importState();
            const QString caption = Online::serviceNotices().operationCaption();
            const QString at = QStringLiteral("%1, %2 QSOs: ").arg(QLatin1String(phase)).arg(n);
            benchcheck::check(s.ProcessedCount == confirmed.records,
                              at + QStringLiteral("%1 records read of %2").arg(s.ProcessedCount).arg(confirmed.records));
            benchcheck::check(caption.endsWith(QStringLiteral(" updated, 0 errors")), at + caption);
            const int rcvd = countWhere(log.db(), kConfirmed);
            benchcheck::check(rcvd == confirmed.confirmed,
                              at + QStringLiteral("%1 QSOs confirmed of %2").arg(rcvd).arg(confirmed.confirmed));
            const int credited = countWhere(log.db(), QStringLiteral("APP_Varnoke_LotW_QSL_RCVD = 'V'"));
            benchcheck::check(credited == confirmed.credited,
                              at + QStringLiteral("%1 QSOs with DXCC credit of %2").arg(credited).arg(confirmed.credited));
            const int members = countWhere(log.db(), QStringLiteral("APP_Varnoke_LotW_MEMBER = 'Y'"));
            benchcheck::check(members == confirmed.members,
                              at + QStringLiteral("%1 LoTW members of %2").arg(members).arg(confirmed.members));
            return QStringLiteral("%1 read; %2; %3 QSOs with DXCC credit, %4 LoTW members; peak %5 MB")
                .arg(s.ProcessedCount)
                .arg(caption)
                .arg(credited)
                .arg(members)
                .arg(benchmem::peakMB(), 0, 'f', 0);
        };
        // A command's anonymous memory: printed, and back within its slack
        // of the level before once the command ended.
        const auto memory = [n](const char* phase, benchmem::AnonWatch& anon) {
            anon.finish();
            std::printf("%8d  %-40s %s\n", n, phase, qPrintable(anon.text()));
            for (const QString& missed : anon.misses())
                benchcheck::check(false, QStringLiteral("%1, %2 QSOs: %3").arg(QLatin1String(phase)).arg(n).arg(missed));
        };
        for (int run = 0; run < given.runs; ++run) {
            if (runs("qsl")) {
                OpenLog log(cached, work);
                const int rows = log.shown.recordCount();
                line(rows, "qsl: Log Page Display opened", log.opening);
                ADIF::SetLotWQSLMismatchMode(1);
                logSession().lock().SetCommandInProgress(true);
                benchmem::AnonWatch anon;
                const Timing t = timed([&] { ADIF::ImportLotWQSLs(log.shown, qslReport, results, 3); });
                memory("qsl: memory", anon);
                line(rows, "qsl: 100,000 confirmations applied", t, checkConfirmations(log, "qsl"));
                benchgoals::flat(QStringLiteral("100,000 confirmations applied"), 1.5);
                benchgoals::record(QStringLiteral("100,000 confirmations applied"), n, t.wall, kConfirmationsGoal);
                confirmationWall[n] = t.wall;
                // The same report again: the confirmations and memberships are
                // there already, as in a synchronisation after the first.
                // (BENCH_LOTWSYNC_FIRST_ONLY: the first report alone, as to profile it.)
                if (qEnvironmentVariableIsSet("BENCH_LOTWSYNC_FIRST_ONLY"))
                    continue;
                // The program idle in between, as while the operator reads the
                // first report's results.
                benchlog::waitForIdleFold(30000);
                // BENCH_LOTWSYNC_KEEP_LOG (a path): the log after the first
                // report copied there (and its write-ahead file beside it), to
                // compare builds' results.
                if (const QString keep = qEnvironmentVariable("BENCH_LOTWSYNC_KEEP_LOG"); !keep.isEmpty()) {
                    benchlog::removeLogFiles(keep);
                    QFile::copy(work, keep);
                    QFile::copy(work + QStringLiteral("-wal"), keep + QStringLiteral("-wal"));
                }
                Link<LogDisplayFilterLink>::current().FilterDisplay(QString(), QString(), false);
                ADIF::ResetLoTWSyncState();
                ADIF::SetLotWQSLMismatchMode(1);
                logSession().lock().SetCommandInProgress(true);
                benchmem::AnonWatch anonAgain;
                const Timing again = timed([&] { ADIF::ImportLotWQSLs(log.shown, qslReport, results, 3); });
                memory("qsl again: memory", anonAgain);
                line(rows, "qsl: the same report again", again, checkConfirmations(log, "qsl again"));
                benchgoals::record(QStringLiteral("The same report again"), n, again.wall, kConfirmationsGoal);
            }
            if (runs("accepted")) {
                OpenLog log(cached, work);
                const int rows = log.shown.recordCount();
                logSession().lock().SetCommandInProgress(true);
                benchmem::AnonWatch anon;
                const Timing t = timed([&] { ADIF::ImportLotWQSOs(log.shown, qsoReport); });
                memory("accepted: memory", anon);
                const int read = ADIF::importState().ProcessedCount;
                line(rows, "accepted: 100,000 accepted QSOs applied", t,
                     QStringLiteral("%1 read; %2").arg(read).arg(Online::serviceNotices().operationCaption()));
                benchcheck::check(read == accepted.records, QStringLiteral("accepted, %1 QSOs: %2 records read of %3")
                                                                .arg(n)
                                                                .arg(read)
                                                                .arg(accepted.records));
            }
            if (runs("member")) {
                OpenLog log(cached, work);
                const int rows = log.shown.recordCount();
                ADIF::ResetLoTWSyncState();
                benchmem::AnonWatch anon;
                const Timing t = timed([] { ADIF::MarkLoTWMembers(kMember); });
                memory("member: memory", anon);
                const int marked = countWhere(log.db(), QStringLiteral("APP_Varnoke_LotW_MEMBER = 'Y'"));
                line(rows, "member: one call's 5,000 QSOs marked", t, QStringLiteral("%1 QSOs marked").arg(marked));
                benchcheck::check(marked == kMemberQSOs,
                                  QStringLiteral("member, %1 QSOs: %2 QSOs marked of %3").arg(n).arg(marked).arg(kMemberQSOs));
                ADIF::ResetLoTWSyncState();
                const Timing again = timed([] { ADIF::MarkLoTWMembers(kMember); });
                line(rows, "member: the same call again (none left)", again);
            }
        }
        benchlog::removeLogFiles(work);
    }
    // The confirmations' cost on the largest log against the smallest's.
    if (confirmationWall.size() > 1) {
        const double ratio = confirmationWall.last() / confirmationWall.first();
        std::printf("\n100,000 confirmations, %d / %d QSOs: %.2fx (goal <= 1.5x) %s\n", confirmationWall.lastKey(),
                    confirmationWall.firstKey(), ratio, ratio <= 1.5 ? "ok" : "MISSED");
        benchcheck::goal(ratio <= 1.5, QStringLiteral("the confirmations' time on the largest log within 1.5x"));
    }
    benchgoals::print();
    Link<QSLTabLink>::uninstall(&tab);
    Link<ShellLink>::uninstall(&shell);
    Link<LogDisplayLink>::uninstall(&display);
    platform::Dialogs::install(nullptr);
    platform::forms::destroyDefaultInstances();
    CorvelModule::CloseSubdivisionDatabases();
    CorvelModule::CloseDXCCDatabase();
    return benchcheck::exitCode();
}
