// The network service over real sockets on 127.0.0.1: one message per
// connection onto the command queue, closed without an answer; the limits
// on size and silence; no connection while the queue is full; the status
// caption, the port failures and the socket component's registration.
#include "InteropFixture.h"

#include "common/Settings.h"
#include "interop/DDEServerModule.h"
#include "interop/DDEServerState.h"
#include "interop/ServerLog.h"
#include "interop/SiblingCommandLink.h"
#include "interop/TCPServer.h"
#include "interop/TCPServerModule.h"
#include "logdb/ShellLink.h"
#include "platform/core/Clock.h"
#include "platform/net/WinsockListener.h"
#include "support/DialogScript.h"
#include "support/ServicePort.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>
#include <memory>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("TCPServer");

class ShutdownRequests final : public SiblingCommandLink {
public:
    void Shutdown() override { ++shutdowns; }
    int shutdowns = 0;
};

class TCPServiceTest : public InteropTest {
protected:
    void SetUp() override {
        InteropTest::SetUp();
        platform::Clock::install(&clock);
        DDEServerModule::ResetDDEServerState();
        DDEServerModule::ResetQueue();
        TCPServerModule::ResetTCPServerState();
        platform::net::SetSocketRegistrationFailure(QString());
        shell.commandInProgress = true; // the queue is only filled
        Common::SaveSetting(kApp, kSection, QStringLiteral("WinsockRegistered"), QStringLiteral("-1"));
        Common::SaveSetting(kApp, kSection, QStringLiteral("ListenAddress"), QString());
    }
    void TearDown() override {
        TCPServerModule::ResetTCPServerState();
        DDEServerModule::ResetDDEServerState();
        platform::net::SetSocketRegistrationFailure(QString());
        InteropTest::TearDown();
        platform::Clock::install(nullptr);
    }

    // Loads the service on a free port and lets its listen timer tick.
    void start() {
        port = testsupport::unusedServicePort();
        ASSERT_NE(port, 0);
        Common::SaveSetting(kApp, kSection, QStringLiteral("ServiceBasePort"), QString::number(port - 1));
        tcpServer().load();
        clock.advance(1000);
        ASSERT_EQ(tcpServer().TCPServerWinsock.state(), 2);
    }

    // Connects, sends, optionally half-closes, and waits until the service
    // closes the connection; false when it did not within the time.
    bool send(const QByteArray& bytes, bool halfClose = false, int waitMs = 4000) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        if (!QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 2000))
            return false;
        if (!bytes.isEmpty()) {
            client.write(bytes);
            client.flush();
        }
        if (halfClose)
            ::shutdown(static_cast<int>(client.socketDescriptor()), SHUT_WR);
        const bool closed =
            QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, waitMs);
        answer += client.readAll();
        return closed;
    }

    // Sends over a plain socket and tells how the service ended the
    // connection: 0 for an orderly close (the end of the data), else the
    // error (ECONNRESET for a reset, ECONNREFUSED when nothing listened).
    int endOfConnection(const QByteArray& bytes) const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int result = ETIMEDOUT;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            result = errno;
        } else {
            ::send(fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
            char buffer[64];
            QTest::qWaitFor(
                [&] {
                    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                        result = n == 0 ? 0 : errno;
                        return true;
                    }
                    return false;
                },
                4000);
        }
        ::close(fd);
        return result;
    }

    QStringList queued() const {
        QStringList out;
        const auto& s = DDEServerModule::state();
        for (int i = 0; i < s.count; ++i) {
            const auto& slot = s.ring[(s.outPtr - 1 + i) % DDEServerModule::kQueueSlots];
            out << slot.Command + QLatin1Char('|') + slot.String1 + QLatin1Char('|') + slot.String2;
        }
        return out;
    }

    platform::ManualClock clock;
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShutdownFlag shutdown;
    ScopedLink<ShutdownLink> shutdownLink{shutdown};
    ShutdownRequests commands;
    ScopedLink<SiblingCommandLink> commandsLink{commands};
    testsupport::DialogScript dialogs;
    quint16 port = 0;
    QByteArray answer;
};

