// The IOTA engine, its reports and its status import on logs of 100,000 and
// 1,000,000 QSOs made by the new-log routine with the award items (one QSO in
// twenty holds one of about 1,260 IOTA groups), with an IOTA database of the
// same 1,260 groups made beside them. Each case works on a copy of the
// generated log opened as the program's log.
// Usage: bench_iota_wpx [sizes, e.g. 100000,1000000] [cache folder] [runs]
#include "Checks.h"
#include "LogCopy.h"
#include "AwardPass.h"
#include "CaseTiming.h"
#include "GeneratedLog.h"
#include "ImportDialogs.h"
#include "Memory.h"
#include "WorkLog.h"
#ifdef VARNOKE_WPX_ASSEMBLY_BENCH_CASES
#include "WPXAssemblyBenchCases.h"
#endif

#include "awards/IOTAFixture.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/iota/IOTAModule.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "reports/awardreports/IOTAReports.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef VARNOKE_WPX_SUMMARY_BENCH_CASES
// The WPX summary page (WPXSummaryBenchCases.cpp, joined when it is there).
void RunWPXSummaryBenchCases(const QString& cached, const QString& work, int rows);
#endif

namespace {

// The copy of the generated log opened as the program's log, IOTA tracked
// with its table seeded.
struct OpenedLog {
    // Kept as a member so that the destructor can hand the same database to the routine that
    // closes the log.
    dao::Database db;
    OpenedLog(const QString& cached, const QString& work) {
        // A new copy for each case keeps one case's changes out of the next and leaves the cached
        // log as it was generated.
        benchlog::freshCopy(cached, work);
        // Qt's file copy carries the source's permissions along, and the cases write to this copy,
        // so owner write access is set before the database is opened.
        QFile(work).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = dao::Engine::instance().openDatabase(work);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SetLogOpen(true);
        // The table has to exist before the next line opens a recordset on it.
        IOTAModule::CreateIOTAProgressTable(db);
        dao::Recordset progress = db.openRecordset(QStringLiteral("IOTAProgress"));
        progress.setSort(QStringLiteral("GROUP"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::IOTA, progress);
    }
    // Runs when the case's scope ends, also when the case throws, so the work path is closed
    // before the next case copies over it. Recordsets opened later in a case are destroyed before
    // this.
    ~OpenedLog() { benchlog::closeProgramLog(db); }
};

// The busiest group of the log and its QSOs.
QString busiestGroup(dao::Database& db, int& count) {
    // Tallies the groups in one pass over the QSOs whose IOTA field is filled, then picks the
    // largest tally. A log without such QSOs gives an empty name and a count of 0, which fullPass
    // checks for.
    QHash<QString, int> counts;
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("IOTA <> ''"));
    for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext())
        ++counts[qsos.value(QStringLiteral("IOTA")).toString()];
    qsos.close();
    QString busiest;
    count = 0;
    // The strict comparison keeps the first of several equally large groups, and QHash has no
    // defined order, so the group named in a tie can differ from run to run.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > count) {
            count = it.value();
            busiest = it.key();
        }
    return busiest;
}

// Times the update one QSO at a time, as when single QSOs are logged: no recompute flag is set and
// no transaction is opened around the loop, unlike in fullPass.
void perQSOUpdate(const QString& cached, const QString& work, int rows) {
    OpenedLog log(cached, work);
    dao::Recordset qsos = log.db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("IOTA <> ''"));
    std::vector<double> ms;
    int n = 0;
    // The cap bounds the case's length. With one QSO in twenty holding a group, a log of 100,000
    // has about 5,000 candidates, so the loop stops at 2,000.
    for (qsos.moveFirst(); !qsos.eof() && n < 2000; qsos.moveNext(), ++n) {
        QElapsedTimer t;
        t.start();
        IOTAModule::UpdateIOTAProgress(qsos, false, false);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    qsos.close();
    // Sorting turns the percentiles into plain indexes: with 2,000 samples the median is element
    // 1000 and p95 is element 1900. An empty list is tested for at each use, since indexing it
    // would be undefined.
    std::sort(ms.begin(), ms.end());
    std::fflush(stdout);
    std::printf("%8d  %-52s  median %.3f ms  p95 %.3f ms  (%d QSOs)\n", rows, "IOTA per-QSO update",
                ms.empty() ? 0 : ms[ms.size() / 2], ms.empty() ? 0 : ms[ms.size() * 95 / 100], n);
    benchcheck::check(n > 0, QStringLiteral("no IOTA QSO to update at %1").arg(rows));
    // The median is in milliseconds and is divided by 1000 because the goals are recorded in
    // seconds, as in fullPass.
    benchgoals::record(QStringLiteral("IOTA per-QSO update"), rows, ms.empty() ? 0 : ms[ms.size() / 2] / 1000, 0.05);
}

