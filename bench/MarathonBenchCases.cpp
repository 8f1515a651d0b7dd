// bench_vucc_marathon's Marathon cases: the pass of every QSO through the
// per-QSO update (the Marathon's share of the full recompute, less the
// reading of the rows), the per-QSO update of one saved QSO of the year, and
// the rebuild of the busiest entity (given a row first) and zone (each rebuilt
// several times a run, and each rebuilt row checked against the row the pass
// made). Each figure is the median of the runs in wall and CPU milliseconds,
// with the goal it is held to, and the peak memory.
#include "AwardPass.h"
#include "BenchGoals.h"
#include "Checks.h"
#include "CpuTime.h"
#include "Memory.h"
#include "VUCCMarathonBenchCases.h"
#include "WorkLog.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/MarathonSeeds.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/marathon/RegionModule.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/AwardTables.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"
#include "reference/ModeTable.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using benchcpu::Clocks;
using benchcpu::median;
using benchcpu::timed;

void closeMarathon() {
    AwardDisplays::ResetAwardDisplayState();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
}

// The Marathon row's cells ("" when the code has no row).
QString rowCells(const QString& code) {
    AwardTableKit::KeyedRow row(AwardTables::Marathon);
    if (!row.isOpen() || !row.find(code))
        return QString();
    QString cells;
    for (int column = 3; column < 21; ++column)
        cells += row.cell(column) + QLatin1Char('|');
    return cells;
}

// A row for the code, as the table's seeding adds a country's (the
// generated log has no DXCC progress table to seed the countries from).
void addRow(const QString& code) {
    AwardTableKit::KeyedRow row(AwardTables::Marathon);
    if (!row.isOpen() || row.find(code))
        return;
    row.add(code, QString());
    row.set(1, code);
    row.set(2, code);
    row.save();
}

// The value of the item with the most QSOs of the year.
QString busiest(dao::Database& db, const QString& field, const QString& year) {
    QString top;
    qint64 count = 0;
    for (const dao::GroupRow& g : db.groupRows(QStringLiteral("QSOs"), year, {field}))
        if (!g.keys.front().isNull() && g.count > count) {
            count = g.count;
            top = g.keys.front().toString();
        }
    return top;
}

} // namespace

void RunMarathonBenchCases(const QString& cached, const QString& work, int rows) {
    CorvelModule::InitializeBandArray();
    CorvelModule::InitializeModes();
    testsupport::useMarathonSeeds();
    RegionModule::Initialize();
    MarathonProgressTableDefinitions::Initialize();
    MarathonModule::Initialize();
    Options::SetMarathonProgressDisplayCheck(true);
    Options::SetAutoProgressRecomputeCheck(true);
    // The generated QSOs have no propagation mode: they count as the QSOs of
    // an operator who does not log one.
    Options::SetIgnorePropagationModeCheck(true);
    platform::forms::TimeSlicedYield::setDefaultSliceMs(30);
    const QString year = QStringLiteral("QSO_Begin >= #") +
                         platform::ole::isoDate(MarathonProgressTableDefinitions::GetMarathonStartDate()) +
                         QLatin1Char('#');

    std::vector<Clocks> reading, pass, perQSO, rebuildEntity, rebuildZone;
    std::vector<double> inside;
    QString entity, zone;
    const int runs = 3;
    // Each run's rebuilds of one row (it comes out the same each time).
    const int kRebuilds = 10;
    for (int r = 0; r < runs; ++r) {
        dao::Database db = benchlog::openAwardLog(cached, work, MarathonModule::CreateMarathonProgressTable,
                                                  QStringLiteral("MarathonProgress"), QStringLiteral("SORTNAME"),
                                                  AwardDisplays::Marathon);
        entity = busiest(db, QStringLiteral("DXCCID"), year);
        addRow(entity);
        reading.push_back(timed([&] {
            dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
            qint64 calls = 0;
            for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext())
                calls += qsos.value(QStringLiteral("Call")).toString().size();
            qsos.close();
            return calls;
        }));
        pass.push_back(timed([&] {
            const benchpass::RecomputeFlag recompute;
            inside.push_back(benchpass::passEveryQSO(
                db, [](dao::Recordset& qsos) { MarathonModule::UpdateMarathonProgress(qsos, true, false); }));
        }));
        std::mt19937 random(static_cast<unsigned>(r + 1));
        dao::Recordset ofYear = db.openRecordset(QStringLiteral("QSOs"), year);
        ofYear.moveLast();
        for (int i = 0; i < 200 && ofYear.recordCount() > 0; ++i) {
            ofYear.setAbsolutePosition(static_cast<int>(random() % static_cast<unsigned>(ofYear.recordCount())));
            perQSO.push_back(timed([&] { MarathonModule::UpdateMarathonProgress(ofYear, false, false); }));
        }
        ofYear.close();
        zone = busiest(db, QStringLiteral("CQZ"), year);
        for (const QString& code : {entity, QStringLiteral("Z") + QString::number(zone.toInt())}) {
            // The rebuild gives the row the pass made: the same cells, some set.
            const QString passed = rowCells(code);
            for (int i = 0; i < kRebuilds; ++i)
                (code == entity ? rebuildEntity : rebuildZone).push_back(timed([&] {
                    MarathonModule::RecomputeMarathonZoneProgress(
                        code, platform::ole::isoDate(MarathonProgressTableDefinitions::GetMarathonStartDate()), QString(),
                        QString(), QString());
                }));
            const QString rebuilt = rowCells(code);
            benchcheck::check(!code.isEmpty() && rebuilt.contains(QLatin1Char('W')) && rebuilt == passed,
                              QStringLiteral("the rebuild of Marathon code %1 gave its row %2 (the pass %3)")
                                  .arg(code, rebuilt, passed));
        }
        db = dao::Database();
        closeMarathon();
    }
    const Clocks all = median(pass), read = median(reading), one = median(perQSO),
                 ofEntity = median(rebuildEntity), ofZone = median(rebuildZone);
    std::printf("   Marathon all QSOs %.0f / %.0f ms wall/cpu; its share %.0f ms, %.2f us per QSO\n", all.wall, all.cpu,
                all.wall - read.wall, (all.wall - read.wall) * 1000.0 / rows);
    std::sort(inside.begin(), inside.end());
    std::printf("   Marathon inside the update %.0f ms, %.2f us per QSO\n", inside[inside.size() / 2],
                inside[inside.size() / 2] * 1000.0 / rows);
    std::printf("   Marathon per-QSO update %.3f / %.3f ms (goal < 1 ms)\n", one.wall, one.cpu);
    // Each code apart: a code without a row in the table is no rebuild.
    std::printf("   Marathon rebuild of entity %s %.1f / %.1f ms, of zone Z%s %.1f / %.1f ms (goal < %d ms)\n",
                qPrintable(entity), ofEntity.wall, ofEntity.cpu, qPrintable(zone), ofZone.wall, ofZone.cpu,
                rows > 500000 ? 50 : 10);
    benchgoals::record(QStringLiteral("Marathon per-QSO update"), rows, one.wall / 1000, 0.001);
    benchgoals::record(QStringLiteral("Marathon rebuild of the busiest entity"), rows, ofEntity.wall / 1000,
                       rows > 500000 ? 0.05 : 0.01);
    benchgoals::record(QStringLiteral("Marathon rebuild of the busiest zone"), rows, ofZone.wall / 1000,
                       rows > 500000 ? 0.05 : 0.01);
    std::printf("   Marathon peak memory %.0f MB\n", benchmem::peakMB());
    std::fflush(stdout);
}
