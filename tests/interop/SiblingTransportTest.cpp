// The links to the siblings over the DDE transport, each sibling played by a
// fake on its own thread: which siblings link, what their items bring, the
// lookup through the entity-lookup sibling and its one resend, and what a
// lost sibling leaves behind.
#include "InteropFixture.h"

#include "common/ErrorLogProbe.h"
#include "interop/InteropNotices.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/QuindleCommands.h"
#include "interop/siblings/XcvrHandshake.h"
#include "interop/siblings/SiblingStatusLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/dde/Frames.h"
#include "platform/dde/Link.h"
#include "support/SiblingPeers.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace DDEClientModule;
using SiblingPeers::Sibling;

namespace {

// Runs DDEClientModule over the real transport against fakes started with SiblingPeers::start. A
// fake has to run before Initialize, ConnectToServer or RetryDeadServers can link it; its item
// values then land in the boxes of the DDEClient form. Linking, lookups and RequestItem have their
// results ready on return, while later item changes, quits and start notices come from the fake's
// thread and need waitFor. Terminate ends the links, after which losses are ignored. The fixture
// records connection notices, scheduled retries and caption texts for the tests to compare.
class StatusLog final : public SiblingStatusLink {
public:
    StatusLog() {
        QObject::connect(&interopNotices(), &InteropNotices::siblingConnectionChanged, &context_,
                         [this](int index, bool connected) {
                             calls << QString::number(index) + (connected ? QStringLiteral(" up") : QStringLiteral(" down"));
                         });
    }
    void ScheduleServerRetry(int milliseconds) override { calls << QStringLiteral("retry in ") + QString::number(milliseconds); }
    void CancelServerRetry() override {}
    QStringList calls;

private:
    // Destroyed before calls, since it is declared later, so the connection ends before the list
    // it feeds.
    QObject context_;
};

// The status texts the main window's caption would show.
class Captions final {
public:
    explicit Captions(LogSession& session) {
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::statusTextChanged, [this](const QString& text) { shown << text; });
    }
    // Holds every text in order, including the empty one that clears the caption again.
    QStringList shown;
};

} // namespace

class SiblingTransportTest : public InteropTest {
protected:
    // The base fixture sets up first, so that clearing the connector and the sender afterwards has
    // the last word.
    void SetUp() override {
        InteropTest::SetUp();
        // The real transport: no connector or sender seams.
        SetConnector({});
        SetSender({});
    }
    void TearDown() override {
        // Ends the links before the base fixture is taken down. Some tests have already called
        // Terminate themselves, so it has to bear a second call.
        Terminate();
        InteropTest::TearDown();
    }
    // Runs events until the condition holds (the fakes answer on their own threads).
    static bool waitFor(const std::function<bool()>& condition) {
        // Returns as soon as the condition holds and gives up with false after 5 seconds, so a
        // long limit costs time only when a test fails.
        return QTest::qWaitFor(condition, 5000);
    }

    StatusLog status;
    ScopedLink<SiblingStatusLink> statusLink{status};
    // Declared before the link and the captions, which both refer to it.
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    Captions captions{freshSession};
};

