// Remote logging over the network service: a client on 127.0.0.1 sends
// "log" messages, one QSO each, as fast as the service takes them (a refused
// connect or a reset connection is sent again), to the main window started
// offscreen on an empty log and on generated logs of 100,000 and 1,000,000
// QSOs. The figures: the QSOs stored per second from the first send to the
// last QSO stored, the wall and CPU time per QSO, the refusals, and whether
// every QSO was stored exactly once.
//
// BENCH_VERBOSE set writes the messages and the error log to stderr. Usage:
//   bench_tcp_log [sizes, default 0,100000,1000000] [cache folder] [messages, default 10000]
#include "ProgramBench.h"
#include "TcpClient.h"
#include "support/ProcessFolders.h"

#include "interop/DDEServerModule.h"
#include "interop/TCPServer.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QTcpServer>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

bool verbose() { return qEnvironmentVariableIsSet("BENCH_VERBOSE"); }

// Runs the program's events until the condition holds or the time is up.
bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString callOf(int i) {
    QString call = QStringLiteral("N%1").arg(i % 10);
    int rest = i / 10;
    for (int k = 0; k < 3; ++k) {
        call += QChar('A' + rest % 26);
        rest /= 26;
    }
    return call;
}

QByteArray record(int i) {
    const QDateTime at = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(60LL * i);
    const QByteArray call = callOf(i).toLatin1();
    const QByteArray note = QStringLiteral("tcpbench-%1").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
    return "<call:" + QByteArray::number(call.size()) + ">" + call + "<qso_date:8>" +
           at.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "<time_on:6>" +
           at.toString(QStringLiteral("hhmmss")).toLatin1() + "<band:3>20m<mode:2>CW<freq:6>14.025<comment:" +
           QByteArray::number(note.size()) + ">" + note + "<eor>";
}

struct Figures {
    double wallMs = 0, cpuMs = 0;
    int refused = 0, once = 0, twice = 0, missing = 0;
    bool complete = false;
};

// How often each bench QSO is in the log.
void countStored(int messages, Figures& f) {
    QHash<QString, int> seen;
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"),
                                                                     QStringLiteral("Comment LIKE 'tcpbench-*'"));
    for (; !rs.eof(); rs.moveNext())
        ++seen[rs.value(QStringLiteral("Comment")).toString()];
    rs.close();
    for (int i = 0; i < messages; ++i) {
        const int n = seen.value(QStringLiteral("tcpbench-%1").arg(i, 5, 10, QLatin1Char('0')));
        (n == 0 ? f.missing : n == 1 ? f.once : f.twice) += 1;
    }
}

Figures run(quint16 port, int messages) {
    Figures f;
    std::vector<QByteArray> texts;
    for (int i = 0; i < messages; ++i)
        texts.push_back(tcpbench::logMessage(record(i)));
    std::atomic<bool> sent{false};
    std::atomic<int> refused{0};
    std::atomic<bool> lost{false};
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = programbench::cpuMs();
    std::thread client([&] {
        for (const QByteArray& text : texts) {
            const tcpbench::Delivery d = tcpbench::deliver(port, text);
            refused += d.refused;
            if (!d.taken) {
                lost = true;
                break;
            }
        }
        sent = true;
    });
    const bool drained = runUntil(
        [&] {
            return sent && DDEServerModule::GetDDEQueueCount() == 0 && !DDEServerModule::GetDDEDequeueInProgress();
        },
        3600 * 1000);
    f.wallMs = programbench::ms(wall);
    f.cpuMs = programbench::cpuMs() - cpu0;
    client.join();
    f.refused = refused;
    f.complete = drained && !lost;
    countStored(messages, f);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {0, 100000, 1000000}, 10000);
    const int messages = given.runs;
    const QString databases = programbench::prepareProgramFolder(folders.home());
    programbench::BenchOperator operatorAnswers;
    operatorAnswers.print = verbose();

    std::printf("%-9s %8s %9s %9s %10s %10s %12s %9s %s\n", "QSOs", "messages", "wall s", "QSO/s", "ms/QSO",
                "CPU s", "CPU ms/QSO", "refused", "stored once / twice / missing");
    double emptyPerQSO = 0;
    for (const int n : given.sizes) {
        programbench::installLog(given.cache, databases, n);
        const quint16 port = freePort();
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QString::number(port - 1));
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("WinsockRegistered"),
                            QStringLiteral("-1"));
        programbench::startMain();
        if (!runUntil([] { return tcpServer().TCPServerWinsock.state() == 2; }, 10000)) {
            std::fprintf(stderr, "the network service does not listen on %u\n", port);
            return 1;
        }
        programbench::printNewErrorLines(verbose());
        const Figures f = run(port, messages);
        const double perQSO = f.wallMs / messages;
        if (n == 0)
            emptyPerQSO = perQSO;
        std::printf("%-9d %8d %9.1f %9.1f %10.2f %10.1f %12.2f %9d %d / %d / %d%s", n, messages, f.wallMs / 1000,
                    messages / (f.wallMs / 1000), perQSO, f.cpuMs / 1000, f.cpuMs / messages, f.refused, f.once,
                    f.twice, f.missing, f.complete ? "" : "  (incomplete)");
        if (n > 0 && emptyPerQSO > 0)
            std::printf("   %.2fx the empty log", perQSO / emptyPerQSO);
        std::printf("\n");
        std::fflush(stdout);
        programbench::printNewErrorLines(verbose());
        programbench::stopMain();
    }
    return 0;
}
