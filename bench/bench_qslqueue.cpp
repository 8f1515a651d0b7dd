// bench_qslqueue: the QSL queue's filling and files on generated logs (the
// benches' log generator, its stations remapped to 30,000 callsigns of which
// 5% have a QSL manager, each manager serving three of them): Add All of every displayed QSO into an empty queue,
// Add Needed with DXCC, WAZ and both variants on every worked cell, and the
// ADIF and tab-delimited files of 10,000 entries whose messages are full of
// tags.
//
// Usage: bench_qslqueue [sizes, e.g. 100000,1000000] [cache folder] [runs]
// Each case works on a fresh copy of the cached log. Wall time and the
// process's CPU time are both given (the machine may be shared).
#include "BenchGoals.h"
#include "LogCopy.h"
#include "Checks.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "QSLQueueBench.h"

#include "awards/kit/AwardProgressTables.h"
#include "awards/AwardsLinks.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/QSLTabLink.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLLinks.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLQueueFiles.h"
#include "qsl/queue/QSLQueueFill.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ReferenceLinks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <ctime>

#include <sys/resource.h>

using namespace qslbench;

namespace {

void report(int n, const char* name, const Timing& t, int entries) {
    std::printf("%8d  %-44s  wall %8.2f s  cpu %8.2f s  %7.2f us/QSO  %8d entries  rss %.0f MB, peak %.0f MB\n", n, name,
                t.wall, t.cpu, t.wall * 1e6 / n, entries, benchmem::rssMB(), benchmem::peakMB());
    std::fflush(stdout);
    benchgoals::recordScaling(QLatin1String(name), n, t.wall);
}

// 10,000 entries whose QSL messages are full of tags.
void addTaggedEntries(dao::Database& db) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("PrintQueue"));
    db.beginTrans();
    for (int i = 0; i < 10000; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("CALL"), QStringLiteral("DL%1ABC").arg(i % 10));
        rs.setValue(QStringLiteral("QSO_BEGIN"), dao::Value::date(45000 + i / 100.0));
        rs.setValue(QStringLiteral("QSO_END"), dao::Value::date(45000 + i / 100.0 + 0.001));
        rs.setValue(QStringLiteral("MODE"), QStringLiteral("CW"));
        rs.setValue(QStringLiteral("BAND"), QStringLiteral("20M"));
        rs.setValue(QStringLiteral("FREQ"), QStringLiteral("14.025"));
        rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("230"));
        rs.setValue(QStringLiteral("DXCC_SORT"), QStringLiteral("DL"));
        rs.setValue(QStringLiteral("DEST_SORT"), QStringLiteral("DL%1ABC").arg(i % 10));
        rs.setValue(QStringLiteral("ENABLED"), QStringLiteral("Y"));
        rs.setValue(QStringLiteral("QSL_DATE"), dao::Value::date(platform::ole::kNoDate));
        rs.setValue(QStringLiteral("QSL_DX"), QStringLiteral("1234.5"));
        rs.setValue(QStringLiteral("SFI"), QStringLiteral("150"));
        rs.setValue(QStringLiteral("NOTES"),
                    QStringLiteral("TNX <callsign> fer <mode> QSO on <band> <qsobegin>, <dxccentity>; <distance>, "
                                   "<sfi_a_k>, via <destination> <buro> <<73>> Varnoke <revision> <satconfirm>"));
        rs.update();
    }
    db.commitTrans();
    rs.close();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    Answers dialogs;
    startProgram(dialogs);

    for (int column = 3; column <= 17; ++column)
        Options::SetAwardCheck(column, true);
    Options::SetWAZProgressDisplayCheck(true);
    Options::SetWAZMixedCheck(true);
    for (int column = 2; column <= 13; ++column)
        Options::SetWAZBandCheck(column, true);
    for (int column = 14; column <= 22; ++column)
        Options::SetWAZModeCheck(column, true);
    for (int slot = 1; slot <= 66; ++slot)
        Options::SetWAZBandModeCheck(slot, true);
    Options::SetAddNeededAwardCheck(0, true);
    Options::SetAddNeededAwardCheck(1, true);
    Options::SetAddNeededAllQSOs(true);
    Options::SetAddNeededAllQSOsMgr(true);
    Options::SetAddNeededSetQSLSentViaBuroCheck(true);
    Options::SetQSLDateFormatButton(2);
    Options::SetQSLFilesFreqDecimals(QStringLiteral("4"));
    Link<QSLTabLink>::current().qslMode = 0;

    // BENCH_QSL_CASES ("all,needed,files") runs only those cases.
    const QString only = qEnvironmentVariable("BENCH_QSL_CASES");
    auto runs = [&only](const char* name) { return only.isEmpty() || only.split(QLatin1Char(',')).contains(QLatin1String(name)); };
    bool exportsDone = !runs("files");
    for (int n : given.sizes) {
        const QString cached = cachedLog(given.cache, n);
        const QString work = QDir(given.cache).filePath(QStringLiteral("qslqueue-work.mdb"));
        for (int run = 0; run < given.runs; ++run) {
            // Add All: every displayed QSO into the empty queue.
            if (runs("all")) {
            benchlog::freshCopy(cached, work);
            dao::Database db = openLog(work);
            const Timing all = timed([] { DXQSLModule::GenerateLogPageDisplayQSLs(); });
            report(n, "Add All into an empty queue", all, DXQSLModule::QSLQueueCount());
            benchcheck::check(DXQSLModule::QSLQueueCount() == n,
                  QStringLiteral("Add All queued %1 of %2 QSOs").arg(DXQSLModule::QSLQueueCount()).arg(n));
            closeLog(db);
            }
            if (!runs("needed"))
                continue;

            // Add Needed over every worked DXCC and WAZ cell, with both variants.
            benchlog::freshCopy(cached, work);
            dao::Database db = openLog(work);
            const Timing needed = timed([] { DXQSLModule::GenerateNeededQSLs(); });
            report(n, "Add Needed (DXCC, WAZ, same call and mgr)", needed, DXQSLModule::QSLQueueCount());
            benchcheck::check(DXQSLModule::QSLQueueCount() > 0, QStringLiteral("Add Needed queued nothing at %1").arg(n));
            closeLog(db);
        }
        if (exportsDone)
            continue;
        exportsDone = true;
        benchlog::freshCopy(cached, work);
        dao::Database db = openLog(work);
        addTaggedEntries(db);
        DXQSLModule::RefreshQueueDisplay(false);
        for (const int destination : {5, 6}) {
            Link<QSLTabLink>::current().qslMode = destination;
            const QString out = QDir(given.cache).filePath(destination == 5 ? QStringLiteral("qslqueue.adi")
                                                                             : QStringLiteral("qslqueue.txt"));
            dialogs.file = out;
            const Timing file = timed([] { DXQSLModule::PrintQSLQueue(); });
            std::printf("%8d  %-44s  wall %8.2f s  cpu %8.2f s  file %.1f MB\n", 10000,
                        destination == 5 ? "ADIF file of 10,000 tagged entries" : "TDF file of 10,000 tagged entries",
                        file.wall, file.cpu, static_cast<double>(QFileInfo(out).size()) / 1e6);
            std::fflush(stdout);
            // 10,000 entries at every size: the time should not grow with the log.
            benchgoals::recordFlat(QLatin1String(destination == 5 ? "ADIF file of 10,000 tagged entries"
                                                                  : "TDF file of 10,000 tagged entries"),
                                   n, file.wall);
            benchcheck::check(QFileInfo(out).size() > 0, QStringLiteral("no queue file written at %1").arg(n));
            QFile::remove(out);
        }
        Link<QSLTabLink>::current().qslMode = 0;
        closeLog(db);
        QFile::remove(work);
    }
    platform::forms::destroyDefaultInstances();
    platform::Dialogs::install(nullptr);
    benchgoals::print();
    return benchcheck::exitCode();
}
