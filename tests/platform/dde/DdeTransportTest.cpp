// The DDE transport against a sibling on its own thread: conversations,
// requests, links that follow the sibling's items, executes and their
// answers, the socket folder's checks and the frame limit.
#include "platform/core/Error.h"
#include "platform/dde/Conversation.h"
#include "platform/dde/Folder.h"
#include "platform/dde/Frames.h"
#include "platform/dde/Link.h"
#include "platform/dde/Server.h"
#include "platform/forms/DdeItems.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "support/FakeDdePeer.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>

using platform::forms::Form;
using platform::forms::Label;
using platform::forms::TextBox;

namespace {

// A fresh socket folder for each test: the runtime folder's, the process's
// own folder of sockets put back after the test.
class DdeTransport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }

    int errorOf(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const platform::Error& e) {
            return e.number();
        }
        return 0;
    }

    // Serves the topic DDEServer of "Varnoke", accepting and counting every
    // execute; the transport's problem lines are collected meanwhile.
    void serve(platform::dde::Server& server) {
        server.topic(QStringLiteral("DDEServer")).onExecute = [this](const QString&) {
            ++executes;
            return platform::dde::Topic::kAccept;
        };
        ASSERT_TRUE(server.start());
        platform::dde::setProblemLog([this](const QString& line) { problems << line; });
    }
    void TearDown() override { platform::dde::setProblemLog({}); }
    static QString serverPath() {
        return platform::dde::socketPath(platform::dde::socketFolder().path, QStringLiteral("Varnoke"));
    }

    int executes = 0;
    QStringList problems;
    QTemporaryDir runtime;
    testsupport::ScopedEnvironment runtimeFolder{"XDG_RUNTIME_DIR", runtime.path().toUtf8()};
    testsupport::ScopedEnvironment socketFolder{"VARNOKE_DDE_DIR", std::nullopt};
};