// Measures the seeding and the update of every row as one batch, then uses the progress table this
// leaves behind to time rebuilds of a single group.
void fullPass(const QString& cached, const QString& work, int rows) {
    OpenedLog log(cached, work);
    // Sums only the time spent in the two IOTAModule calls, while the CaseTiming below covers the
    // whole block with the reading and the commit.
    qint64 insideNs = 0;
    {
        // As the full recompute runs it: the grid is laid out once at its
        // end, and each row is read once for all the awards (its reading is
        // timed apart from the update's own share).
        const benchpass::RecomputeFlag recompute;
        const CaseTiming timing;
        QElapsedTimer inside;
        // One transaction spans the seed and the updates, so the rows are not committed one by
        // one. It begins before the inner clock starts and so stays out of IOTA's share.
        log.db.beginTrans();
        inside.start();
        IOTAModule::InitializeIOTAProgressTable(log.db);
        insideNs += inside.nsecsElapsed();
        dao::Recordset qsos = log.db.openRecordset(QStringLiteral("QSOs"));
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
            // The value is thrown away: the call makes the row's reading happen before the inner
            // clock is restarted, so that it is not charged to the update.
            qsos.value(0);
            inside.start();
            IOTAModule::UpdateIOTAProgress(qsos, true, false);
            insideNs += inside.nsecsElapsed();
        }
        qsos.close();
        // Committed before the timing is printed, so the printed total includes the cost of the
        // commit.
        log.db.commitTrans();
        timing.print(rows, "IOTA seed + pass, the rows' reading included", QString(), true);
    }
    // The program's recompute ends its write batch with a checkpoint; the
    // pass's write-ahead log is folded in here so that the first rebuild
    // below does not pay for it.
    log.db.checkpoint();
    // The divisor is the whole log, not just the QSOs with a group: 2 s over 1,000,000 rows prints
    // as 2.00 us per QSO. The lower bound of 1 avoids a division by zero.
    std::printf("%8d  %-52s  %.2f s (%.2f us per QSO)\n", rows, "IOTA's share of the full recompute (seed + updates)",
                static_cast<double>(insideNs) / 1e9, static_cast<double>(insideNs) / 1e3 / std::max(1, rows));
    benchgoals::recordScaling(QStringLiteral("IOTA's share of the full recompute"), rows,
                              static_cast<double>(insideNs) / 1e9);

    // A rebuild lasts milliseconds: the median of several, with the award
    // tracking window hidden, then showing the IOTA tab.
    int count = 0;
    // Looked up outside the timed loops, because it scans the log's IOTA QSOs itself.
    const QString group = busiestGroup(log.db, count);
    benchcheck::check(!group.isEmpty() && count > 0, QStringLiteral("the pass left no IOTA group at %1").arg(rows));
    // The hidden round has to come first, since the window stays visible from the second round
    // until the end of the function.
    for (const bool shown : {false, true}) {
        if (shown) {
            awardProgressUI().show();
            awardProgressUI().AwardTab.setTab(1);
            // Lets the window's first layout and painting finish before the clock starts, so that
            // the first shown rebuild is not charged for them.
            QApplication::processEvents();
        }
        std::vector<double> ms;
        // An odd number of runs gives a true middle: of 21 sorted times the median is element 10,
        // and 21 * 95 / 100 gives element 19, the second slowest.
        for (int run = 0; run < 21; ++run) {
            QElapsedTimer t;
            t.start();
            IOTAModule::RebuildIOTAGroup(group);
            if (shown)
                QApplication::processEvents(); // the grid drawn again
            ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        // Taken before the sort, which loses the order of the runs; the first rebuild may find
        // caches cold and is reported by itself.
        const double first = ms.front();
        std::sort(ms.begin(), ms.end());
        std::printf("%8d  %-52s  median %.2f ms  p95 %.2f ms  first %.2f ms  (%s, %d QSOs)\n", rows,
                    shown ? "rebuilding the busiest IOTA group, its tab shown" : "rebuilding the busiest IOTA group",
                    ms[ms.size() / 2], ms[ms.size() * 95 / 100], first, qPrintable(group), count);
        benchgoals::record(shown ? QStringLiteral("Rebuild of the busiest IOTA group, its tab shown")
                                 : QStringLiteral("Rebuild of the busiest IOTA group"),
                           rows, ms[ms.size() / 2] / 1000, 0.05);
    }
    // The window outlives this function, so it is hidden again to keep its drawing out of the
    // cases that follow.
    awardProgressUI().hide();
}

