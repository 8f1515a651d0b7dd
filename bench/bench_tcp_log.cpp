// Remote logging over the network service: a client on 127.0.0.1 sends
// "log" messages, one QSO each, as fast as the service takes them (a refused
// connect or a reset connection is sent again), to the main window started
// offscreen on an empty log and on generated logs of 100,000 and 1,000,000
// QSOs. The figures: the QSOs stored per second from the first send to the
// last QSO stored, the wall time and the CPU time per QSO (of the whole
// process, client included, and of the program's own thread), the refusals, and whether
// every QSO was stored exactly once.
//
// BENCH_VERBOSE set writes the messages and the error log to stderr. Usage:
//   bench_tcp_log [sizes, default 0,100000,1000000] [cache folder] [messages, default 10000]
#include "BenchGoals.h"
#include "ProgramBench.h"
#include "RemoteLogging.h"
#include "support/ProcessFolders.h"
#include "support/ServicePort.h"

#include "interop/dde/DDEServerModule.h"
#include "interop/tcp/TCPServer.h"

#include <QApplication>
#include <QTcpServer>

#include <atomic>
#include <thread>

namespace {

bool verbose() { return qEnvironmentVariableIsSet("BENCH_VERBOSE"); }

struct Figures {
    double wallMs = 0, cpuMs = 0, programCpuMs = 0;
    int refused = 0, once = 0, twice = 0, missing = 0;
    bool complete = false;
};

Figures run(quint16 port, int messages) {
    Figures f;
    std::vector<QByteArray> texts;
    for (int i = 0; i < messages; ++i)
        texts.push_back(remotelog::logMessage(remotelog::benchRecord("tcpbench", i)));
    std::atomic<bool> sent{false};
    std::atomic<int> refused{0};
    std::atomic<bool> lost{false};
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = programbench::cpuMs();
    const double programCpu0 = programbench::threadCpuMs();
    std::thread client([&] {
        for (const QByteArray& text : texts) {
            const remotelog::Delivery d = remotelog::deliver(port, text);
            refused += d.refused;
            if (!d.taken) {
                lost = true;
                break;
            }
        }
        sent = true;
    });
    const bool drained = programbench::runUntil(
        [&] {
            return sent && DDEServerModule::GetDDEQueueCount() == 0 && !DDEServerModule::GetDDEDequeueInProgress();
        },
        3600 * 1000);
    f.wallMs = programbench::ms(wall);
    f.cpuMs = programbench::cpuMs() - cpu0;
    f.programCpuMs = programbench::threadCpuMs() - programCpu0;
    client.join();
    f.refused = refused;
    f.complete = drained && !lost;
    const remotelog::Stored stored = remotelog::countStored("tcpbench", messages);
    f.once = stored.once;
    f.twice = stored.twice;
    f.missing = stored.missing;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {0, 100000, 1000000}, 10000);
    const int messages = given.runs;
    const QString databases = programbench::prepareProgramFolder(folders.home());
    programbench::BenchOperator operatorAnswers;
    operatorAnswers.print = verbose();

    int failures = 0;
    std::printf("%-9s %8s %8s %7s %8s %8s %11s %12s %8s %s\n", "QSOs", "messages", "wall s", "QSO/s", "ms/QSO",
                "CPU s", "CPU ms/QSO", "program CPU", "refused", "stored once / twice / missing");
    double emptyPerQSO = 0;
    for (const int n : given.sizes) {
        programbench::installLog(given.cache, databases, n);
        const quint16 port = testsupport::unusedServicePort();
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QString::number(port - 1));
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("WinsockRegistered"),
                            QStringLiteral("-1"));
        programbench::startMain();
        if (!programbench::runUntil([] { return tcpServer().TCPServerWinsock.state() == 2; }, 10000)) {
            std::fprintf(stderr, "the network service does not listen on %u\n", port);
            return 1;
        }
        programbench::printNewErrorLines(verbose());
        const Figures f = run(port, messages);
        const double perQSO = f.wallMs / messages;
        if (n == 0)
            emptyPerQSO = perQSO;
        std::printf("%-9d %8d %8.1f %7.1f %8.2f %8.1f %11.2f %9.2f ms %8d %d / %d / %d%s", n, messages,
                    f.wallMs / 1000, messages / (f.wallMs / 1000), perQSO, f.cpuMs / 1000, f.cpuMs / messages,
                    f.programCpuMs / messages, f.refused, f.once, f.twice, f.missing,
                    f.complete ? "" : "  (incomplete)");
        if (n > 0 && emptyPerQSO > 0)
            std::printf("   %.2fx the empty log", perQSO / emptyPerQSO);
        std::printf("\n");
        std::fflush(stdout);
        // Each QSO stored a window operation (< 50 ms), the program's own
        // CPU per QSO the same across sizes.
        benchgoals::record(QStringLiteral("per QSO stored, wall"), n, perQSO / 1000, 0.05);
        benchgoals::recordFlat(QStringLiteral("per QSO stored, program CPU"), n, f.programCpuMs / messages / 1000);
        if (!f.complete || f.once != messages || f.twice != 0 || f.missing != 0) {
            std::printf("FAILED: at %d, %d of %d QSOs stored once, %d twice, %d missing%s\n", n, f.once, messages,
                        f.twice, f.missing, f.complete ? "" : " (incomplete)");
            ++failures;
        }
        programbench::printNewErrorLines(verbose());
        programbench::stopMain();
    }
    benchgoals::print();
    return failures == 0 ? 0 : 1;
}