TEST_F(TCPServiceTest, OneMessageQueuedThenClosedAndListeningAgain) {
    start();
    EXPECT_EQ(TCPServerModule::FrameCaption(),
              QStringLiteral("Network Service (port ") + QString::number(port) + QStringLiteral("): Listening"));

    Options::SetLogServerTransactions(true);
    const QByteArray message = "<command:3>LOG<parameters:44><call:5>K1ABC<qso_date:8>20240101<band:3>20m</x>";
    ASSERT_TRUE(send(message));
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(queued(), QStringList{QStringLiteral("log|<call:5>K1ABC<qso_date:8>20240101<band:3>20m|")});
    ASSERT_FALSE(serverLog().Entries().isEmpty());
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("TCP: ") + QString::fromLatin1(message) +
                                                      QStringLiteral(" (from 127.0.0.1)")));
    // The next client is served at once.
    EXPECT_EQ(tcpServer().TCPServerWinsock.state(), 2);
    ASSERT_TRUE(send("<command:5>check<parameters:4>W1AW"));
    EXPECT_EQ(queued().size(), 2);
    EXPECT_EQ(queued().back(), QStringLiteral("check|W1AW|"));
    // A connection whose message was read ends in order, so that the client
    // knows it need not send again.
    EXPECT_EQ(endOfConnection("<command:5>check<parameters:4>K9ZZ"), 0);
    EXPECT_EQ(queued().size(), 3);
}