TEST_F(SiblingTransportTest, TheRunningSiblingsAreLinkedAndTheOthersRetriedOnce) {
    auto quindle = SiblingPeers::start(Sibling::Quindle);
    auto pelvatch = SiblingPeers::start(Sibling::Pelvatch);
    Initialize();
    EXPECT_TRUE(ServerConnected(kQuindle));
    EXPECT_TRUE(ServerConnected(kPelvatch));
    // Only linked siblings appear in the caption, each by its short name.
    EXPECT_EQ(CorvelModule::GetInteropCaption(), QStringLiteral(" [QDL,PL]"));
    EXPECT_TRUE(GetPOTASOTALinked());
    for (int index : {kHaldrick, kWickmere, kSollurn, kTirrolet})
        EXPECT_TRUE(ServerDead(index)) << index;
    // One scheduling for each of the four siblings that are not running.
    EXPECT_EQ(status.calls.count(QStringLiteral("retry in 5000")), 4);

    // The items' values arrived with the links, and follow their changes.
    EXPECT_EQ(Options::DefaultQTHLatitude(), QStringLiteral("41.71"));
    EXPECT_EQ(Options::DefaultSFI(), QStringLiteral("150"));
    EXPECT_EQ(GetPelvatchVersion(), 712);
    quindle->setItem(QStringLiteral("QuindleMain"), QStringLiteral("RotorHeading"), QStringLiteral("270"));
    // The change is announced from the fake's thread and reaches the box only while events are
    // run.
    EXPECT_TRUE(waitFor([] { return ddeClient().RotorHeading.text() == QStringLiteral("270"); }));

    // A fresh value is fetched over the box's own link.
    RequestItem(kQuindle, ddeClient().AntPath, QStringLiteral("AntPath"));
    EXPECT_EQ(ddeClient().AntPath.text(), QStringLiteral("0"));

    // The retries find the others still absent: no further retry.
    status.calls.clear();
    RetryDeadServers();
    for (int index : {kHaldrick, kWickmere, kSollurn, kTirrolet}) {
        EXPECT_FALSE(ServerDead(index));
        EXPECT_FALSE(ServerConnected(index));
    }
    // The dead marks are gone as well, so a later RetryDeadServers would not try these siblings
    // again.
    EXPECT_FALSE(status.calls.contains(QStringLiteral("retry in 5000")));
}

TEST_F(SiblingTransportTest, WhatASiblingMustServeForItsLinking) {
    const struct {
        Sibling sibling;
        int index;
        // Names the fake does not serve. Some of them prevent the linking, others only leave a
        // feature off or a box unchanged.
        std::initializer_list<const char*> without;
        bool linked;
        // Compared only for a linked Quindle; in the other rows the value has no effect.
        bool potaSota;
    } cases[] = {
        {Sibling::Quindle, kQuindle, {"POTA", "SOTA"}, true, false},
        {Sibling::Quindle, kQuindle, {"QuindleConfig"}, false, false},
        {Sibling::Quindle, kQuindle, {"Grid2", "LotW", "UpdateVXOverrides"}, true, true},
        {Sibling::Pelvatch, kPelvatch, {"SpotDatabaseUI"}, false, false},
        {Sibling::Pelvatch, kPelvatch, {"Version"}, true, false},
        {Sibling::Haldrick, kHaldrick, {"XmitFreq", "RcvFreq", "RadioSplit"}, true, false},
        {Sibling::Haldrick, kHaldrick, {"CIV_HaldrickUI"}, false, false},
        {Sibling::Wickmere, kWickmere, {"CallbookResult"}, true, false},
        {Sibling::Tirrolet, kTirrolet, {"TirroletSetup"}, false, false},
    };
    for (const auto& c : cases) {
        ResetSiblingLinksState();
        // No fake runs yet, so this links nothing; the sibling under test is started below and
        // linked on its own by ConnectToServer.
        Initialize();
        // A marker that any value from the sibling would replace, so the Haldrick row without
        // RadioSplit can show that the box was left alone.
        ddeClient().RadioSplit.setText(QStringLiteral("old"));
        auto peer = SiblingPeers::start(c.sibling, c.without);
        ConnectToServer(c.index);
        EXPECT_EQ(ServerConnected(c.index), c.linked) << SiblingPeers::application(c.sibling).toStdString();
        if (!c.linked) {
            // A failed linking leaves the links opened before the failing
            // one as they are (each sibling's command link comes before it),
            // and the sibling lost.
            EXPECT_EQ(ddeClient().commandLink(c.index)->link().mode(), 1);
            // A failed linking counts as a loss, so the sibling is due for a retry.
            EXPECT_TRUE(ServerDead(c.index));
        }
        if (c.index == kQuindle && c.linked)
            EXPECT_EQ(GetPOTASOTALinked(), c.potaSota);
        if (c.index == kHaldrick && c.linked)
            EXPECT_EQ(ddeClient().RadioSplit.text(), QStringLiteral("old")) << "a split item not served";
        // Ends the links while the fake of this round still exists; it is destroyed when the loop
        // body ends.
        Terminate();
    }
}

