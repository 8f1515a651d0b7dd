// The award progress engine on the logs bench_lpd generates (10,000, 100,000
// and 1,000,000 QSOs of the 126 items, entities and confirmations as a
// typical log has them), given the subdivisions a real log holds (the
// states and counties of the United States, Japan's prefectures and cities,
// the provinces, oblasts, departments and cantons of the others, a few of
// them invalid): the full recompute of every award that exists, with
// WAZ tracked (and its cost per QSO), the same again, WAZ's share (the time
// inside WAZ's update, every QSO handed to it; the largest of the runs), the
// same again without WAZ, the per-QSO DXCC update of one saved
// QSO, and the rebuild of a busy entity's row after an edit (Germany, about
// 7% of the log, and the United States, about half of it); with the peak
// resident memory of the recompute. Each figure is given as wall and CPU time
// (the machine may be shared); the last line compares the cost per QSO of
// the largest log with that of the one before.
//
// Each run works on a copy of the generated log, given the QSO indexes of
// the log-open routine and a Progress table with one row per entity, as a
// log has them; the first recompute of each run must flag exactly the
// subdivisions given invalid (State "ZZ", a county ending in "Nowhere").
// Usage: bench_recompute [sizes, e.g. 10000,100000] [cache folder] [runs]
// The cache folder is bench_lpd's (bench-cache beside the program's folder);
// a log missing there is generated as bench_lpd makes it, and its copy with
// the subdivisions is kept there beside it (lpd-subdivisions-<n>.mdb).
// BENCH_RECOMPUTE_FIRST_ONLY set runs the first full recompute alone (for a
// profiler); BENCH_RECOMPUTE_ARRL set has the recompute maintain the ARRL
// sections too (the US counties' sections looked up).
#include "BenchGoals.h"
#include "Checks.h"
#include "LogCopy.h"
#include "AwardPass.h"
#include "CpuTime.h"
#include "IdleFold.h"
#include "LogGenerator.h"
#include "awards/ProgressLog.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/recompute/RecomputeProgress.h"
#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/waz/WAZModule.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOIndexes.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ModeTable.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// The entities of bench_lpd's logs, with their DXCC prefixes.
const struct {
    const char* code;
    const char* prefix;
} kEntities[] = {
    {"291", "K"},   {"1", "VE"},   {"6", "KL7"},  {"110", "KH6"}, {"230", "DL"}, {"339", "JA"},  {"223", "G"},
    {"227", "F"},   {"248", "I"},  {"281", "EA"}, {"150", "VK"},  {"54", "UA"},  {"15", "UA9"},  {"108", "PY"},
    {"100", "LU"},  {"263", "PA"}, {"209", "ON"}, {"287", "HB"},  {"50", "XE"},  {"170", "ZL"},  {"318", "BY"},
    {"137", "HL"},  {"497", "9A"}, {"503", "OK"}, {"269", "SP"},  {"5", "OH"},   {"284", "SM"},  {"221", "OZ"},
    {"246", "1A0"}, {"242", "TF"}, {"411", "VP8"},
};

// The Recompute Actions report is opened for the operator: here it is only counted.
class ReportsOpened : public QObject {
    Q_OBJECT
public:
    ReportsOpened() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~ReportsOpened() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QString last;
public slots:
    void open(const QUrl& url) { last = url.toLocalFile(); }
};

using benchcpu::Clocks;
using benchcpu::median;
using benchcpu::timed;

// The entity rebuilt after an edit of one of its verified QSOs (a letter
// that always asks for the rebuild).
void rebuildEntity(const char* prefix) {
    CorvelModule::RecomputeDXCCEntityProgress(QString::fromLatin1(prefix), QStringLiteral("V"), QStringLiteral("N"),
                                              QStringLiteral("N"), QStringLiteral("20M"), QStringLiteral("CW"),
                                              QStringLiteral("DL1ABC"), true);
}

