// The network service under a reconnect storm on 127.0.0.1: 200 clients
// that try again 50 ms after each refusal while the command queue drains.
// Every client's message is taken in and run in a bounded time, and the
// program's memory stays bounded.
#include "InteropFixture.h"

#include "common/Settings.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/dde/DDEServerState.h"
#include "interop/InteropNotices.h"
#include "interop/ServerLog.h"
#include "interop/tcp/TCPServer.h"
#include "interop/tcp/TCPServerModule.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Clock.h"
#include "platform/net/WinsockListener.h"
#include "support/DialogScript.h"
#include "support/ServicePort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("TCPServer");

// The resident memory of the process in MiB.
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// One try: 0 when the service read the message and ended the connection in
// order, else the errno of the refusal.
int tryOnce(quint16 port, const QByteArray& message) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return errno;
    const timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int result = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        result = errno;
    } else {
        // A reset seen by the send is told once: the receive would then read
        // it as an end of data.
        if (::send(fd, message.constData(), static_cast<size_t>(message.size()), MSG_NOSIGNAL) < 0) {
            result = errno;
        } else {
            char buffer[64];
            ssize_t n = 0;
            while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
            }
            result = n == 0 ? 0 : (errno ? errno : EIO);
        }
    }
    ::close(fd);
    return result;
}

class TCPStormTest : public InteropTest {
protected:
    void SetUp() override {
        InteropTest::SetUp();
        platform::Clock::install(&clock);
        DDEServerModule::ResetDDEServerState();
        DDEServerModule::ResetQueue();
        TCPServerModule::ResetTCPServerState();
        platform::net::SetSocketRegistrationFailure(QString());
        Common::SaveSetting(kApp, kSection, QStringLiteral("WinsockRegistered"), QStringLiteral("-1"));
        Common::SaveSetting(kApp, kSection, QStringLiteral("ListenAddress"), QString());
    }
    void TearDown() override {
        TCPServerModule::ResetTCPServerState();
        DDEServerModule::ResetDDEServerState();
        InteropTest::TearDown();
        platform::Clock::install(nullptr);
    }

    platform::ManualClock clock;
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    ShutdownFlag shutdown;
    ScopedLink<ShutdownLink> shutdownLink{shutdown};
    testsupport::DialogScript dialogs;
};

TEST_F(TCPStormTest, ClientsRetryingEvery50msAreAllServedAndMemoryStaysBounded) {
    const quint16 port = testsupport::unusedServicePort();
    ASSERT_NE(port, 0);
    Common::SaveSetting(kApp, kSection, QStringLiteral("ServiceBasePort"), QString::number(port - 1));
    tcpServer().load();
    clock.advance(1000);
    ASSERT_EQ(tcpServer().TCPServerWinsock.state(), 2);
    // The callsigns whose check ran.
    QSet<QString> checks;
    QObject checksWatch;
    QObject::connect(&interopNotices(), &InteropNotices::prevQSOsShowRequested, &checksWatch,
                     [&checks](const QString& callsign) { checks.insert(callsign); });

    constexpr int kClients = 200;
    constexpr auto kDeadline = std::chrono::seconds(60);
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    std::atomic<int> taken{0};
    std::vector<std::atomic<bool>> served(kClients);
    std::atomic<int> finished{0};
    std::atomic<long> tries{0};
    const double before = residentMiB();
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] {
            const QByteArray call = "K" + QByteArray::number(i) + "ST";
            const QByteArray message =
                "<command:5>check<parameters:" + QByteArray::number(call.size() + 4) + ">" + call + "<NC>";
            while (std::chrono::steady_clock::now() < until) {
                ++tries;
                if (tryOnce(port, message) == 0) {
                    served[static_cast<size_t>(i)] = true;
                    ++taken;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ++finished;
        });
    // The program's event thread: its timers tick with the time that passes.
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 ticked = 0;
    double most = before;
    int mostSockets = 0;
    while (finished.load() < kClients) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const qint64 now = elapsed.elapsed();
        clock.advance(now - ticked);
        ticked = now;
        most = std::max(most, residentMiB());
        mostSockets = std::max(mostSockets, tcpServer().TCPServerWinsock.liveConnectionCount());
    }
    for (std::thread& t : clients)
        t.join();
    const qint64 stormMs = elapsed.elapsed();
    // What was taken in is run.
    for (int i = 0; i < 200 && DDEServerModule::GetDDEQueueCount() > 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        clock.advance(50);
    }
    EXPECT_EQ(taken.load(), kClients) << "in " << stormMs << " ms, " << tries.load() << " tries";
    // Each message taken in was run, and only those.
    QSet<QString> expected;
    for (int i = 0; i < kClients; ++i)
        if (served[static_cast<size_t>(i)])
            expected.insert(QStringLiteral("K%1ST").arg(i));
    EXPECT_EQ(checks, expected) << "not run: "
                                      << QStringList((expected - checks).values()).join(QLatin1Char(' ')).toStdString()
                                      << "; run unasked: "
                                      << QStringList((checks - expected).values()).join(QLatin1Char(' ')).toStdString();
    EXPECT_LT(stormMs, 40000) << tries.load() << " tries";
    // The sockets it holds are bounded by what it gathers and the system's
    // queue; the resident memory too (under the sanitizers it includes the
    // quarantine of freed memory, up to 256 MiB, and the client threads).
    EXPECT_LE(mostSockets, 2 * (TCPServerModule::kGatheredConnections + 128));
    EXPECT_LT(most - before, 400.0) << "MiB: " << before << " before, " << most << " at most";
    // What it held is given back once the storm is over.
    for (int i = 0; i < 100 && tcpServer().TCPServerWinsock.liveConnectionCount() > 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        clock.advance(50);
    }
    EXPECT_EQ(tcpServer().TCPServerWinsock.liveConnectionCount(), 0);
    std::cerr << "storm: " << stormMs << " ms, " << tries.load() << " tries, " << taken.load() << " taken, RSS "
              << before << " -> " << most << " MiB, at most " << mostSockets << " sockets\n";
}

} // namespace