TEST_F(TCPServiceTest, ClientsAtOnceAreServedOneAtATime) {
    start();
    // Ten clients connect at the same moment; each tries again until its
    // message has been taken in (the service closed on it after reading).
    struct Client {
        std::unique_ptr<QTcpSocket> socket;
        QByteArray message;
        bool done = false;
    };
    std::vector<Client> clients(10);
    for (int i = 0; i < 10; ++i)
        clients[i].message = "<command:5>check<parameters:4>K" + QByteArray::number(i) + "AA";
    auto attempt = [this](Client& c) {
        c.socket = std::make_unique<QTcpSocket>();
        c.socket->connectToHost(QHostAddress::LocalHost, port);
        QTcpSocket* s = c.socket.get();
        QObject::connect(s, &QTcpSocket::connected, [s, &c] { s->write(c.message); });
    };
    for (Client& c : clients)
        attempt(c);
    const bool all = QTest::qWaitFor(
        [&] {
            for (Client& c : clients) {
                if (c.done || c.socket->state() != QAbstractSocket::UnconnectedState)
                    continue;
                const QString param = QString::fromLatin1(c.message.mid(c.message.size() - 4));
                if (queued().join(QLatin1Char(' ')).contains(param))
                    c.done = true;
                else
                    attempt(c);
            }
            return std::all_of(clients.begin(), clients.end(), [](const Client& c) { return c.done; });
        },
        20000);
    EXPECT_TRUE(all);
    // Each message once, none lost, none twice.
    QStringList q = queued();
    q.sort();
    ASSERT_EQ(q.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(q[i], QStringLiteral("check|K%1AA|").arg(i));
}

// Clients that connect while the program is busy (its event thread taken
// by other work) wait in the system's queue; once the service runs again
// it serves one and refuses the rest at once. None is left waiting on its
// own resends of a handshake or data the system dropped.
TEST_F(TCPServiceTest, ClientsWaitingWhileBusyAreAnsweredAtOnceAfterwards) {
    start();
    constexpr int kClients = 20;
    using Steady = std::chrono::steady_clock;
    struct Result {
        int end = -1; // 0 an orderly close, else the errno
        Steady::time_point at;
    };
    std::vector<Result> results(kClients);
    std::atomic<int> finished{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([this, i, &results, &finished] {
            Result& r = results[static_cast<size_t>(i)];
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const timeval limit{15, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
                r.end = errno;
            } else {
                const QByteArray m = "<command:5>check<parameters:4>K" + QByteArray::number(i % 10) +
                                     static_cast<char>('A' + i / 10) + "A";
                ::send(fd, m.constData(), static_cast<size_t>(m.size()), MSG_NOSIGNAL);
                char buffer[64];
                ssize_t n = 0;
                while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
                }
                r.end = n == 0 ? 0 : errno;
            }
            r.at = Steady::now();
            ::close(fd);
            ++finished;
        });
    // The event thread is busy for four and a half seconds: long enough for
    // a client's resends to space out beyond the two seconds it is given below.
    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    const Steady::time_point resumed = Steady::now();
    const bool ended = QTest::qWaitFor([&] { return finished.load() == kClients; }, 20000);
    EXPECT_TRUE(ended);
    for (std::thread& t : clients)
        t.join();
    int taken = 0;
    for (int i = 0; i < kClients; ++i) {
        const Result& r = results[static_cast<size_t>(i)];
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(r.at - resumed).count();
        EXPECT_LT(waited, 2000) << "client " << i << " ended " << r.end;
        EXPECT_TRUE(r.end == 0 || r.end == ECONNRESET || r.end == ECONNREFUSED) << "client " << i << " ended " << r.end;
        taken += r.end == 0;
    }
    // What was answered in order was queued; nothing else was.
    EXPECT_GE(taken, 1);
    EXPECT_EQ(queued().size(), taken);
}

TEST_F(TCPServiceTest, MessagesThatQueueNothing) {
    start();
    const int lines = serverLog().Entries().size();
    const QByteArray refused[] = {
        "<command:4>log <parameters:2>ab",       // the keyword with a trailing blank
        "<command:6>search<parameters:4>W1AW",   // not a command of this service
        "\x01\x02 garbage \xff",
    };
    for (const QByteArray& bytes : refused)
        EXPECT_TRUE(send(bytes, true)) << bytes.constData();
    // A declared length beyond what was sent, the peer done sending.
    EXPECT_TRUE(send("<command:3>log<parameters:50>short", true));
    EXPECT_TRUE(queued().isEmpty());
    // Each refusal names the peer, whatever "Log all transactions" says.
    const QStringList entries = serverLog().Entries().mid(lines);
    ASSERT_EQ(entries.size(), 4) << entries.join(QLatin1Char('\n')).toStdString();
    for (const QString& e : entries)
        EXPECT_TRUE(e.endsWith(QStringLiteral("(from 127.0.0.1)"))) << e.toStdString();
}

TEST_F(TCPServiceTest, SplitHalfClosedAndHighBytes) {
    start();
    // Sent in two pieces: taken in once both lengths have arrived.
    {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 2000));
        client.write("<command:3>log<parameters:10><call:");
        client.flush();
        QTest::qWait(300);
        EXPECT_TRUE(queued().isEmpty());
        client.write("2>K1");
        client.flush();
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 3000));
    }
    // No parameters field: taken in when the peer half-closes.
    ASSERT_TRUE(send("<command:5>check", true));
    // Bytes 128-255 stay one character each.
    QByteArray high = "<command:3>log<parameters:3>";
    high += QByteArray("\x80\xe9\xff", 3);
    ASSERT_TRUE(send(high));
    const QStringList q = queued();
    ASSERT_EQ(q.size(), 3);
    EXPECT_EQ(q[0], QStringLiteral("log|<call:2>K1|"));
    EXPECT_EQ(q[1], QStringLiteral("check||"));
    EXPECT_EQ(q[2], QStringLiteral("log|") + QString::fromLatin1("\x80\xe9\xff", 3) + QStringLiteral("|"));
}