// Writes the three reports from one opened log. The report call takes only a mode and a path, so
// the log reaches it through the program-wide state set by OpenedLog and the next lines.
void reports(const QString& cached, const QString& work, int rows) {
    OpenedLog log(cached, work);
    CorvelModule::LogDisplayRecordset() = log.db.openRecordset(QStringLiteral("QSOs"));
    const QString folder = QFileInfo(work).absolutePath() + QStringLiteral("/iota-reports");
    QDir().mkpath(folder);
    UrlCatcher desktop;
    // Indexed by the mode passed to the report routine, so the order of the names must follow the
    // mode numbers.
    const char* const names[] = {"IOTA progress report", "IOTA submission report", "IOTA submission assembly"};
    for (int mode = 0; mode < 3; ++mode) {
        QString path = folder + QStringLiteral("/iota-%1.txt").arg(mode);
        // A report left from an earlier run would otherwise satisfy the size check below even if
        // nothing was written this time.
        QFile::remove(path);
        const CaseTiming timing;
        IOTAModule::GenerateIotaReportTo(mode, path);
        // The division drops the remainder, so a report under 1,024 bytes shows as 0 KiB; the
        // check that follows therefore tests the size in bytes.
        timing.print(rows, names[mode], QString::number(QFileInfo(path).size() / 1024) + QStringLiteral(" KiB"), true);
        benchcheck::check(QFileInfo(path).size() > 0, QStringLiteral("%1: no report at %2").arg(QLatin1String(names[mode])).arg(rows));
    }
}

// 5,000 rows, every other one a QSO of the log (the rest unknown calls);
// with `matched` false none matches, so that no recompute follows and the
// import's own cost shows.
void statusFileRun(const QString& cached, const QString& work, int rows, bool matched) {
    OpenedLog log(cached, work);
    CorvelModule::LogDisplayRecordset() = log.db.openRecordset(QStringLiteral("QSOs"));
    const QString path = QFileInfo(work).absolutePath() + QStringLiteral("/myqsos.csv");
    QFile f(path);
    // Both runs use the same path, so the earlier file's content is cut off first.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("\"Ref.\",\"Callsign\",\"Date\",\"a\",\"b\",\"Bands\",\"Method\",\"Status\"\r\n");
    dao::Recordset qsos = log.db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("IOTA <> ''"));
    int written = 0;
    // The file is shorter than 5,000 rows when the log has fewer IOTA QSOs: a log of 20,000 gives
    // about 1,000.
    for (qsos.moveFirst(); !qsos.eof() && written < 5000; qsos.moveNext(), ++written) {
        // Even row numbers keep the real call, so a full file of 5,000 rows has 2,500 known calls
        // when matching is asked for and none otherwise.
        const bool known = matched && written % 2 == 0;
        double begin = 0;
        // The stored text goes through the OLE day number and is written back in ISO form, so the
        // file's dates do not depend on how the log spells them.
        platform::ole::parse(qsos.value(QStringLiteral("QSO_Begin")).toString(), begin);
        // The texts are given to a single arg call, which fills the places in one pass, so a
        // percent sign inside a value is not taken for another place. A frequency of 14.2 gives
        // the HF band text and 50.1 the VHF one.
        const QString row = QStringLiteral("\"%1\",\"%2\",\"%3\",\"\",\"\",\"%4\",\"QSL card\",\"ACCEPTED\"\r\n")
                                .arg(qsos.value(QStringLiteral("IOTA")).toString(),
                                     known ? qsos.value(QStringLiteral("Call")).toString() : QStringLiteral("ZZ9ZZ"),
                                     platform::ole::isoDateTime(begin),
                                     qsos.value(QStringLiteral("Freq")).toDouble() < 50 ? QStringLiteral("HF 20m")
                                                                                         : QStringLiteral("VHF 2m"));
        f.write(row.toUtf8());
    }
    qsos.close();
    // Closing flushes the buffered rows to disk before the import reads the file.
    f.close();
    // The import call takes no path; the file is named here, and this object has to live until the
    // import has returned.
    const benchimport::ImportDialogs dialogs(path);
    UrlCatcher desktop;
    // The recompute at the end is the program's whole recompute: timed apart.
    const CaseTiming timing;
    IOTAModule::UpdateIOTAStatus();
    timing.print(rows, matched ? "a 5,000-row IOTA status file, with the recompute"
                               : "a 5,000-row IOTA status file matching no QSO", QString(), true);
}