// The last two digits are the second and third part of the version and whatever precedes them is
// the first, so 1234 reads as 12.3.4. The lowest usable version is 4.2.6, which makes 425 the
// nearest one refused.
TEST_F(SiblingTransportTest, TheRouteFinderVersionDecidesItsCallbook) {
    Options::SetCallbookKind(0);
    const struct {
        const char* version;
        const char* status;
        bool usable;
    } cases[] = {
        {"426", "Wickmere, version 4.2.6", true},
        {"1234", "Wickmere, version 12.3.4", true},
        {"425", "Wickmere is running, but its version is not 4.2.6 or later", false},
        {"", "Wickmere is running, but its version is not 4.2.6 or later", false},
    };
    auto wickmere = SiblingPeers::start(Sibling::Wickmere);
    for (const auto& c : cases) {
        // Set before Initialize because the version is read during linking. The fake keeps running
        // across the rounds, and Terminate below makes the next round link afresh.
        wickmere->setItem(QStringLiteral("DDEServer"), QStringLiteral("Version"), QString::fromLatin1(c.version));
        Initialize();
        // An unsuitable version only rules out the callbook; the link itself stands.
        EXPECT_TRUE(ServerConnected(kWickmere)) << c.version;
        EXPECT_EQ(GetWickmereStatus(), QString::fromLatin1(c.status));
        EXPECT_EQ(GetWickmereCallbookUsable(), c.usable) << c.version;
        Terminate();
    }
    EXPECT_EQ(ParseVersion(QString()), QStringLiteral("?"));
    // Missing parts count as 0, while an empty version gives a question mark instead of numbers.
    EXPECT_EQ(ParseVersion(QStringLiteral("7")), QStringLiteral("0.0.7"));
    // A retryable error earns a command its one resend. The refusals further down in this file
    // arrive as 285.
    EXPECT_TRUE(RetryableError(285));
    EXPECT_TRUE(RetryableError(286));
    EXPECT_FALSE(RetryableError(282));
}

TEST_F(SiblingTransportTest, ALookupThroughTheEntityLookupSiblingReadsItsAnswer) {
    auto quindle = SiblingPeers::start(Sibling::Quindle);
    SiblingPeers::setLookupAnswers(
        *quindle, {{QStringLiteral("VK9LH"),
                    {{QStringLiteral("DXCCID"), QStringLiteral("147")}, {QStringLiteral("Primary"), QStringLiteral("XX")},
                     {QStringLiteral("DXCCPrefix"), QStringLiteral("VK9L")}}},
                   {QStringLiteral("K1ABC"),
                    {{QStringLiteral("DXCCID"), QStringLiteral("291")}, {QStringLiteral("Primary"), QStringLiteral("CT")},
                     {QStringLiteral("DXCCPrefix"), QStringLiteral("K")},
                     {QStringLiteral("SpecialCallsignTags"), QStringLiteral("X")}}}});
    Initialize();
    DDEClient& client = ddeClient();
    // Neither answer of the fake contains a Location, so this text shows whether a lookup touches
    // boxes that were not answered.
    client.Location.setText(QStringLiteral("kept"));

    Lookup(QStringLiteral("K1ABC"), QString());
    EXPECT_EQ(client.DXCCID.text(), QStringLiteral("291"));
    EXPECT_EQ(client.Primary.text(), QStringLiteral("CT"));
    EXPECT_EQ(client.SpecialCallsignTags.text(), QStringLiteral("X"));
    EXPECT_EQ(client.Location.text(), QStringLiteral("kept"));
    // The command starts with the three-digit index of the sibling, here 003, followed by the
    // command word and the callsign. The fake records it behind the topic it came in on.
    EXPECT_TRUE(quindle->executes().contains(QStringLiteral("DDEServer:003lookupK1ABC")));

    // The answer's primary is corrected for the entities that have a fixed one;
    // a refused command is resent once with a longer time-out.
    quindle->answerNext(QStringLiteral("DDEServer"), FakeDdePeer::Answer::Nack);
    captions.shown.clear();
    PrefixLookup(QStringLiteral("VK9LH"), QStringLiteral("VK9L"), true, true, QString());
    EXPECT_EQ(client.DXCCID.text(), QStringLiteral("147"));
    // The fake answers XX as primary; entity 147 has a fixed one, which replaces it.
    EXPECT_EQ(client.Primary.text(), QStringLiteral("NSW"));
    // The empty second text removes the message once the resend is done.
    EXPECT_EQ(captions.shown, (QStringList{QStringLiteral("resending PrefixLookup message to Quindle"), QString()}));
    EXPECT_EQ(client.QuindleDDECommand.link().timeout(), 100);
    EXPECT_TRUE(ServerConnected(kQuindle));
    // Each field states the length of its value, as in prefix:4 for VK9L and call:5 for VK9LH. The
    // count of 2 is the refused command and its identical resend.
    EXPECT_EQ(quindle->executes().count(QStringLiteral("DDEServer:003prefixlookup<prefix:4>VK9L<call:5>VK9LH"
                                                        "<ignorable:3>MLO<updatemapinfo:1>Y")),
              2);

    // An award status goes by the same rule, under its own name.
    quindle->answerNext(QStringLiteral("DDEServer"), FakeDdePeer::Answer::Nack);
    captions.shown.clear();
    QuindleUpdateStatus(QStringLiteral("291"), QStringLiteral("W"));
    EXPECT_EQ(captions.shown, (QStringList{QStringLiteral("resending UpdateStatus message to Quindle"), QString()}));
    EXPECT_TRUE(ServerConnected(kQuindle));

    // A resend that fails too gives the sibling up: the local answer stands,
    // and the debug log says why the local resolver ran.
    quindle->answerNext(QStringLiteral("DDEServer"), FakeDdePeer::Answer::Nack, 2);
    {
        ErrorLogProbe log(true);
        Lookup(QStringLiteral("K1ABC"), QString());
        EXPECT_TRUE(log.text().contains(QStringLiteral("DDEClient.Lookup invoking CorvelModule.Lookup because theError = 285")))
            << log.text().toStdString();
    }
    EXPECT_FALSE(ServerConnected(kQuindle));
    EXPECT_TRUE(ServerDead(kQuindle));
    // The fake's answer for K1ABC carries the tag X, so an empty text shows that the result did
    // not come from the sibling.
    EXPECT_EQ(client.SpecialCallsignTags.text(), QString());
}

