// The network service over real sockets on 127.0.0.1: one message per
// connection onto the command queue, closed without an answer; the values
// as the peer encoded them; the limits on size, time and silence, under
// which other clients are still answered; no connection while the queue is
// full; the status caption, the port failures and the socket component's
// registration.
#include "InteropFixture.h"

#include "common/Settings.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/dde/DDEServerState.h"
#include "interop/ServerLog.h"
#include "interop/siblings/SiblingCommandLink.h"
#include "interop/tcp/TCPServer.h"
#include "interop/tcp/TCPServerModule.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Clock.h"
#include "platform/net/WinsockListener.h"
#include "support/DialogScript.h"
#include "support/ServicePort.h"

#include <QElapsedTimer>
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
        logSession().lock().SetCommandInProgress(true); // the queue is only filled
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
            (void)QTest::qWaitFor(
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
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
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
    const QStringList q = queued();
    ASSERT_EQ(q.size(), 2);
    EXPECT_EQ(q[0], QStringLiteral("log|<call:2>K1|"));
    EXPECT_EQ(q[1], QStringLiteral("check||"));
}

// Lengths count bytes; a value is read as UTF-8 where its bytes are UTF-8,
// else one character per byte (Windows-1252). Parameters with a control
// character are refused (an ADIF record may break its lines).
TEST_F(TCPServiceTest, ValuesAreReadAsTheirEncodingAndControlCharactersRefused) {
    start();
    const struct {
        QByteArray parameters;
        const char* command;
        const char* queued; // UTF-8; nullptr: refused
    } cases[] = {
        {"<name:5>\xc3\xa9t\xc3\xa9<eor>", "log", "<name:5>\xc3\xa9t\xc3\xa9<eor>"},
        {"<name:3>\x80\xe9\xff<eor>", "log", "<name:3>\xe2\x82\xac\xc3\xa9\xc3\xbf<eor>"},
        {"<call:4>K1AB\r\n<eor>\r\n", "log", "<call:4>K1AB\r\n<eor>\r\n"},
        {QByteArray("<call:5>K1\0AB<eor>", 18), "log", nullptr},
        {"<call:4>K1\x1b[<eor>", "log", nullptr},
        {"W1AW\r\n", "check", nullptr},
    };
    for (const auto& c : cases) {
        DDEServerModule::ResetQueue();
        const int lines = serverLog().EntryCount();
        const QByteArray command(c.command);
        ASSERT_TRUE(send("<command:" + QByteArray::number(command.size()) + ">" + command + "<parameters:" +
                         QByteArray::number(c.parameters.size()) + ">" + c.parameters));
        if (c.queued) {
            EXPECT_EQ(queued(), QStringList{QString::fromLatin1(command) + QLatin1Char('|') + QString::fromUtf8(c.queued) +
                                            QLatin1Char('|')});
        } else {
            EXPECT_TRUE(queued().isEmpty()) << c.parameters.toStdString();
            ASSERT_EQ(serverLog().EntryCount(), lines + 1);
            EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("hold a control character")));
        }
    }
    // What the server log shows of a request stays on its line.
    Options::SetLogServerTransactions(true);
    ASSERT_TRUE(send("<command:5>check<parameters:4>W1AW\r\nforged"));
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("W1AW\\r\\nforged (from 127.0.0.1)")));
}

// Clients that keep their connection open without finishing a message, or
// send too much, keep no other client waiting: its message is taken in at
// once. The slow ones are reset at the message limit, the silent ones closed.
TEST_F(TCPServiceTest, SlowSilentAndOversizedClientsKeepNoValidClientWaiting) {
    start();
    tcpServer().TCPServerWinsock.setMessageLimits(1500, 1000, TCPServerModule::kMaxMessageBytes);
    ResetServerLog();
    auto connected = [this] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        return fd;
    };
    // How the service ended a connection: 0 in order, else the errno.
    auto ending = [](int fd) {
        char buffer[256];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0)
                continue;
            if (n < 0 && errno == EINTR)
                continue;
            return n == 0 ? 0 : errno;
        }
    };
    constexpr int kIdle = 50, kSlow = 3;
    std::vector<int> idle;
    for (int i = 0; i < kIdle; ++i)
        idle.push_back(connected());
    std::atomic<int> finished{0};
    std::vector<int> slowEnds(kSlow, -1);
    std::vector<std::thread> clients;
    for (int i = 0; i < kSlow; ++i)
        clients.emplace_back([&, i] {
            // One byte every 100 ms, never quiet long enough to be taken in.
            const int fd = connected();
            const timeval limit{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            const QByteArray m = "<command:3>log<parameters:40><call:4>K1SL";
            int end = -1;
            for (int k = 0; k < m.size() && end < 0; ++k) {
                if (::send(fd, m.constData() + k, 1, MSG_NOSIGNAL) != 1)
                    end = errno;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            slowEnds[static_cast<size_t>(i)] = end >= 0 ? end : ending(fd);
            ::close(fd);
            ++finished;
        });
    int oversizedEnd = -1;
    clients.emplace_back([&] {
        const int fd = connected();
        QByteArray big = "<command:3>log<parameters:70000>";
        big += QByteArray(70000, 'x');
        ::send(fd, big.constData(), static_cast<size_t>(big.size()), MSG_NOSIGNAL);
        oversizedEnd = ending(fd);
        ::close(fd);
        ++finished;
    });
    QTest::qWait(200);
    ASSERT_EQ(queued().size(), 0);
    // The valid client, while all of them hold their connections.
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(endOfConnection("<command:5>check<parameters:4>W1AW"), 0);
    EXPECT_LT(answered.elapsed(), 500);
    EXPECT_EQ(queued(), QStringList{QStringLiteral("check|W1AW|")});

    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.load() == kSlow + 1; }, 8000));
    for (std::thread& t : clients)
        t.join();
    for (int end : slowEnds)
        EXPECT_TRUE(end == ECONNRESET || end == EPIPE) << end;
    EXPECT_EQ(oversizedEnd, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tcpServer().TCPServerWinsock.gatheredCount() == 0; }, 3000));
    for (int fd : idle) {
        EXPECT_EQ(ending(fd), 0);
        ::close(fd);
    }
    EXPECT_EQ(queued().size(), 1);
    // A line for each, naming why.
    const QStringList entries = serverLog().Entries();
    EXPECT_EQ(entries.filter(QStringLiteral("not complete within")).size(), kSlow);
    EXPECT_EQ(entries.filter(QStringLiteral("nothing received")).size(), kIdle);
    EXPECT_EQ(entries.filter(QStringLiteral("more than 65536 bytes")).size(), 1);
    EXPECT_EQ(tcpServer().TCPServerWinsock.state(), 2);
}

