// The Capture window of the program driven in process, offscreen, on logs of
// 100,000 and 1,000,000 QSOs (about a third as many stations as QSOs, the
// busiest worked hundreds of times): the Capture lookup without callbook or
// siblings (override, previous QSOs, entity, need, duplicate count) of a
// station of the busiest entity worked 20 to 40 times before (as many previous
// QSOs at every size) and of a new station of a rare entity, and the Log
// command (new QSO, its items filled, saved, the work after the save); each
// figure the median and the p95 of the rounds.
//
// The logs are bench_window's (made once by the program's new-log routine,
// their award progress computed, kept in the cache folder). Usage:
//   bench_capture [sizes, e.g. 100000,1000000] [cache folder] [rounds, default 20]
// BENCH_CAPTURE_VERBOSE set writes the messages and the error log to stderr.
#include "Checks.h"
#include "BenchGoals.h"
#include "ProgramBench.h"
#include "support/ProcessFolders.h"

#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"

#include "platform/core/Clock.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

using programbench::ms;

// The wall and CPU time (the program's thread) fn takes.
struct Timed {
    double wall = 0, cpu = 0;
};
Timed timed(const std::function<void()>& fn) {
    const double cpu = programbench::threadCpuMs();
    QElapsedTimer t;
    t.start();
    fn();
    return {ms(t), programbench::threadCpuMs() - cpu};
}

// The time below which the given share (0.5 the median, 0.95 the p95) of the
// times measured lie.
double percentile(std::vector<double> times, double share) {
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const size_t at = static_cast<size_t>(std::ceil(share * static_cast<double>(times.size())));
    return times[std::min(times.size() - 1, at == 0 ? 0 : at - 1)];
}

bool verbose() { return qEnvironmentVariableIsSet("BENCH_CAPTURE_VERBOSE"); }

struct Figures {
    std::vector<double> busyLookup, newLookup, log;
    double cpu = 0, wall = 0; // over every operation timed
    void add(std::vector<double>& into, const Timed& t) {
        into.push_back(t.wall);
        wall += t.wall;
        cpu += t.cpu;
    }
};

void selectMode(Capture& c, const QString& mode) {
    for (int i = 0; i < c.Mode.listCount(); ++i)
        if (c.Mode.list(i) == mode)
            c.Mode.setListIndex(i);
}

// A station of a rare entity never worked: its callsign for round r.
QString newStation(int r) {
    return QStringLiteral("TF%1%2%3").arg(r % 10).arg(QChar('A' + r / 10 % 26)).arg(QChar('A' + r / 260 % 26));
}

Figures drive(platform::ManualClock& clock, int rounds, const QString& busyCall) {
    Figures f;
    CorvelMain& main = programbench::startMain();
    clock.advance(250);
    QCoreApplication::processEvents();
    (void)QTest::qWaitForWindowExposed(main.window());
    main.ShowCaptureWindow();
    Capture& c = capture();
    c.setHeight(c.NonClientHeight + 120 + 360 * 18 + 345);
    for (int row = 2; row <= 18; ++row)
        captureSetup().CaptureRowEnable[row].setValue(1);
    c.Form_Resize();
    const QString frequency = QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025");
    programbench::printNewErrorLines(verbose());

    for (int r = 0; r < rounds; ++r) {
        // The lookups, each on a cleared Capture window.
        c.ResetCaptureFields();
        c.Callsign.setText(busyCall);
        f.add(f.busyLookup, timed([&] { c.DoLookup(false, false, false, false); }));
        c.ResetCaptureFields();
        const QString fresh = newStation(r);
        c.Callsign.setText(fresh);
        f.add(f.newLookup, timed([&] { c.DoLookup(false, false, false, false); }));

        // The new station logged a minute later.
        clock.advance(60000);
        c.Frequency.setText(frequency);
        selectMode(c, QStringLiteral("CW"));
        const int before = CorvelModule::LogSize();
        f.add(f.log, timed([&] { c.LogCmd_Click(); }));
        if (CorvelModule::LogSize() != before + 1) {
            std::fprintf(stderr, "round %d: the Capture Log did not log %s (set BENCH_CAPTURE_VERBOSE)\n", r,
                         qPrintable(fresh));
            programbench::printNewErrorLines(true);
            benchcheck::stop(1);
        }
        programbench::printNewErrorLines(verbose());
    }
    programbench::stopMain();
    return f;
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);

    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 20);
    const QString databases = programbench::prepareProgramFolder(folders.home());
    platform::ScriptedDialogs answers([](const QString&) {});
    programbench::answerAsTheOperator(answers, verbose());
    platform::Dialogs::install(&answers);
    // The clock after the newest QSO of the logs.
    platform::ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    platform::Clock::install(&clock);
    std::printf("%-10s %22s %22s %22s %14s\n", "QSOs", "lookup worked p50/p95", "lookup new p50/p95", "Log p50/p95",
                "CPU/wall");
    std::map<int, Figures> bySize;
    for (const int n : given.sizes) {
        const QString log = programbench::installLog(given.cache, databases, n);
        // No network service: the machine's ports are not the bench's.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QStringLiteral("off"));
        // The same kind of station at every size: one worked 20 to 40 times.
        const QString worked = programbench::stationWorked(log, 20, 40);
        std::printf("(worked station %s)\n", qPrintable(worked));
        const Figures f = drive(clock, given.runs, worked);
        std::printf("%-10d %9.1f / %6.1f ms %9.1f / %6.1f ms %9.1f / %6.1f ms %8.0f / %.0f ms\n", n,
                    percentile(f.busyLookup, 0.5), percentile(f.busyLookup, 0.95), percentile(f.newLookup, 0.5),
                    percentile(f.newLookup, 0.95), percentile(f.log, 0.5), percentile(f.log, 0.95), f.cpu, f.wall);
        std::fflush(stdout);
        // Window operations: each median under 50 ms.
        benchgoals::record(QStringLiteral("Capture lookup, worked station"), n, percentile(f.busyLookup, 0.5) / 1000, 0.05);
        benchgoals::record(QStringLiteral("Capture lookup, new station"), n, percentile(f.newLookup, 0.5) / 1000, 0.05);
        benchgoals::record(QStringLiteral("Capture Log"), n, percentile(f.log, 0.5) / 1000, 0.05);
        bySize[n] = f;
    }
    // The growth from the smallest log to the largest, by the medians.
    if (bySize.size() > 1) {
        const Figures& small = bySize.begin()->second;
        const Figures& large = bySize.rbegin()->second;
        const auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
            const double base = percentile(a, 0.5);
            return base > 0 ? percentile(b, 0.5) / base : 0;
        };
        std::printf("%d over %d QSOs: lookup worked x%.2f, lookup new x%.2f, Log x%.2f\n", bySize.rbegin()->first,
                    bySize.begin()->first, ratio(small.busyLookup, large.busyLookup),
                    ratio(small.newLookup, large.newLookup), ratio(small.log, large.log));
    }
    benchgoals::print();
    platform::Clock::install(nullptr);
    platform::Dialogs::install(nullptr);
    return 0;
}