TEST_F(SiblingTransportTest, ASiblingThatQuitsIsMarkedLostOnceAndRetried) {
    auto quindle = SiblingPeers::start(Sibling::Quindle);
    auto haldrick = SiblingPeers::start(Sibling::Haldrick);
    Initialize();
    EXPECT_EQ(CorvelModule::GetInteropCaption(), QStringLiteral(" [HD,QDL]"));
    status.calls.clear();
    haldrick->quit();
    // The quit happens on the fake's side, so the loss is noticed only while events run.
    EXPECT_TRUE(waitFor([] { return !ServerConnected(kHaldrick); }));
    EXPECT_EQ(CorvelModule::GetInteropCaption(), QStringLiteral(" [QDL]"));
    // Losing Haldrick sets the flag back to N, the value at which SyncIcom sends nothing.
    EXPECT_EQ(ddeClient().SyncIcomFlag.text(), QStringLiteral("N"));
    EXPECT_TRUE(ServerDead(kHaldrick));
    EXPECT_TRUE(status.calls.contains(QStringLiteral("retry in 5000")));

    // Back before the retry: linked again and its values read afresh.
    haldrick = SiblingPeers::start(Sibling::Haldrick);
    // Set on the new fake before the retry, so finding 7010 in the box proves that linking read
    // the item again instead of keeping an old value.
    haldrick->setItem(QStringLiteral("CIV_HaldrickUI"), QStringLiteral("FreqDisplay"), QStringLiteral("7010"));
    RetryDeadServers();
    EXPECT_TRUE(ServerConnected(kHaldrick));
    EXPECT_EQ(ddeClient().Freq.text(), QStringLiteral("7010"));

    // After the links end nothing is recorded any more.
    Terminate();
    status.calls.clear();
    quindle->quit();
    SetServerConnected(kQuindle, false);
    // Gives notices still under way from the fake's thread time to arrive; without the wait the
    // list could be empty merely because it was checked too early.
    QTest::qWait(50);
    EXPECT_TRUE(status.calls.isEmpty());
}