// Resident and peak resident memory of the process, in MB.
double memoryMB(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

[[noreturn]] void stopWith(const char* why) {
    std::printf("%s\n", why);
    benchcheck::stop(1);
}

// The subdivision codes of one entity as its tables hold them (without the
// "#" of numeric codes): its primaries, and the secondaries of each.
struct EntitySubdivisions {
    QStringList primaries;
    QHash<QString, QStringList> secondaries;
};

QString withoutHash(const QString& code) { return code.startsWith(QLatin1Char('#')) ? code.mid(1) : code; }

// The codes of the generator's entities that have subdivisions.
QHash<int, EntitySubdivisions> subdivisionsOfEntities() {
    QHash<int, EntitySubdivisions> out;
    for (const lpdgen::Entity& e : lpdgen::kEntities) {
        if (out.contains(e.id) || !CorvelModule::HasPrimarySubdivisions(e.id))
            continue;
        EntitySubdivisions& codes = out[e.id];
        dao::Recordset primaries = CorvelModule::GetPrimarySubdivisionDB().openRecordset(
            SubdivisionDatabaseModule::GetPrimaryTableName(static_cast<qint16>(e.id)));
        for (; !primaries.eof(); primaries.moveNext())
            codes.primaries << withoutHash(primaries.value(QStringLiteral("Code")).toString());
        if (!CorvelModule::HasSecondarySubdivisions(e.id))
            continue;
        dao::Recordset secondaries = CorvelModule::GetSecondarySubdivisionDB().openRecordset(
            SubdivisionDatabaseModule::GetSecondaryTableName(static_cast<qint16>(e.id)));
        for (; !secondaries.eof(); secondaries.moveNext())
            codes.secondaries[withoutHash(secondaries.value(QStringLiteral("PrimaryCode")).toString())]
                << withoutHash(secondaries.value(QStringLiteral("Code")).toString());
    }
    return out;
}

// What a QSO's flags must say after the first recompute: the primary "ZZ"
// is no entity's, and neither is a county ending in "Nowhere".
const QString kBadPrimary = QStringLiteral("ZZ");
bool badSecondary(const QString& county) { return county.endsWith(QLatin1String("Nowhere")); }

// The generated log with subdivisions on the QSOs of entities that have
// them: 92% a primary (1% of them invalid, 5% in lower case), and where the
// primary has secondaries half of them one (3% invalid, 5% in lower case).
QString subdivisionLog(const QString& cache, int n) {
    const QString path = QDir(cache).filePath(QStringLiteral("lpd-subdivisions-%1.mdb").arg(n));
    if (QFileInfo::exists(path))
        return path;
    const QString plain = QDir(cache).filePath(QStringLiteral("lpd-%1.mdb").arg(n));
    if (!QFileInfo::exists(plain))
        lpdgen::makeQSOsLog(plain, n);
    const QHash<int, EntitySubdivisions> codes = subdivisionsOfEntities();
    for (const EntitySubdivisions& e : codes)
        if (e.primaries.contains(kBadPrimary, Qt::CaseInsensitive))
            stopWith("FAILED: the invalid primary is one of the databases'");
    const QString building = path + QStringLiteral(".building");
    benchlog::freshCopy(plain, building);
    {
        dao::Database db = dao::Engine::instance().openDatabase(building, dao::Access::Exclusive);
        const lpdgen::BuildCache held(db, n);
        std::mt19937 random(20261231);
        const auto pick = [&random](const QStringList& list) {
            return list.at(static_cast<qsizetype>(random() % static_cast<unsigned>(list.size())));
        };
        const auto cased = [&random](const QString& code) { return random() % 20 == 0 ? code.toLower() : code; };
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        db.beginTrans();
        for (; !rs.eof(); rs.moveNext()) {
            const auto entity = codes.constFind(rs.value(QStringLiteral("DXCCID")).toString().toInt());
            if (entity == codes.constEnd() || entity->primaries.isEmpty() || random() % 100 < 8)
                continue;
            QString primary, secondary;
            const bool hasSecondaries = !entity->secondaries.isEmpty();
            if (random() % 100 == 0) {
                primary = kBadPrimary;
                if (hasSecondaries && random() % 3 == 0)
                    secondary = QStringLiteral("ZZ,Nowhere");
            } else {
                const QString code = pick(entity->primaries);
                primary = cased(code);
                const QStringList secondaries = entity->secondaries.value(code);
                if (!secondaries.isEmpty() && random() % 2 == 0) {
                    const QString county = pick(secondaries);
                    secondary = random() % 33 == 0 ? county + QStringLiteral("Nowhere") : cased(county);
                }
            }
            rs.edit();
            rs.setValue(Item::State, primary);
            if (!secondary.isEmpty())
                rs.setValue(Item::CNTY, secondary);
            rs.update();
        }
        db.commitTrans();
        rs.close();
    }
    QFile::rename(building, path);
    return path;
}

// The QSOs whose flags differ from what their State and CNTY call for (0
// when the recompute's checks judged each as it must), with the counts of
// the subdivisions given and of the invalid ones.
struct SubdivisionFlags {
    long long primaries = 0, secondaries = 0, invalidPrimaries = 0, invalidSecondaries = 0, wrong = 0;
};

SubdivisionFlags subdivisionFlags(dao::Database& db) {
    SubdivisionFlags f;
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    rs.setReadFields({QStringLiteral("State"), QStringLiteral("CNTY"), QStringLiteral("PrimaryInvalid"),
                      QStringLiteral("SecondaryInvalid")});
    for (; !rs.eof(); rs.moveNext()) {
        const QString primary = rs.value(Item::State).toString();
        const QString secondary = rs.value(Item::CNTY).toString();
        const bool primaryInvalid = rs.value(Item::PrimaryInvalid).toString() == QLatin1String("Y");
        const bool secondaryInvalid = rs.value(Item::SecondaryInvalid).toString() == QLatin1String("Y");
        f.primaries += !primary.isEmpty();
        f.secondaries += !secondary.isEmpty();
        f.invalidPrimaries += primaryInvalid;
        f.invalidSecondaries += secondaryInvalid;
        const bool primaryBad = primary == kBadPrimary;
        const bool secondaryBad = primaryBad ? !secondary.isEmpty() : badSecondary(secondary);
        f.wrong += primaryInvalid != primaryBad || secondaryInvalid != secondaryBad;
    }
    rs.close();
    return f;
}

// The copy of the log made ready as a log of the program: the QSO indexes
// and a Progress table with a row per entity.
dao::Database prepare(const QString& cached, const QString& work) {
    benchlog::freshCopy(cached, work);
    // Held as the program holds an open log.
    dao::Database db = dao::Engine::instance().openDatabase(work, dao::Access::Exclusive);
    dao::TableDef qsos = db.tableDef(QStringLiteral("QSOs"));
    for (const dao::IndexInfo& index : CorvelModule::QSOTableIndexes()) {
        bool present = false;
        for (const dao::IndexInfo& have : qsos.indexes())
            present = present || have.name.compare(index.name, Qt::CaseInsensitive) == 0;
        if (!present)
            qsos.appendIndex(index);
    }
    testsupport::addProgressTable(db, kEntities);
    // WAZ tracked, as a log that has its table.
    WAZModule::CreateWAZProgressTable(db);
    CorvelModule::AddMissingAwardKeyIndexes(db);
    return db;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {10000, 100000}, 3);
    const std::vector<int>& sizes = given.sizes;
    const QString& cache = given.cache;
    const int runs = given.runs;
    CorvelModule::InitializeQSOTableDefinitions();
    ProgressTableDefinitions::Initialize();
    CorvelModule::InitializeBandArray();
    CorvelModule::InitializeModes();
    CorvelModule::OpenDXCCDatabase();
    const QString databases = QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/");
    CorvelModule::OpenSubdivisionDatabases(databases + QStringLiteral("PrimarySubdivisionDatabase.mdb"),
                                           databases + QStringLiteral("SecondarySubdivisionDatabase.mdb"));
    if (!CorvelModule::HasSecondarySubdivisions(291))
        stopWith("FAILED: the subdivision databases in the program's Databases folder cannot be read");
    WAZProgressTableDefinitions::Initialize();
    WAZModule::Initialize();
    ReportsOpened reports;
    Options::SetCounteQSLCheck(true);
    Options::SetAutoProgressRecomputeCheck(true);
    Options::SetEnableSubdivisionInvalidityCheck(true);
    Options::SetMaintainARRLSectionCheck(qEnvironmentVariableIsSet("BENCH_RECOMPUTE_ARRL"));

    std::printf("%-8s %-22s %-10s %-22s %-22s %-10s %8s %-16s %-16s %-16s\n", "QSOs", "recompute ms wall/cpu",
                "us/QSO", "again ms wall/cpu", "no WAZ ms wall/cpu", "WAZ ms", "peak MB", "per-QSO ms", "DL rebuild ms",
                "K rebuild ms");
    double previousPerQSO = 0;
    int previousSize = 0;
    int failures = 0;
    for (const int n : sizes) {
        const QString cached = subdivisionLog(cache, n);
        const QString work = QDir(cache).filePath(QStringLiteral("recompute-%1.mdb").arg(n));
        std::vector<Clocks> full, again, withoutWAZ, perQSO, busy, busiest;
        std::vector<double> wazShare;
        double peak = 0;
        long long busyQSOs = 0, busiestQSOs = 0;
        SubdivisionFlags flags;
        for (int r = 0; r < runs; ++r) {
            Options::SetWAZProgressDisplayCheck(true);
            dao::Database db = prepare(cached, work);
            busyQSOs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '230'")).recordCount();
            busiestQSOs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '291'")).recordCount();
            CorvelModule::RecomputeResult result{};
            full.push_back(timed([&] { result = CorvelModule::RecomputeProgress(false, false); }));
            peak = std::max(peak, memoryMB("VmHWM:"));
            if (result != CorvelModule::RecomputeResult::Done) {
                std::printf("FAILED: recompute did not complete (%d)\n", static_cast<int>(result));
                ++failures;
            }
            flags = subdivisionFlags(db);
            if (flags.wrong > 0 || flags.invalidPrimaries == 0 || flags.invalidSecondaries == 0) {
                std::printf("FAILED: %lld QSOs flagged otherwise than their subdivisions call for (%lld and %lld "
                            "flagged invalid)\n",
                            flags.wrong, flags.invalidPrimaries, flags.invalidSecondaries);
                ++failures;
            }
            if (qEnvironmentVariableIsSet("BENCH_RECOMPUTE_FIRST_ONLY")) {
                CorvelModule::SetLogOpen(false);
                CorvelModule::ResetOpenLog();
                continue;
            }
            // The program idle in between, as while the operator reads the
            // actions report.
            benchlog::waitForIdleFold(60000);
            // Again: the first run repaired what it could (grid, latitude and
            // longitude of every QSO of these logs), so this is the steady case.
            again.push_back(timed([] { CorvelModule::RecomputeProgress(false, false); }));
            // WAZ's share: the time inside its update, every QSO handed to it
            // as the recompute hands them.
            wazShare.push_back(benchpass::passEveryQSO(
                db, [](dao::Recordset& q) { WAZModule::UpdateWAZProgress(q, true, false, true); }));
            Options::SetWAZProgressDisplayCheck(false);
            withoutWAZ.push_back(timed([] { CorvelModule::RecomputeProgress(false, false); }));

            // One saved QSO at a time, as the save hands it to the update.
            std::mt19937 random(static_cast<unsigned>(r + 1));
            dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
            for (int i = 0; i < 200; ++i) {
                qsos.setAbsolutePosition(static_cast<int>(random() % static_cast<unsigned>(qsos.recordCount())));
                perQSO.push_back(timed([&] { CorvelModule::UpdateProgress(qsos, false, false, true); }));
            }
            qsos.close();

            // The busy entities rebuilt after an edit.
            for (int i = 0; i < 5; ++i) {
                busy.push_back(timed([] { rebuildEntity("DL"); }));
                busiest.push_back(timed([] { rebuildEntity("K"); }));
            }
            CorvelModule::SetLogOpen(false);
            CorvelModule::ResetOpenLog();
        }
        std::printf("   (subdivisions: %lld primaries and %lld secondaries given, %lld and %lld of them invalid)\n",
                    flags.primaries, flags.secondaries, flags.invalidPrimaries, flags.invalidSecondaries);
        if (!reports.last.isEmpty())
            std::printf("   (actions report: %lld lines; DL %lld QSOs, K %lld QSOs)\n",
                        static_cast<long long>(QFileInfo(reports.last).size() / 120), busyQSOs, busiestQSOs);
        const auto pair = [](const Clocks& c, const char* format) {
            return QString::asprintf(format, c.wall, c.cpu).toStdString();
        };
        const double perQSOus = median(full).wall * 1000.0 / n;
        std::printf("%-8d %-22s %-10.1f %-22s %-22s %-10.0f %8.0f %-16s %-16s %-16s\n", n,
                    pair(median(full), "%.0f / %.0f").c_str(), perQSOus, pair(median(again), "%.0f / %.0f").c_str(),
                    pair(median(withoutWAZ), "%.0f / %.0f").c_str(), wazShare.empty() ? 0.0 : *std::max_element(wazShare.begin(), wazShare.end()), peak,
                    pair(median(perQSO), "%.3f / %.3f").c_str(), pair(median(busy), "%.1f / %.1f").c_str(),
                    pair(median(busiest), "%.1f / %.1f").c_str());
        if (previousSize > 0)
            std::printf("   (cost per QSO at %d: %.2f x that at %d)\n", n, perQSOus / previousPerQSO, previousSize);
        previousPerQSO = perQSOus;
        previousSize = n;
        std::fflush(stdout);
        // The full recompute: < 30 s at 1M and its cost per QSO across sizes;
        // a saved QSO's update a window operation; the rest per QSO.
        benchgoals::scales(QStringLiteral("full recompute"));
        benchgoals::record(QStringLiteral("full recompute"), n, median(full).wall / 1000, n >= 1000000 ? 30 : 0);
        if (!again.empty()) {
            benchgoals::recordScaling(QStringLiteral("recompute again"), n, median(again).wall / 1000);
            benchgoals::recordScaling(QStringLiteral("recompute without WAZ"), n, median(withoutWAZ).wall / 1000);
            benchgoals::recordScaling(QStringLiteral("WAZ's share"), n,
                                      *std::max_element(wazShare.begin(), wazShare.end()) / 1000);
            benchgoals::record(QStringLiteral("per-QSO update"), n, median(perQSO).wall / 1000, 0.05);
            benchgoals::recordScaling(QStringLiteral("DL rebuild"), n, median(busy).wall / 1000);
            benchgoals::recordScaling(QStringLiteral("K rebuild"), n, median(busiest).wall / 1000);
        }
        if (busyQSOs == 0 || busiestQSOs == 0) {
            std::printf("FAILED: no QSO of DL or K in the log of %d\n", n);
            ++failures;
        }
    }
    benchgoals::print();
    // The windows go before the application object and the forms registry.
    platform::forms::destroyDefaultInstances();
    return failures == 0 ? 0 : 1;
}

#include "bench_recompute.moc"