TEST_F(TCPServiceTest, OversizeAndSilentConnectionsAreClosed) {
    start();
    tcpServer().TCPServerWinsock.setSilenceLimits(300, 200);
    QByteArray big = "<command:3>log<parameters:70000>";
    big += QByteArray(70000, 'x');
    EXPECT_TRUE(send(big));
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("more than 65536 bytes")));
    clock.advance(1000); // listening again a second later
    EXPECT_TRUE(send(QByteArray(), false, 3000)); // never sends a byte
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("nothing received")));
    clock.advance(1000);
    // Silent after a partial message: what arrived is taken in.
    EXPECT_TRUE(send("<command:5>check"));
    EXPECT_EQ(queued(), QStringList{QStringLiteral("check||")});
}

TEST_F(TCPServiceTest, NoConnectionWhileTheQueueIsFull) {
    start();
    for (int i = 0; i < DDEServerModule::kQueueSlots - 1; ++i)
        ASSERT_TRUE(DDEServerModule::Enqueue(QStringLiteral("test"), QString(), QString()));
    ASSERT_TRUE(send("<command:3>log<parameters:1>a"));
    EXPECT_EQ(DDEServerModule::GetDDEQueueCount(), DDEServerModule::kQueueSlots);
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("refused while the command queue is full")));
    clock.advance(2000);
    EXPECT_EQ(tcpServer().TCPServerWinsock.state(), 0);
    {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.error() == QAbstractSocket::ConnectionRefusedError; }, 2000));
    }
    EXPECT_EQ(endOfConnection("<command:3>log<parameters:1>z"), ECONNREFUSED);
    // Once a command leaves the queue the service listens again, without
    // waiting for its listen timer.
    shell.commandInProgress = false;
    dialogs.answerMsgBox(platform::vbOK); // the queued "a" is no QSO: the operator is told
    DDEServerModule::Dequeue();
    EXPECT_EQ(DDEServerModule::GetDDEQueueCount(), 0);
    ASSERT_EQ(tcpServer().TCPServerWinsock.state(), 2);
    shell.commandInProgress = true;
    // Filled by the DDE topic while listening: the next connection is refused.
    for (int i = 0; i < DDEServerModule::kQueueSlots; ++i)
        ASSERT_TRUE(DDEServerModule::Enqueue(QStringLiteral("test"), QString(), QString()));
    send("<command:3>log<parameters:1>b", false, 2000); // the client sees its connection dropped
    EXPECT_EQ(DDEServerModule::GetDDEQueueCount(), DDEServerModule::kQueueSlots);
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("refused while the command queue is full")));
    EXPECT_EQ(tcpServer().TCPServerWinsock.state(), 0);
    // Room made otherwise: the listen timer listens again.
    DDEServerModule::state().count = 0;
    clock.advance(1000);
    EXPECT_EQ(tcpServer().TCPServerWinsock.state(), 2);
}

TEST_F(TCPServiceTest, StatusesOfAStart) {
    const struct {
        const char* basePort;
        const char* status;
    } cases[] = {
        {"", "Disabled"},
        {"  ", "Disabled"},
        {"abc", "Not running, bad port = abc"},
        {"2147483647", "Not running, Overflow"},
    };
    tcpServer().load();
    for (const auto& c : cases) {
        Options::SetTCPServiceBasePort(QString::fromLatin1(c.basePort));
        TCPServerModule::RestartTCPService();
        EXPECT_TRUE(TCPServerModule::FrameCaption().endsWith(QStringLiteral("): ") + QString::fromLatin1(c.status)))
            << c.basePort << " " << TCPServerModule::FrameCaption().toStdString();
        clock.advance(2000);
        EXPECT_EQ(tcpServer().TCPServerWinsock.state(), 0);
    }
}