TEST_F(SiblingTransportTest, ASiblingThatStartsLaterIsLinkedWhenItAnnouncesItself) {
    ErrorLogProbe log;
    DDEServerModule::ResetDDEServerState();
    // This program has to serve its own topic, since the sibling announces itself by sending a
    // command to it.
    DDEServerModule::Initialize();
    Initialize();
    // Uses up the one retry, so the link made further down can only come from the announcement.
    RetryDeadServers();
    EXPECT_FALSE(ServerDead(kQuindle)) << "the single retry found nothing";

    auto quindle = SiblingPeers::start(Sibling::Quindle);
    const QString topic = QStringLiteral("Varnoke|DDEClient");
    // The notice is a three-digit index followed by the word start in either case. A result of 0
    // means it was taken; the linking comes later, hence the wait below.
    EXPECT_EQ(quindle->execute(topic, QStringLiteral("003START")), 0);
    EXPECT_TRUE(waitFor([] { return ServerConnected(kQuindle); }));
    EXPECT_EQ(CorvelModule::GetInteropCaption(), QStringLiteral(" [QDL]"));

    // Only start notices are taken; a notice from this program's own index links nothing.
    EXPECT_EQ(quindle->execute(topic, QStringLiteral("003stop")), platform::dde::kRefused);
    EXPECT_EQ(quindle->execute(topic, QStringLiteral("001start")), 0);
    // A notice without a numeric index is refused. Of the two refusals here only one leaves a
    // report in the log, as the count below shows.
    EXPECT_EQ(quindle->execute(topic, QStringLiteral("xyzstart")), platform::dde::kRefused);
    EXPECT_EQ(log.count(QStringLiteral("DDEClient.Form_LinkExecute")), 1);
    // Lets any linking that the notices might have set off run before the caption is compared
    // again.
    QTest::qWait(20);
    EXPECT_EQ(CorvelModule::GetInteropCaption(), QStringLiteral(" [QDL]"));
    DDEServerModule::Terminate();
    DDEServerModule::ResetDDEServerState();
}

TEST_F(SiblingTransportTest, TheTransceiverHandshakeWaitsForItsFlag) {
    auto haldrick = SiblingPeers::start(Sibling::Haldrick);
    Initialize();
    EXPECT_EQ(ddeClient().SyncIcomFlag.text(), QStringLiteral("N"));
    SyncIcom();
    EXPECT_TRUE(haldrick->executes().isEmpty()) << "no handshake while the flag reads N";

    // Idle: the sibling answers "syncicom" with S and goes idle again a
    // moment later; each wait ends as soon as the flag reads what it waits for.
    haldrick->handleExecute(QStringLiteral("DDEServer"), [](FakeDdePeer& peer, const QString& text) {
        if (text == QLatin1String("000syncicom")) {
            peer.setItem(QStringLiteral("DDEServer"), QStringLiteral("SyncIcomFlag"), QStringLiteral("S"));
            QTimer::singleShot(30, [&peer] {
                peer.setItem(QStringLiteral("DDEServer"), QStringLiteral("SyncIcomFlag"), QStringLiteral("I"));
            });
        }
        return FakeDdePeer::Answer::Ack;
    });
    haldrick->setItem(QStringLiteral("DDEServer"), QStringLiteral("SyncIcomFlag"), QStringLiteral("I"));
    // SyncIcom looks at the flag in this program's own box, so the new value must have arrived
    // there before the call.
    EXPECT_TRUE(waitFor([] { return ddeClient().SyncIcomFlag.text() == QStringLiteral("I"); }));
    QElapsedTimer handshake;
    handshake.start();
    SyncIcom();
    // The exchange needs little more than the 30 milliseconds of the timer, so only a wait that
    // missed its flag value could take this long.
    EXPECT_LT(handshake.elapsed(), 2500) << "a wait ran to its limit";
    // Exactly one command went out, counting from the start of the fake: linking sent none, and
    // neither did the call made while the flag read N.
    EXPECT_EQ(haldrick->executes(), QStringList{QStringLiteral("DDEServer:000syncicom")});
    EXPECT_EQ(ddeClient().SyncIcomFlag.text(), QStringLiteral("I"));
}
