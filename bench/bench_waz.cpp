// The WAZ engine on logs of 100,000 and 1,000,000 QSOs made by the new-log
// routine, a tenth of them moved into zone 14 (the busiest zone): the pass of
// every QSO through the per-QSO update (and per QSO, in brackets, the time
// inside the update: WAZ's share of the full recompute),
// the per-QSO update of one saved QSO, and the rebuild of zone 14 after one
// of its QSOs is deleted; with the peak resident memory. Then the WAZ
// reports' cases (WAZReportBenchCases) on a fresh copy of each log. Each figure is given
// as wall and CPU milliseconds (the machine may be shared).
// Usage: bench_waz [sizes, e.g. 100000,1000000] [cache folder] [runs]
#include "BenchGoals.h"
#include "Checks.h"
#include "LogCopy.h"
#include "AwardPass.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "Memory.h"
#ifdef VARNOKE_WAZ_REPORT_BENCH_CASES
#include "WAZReportBenchCases.h"
#endif
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/waz/WAZModule.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOIndexes.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"
#include "reference/ModeTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using benchcpu::Clocks;
using benchcpu::median;
using benchcpu::timed;

const QString kBusiestZone = QStringLiteral("14");

// The cached log: generated QSOs, every tenth moved into the busiest zone.
void makeLog(const QString& path, int n) {
    lpdgen::makeProgramLog(path, n, [](dao::Database& db) {
        lpdgen::editEachQSO(db, [](dao::Recordset& rs, int i) {
            if (i % 10 == 0)
                rs.setValue(::Item::CQZ, kBusiestZone);
        });
    });
}

// A copy of the log made the program's log, with its indexes and a new WAZ table.
dao::Database prepare(const QString& cached, const QString& work) {
    benchlog::freshCopy(cached, work);
    dao::Database db = dao::Engine::instance().openDatabase(work);
    CorvelModule::AddMissingQSOIndexes(db);
    WAZModule::CreateWAZProgressTable(db);
    CorvelModule::AddMissingAwardKeyIndexes(db);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
    dao::Recordset progress = db.openRecordset(QStringLiteral("WAZProgress"));
    progress.setSort(QStringLiteral("ZONE"));
    AwardDisplays::SetProgressRecordset(AwardDisplays::WAZ, progress);
    return db;
}

void close() {
    AwardDisplays::ResetAwardDisplayState();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 3);
    lpdgen::initializeLogDefinitions();
    CorvelModule::InitializeBandArray();
    CorvelModule::InitializeModes();
    WAZProgressTableDefinitions::Initialize();
    WAZModule::Initialize();
    Options::SetWAZProgressDisplayCheck(true);
    Options::SetAutoProgressRecomputeCheck(true);
    platform::forms::TimeSlicedYield::setDefaultSliceMs(30);

    std::printf("%-8s %-24s %-20s %-16s %-22s %8s\n", "QSOs", "all QSOs ms wall/cpu", "per QSO us (WAZ)",
                "per-QSO ms", "zone 14 rebuild ms", "peak MB");
    for (const int n : given.sizes) {
        const QString cached = QDir(given.cache).filePath(QStringLiteral("waz-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached))
            makeLog(cached, n);
        const QString work = QDir(given.cache).filePath(QStringLiteral("waz-work-%1.mdb").arg(n));
        std::vector<Clocks> pass, perQSO, rebuild;
        std::vector<double> inside;
        long long busiest = 0;
        for (int r = 0; r < given.runs; ++r) {
            dao::Database db = prepare(cached, work);
            // Every QSO through the update, in one write batch as the full
            // recompute does, with the time inside the update.
            double insideMs = 0;
            pass.push_back(timed([&] {
                insideMs = benchpass::passEveryQSO(
                    db, [](dao::Recordset& qsos) { WAZModule::UpdateWAZProgress(qsos, true, false, true); });
            }));
            inside.push_back(insideMs);
            // One saved QSO at a time.
            std::mt19937 random(static_cast<unsigned>(r + 1));
            dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
            for (int i = 0; i < 200; ++i) {
                qsos.setAbsolutePosition(static_cast<int>(random() % static_cast<unsigned>(qsos.recordCount())));
                perQSO.push_back(timed([&] { WAZModule::UpdateWAZProgress(qsos, false, false, true); }));
            }
            qsos.close();
            // A QSO of the busiest zone deleted, its zone rebuilt (a verified
            // QSO: the rebuild is always due).
            for (int i = 0; i < 5; ++i) {
                dao::Recordset zone = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("CQZ = '14'"));
                busiest = zone.recordCount();
                const QString begin = zone.value(QStringLiteral("QSO_Begin")).toString();
                const QString band = zone.value(QStringLiteral("Band")).toString();
                const QString mode = zone.value(QStringLiteral("Mode")).toString();
                zone.deleteRow();
                zone.close();
                rebuild.push_back(timed([&] {
                    WAZModule::RecomputeWAZZoneProgress(kBusiestZone, begin, QString(), QString(), QString(), band, mode,
                                                        QStringLiteral("V"));
                }));
            }
            db = dao::Database();
            close();
        }
        const auto pair = [](const Clocks& c, const char* format) {
            return QString::asprintf(format, c.wall, c.cpu).toStdString();
        };
        const Clocks all = median(pass);
        std::sort(inside.begin(), inside.end());
        const double insideMs = inside[inside.size() / 2];
        std::printf("%-8d %-24s %-20s %-16s %-22s %8.0f\n", n, pair(all, "%.0f / %.0f").c_str(),
                    QString::asprintf("%.2f (%.2f)", all.wall * 1000.0 / n, insideMs * 1000.0 / n)
                        .toStdString()
                        .c_str(),
                    pair(median(perQSO), "%.3f / %.3f").c_str(), pair(median(rebuild), "%.1f / %.1f").c_str(),
                    benchmem::peakMB());
        std::printf("   (zone 14: %lld QSOs)\n", busiest);
        std::fflush(stdout);
        // The pass per QSO across sizes; a saved QSO's update and the busiest
        // zone's rebuild after a delete are window operations.
        benchgoals::recordScaling(QStringLiteral("WAZ all QSOs"), n, all.wall / 1000);
        benchgoals::recordScaling(QStringLiteral("WAZ inside the update"), n, insideMs / 1000);
        benchgoals::record(QStringLiteral("WAZ per-QSO update"), n, median(perQSO).wall / 1000, 0.05);
        benchgoals::record(QStringLiteral("WAZ rebuild of zone 14"), n, median(rebuild).wall / 1000, 0.05);
        benchcheck::check(busiest > 0, QStringLiteral("no QSO in zone 14 at %1").arg(n));
#ifdef VARNOKE_WAZ_REPORT_BENCH_CASES
        // The reports on a fresh copy of the log (the assembly marks its QSOs).
        prepare(cached, work).close();
        close();
        RunWAZReportBenchCases(work, n);
#endif
    }
    platform::forms::destroyDefaultInstances();
    benchgoals::print();
    return benchcheck::exitCode();
}