TEST_F(TCPServiceTest, PortInUseStopsTheService) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    port = other.serverPort();
    Common::SaveSetting(kApp, kSection, QStringLiteral("ServiceBasePort"),
                        QStringLiteral(" ") + QString::number(port - 1) + QStringLiteral(" "));
    tcpServer().load();
    dialogs.answerMsgBox(platform::vbOK);
    clock.advance(1000);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("TCP/IP port ") + QString::number(port) +
                  QStringLiteral(" is already in use; choose another port and restart the Network Server"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke"));
    EXPECT_TRUE(TCPServerModule::FrameCaption().endsWith(QStringLiteral("closed because specified port is in use")));
    EXPECT_FALSE(tcpServer().TCPServerTimer.enabled());
    EXPECT_FALSE(tcpServer().TCPServerStateMonitor.enabled());
}

TEST_F(TCPServiceTest, BasePortLoadedOrDefaulted) {
    Common::SaveSetting(kApp, kSection, QStringLiteral("ServiceBasePort"), QString());
    TCPServerModule::LoadServerBasePort();
    EXPECT_EQ(Options::TCPServiceBasePort(), QStringLiteral("52000"));
    EXPECT_EQ(Common::GetStringSetting(kApp, kSection, QStringLiteral("ServiceBasePort"), QString()),
              QStringLiteral("52000"));
    Common::SaveSetting(kApp, kSection, QStringLiteral("ServiceBasePort"), QStringLiteral(" 6000 "));
    TCPServerModule::LoadServerBasePort();
    EXPECT_EQ(Options::TCPServiceBasePort(), QStringLiteral(" 6000 "));
}

TEST_F(TCPServiceTest, RegistrationRememberedOrAskedForOnce) {
    const int calls = platform::net::SocketRegistrationCount();
    TCPServerModule::CheckWinSock();
    EXPECT_TRUE(TCPServerModule::GetWinsockRegistered());
    EXPECT_EQ(platform::net::SocketRegistrationCount(), calls);

    Common::SaveSetting(kApp, kSection, QStringLiteral("WinsockRegistered"), QStringLiteral("0"));
    TCPServerModule::CheckWinSock();
    EXPECT_TRUE(TCPServerModule::GetWinsockRegistered());
    EXPECT_EQ(platform::net::SocketRegistrationCount(), calls + 1);
    EXPECT_EQ(Common::GetStringSetting(kApp, kSection, QStringLiteral("WinsockRegistered"), QString()),
              QStringLiteral("-1"));
    TCPServerModule::CheckWinSock();
    EXPECT_EQ(platform::net::SocketRegistrationCount(), calls + 1);
}

TEST_F(TCPServiceTest, FailedRegistrationShowsTheWorkaroundAndEnds) {
    platform::net::SetSocketRegistrationFailure(QStringLiteral("access denied"));
    dialogs.answerMsgBox(platform::vbOK); // the window's load asks again
    const QString line = QStringLiteral("TCPServerModule.CheckWinSock: unable to register MSWINSCK.OCX: access denied");
    const int before = errorLines(line);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(TCPServerModule::ReRegisterWinSock());
    ASSERT_GE(dialogs.calls().size(), 1u);
    const QString shown = dialogs.calls()[0].text;
    const QString title = dialogs.calls()[0].title;
    EXPECT_EQ(errorLines(line), before + 1);
    EXPECT_EQ(title, QStringLiteral("Varnoke: component not registered"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral(
        "Varnoke is being prevented from registering the component MSWINSCK.OCX with Windows\r\n\r\n\r\nTo work around this\r\n\r\n   1. after Varnoke terminates")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral(
        "Click the OK button below to terminate Varnoke so that you can apply the work around described above\r\n\r\n")));
    EXPECT_EQ(commands.shutdowns, 1);
    // The load handler goes on after the message; the service shows why it does not run.
    tcpServer().load();
    EXPECT_TRUE(TCPServerModule::FrameCaption().endsWith(QStringLiteral("Not running, WinSock component not registered")));
}

} // namespace