TEST_F(DdeTransport, FolderIsPrivateAndUnsafeFoldersAreRefused) {
    const platform::dde::SocketFolder folder = platform::dde::socketFolder();
    ASSERT_TRUE(folder.usable()) << folder.problem.toStdString();
    EXPECT_EQ(folder.path, runtime.path() + QStringLiteral("/varnoke-dde"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(platform::dde::socketPath(folder.path, QStringLiteral("CI-V Haldrick")),
              folder.path + QStringLiteral("/CI-V%20Haldrick.sock"));

    // Open to others: neither served nor used.
    ::chmod(QFile::encodeName(folder.path).constData(), 0755);
    EXPECT_FALSE(platform::dde::socketFolder().usable());
    EXPECT_TRUE(platform::dde::socketFolder().problem.contains(QStringLiteral("open to other users")));
    platform::dde::Server server(QStringLiteral("Varnoke"));
    QString problem;
    EXPECT_FALSE(server.start(&problem));
    EXPECT_FALSE(problem.isEmpty());
    ::chmod(QFile::encodeName(folder.path).constData(), 0700);

    // A symbolic link in place of the folder.
    QTemporaryDir elsewhere;
    const QString linkPath = runtime.path() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(elsewhere.path(), linkPath));
    qputenv("VARNOKE_DDE_DIR", linkPath.toUtf8());
    EXPECT_TRUE(platform::dde::socketFolder().problem.contains(QStringLiteral("symbolic link")));
}

TEST_F(DdeTransport, LinksFollowTheSiblingsItems) {
    FakeDdePeer peer(QStringLiteral("Tirrolet"));
    peer.setItem(QStringLiteral("DDEServer"), QStringLiteral("Freq"), QStringLiteral("14025.0"));
    ASSERT_TRUE(peer.serve({QStringLiteral("DDEServer")}));

    Form form(QStringLiteral("LinkTest"));
    TextBox box(form.client());
    int changes = 0;
    box.onChange = [&] { ++changes; };
    box.link().setTopic(QStringLiteral("Tirrolet|DDEServer"));
    box.link().setItem(QStringLiteral("Freq"));
    box.link().setMode(1);
    EXPECT_EQ(box.link().mode(), 1);
    EXPECT_EQ(box.text(), QStringLiteral("14025.0")); // delivered at once
    EXPECT_EQ(changes, 1);

    peer.setItem(QStringLiteral("DDEServer"), QStringLiteral("Freq"), QStringLiteral("7010.5\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.text() == QStringLiteral("7010.5\r\n"); }, 5000));

    // The same text again raises no Change.
    peer.setItem(QStringLiteral("DDEServer"), QStringLiteral("Freq"), QStringLiteral("7010.5\r\n"));
    peer.setItem(QStringLiteral("DDEServer"), QStringLiteral("Mode"), QStringLiteral("CW"));
    QTest::qWait(50);
    EXPECT_EQ(changes, 2);

    // An item the sibling lacks: not linked, no error.
    TextBox other(form.client());
    other.link().setTopic(QStringLiteral("Tirrolet|DDEServer"));
    other.link().setItem(QStringLiteral("NoSuchItem"));
    other.link().setMode(1);
    EXPECT_EQ(other.link().mode(), 0);

    // A request fetches once; a topic that no one serves is error 282.
    Label label(form.client());
    label.link().setTopic(QStringLiteral("Tirrolet|DDEServer"));
    label.link().setItem(QStringLiteral("Mode"));
    label.link().setMode(2);
    label.link().request();
    EXPECT_EQ(label.caption(), QStringLiteral("CW"));
    TextBox lost(form.client());
    lost.link().setTopic(QStringLiteral("Sollurn|DDEServer"));
    EXPECT_EQ(errorOf([&] { lost.link().setMode(1); }), platform::dde::kNoConversation);
    EXPECT_EQ(lost.link().mode(), 0);

    // The sibling exits: LinkClose once per linked box, our own unlink none.
    int closes = 0;
    int labelCloses = 0;
    box.link().onClose = [&] { ++closes; };
    label.link().onClose = [&] { ++labelCloses; };
    label.link().setMode(0);
    peer.quit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(labelCloses, 0);
    EXPECT_EQ(box.link().mode(), 0);
}

TEST_F(DdeTransport, ExecutesAreAnsweredAckNackOrTimeOut) {
    FakeDdePeer peer(QStringLiteral("Quindle"));
    ASSERT_TRUE(peer.serve({QStringLiteral("DDEServer")}));
    Form form(QStringLiteral("ExecTest"));
    TextBox box(form.client());
    box.link().setTopic(QStringLiteral("Quindle|DDEServer"));
    box.link().setTimeout(5);
    box.link().setMode(1);

    EXPECT_EQ(errorOf([&] { box.link().execute(QStringLiteral("003rotatesp")); }), 0);
    // Too large to send: refused here, the conversation stays.
    EXPECT_EQ(errorOf([&] { box.link().execute(QString(platform::dde::kMaxFrame, QLatin1Char('x'))); }),
              platform::err::InvalidProcedureCall);
    EXPECT_EQ(box.link().mode(), 1);
    peer.answerNext(QStringLiteral("DDEServer"), FakeDdePeer::Answer::Nack);
    EXPECT_EQ(errorOf([&] { box.link().execute(QStringLiteral("003rotatelp")); }), platform::dde::kRefused);
    peer.answerNext(QStringLiteral("DDEServer"), FakeDdePeer::Answer::Hold);
    EXPECT_EQ(errorOf([&] { box.link().execute(QStringLiteral("003held")); }), platform::dde::kTimedOut);
    peer.answerNext(QStringLiteral("DDEServer"), FakeDdePeer::Answer::Die);
    EXPECT_EQ(errorOf([&] { box.link().execute(QStringLiteral("003bye")); }), platform::dde::kNoConversation);
    EXPECT_EQ(peer.executes(), (QStringList{QStringLiteral("DDEServer:003rotatesp"), QStringLiteral("DDEServer:003rotatelp"),
                                            QStringLiteral("DDEServer:003held"), QStringLiteral("DDEServer:003bye")}));
    // Unlinked: an execute is an error that is not worth a resend.
    EXPECT_EQ(errorOf([&] { box.link().execute(QStringLiteral("003x")); }), platform::dde::kNoConversation);
}

TEST_F(DdeTransport, ServedBoxesPushBeforeTheAnswerOfTheExecuteThatChangedThem) {
    platform::dde::Server server(QStringLiteral("Varnoke"));
    Form form(QStringLiteral("ServerTest"));
    TextBox progress(form.client());
    TextBox state(form.client());
    platform::dde::Topic& topic = server.topic(QStringLiteral("DDEServer"));
    platform::forms::serveTextBox(topic, QStringLiteral("Progress"), progress);
    platform::forms::serveTextBox(topic, QStringLiteral("State"), state);
    QStringList received;
    quint64 conversation = 0;
    topic.onExecute = [&](const QString& text) {
        received << text;
        conversation = server.currentConversation();
        progress.setText(text.mid(3));
        return text.endsWith(QLatin1String("no")) ? platform::dde::kRefused : platform::dde::Topic::kAccept;
    };
    quint64 closed = 0;
    server.onConversationClosed = [&](quint64 id) { closed = id; };
    ASSERT_TRUE(server.start());
    platform::dde::Server second(QStringLiteral("Varnoke"));
    QString problem;
    EXPECT_FALSE(second.start(&problem)); // already serving
    EXPECT_TRUE(problem.contains(QStringLiteral("already")));

    FakeDdePeer peer(QStringLiteral("Pelvatch"));
    ASSERT_TRUE(peer.advise(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("progress")));
    EXPECT_EQ(peer.execute(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("004W")), 0);
    // The push came within the execute's own wait, before its answer.
    EXPECT_EQ(peer.pushed(QStringLiteral("Progress")), (QStringList{QString(), QStringLiteral("W")}));
    EXPECT_EQ(peer.execute(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("004no")), platform::dde::kRefused);
    EXPECT_EQ(peer.request(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("Progress")), QStringLiteral("no"));
    EXPECT_FALSE(peer.request(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("Missing")).has_value());
    EXPECT_EQ(peer.execute(QStringLiteral("Varnoke|NoTopic"), QStringLiteral("004test")), platform::dde::kNoConversation);
    EXPECT_EQ(received.size(), 2);
    EXPECT_NE(conversation, 0u);
    peer.hangUp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed == conversation; }, 5000));
}

