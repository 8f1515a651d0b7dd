// bench_was_wpx's WAS cases: the pass of every QSO through the per-QSO update
// (and per QSO, in brackets, less the reading of the rows: WAS's share of the
// full recompute), the per-QSO update of one saved QSO, and the rebuild of the
// busiest state after one of its QSOs is deleted. Each figure is given as the
// median of the runs in wall and CPU milliseconds, with the goal it is held to.
#include "AwardPass.h"
#include "BenchGoals.h"
#include "Checks.h"
#include "CpuTime.h"
#include "WASWPXBenchCases.h"
#include "WorkLog.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/was/WASModule.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOIndexes.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"
#include "reference/ModeTable.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using benchcpu::Clocks;
using benchcpu::median;
using benchcpu::timed;


void closeWAS() {
    AwardDisplays::ResetAwardDisplayState();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
}

// The state with the most QSOs of the United States.
QString busiestState(dao::Database& db, qint64& count) {
    QString busiest;
    count = 0;
    for (const dao::GroupRow& g : db.groupRows(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '291'"),
                                               {QStringLiteral("State")}))
        if (!g.keys.front().isNull() && g.count > count &&
            WASProgressTableDefinitions::GetStateIndex(g.keys.front().toString()) != 0) {
            count = g.count;
            busiest = g.keys.front().toString().toUpper();
        }
    return busiest;
}

} // namespace

void RunWASBenchCases(const QString& cached, const QString& work, int rows) {
    CorvelModule::InitializeBandArray();
    CorvelModule::InitializeModes();
    CorvelModule::InitializeStateAbbrevArray();
    WASModule::Initialize();
    Options::SetRealtimeProgressDisplayCheck(2, true);
    Options::SetAutoProgressRecomputeCheck(true);
    platform::forms::TimeSlicedYield::setDefaultSliceMs(30);

    std::vector<Clocks> reading, pass, perQSO, rebuild;
    std::vector<double> inside;
    QString state;
    qint64 stateQSOs = 0;
    const int runs = 3;
    for (int r = 0; r < runs; ++r) {
        dao::Database db = benchlog::openAwardLog(cached, work, WASModule::CreateWASProgressTable,
                                                           QStringLiteral("WASProgress"), QStringLiteral("STATE"), AwardDisplays::WAS);
        reading.push_back(timed([&] {
            dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
            qint64 calls = 0;
            for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext())
                calls += qsos.value(QStringLiteral("Call")).toString().size();
            qsos.close();
            return calls;
        }));
        // Every QSO through the update, in one write batch as the full recompute does.
        pass.push_back(timed([&] {
            const benchpass::RecomputeFlag recompute;
            inside.push_back(benchpass::passEveryQSO(
                db, [](dao::Recordset& qsos) { WASModule::UpdateWASProgress(qsos, true, false); }));
        }));
        // One saved US QSO at a time.
        std::mt19937 random(static_cast<unsigned>(r + 1));
        dao::Recordset us = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '291'"));
        us.moveLast();
        for (int i = 0; i < 200 && us.recordCount() > 0; ++i) {
            us.setAbsolutePosition(static_cast<int>(random() % static_cast<unsigned>(us.recordCount())));
            perQSO.push_back(timed([&] { WASModule::UpdateWASProgress(us, false, false); }));
        }
        us.close();
        // A QSO of the busiest state deleted, its state rebuilt (a verified
        // QSO: the rebuild is always due).
        state = busiestState(db, stateQSOs);
        for (int i = 0; i < 5 && !state.isEmpty(); ++i) {
            dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("State = '") + state +
                                                                               QStringLiteral("' AND DXCCID = '291'"));
            const QString begin = qsos.value(QStringLiteral("QSO_Begin")).toString();
            const QString band = qsos.value(QStringLiteral("Band")).toString();
            const QString mode = qsos.value(QStringLiteral("Mode")).toString();
            qsos.deleteRow();
            qsos.close();
            rebuild.push_back(timed([&] {
                WASModule::RecomputeWASStateProgress(state, begin, QString(), QString(), QString(), band, mode,
                                                     QString(), QStringLiteral("V"));
            }));
        }
        db = dao::Database();
        closeWAS();
    }
    const Clocks all = median(pass), read = median(reading), one = median(perQSO), state1 = median(rebuild);
    std::printf("   WAS all QSOs %.0f / %.0f ms wall/cpu; per QSO %.2f us (WAS's share %.2f us, %.0f ms in all)\n",
                all.wall, all.cpu, all.wall * 1000.0 / rows, (all.wall - read.wall) * 1000.0 / rows,
                all.wall - read.wall);
    std::sort(inside.begin(), inside.end());
    std::printf("   WAS inside the update (each row read before it) %.0f ms, %.2f us per QSO\n", inside[inside.size() / 2],
                inside[inside.size() / 2] * 1000.0 / rows);
    std::printf("   WAS per-QSO update %.3f / %.3f ms (goal < 1 ms)\n", one.wall, one.cpu);
    std::printf("   WAS rebuild of %s (%lld QSOs) %.1f / %.1f ms (goal < %d ms)\n", qPrintable(state),
                static_cast<long long>(stateQSOs), state1.wall, state1.cpu, rows > 500000 ? 200 : 30);
    std::fflush(stdout);
    benchgoals::recordScaling(QStringLiteral("WAS all QSOs"), rows, all.wall / 1000);
    benchgoals::record(QStringLiteral("WAS per-QSO update"), rows, one.wall / 1000, 0.001);
    benchgoals::record(QStringLiteral("WAS rebuild of the busiest state"), rows, state1.wall / 1000,
                       rows > 500000 ? 0.2 : 0.03);
    benchcheck::check(stateQSOs > 0, QStringLiteral("WAS: no QSO of the busiest state at %1").arg(rows));
}
