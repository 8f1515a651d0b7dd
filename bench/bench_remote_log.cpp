// Remote logging over DDE: a digital-mode sibling (a FakeDdePeer on its own
// thread) executes "log" with one QSO on Varnoke|DDEServer, and the main
// window, started offscreen on an empty log and on generated logs of 100,000
// and 1,000,000 QSOs, stores it at the command queue's next tick. The
// figures: the time from the execute to the QSO stored (median and
// worst of the rounds; the queue's tick is 250 ms), and the time from the
// sibling's release of the command lock to the last of 16 "log" commands it
// queued while it held the lock; the program's CPU time beside each; and a
// "searchcallbook" from the queue's dequeue to "S", with a callbook that
// answers at once, for a station of the log and one it lacks.
//
// BENCH_VERBOSE set writes the messages, the error log and each round's time
// to stderr. Usage:
//   bench_remote_log [sizes, default 0,100000,1000000] [cache folder] [rounds, default 20]
#include "BenchGoals.h"
#include "ProgramBench.h"
#include "RemoteLogging.h"
#include "support/FakeDdePeer.h"
#include "support/ProcessFolders.h"

#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerModule.h"

#include <QApplication>

#include <algorithm>
#include <vector>

namespace {

const QString kTopic = QStringLiteral("Varnoke|DDEServer");

bool verbose() { return qEnvironmentVariableIsSet("BENCH_VERBOSE"); }

bool drained() { return DDEServerModule::GetDDEQueueCount() == 0 && !DDEServerModule::GetDDEDequeueInProgress(); }

struct Figures {
    std::vector<double> single, singleCpu, searchKnown, searchNew, searchKnownCpu, searchNewCpu;
    bool searchesComplete = true;
    double burst = 0, burstCpu = 0;
    int refused = 0;
    remotelog::Stored stored;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

Figures run(FakeDdePeer& sibling, int rounds) {
    Figures f;
    int qso = 0;
    // One QSO at a time, each stored before the next is sent; a pause
    // between them, as between a station's QSOs.
    for (int r = 0; r < rounds; ++r) {
        const QString command = QStringLiteral("006log") + QString::fromLatin1(remotelog::benchRecord("ddebench", qso++));
        QElapsedTimer t;
        t.start();
        const double cpu0 = programbench::threadCpuMs();
        if (sibling.execute(kTopic, command) != 0)
            ++f.refused;
        programbench::runUntil(drained, 10000);
        f.single.push_back(programbench::ms(t));
        f.singleCpu.push_back(programbench::threadCpuMs() - cpu0);
        programbench::runUntil([] { return false; }, 300);
    }
    // Sixteen while the sibling holds the lock, drained once it lets go.
    sibling.execute(kTopic, QStringLiteral("006commandinprogress"));
    for (int i = 0; i < 16; ++i)
        if (sibling.execute(kTopic, QStringLiteral("006log") +
                                        QString::fromLatin1(remotelog::benchRecord("ddebench", qso++))) != 0)
            ++f.refused;
    programbench::runUntil([] { return false; }, 600); // ticks pass while the lock is held
    sibling.execute(kTopic, QStringLiteral("006commandcomplete"));
    QElapsedTimer t;
    t.start();
    const double cpu0 = programbench::threadCpuMs();
    programbench::runUntil(drained, 30000);
    f.burst = programbench::ms(t);
    f.burstCpu = programbench::threadCpuMs() - cpu0;
    f.stored = remotelog::countStored("ddebench", qso);
    return f;
}

// A station of the log's busiest entity, worked several times.
QString knownStation() {
    dao::Recordset rs =
        CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '291'"));
    const QString call = rs.eof() ? QStringLiteral("W1AW") : rs.value(QStringLiteral("Call")).toString();
    rs.close();
    return call;
}

// "searchcallbook" from the command queue's dequeue to "S", the callbook a
// stub that answers at once: a station of the log and one it lacks.
void searches(FakeDdePeer& sibling, int rounds, Figures& f) {
    CallbookAccess::SetCallbook(4);
    CallbookAccess::SetLookupSource([](qint16, const QString& call) {
        CallbookAccess::CallbookRecord r;
        r.Callsign = call;
        r.FirstName = QStringLiteral("Jo");
        r.QTH = QStringLiteral("Springfield");
        r.State = QStringLiteral("CT");
        return r;
    });
    const QString known = knownStation();
    for (int r = 0; r < rounds; ++r)
        for (const bool inLog : {true, false}) {
            const QString call = inLog ? known : QStringLiteral("W%1NEW").arg(r % 10);
            sibling.execute(kTopic, QStringLiteral("006searchcallbook") + call);
            QElapsedTimer t;
            t.start();
            const double cpu0 = programbench::threadCpuMs();
            DDEServerModule::Dequeue();
            (inLog ? f.searchKnown : f.searchNew).push_back(programbench::ms(t));
            (inLog ? f.searchKnownCpu : f.searchNewCpu).push_back(programbench::threadCpuMs() - cpu0);
            f.searchesComplete = f.searchesComplete && ddeServer().SearchComplete.text() == QLatin1String("S") &&
                                 ddeServer().LookupCallsign.text() == call;
        }
    CallbookAccess::SetLookupSource({});
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {0, 100000, 1000000}, 20);
    const QString databases = programbench::prepareProgramFolder(folders.home());
    programbench::BenchOperator operatorAnswers;
    operatorAnswers.print = verbose();
    // No network service: the machine's ports are not the bench's.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                        QStringLiteral("off"));