TEST_F(DdeTransport, OversizedAndMalformedFramesCloseTheConversationWithALogLine) {
    platform::dde::Server server(QStringLiteral("Varnoke"));
    ASSERT_NO_FATAL_FAILURE(serve(server));
    int closed = 0;
    server.onConversationClosed = [&](quint64) { ++closed; };

    for (const bool oversized : {true, false}) {
        QLocalSocket socket;
        socket.connectToServer(serverPath());
        ASSERT_TRUE(socket.waitForConnected(1000));
        QByteArray frame(4, '\0');
        if (oversized) {
            qToBigEndian<quint32>(platform::dde::kMaxFrame + 1, frame.data());
        } else {
            qToBigEndian<quint32>(5, frame.data());
            frame += "{nope";
        }
        socket.write(frame);
        socket.flush();
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 2; }, 5000));
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("oversized")));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("malformed")));
}

// Clients that open conversations and leave frames unfinished hold no more
// than the caps: past the number of conversations a client is closed at
// once, and the conversation whose bytes pass the cap on what all hold.
TEST_F(DdeTransport, ConversationsAndTheBytesOfUnfinishedFramesAreCapped) {
    using platform::dde::Server;
    // The frames are written slowly under the sanitizers: no time limit cuts
    // them short here.
    Server::setFrameTimeLimit(120000);
    Server server(QStringLiteral("Varnoke"));
    ASSERT_NO_FATAL_FAILURE(serve(server));
    const QString path = serverPath();

    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < Server::kMaxConversations + 5; ++i) {
        clients.push_back(std::make_unique<QLocalSocket>());
        clients.back()->connectToServer(path);
    }
    auto closedCount = [&] {
        return std::count_if(clients.begin(), clients.end(), [](const std::unique_ptr<QLocalSocket>& c) {
            return c->state() == QLocalSocket::UnconnectedState;
        });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return closedCount() == 5; }, 5000));
    EXPECT_EQ(server.conversationCount(), Server::kMaxConversations);
    EXPECT_EQ(problems.filter(QStringLiteral("connections refused")).size(), 1);

    // Each open conversation starts a frame of the largest size and sends
    // most of it.
    QByteArray unfinished(4, '\0');
    qToBigEndian<quint32>(platform::dde::kMaxFrame, unfinished.data());
    unfinished += QByteArray(platform::dde::kMaxFrame - 16, ' ');
    for (auto& c : clients)
        if (c->state() == QLocalSocket::ConnectedState)
            c->write(unfinished);
    qsizetype mostHeld = 0;
    QTest::qWaitFor(
        [&] {
            mostHeld = std::max(mostHeld, server.heldBytes());
            for (auto& c : clients)
                if (c->bytesToWrite() > 0)
                    return false;
            return true;
        },
        20000);
    QTest::qWait(100);
    EXPECT_LE(std::max(mostHeld, server.heldBytes()), Server::kMaxHeldBytes);
    const int open = server.conversationCount();
    EXPECT_LT(open, Server::kMaxConversations);
    EXPECT_GE(open, static_cast<int>(Server::kMaxHeldBytes / platform::dde::kMaxFrame) - 1);
    EXPECT_EQ(problems.filter(QStringLiteral("unfinished frames")).size(), Server::kMaxConversations - open);
    Server::setFrameTimeLimit(Server::kFrameTimeLimitMs);
}

