// The digital-mode sibling's contest items linked into the contest settings
// when its link comes up.
#include "InteropFixture.h"

#include "support/FakeDdePeer.h"
#include "support/ScopedEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QTemporaryDir>
#include <functional>

using namespace DDEClientModule;

// Stands in for the sibling's side of the links. The linker installed here makes no DDE
// conversation: it files each update callback under "topic!item", and push() later calls that
// callback as if the sibling had changed the item. What a test sees is therefore the way from the
// callback to the contest options.
class TirroletContestLinksTest : public InteropTest {
protected:
    void SetUp() override {
        InteropTest::SetUp();
        // The callback is moved into the map because it is called long after the linker has
        // returned. A second link of the same topic and item would replace the first one's
        // callback.
        SetItemLinker([this](const QString& topic, const QString& item, std::function<void(const QString&)> update) {
            links.insert(topic + QLatin1Char('!') + item, std::move(update));
            return true;
        });
    }
    // The sibling changes one of its linked items.
    void push(const char* topicItem, const QString& text) {
        // This check has to come first: operator[] on a missing key would insert an empty
        // std::function, and calling that throws. The assertion leaves push() only, not the test
        // that called it.
        ASSERT_TRUE(links.contains(QString::fromLatin1(topicItem))) << topicItem;
        links[QString::fromLatin1(topicItem)](text);
    }
    QMap<QString, std::function<void(const QString&)>> links;
};

TEST_F(TirroletContestLinksTest, SiblingItemsFeedTheContestSettings) {
    startLinks({kQuindle});
    EXPECT_TRUE(links.isEmpty()) << "nothing is linked before the digital-mode sibling runs";
    startLinks({kTirrolet});
    // QMap gives its keys sorted, so this list is in alphabetical order and says nothing about the
    // order of linking.
    EXPECT_EQ(links.keys(), QStringList({"Tirrolet|DDEServer!ContestMode", "Tirrolet|TirroletMain!TXSerialNumber",
                                         "Tirrolet|TirroletSetup!ContestID"}));

    push("Tirrolet|TirroletMain!TXSerialNumber", QStringLiteral("042"));
    EXPECT_EQ(Options::ContestTXSerialNumber(), "042");
    push("Tirrolet|TirroletSetup!ContestID", QStringLiteral("CQ-WW-RTTY"));
    EXPECT_EQ(Options::ContestIDDDE(), "CQ-WW-RTTY");

    // Off before contest mode begins, so that the last check can tell a restored value from one
    // left alone.
    Options::SetAutoSetDateTimeCheck(false);
    push("Tirrolet|DDEServer!ContestMode", QStringLiteral("1"));
    EXPECT_TRUE(Options::ContestOptionCheck(0));
    EXPECT_TRUE(Options::RunCheck());
    // Switched on in the middle of contest mode: the false expected at the end can then only come
    // from the state kept when the mode began.
    Options::SetAutoSetDateTimeCheck(true);
    // Sent while the mode is on, since text read as 0 would then switch the options off and show
    // up.
    push("Tirrolet|DDEServer!ContestMode", QStringLiteral("garbage"));
    EXPECT_TRUE(Options::ContestOptionCheck(0)) << "an unreadable contest mode changes nothing";
    push("Tirrolet|DDEServer!ContestMode", QStringLiteral("0"));
    EXPECT_FALSE(Options::ContestOptionCheck(0));
    EXPECT_FALSE(Options::RunCheck());
    EXPECT_FALSE(Options::AutoSetDateTimeCheck()) << "realtime entry goes back to its state before contest mode";
}

// Without a linker of its own, the links are automatic advises on the
// sibling's items over the DDE transport.
TEST(TirroletContestTransportLinks, PushedItemsReachTheContestSettings) {
    // Declared first, so it is destroyed last: the folder outlives both the variable that names it
    // and the peer.
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    const testsupport::ScopedEnvironment socketFolder("VARNOKE_DDE_DIR", sockets.path().toUtf8());
    DDEClientModule::ResetSiblingLinksState();
    Options::resetNeutralStore();
    {
        FakeDdePeer tirrolet(QStringLiteral("Tirrolet"));
        ASSERT_TRUE(tirrolet.serve({QStringLiteral("TirroletMain"), QStringLiteral("DDEServer"),
                                    QStringLiteral("TirroletSetup")}));
        tirrolet.setItem(QStringLiteral("TirroletMain"), QStringLiteral("TXSerialNumber"), QStringLiteral("001"));
        // Only the Tirrolet index connects, and what the client would send is dropped.
        DDEClientModule::SetConnector([](int index) { return index == kTirrolet; });
        DDEClientModule::SetSender([](int, const QString&, const QString&) {});
        DDEClientModule::Initialize();

        // The item held 001 before the links were made, so reading 017 proves that a later change
        // arrived.
        tirrolet.setItem(QStringLiteral("TirroletMain"), QStringLiteral("TXSerialNumber"), QStringLiteral("017"));
        QDeadlineTimer deadline(5000);
        // The change arrives through the event loop, so the wait must process events. It ends at
        // the value or after 5 s, and the check below decides which it was.
        while (Options::ContestTXSerialNumber() != QLatin1String("017") && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(Options::ContestTXSerialNumber(), "017");
        DDEClientModule::ResetSiblingLinksState();
        tirrolet.quit();
    }
    Options::resetNeutralStore();
}