// More connections at once than are gathered: the oldest unfinished one
// makes room, so a crowd of idle connections cannot lock a client out.
TEST_F(TCPServiceTest, ACrowdOfIdleConnectionsMakesRoomForANewOne) {
    start();
    tcpServer().TCPServerWinsock.setGatherLimit(4);
    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    for (int i = 0; i < 6; ++i) {
        crowd.push_back(std::make_unique<QTcpSocket>());
        crowd.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    auto dropped = [&] {
        return std::count_if(crowd.begin(), crowd.end(), [](const std::unique_ptr<QTcpSocket>& c) {
            return c->state() == QAbstractSocket::UnconnectedState;
        });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped() == 2; }, 2000));
    EXPECT_EQ(tcpServer().TCPServerWinsock.gatheredCount(), 4);
    EXPECT_EQ(endOfConnection("<command:5>check<parameters:4>W1AW"), 0);
    EXPECT_EQ(queued(), QStringList{QStringLiteral("check|W1AW|")});
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("too many connections at once")));
    tcpServer().TCPServerWinsock.setGatherLimit(TCPServerModule::kGatheredConnections);
}

TEST_F(TCPServiceTest, OversizeAndSilentConnectionsAreClosed) {
    start();
    tcpServer().TCPServerWinsock.setMessageLimits(300, 200, TCPServerModule::kMaxMessageBytes);
    QByteArray big = "<command:3>log<parameters:70000>";
    big += QByteArray(70000, 'x');
    EXPECT_TRUE(send(big));
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("more than 65536 bytes")));
    EXPECT_TRUE(send(QByteArray(), false, 3000)); // never sends a byte
    EXPECT_TRUE(serverLog().Entries().back().contains(QStringLiteral("nothing received")));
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
    logSession().lock().SetCommandInProgress(false);
    dialogs.answerMsgBox(platform::vbOK); // the queued "a" is no QSO: the operator is told
    DDEServerModule::Dequeue();
    EXPECT_EQ(DDEServerModule::GetDDEQueueCount(), 0);
    ASSERT_EQ(tcpServer().TCPServerWinsock.state(), 2);
    logSession().lock().SetCommandInProgress(true);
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
        {"-1", "Not running, bad port = -1"},
        {"-3", "Not running, bad port = -3"},
        {"65535", "Not running, bad port = 65535"},
    };
    // Loaded on a port of its own, never the program's default.
    port = testsupport::unusedServicePort();
    Common::SaveSetting(kApp, kSection, QStringLiteral("ServiceBasePort"), QString::number(port - 1));
    tcpServer().load();
    for (const auto& c : cases) {
        Options::SetTCPServiceBasePort(QString::fromLatin1(c.basePort));
        TCPServerModule::RestartTCPService();
        EXPECT_TRUE(TCPServerModule::FrameCaption().endsWith(QStringLiteral("): ") + QString::fromLatin1(c.status)))
            << c.basePort << " " << TCPServerModule::FrameCaption().toStdString();
        clock.advance(2000);
        EXPECT_EQ(tcpServer().TCPServerWinsock.state(), 0);
    }
    // The base port 0 is a port: the service is armed to listen on port 1.
    Options::SetTCPServiceBasePort(QStringLiteral("0"));
    TCPServerModule::RestartTCPService();
    EXPECT_EQ(TCPServerModule::GetPort(), 1);
    EXPECT_TRUE(tcpServer().TCPServerTimer.enabled());
    Options::SetTCPServiceBasePort(QString());
    TCPServerModule::RestartTCPService();
    EXPECT_FALSE(tcpServer().TCPServerTimer.enabled());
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