// Connections that fill every place and send nothing, or stop in the middle
// of a frame, are closed once the frame limit passes, and a client gets in
// again; a conversation that began and then idles keeps its place.
TEST_F(DdeTransport, ConnectionsWithoutACompleteFrameAreClosedAfterTheFrameLimit) {
    using platform::dde::Server;
    Server::setFrameTimeLimit(3000);
    Server server(QStringLiteral("Varnoke"));
    ASSERT_NO_FATAL_FAILURE(serve(server));
    const QString path = serverPath();
    // A conversation that began, then idles.
    QLocalSocket idle;
    idle.connectToServer(path);
    ASSERT_TRUE(idle.waitForConnected(1000));
    idle.write(platform::dde::encodeFrame({{QStringLiteral("type"), QStringLiteral("init")},
                                           {QStringLiteral("topic"), QStringLiteral("DDEServer")}}));
    idle.flush();
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 1; i < Server::kMaxConversations; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(path);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.conversationCount() == Server::kMaxConversations; }, 2500));
    // One of them stops in the middle of a frame.
    QByteArray half(4, '\0');
    qToBigEndian<quint32>(100, half.data());
    half += "{\"type\":";
    silent.back()->write(half);
    silent.back()->flush();

    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(silent.begin(), silent.end(), [](const std::unique_ptr<QLocalSocket>& c) {
                return c->state() == QLocalSocket::UnconnectedState;
            });
        },
        15000));
    EXPECT_EQ(server.conversationCount(), 1) << "the conversation that began stays";
    EXPECT_EQ(idle.state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(problems.filter(QStringLiteral("no complete frame within 3000 ms")).size(), Server::kMaxConversations - 1);
    EXPECT_TRUE(platform::dde::Conversation::post(QStringLiteral("Varnoke"), QStringLiteral("DDEServer"),
                                                  QStringLiteral("001start")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return executes == 1; }, 5000)) << "a new client is served";
    Server::setFrameTimeLimit(Server::kFrameTimeLimitMs);
}