    std::printf("%-9s %22s %22s %24s %9s %30s %s\n", "QSOs", "one QSO: median", "worst", "16 queued: drained in",
                "refused", "stored once / twice / missing", "search to S: in log / not (CPU)");
    int failures = 0;
    for (const int n : given.sizes) {
        programbench::installLog(given.cache, databases, n);
        programbench::startMain();
        programbench::runUntil([] { return false; }, 1000); // the deferred start-up
        programbench::printNewErrorLines(verbose());
        FakeDdePeer sibling(QStringLiteral("Tirrolet"));
        Figures f = run(sibling, given.runs);
        searches(sibling, std::max(3, given.runs / 2), f);
        const auto worst = std::max_element(f.single.begin(), f.single.end()) - f.single.begin();
        std::printf("%-9d %8.0f ms (CPU %5.1f) %8.0f ms (CPU %5.1f) %10.0f ms (CPU %6.1f) %9d %21d / %d / %d %11.1f / %.1f ms (%.1f / %.1f)%s\n",
                    n, median(f.single), median(f.singleCpu), f.single[static_cast<size_t>(worst)],
                    f.singleCpu[static_cast<size_t>(worst)], f.burst, f.burstCpu, f.refused, f.stored.once,
                    f.stored.twice, f.stored.missing, median(f.searchKnown), median(f.searchNew),
                    median(f.searchKnownCpu), median(f.searchNewCpu), f.searchesComplete ? "" : " (a search did not end S)");
        // A QSO waits for the queue's tick (250 ms), then is stored as a
        // window operation (< 50 ms); 16 queued, 16 such operations.
        benchgoals::record(QStringLiteral("one QSO stored"), n, median(f.single) / 1000, 0.3);
        benchgoals::record(QStringLiteral("one QSO stored, program CPU"), n, median(f.singleCpu) / 1000, 0.05);
        benchgoals::record(QStringLiteral("16 queued QSOs drained"), n, f.burst / 1000, 0.8);
        benchgoals::record(QStringLiteral("searchcallbook to S, a station of the log"), n, median(f.searchKnown) / 1000, 0.05);
        benchgoals::record(QStringLiteral("searchcallbook to S, a new station"), n, median(f.searchNew) / 1000, 0.05);
        if (f.stored.twice != 0 || f.stored.missing != 0 || f.stored.once == 0 || !f.searchesComplete) {
            std::printf("FAILED: at %d, %d QSOs stored once, %d twice, %d missing%s\n", n, f.stored.once,
                        f.stored.twice, f.stored.missing, f.searchesComplete ? "" : ", a search did not end S");
            ++failures;
        }
        if (verbose())
            for (size_t r = 0; r < f.single.size(); ++r)
                std::fprintf(stderr, "round %zu: %.0f ms (CPU %.1f)\n", r, f.single[r], f.singleCpu[r]);
        std::fflush(stdout);
        programbench::printNewErrorLines(verbose());
        programbench::stopMain();
    }
    benchgoals::print();
    return failures == 0 ? 0 : 1;
}