void statusFile(const QString& cached, const QString& work, int rows) {
    // Each run opens its own copy of the log, so statuses imported by one cannot affect the other.
    statusFileRun(cached, work, rows, false);
    statusFileRun(cached, work, rows, true);
}

} // namespace

#ifdef VARNOKE_WPX_CREDIT_BENCH_CASES
// Declared outside the unnamed namespace, where it would have internal linkage and could not be
// joined to a definition in another source file.
void RunWPXCreditBenchCases(const QString& cached, const QString& work, int rows);
#endif

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, which reads it to choose the platform
    // plugin. A value already in the environment is kept, so the window can be watched on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 3);
    lpdgen::initializeLogDefinitions();
    platform::forms::TimeSlicedYield::setDefaultSliceMs(50);
    LogSession session;
    // Declared after the session it refers to, so it is destroyed first.
    ScopedLogSession sessionLink{session};
    Options::SetRealtimeProgressDisplayCheck(0, true);
    Options::SetAutoProgressRecomputeCheck(true);
    for (int category = 0; category < 3; ++category)
        Options::SetIOTABandCheck(category, true);
    Options::SetMyCallsign(QStringLiteral("K9XYZ"));
    lpdgen::AwardItems award;
    award.prefixes = 20000;
    const QString fixture = QDir(given.cache).filePath(QStringLiteral("IOTA.mdb"));
    // The fixture is made once and then reused from the cache folder; after a change to the group
    // count the cached file must be deleted to take effect.
    if (!QFileInfo::exists(fixture))
        testsupport::makeIOTAFixture(fixture, 1260);
    IOTAModule::UseIOTADatabase(fixture);
    for (const int n : given.sizes) {
        // Only the QSO count is in the name, so a log cached with other award items is reused as
        // it is until it is deleted.
        const QString cached = QDir(given.cache).filePath(QStringLiteral("was-wpx-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached))
            lpdgen::makeProgramLog(cached, n, {}, award);
        const QString work = QDir(given.cache).filePath(QStringLiteral("iota-work-%1.mdb").arg(n));
        std::printf("== %d QSOs\n", n);
#ifdef VARNOKE_WPX_SUMMARY_BENCH_CASES
        try {
            RunWPXSummaryBenchCases(cached, work, n);
        } catch (const std::exception& e) {
            benchcheck::check(false, QStringLiteral("case failed: ") + QString::fromUtf8(e.what()));
        }
#endif
        // Each case runs in its own try block, so an exception is recorded as a failed check and
        // the remaining cases and sizes still run.
        for (void (*run)(const QString&, const QString&, int) : {perQSOUpdate, fullPass, reports, statusFile}) {
            try {
                run(cached, work, n);
            } catch (const std::exception& e) {
                benchcheck::check(false, QStringLiteral("case failed: ") + QString::fromUtf8(e.what()));
            }
            // Pushes the finished case's lines out, so they are not lost if a later case ends the
            // process.
            std::fflush(stdout);
        }
#ifdef VARNOKE_WPX_CREDIT_BENCH_CASES
        try {
            RunWPXCreditBenchCases(cached, work, n);
        } catch (const std::exception& e) {
            benchcheck::check(false, QStringLiteral("case failed: ") + QString::fromUtf8(e.what()));
        }
#endif
#ifdef VARNOKE_WPX_ASSEMBLY_BENCH_CASES
        try {
            RunWPXAssemblyBenchCases(cached, work, n);
        } catch (const std::exception& e) {
            benchcheck::check(false, QStringLiteral("case failed: ") + QString::fromUtf8(e.what()));
        }
        std::fflush(stdout);
#endif
        // The cases have closed the copy by now, so it can be deleted before the next size makes
        // its own.
        QFile::remove(work);
        std::printf("   peak %.0f MB\n", benchmem::peakMB());
        std::fflush(stdout);
    }
    // Done while the QApplication still exists, because Qt widgets must not outlive it.
    platform::forms::destroyDefaultInstances();
    benchgoals::print();
    return benchcheck::exitCode();
}