// Conversations that began and then fell silent give their places to new
// clients once every place is taken, the one silent longest first; one that
// holds a link keeps its place, and so does one the server's owner keeps.
TEST_F(DdeTransport, SilentConversationsGiveTheirPlacesToNewClients) {
    using platform::dde::Server;
    Server server(QStringLiteral("Varnoke"));
    server.topic(QStringLiteral("DDEServer")).bindItem(QStringLiteral("Item"), [] { return QStringLiteral("x"); });
    ASSERT_NO_FATAL_FAILURE(serve(server));
    const QString path = serverPath();
    const QByteArray init = platform::dde::encodeFrame(
        {{QStringLiteral("type"), QStringLiteral("init")}, {QStringLiteral("topic"), QStringLiteral("DDEServer")}});
    auto begin = [&](const QByteArray& frames) {
        auto c = std::make_unique<QLocalSocket>();
        c->connectToServer(path);
        EXPECT_TRUE(c->waitForConnected(1000));
        c->write(frames);
        c->flush();
        // Its frames are taken in before the next client comes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c->bytesAvailable() > 0; }, 5000));
        return c;
    };
    // The oldest holds a link on an item; the next is kept by the owner.
    auto linked = begin(init + platform::dde::encodeFrame({{QStringLiteral("type"), QStringLiteral("advise")},
                                                           {QStringLiteral("id"), 1},
                                                           {QStringLiteral("item"), QStringLiteral("Item")},
                                                           {QStringLiteral("mode"), 1}}));
    auto kept = begin(init);
    server.mayGiveWay = [&](quint64 id) { return id != 2; }; // the second conversation
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    while (server.conversationCount() < Server::kMaxConversations)
        silent.push_back(begin(init));

    // Newcomers are answered, each in the place of the one silent longest.
    for (size_t i = 0; i < 2; ++i) {
        silent.push_back(begin(init));
        EXPECT_TRUE(QTest::qWaitFor([&] { return silent[i]->state() == QLocalSocket::UnconnectedState; }, 5000))
            << "newcomer " << i;
    }
    // So is a client that posts an execute.
    EXPECT_TRUE(platform::dde::Conversation::post(QStringLiteral("Varnoke"), QStringLiteral("DDEServer"),
                                                  QStringLiteral("001test")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return executes == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent[2]->state() == QLocalSocket::UnconnectedState; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(linked->state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(kept->state(), QLocalSocket::ConnectedState);
    for (size_t i = 3; i < silent.size(); ++i)
        EXPECT_EQ(silent[i]->state(), QLocalSocket::ConnectedState) << i;
    EXPECT_EQ(problems.filter(QStringLiteral("the one silent longest closed for a new client")).size(), 1)
        << "one line for a run of them";

    // With every conversation linked or kept, a client past the number is
    // closed at once.
    silent.erase(silent.begin(), silent.begin() + 3);
    while (server.conversationCount() < Server::kMaxConversations)
        silent.push_back(begin(init));
    for (auto& c : silent) {
        c->readAll();
        c->write(platform::dde::encodeFrame({{QStringLiteral("type"), QStringLiteral("advise")},
                                             {QStringLiteral("id"), 1},
                                             {QStringLiteral("item"), QStringLiteral("Item")},
                                             {QStringLiteral("mode"), 3}}));
        c->flush();
        EXPECT_TRUE(QTest::qWaitFor([&] { return c->bytesAvailable() > 0; }, 5000));
    }
    const int before = executes;
    EXPECT_TRUE(platform::dde::Conversation::post(QStringLiteral("Varnoke"), QStringLiteral("DDEServer"),
                                                  QStringLiteral("001test")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return problems.filter(QStringLiteral("connections refused")).size() == 1; }, 5000));
    EXPECT_EQ(executes, before);
    EXPECT_EQ(server.conversationCount(), Server::kMaxConversations);
}

TEST_F(DdeTransport, PostedExecutesDoNotWait) {
    FakeDdePeer peer(QStringLiteral("OstrimBrantoy"));
    ASSERT_TRUE(peer.serve({QStringLiteral("DDEClient")}));
    peer.answerNext(QStringLiteral("DDEClient"), FakeDdePeer::Answer::Hold);
    EXPECT_TRUE(platform::dde::Conversation::post(QStringLiteral("OstrimBrantoy"), QStringLiteral("DDEClient"),
                                                  QStringLiteral("001start")));
    ASSERT_TRUE(peer.waitForExecutes(1));
    EXPECT_EQ(peer.executes().front(), QStringLiteral("DDEClient:001start"));
    EXPECT_FALSE(platform::dde::Conversation::post(QStringLiteral("Nobody"), QStringLiteral("DDEClient"),
                                                   QStringLiteral("001start")));
}

} // namespace
