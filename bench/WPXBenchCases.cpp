// The WPX engine's cases of bench_was_wpx: every QSO through the per-QSO
// update (the WPX share of the full recompute, less the reading of the
// rows), the update of one saved QSO, and the rebuild of one prefix after
// one of its QSOs is edited and after one is deleted. Wall and CPU
// milliseconds, medians.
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
#include "awards/wpx/WPXModule.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOIndexes.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"
#include "reference/ModeTable.h"

#include <QFile>

#include <cstdio>
#include <random>
#include <vector>

namespace {

using benchcpu::Clocks;
using benchcpu::median;
using benchcpu::timed;


std::string wallCpu(const Clocks& c, const char* format) { return QString::asprintf(format, c.wall, c.cpu).toStdString(); }

} // namespace

void RunWPXBenchCases(const QString& cached, const QString& work, int rows) {
    CorvelModule::InitializeBandArray();
    CorvelModule::InitializeModes();
    WPXModule::Initialize();
    Options::SetRealtimeProgressDisplayCheck(3, true);
    Options::SetAutoProgressRecomputeCheck(true);
    platform::forms::TimeSlicedYield::setDefaultSliceMs(30);

    dao::Database db = benchlog::openAwardLog(cached, work, WPXModule::CreateWPXProgressTable,
                                                       QStringLiteral("WPXProgress"), QStringLiteral("PREFIX"), AwardDisplays::WPX);
    const Clocks reading = timed([&] {
        dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
        qint64 calls = 0;
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext())
            calls += qsos.value(QStringLiteral("Call")).toString().size();
        qsos.close();
        return calls;
    });
    // Every QSO through the update, in one write batch as the full recompute does.
    double insideMs = 0;
    const Clocks pass = timed([&] {
        insideMs = benchpass::passEveryQSO(
            db, [](dao::Recordset& qsos) { WPXModule::UpdateWPXProgress(qsos, true, false, true); });
    });
    const int prefixes = db.openRecordset(QStringLiteral("WPXProgress")).recordCount();
    // One saved QSO at a time.
    std::vector<Clocks> perQSO, edited, deleted;
    std::mt19937 random(44);
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    for (int i = 0; i < 200; ++i) {
        qsos.setAbsolutePosition(static_cast<int>(random() % static_cast<unsigned>(qsos.recordCount())));
        perQSO.push_back(timed([&] { WPXModule::UpdateWPXProgress(qsos, false, false); }));
    }
    // A QSO edited (its verification taken back: the rebuild is always due)
    // and a QSO deleted, its prefix rebuilt each time.
    long long largest = 0;
    for (int i = 0; i < 10; ++i) {
        qsos.setAbsolutePosition(static_cast<int>(random() % static_cast<unsigned>(qsos.recordCount())));
        const QString prefix = qsos.value(QStringLiteral("PFX")).toString();
        const QString begin = qsos.value(QStringLiteral("QSO_Begin")).toString();
        const QString band = qsos.value(QStringLiteral("Band")).toString();
        const QString mode = qsos.value(QStringLiteral("Mode")).toString();
        if (i % 2 == 1)
            qsos.deleteRow();
        const Clocks c = timed([&] {
            WPXModule::RecomputeWPXPrefixProgress(prefix, begin, QString(), QString(), QString(), band, mode,
                                                  QStringLiteral("V"));
        });
        (i % 2 == 1 ? deleted : edited).push_back(c);
        largest = std::max<long long>(
            largest, db.openRecordset(QStringLiteral("QSOs"), CorvelModule::CriteriaEquals(QStringLiteral("PFX"), prefix))
                         .recordCount());
    }
    qsos.close();
    std::printf("   WPX: all QSOs %s ms wall/cpu, %.2f us per QSO (%.2f less reading); %d prefixes\n",
                wallCpu(pass, "%.0f / %.0f").c_str(), pass.wall * 1000.0 / rows,
                (pass.wall - reading.wall) * 1000.0 / rows, prefixes);
    std::printf("   WPX inside the update (each row read before it) %.0f ms, %.2f us per QSO\n", insideMs,
                insideMs * 1000.0 / rows);
    std::printf("   WPX: per-QSO update %s ms; prefix rebuild after an edit %s ms, after a delete %s ms "
                "(largest prefix %lld QSOs)\n",
                wallCpu(median(perQSO), "%.3f / %.3f").c_str(), wallCpu(median(edited), "%.1f / %.1f").c_str(),
                wallCpu(median(deleted), "%.1f / %.1f").c_str(), largest);
    std::fflush(stdout);
    // The pass per QSO across sizes; an update or a prefix's rebuild after
    // an edit a window operation.
    benchgoals::recordScaling(QStringLiteral("WPX all QSOs"), rows, pass.wall / 1000);
    benchgoals::record(QStringLiteral("WPX per-QSO update"), rows, median(perQSO).wall / 1000, 0.05);
    benchgoals::record(QStringLiteral("WPX prefix rebuild after an edit"), rows, median(edited).wall / 1000, 0.05);
    benchgoals::record(QStringLiteral("WPX prefix rebuild after a delete"), rows, median(deleted).wall / 1000, 0.05);
    benchcheck::check(prefixes > 0 && largest > 0,
                      QStringLiteral("WPX: %1 prefixes, the largest of %2 QSOs at %3").arg(prefixes).arg(largest).arg(rows));
    db = dao::Database();
    AwardDisplays::ResetAwardDisplayState();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
}
