// The VUCC engine's cases of bench_vucc_marathon: every QSO through the
// per-QSO update (VUCC's share of the full recompute, less the reading of the
// rows), the update of one saved QSO, and a grid edit: a QSO's grid square
// changed and its old grid squares rebuilt (up to four). Wall and CPU
// milliseconds, medians.
#include "AwardPass.h"
#include "BenchGoals.h"
#include "Checks.h"
#include "CpuTime.h"
#include "VUCCMarathonBenchCases.h"
#include "WorkLog.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/vucc/VUCCModule.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"
#include "reference/ModeTable.h"

#include <cstdio>
#include <random>
#include <vector>

namespace {

using benchcpu::Clocks;
using benchcpu::median;
using benchcpu::timed;

std::string vuccWallCpu(const Clocks& c, const char* format) {
    return QString::asprintf(format, c.wall, c.cpu).toStdString();
}

QString text(const dao::Recordset& rs, const char* field) {
    const dao::Value v = rs.value(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

void RunVUCCBenchCases(const QString& cached, const QString& work, int rows) {
    CorvelModule::InitializeBandArray();
    CorvelModule::InitializeModes();
    VUCCProgressTableDefinitions::Initialize();
    VUCCModule::Initialize();
    Options::SetRealtimeProgressDisplayCheck(1, true);
    Options::SetAutoProgressRecomputeCheck(true);
    platform::forms::TimeSlicedYield::setDefaultSliceMs(30);

    dao::Database db = benchlog::openAwardLog(cached, work, VUCCModule::CreateVUCCProgressTable,
                                              QStringLiteral("VUCCProgress"), QStringLiteral("GRID"), AwardDisplays::VUCC);
    const Clocks reading = timed([&] {
        dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
        qint64 calls = 0;
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext())
            calls += qsos.value(QStringLiteral("Call")).toString().size();
        qsos.close();
        return calls;
    });
    // Every QSO through the update, in one write batch as the full recompute
    // does, which lays the grid out once at its end.
    double insideMs = 0;
    const Clocks pass = timed([&] {
        insideMs = benchpass::passEveryQSO(db, [](dao::Recordset& qsos) {
            AwardUpdates::UpdateAwardProgress(AwardDisplays::VUCC, qsos, true, false, true);
        });
    });
    const int grids = db.openRecordset(QStringLiteral("VUCCProgress")).recordCount();
    // One saved QSO at a time.
    std::vector<Clocks> perQSO, edited, rebuilt;
    std::mt19937 random(34);
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    const unsigned count = static_cast<unsigned>(qsos.recordCount());
    for (int i = 0; i < 200; ++i) {
        qsos.setAbsolutePosition(static_cast<int>(random() % count));
        perQSO.push_back(timed([&] { VUCCModule::UpdateVUCCProgress(qsos, false, false); }));
    }
    // A VUCC QSO's grid square edited (its verification taken back: the
    // rebuild is always due); its old grid squares rebuilt.
    long long largest = 0;
    for (int edits = 0, tries = 0; edits < 10 && tries < 10000; ++tries) {
        qsos.setAbsolutePosition(static_cast<int>(random() % count));
        const QString band = text(qsos, "Band");
        const QString grid = text(qsos, "GRIDSQUARE");
        if (VUCCProgressTableDefinitions::VUCCBandIndex(band) == -1 || grid.size() < 4)
            continue;
        ++edits;
        const QString g2 = text(qsos, "APP_Varnoke_Grid2"), g3 = text(qsos, "APP_Varnoke_Grid3"),
                      g4 = text(qsos, "APP_Varnoke_Grid4");
        qsos.edit();
        qsos.setValue(QStringLiteral("GRIDSQUARE"), QStringLiteral("AA00"));
        qsos.update();
        edited.push_back(timed([&] {
            VUCCModule::RecomputeVUCCProgressGrids(grid, g2, g3, g4, text(qsos, "QSO_Begin"), QString(), QString(),
                                                   QString(), band, text(qsos, "PROP_MODE"), QStringLiteral("V"));
        }));
        // The rebuild alone, without the notification window and the threshold test.
        rebuilt.push_back(timed([&] { VUCCModule::RebuildVUCCGrid(grid); }));
        largest = std::max<long long>(
            largest, db.openRecordset(QStringLiteral("QSOs"),
                                      QStringLiteral("Mid(GRIDSQUARE, 1, 4) = '") + grid.left(4) + QLatin1Char('\''))
                         .recordCount());
    }
    qsos.close();
    std::printf("   VUCC: all QSOs %s ms wall/cpu, %.2f us per QSO (%.2f less reading); %d grid squares\n",
                vuccWallCpu(pass, "%.0f / %.0f").c_str(), pass.wall * 1000.0 / rows,
                (pass.wall - reading.wall) * 1000.0 / rows, grids);
    std::printf("   VUCC inside the update (each row read before it) %.0f ms, %.2f us per QSO\n", insideMs,
                insideMs * 1000.0 / rows);
    std::printf("   VUCC: per-QSO update %s ms; grid edit (old squares rebuilt) %s ms, one square's rebuild alone %s ms "
                "(largest square %lld QSOs)\n",
                vuccWallCpu(median(perQSO), "%.3f / %.3f").c_str(), vuccWallCpu(median(edited), "%.1f / %.1f").c_str(),
                vuccWallCpu(median(rebuilt), "%.1f / %.1f").c_str(), largest);
    std::fflush(stdout);
    // The pass per QSO across sizes; an update, a grid edit and a square's
    // rebuild window operations.
    benchgoals::recordScaling(QStringLiteral("VUCC all QSOs"), rows, pass.wall / 1000);
    benchgoals::record(QStringLiteral("VUCC per-QSO update"), rows, median(perQSO).wall / 1000, 0.05);
    benchgoals::record(QStringLiteral("VUCC grid edit"), rows, median(edited).wall / 1000, 0.05);
    benchgoals::record(QStringLiteral("VUCC square's rebuild"), rows, median(rebuilt).wall / 1000, 0.05);
    benchcheck::check(grids > 0 && largest > 0,
                      QStringLiteral("VUCC: %1 grid squares, the largest of %2 QSOs at %3").arg(grids).arg(largest).arg(rows));
    db = dao::Database();
    AwardDisplays::ResetAwardDisplayState();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
}
