// The sibling links as the main window follows them: links that come up and
// go down, the one retry of a link that died, and the transceiver's items
// carried on to the QSO being entered.
#include "InteropFixture.h"

#include "interop/InteropNotices.h"
#include "interop/dde/DDEClient.h"
#include "platform/core/Clock.h"
#include "interop/siblings/SiblingStatusLink.h"
#include "interop/siblings/TransceiverUpdatesLink.h"

#include <utility>

using namespace DDEClientModule;

class SiblingLinksTest : public InteropTest {};

namespace {

// What the main window was asked to show and schedule, in order.
class StatusRecorder final : public SiblingStatusLink {
public:
    StatusRecorder() {
        QObject::connect(&interopNotices(), &InteropNotices::siblingConnectionChanged, &context_,
                         [this](int index, bool connected) {
                             calls << QString::number(index) + (connected ? QStringLiteral(" up") : QStringLiteral(" down"));
                         });
    }
    void ScheduleServerRetry(int milliseconds) override { calls << QStringLiteral("retry in ") + QString::number(milliseconds); }
    void CancelServerRetry() override { calls << QStringLiteral("retry cancelled"); }
    void ConveyAllUDFSettings() override { calls << QStringLiteral("user items conveyed"); }
    QStringList take() { return std::exchange(calls, {}); }
    QStringList calls;

private:
    QObject context_;
};

class UpdatesRecorder final : public TransceiverUpdatesLink {
public:
    void UpdateXcvrFreqs() override { calls << QStringLiteral("freqs"); }
    void UpdateXcvrMode() override { calls << QStringLiteral("mode"); }
    void UpdateXcvrSatName(const QString& satName) override { calls << QStringLiteral("sat name ") + satName; }
    void UpdateXcvrSatMode(const QString& satMode) override { calls << QStringLiteral("sat mode ") + satMode; }
    QStringList take() { return std::exchange(calls, {}); }
    QStringList calls;
};

QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromLatin1(text);
    return out;
}

} // namespace

TEST_F(SiblingLinksTest, ALinkThatDiesIsRetriedOnceUnlessTheProgramIsShuttingDown) {
    StatusRecorder status;
    ScopedLink<SiblingStatusLink> statusLink(status);
    ShutdownFlag shutdown;
    ScopedLink<ShutdownLink> shutdownLink(shutdown);
    // Linked in their order; each that is not running is retried once.
    startLinks({kQuindle, kPelvatch});
    EXPECT_EQ(status.take(), list({"3 up", "0 down", "retry in 5000", "4 up", "2 down", "retry in 5000", "6 down",
                                   "retry in 5000", "5 down", "retry in 5000"}));
    RetryDeadServers();
    EXPECT_EQ(status.take(), list({"retry cancelled", "0 down", "2 down", "5 down", "6 down"}));
    for (int index : {kHaldrick, kWickmere, kSollurn, kTirrolet})
        EXPECT_FALSE(ServerDead(index)) << "a failed retry is not repeated";

    // A link that was up dies: retried once, 5 seconds later, and found again.
    SetServerConnected(kPelvatch, false);
    EXPECT_EQ(status.take(), list({"4 down", "retry in 5000"}));
    EXPECT_TRUE(ServerDead(kPelvatch));
    RetryDeadServers();
    EXPECT_EQ(status.take(), list({"retry cancelled", "4 up"}));
    EXPECT_TRUE(ServerConnected(kPelvatch));

    // It dies again and the retry does not find it: nothing further.
    running.remove(kPelvatch);
    SetServerConnected(kPelvatch, false);
    RetryDeadServers();
    EXPECT_EQ(status.take(), list({"4 down", "retry in 5000", "retry cancelled", "4 down"}));
    EXPECT_FALSE(ServerConnected(kPelvatch));
    EXPECT_FALSE(ServerDead(kPelvatch));

    // It announces its start before the retry: linked at once, and linked
    // once more when the retry comes.
    running.insert(kPelvatch);
    SetServerConnected(kPelvatch, false);
    ConnectToServer(kPelvatch);
    EXPECT_TRUE(ServerConnected(kPelvatch));
    EXPECT_TRUE(ServerDead(kPelvatch));
    RetryDeadServers();
    EXPECT_EQ(status.take(), list({"4 down", "retry in 5000", "4 up", "retry cancelled", "4 up"}));
    EXPECT_TRUE(ServerConnected(kPelvatch));
    EXPECT_FALSE(ServerDead(kPelvatch));

    // No retry while shutting down.
    shutdown.terminating = true;
    SetServerConnected(kQuindle, false);
    RetryDeadServers();
    EXPECT_EQ(status.take(), list({"3 down"}));
    EXPECT_FALSE(ServerDead(kQuindle));
}

TEST_F(SiblingLinksTest, TheEntityLookupSiblingsLinkStartsItsNewLogNoticeInTheDebugLog) {
    const QString line = QStringLiteral("DDEClientModule.SetServerConnected: starting QuindleNewlogTimer");
    const int before = errorLines(line);
    Common::SetDebug(true);
    startLinks({kQuindle, kPelvatch});
    SetServerConnected(kPelvatch, true);
    SetServerConnected(kQuindle, false);
    Common::SetDebug(false);
    EXPECT_EQ(errorLines(line), before + 1);
}

TEST_F(SiblingLinksTest, TheTransceiverItemsReachTheQSOAsTheSplitStateSays) {
    UpdatesRecorder updates;
    ScopedLink<TransceiverUpdatesLink> updatesLink(updates);
    DDEClient& client = ddeClient();
    const struct {
        const char* split;
        platform::forms::TextBox DDEClient::*box;
        bool updatesFreqs;
    } cases[] = {
        {"0", &DDEClient::Freq, true},    {"0", &DDEClient::TXFreq, false}, {"0", &DDEClient::RXFreq, false},
        {"1", &DDEClient::Freq, false},   {"1", &DDEClient::TXFreq, true},  {"1", &DDEClient::RXFreq, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        client.RadioSplit.setText(QString::fromLatin1(c.split));
        updates.take();
        (client.*c.box).setText(QString::number(14000 + ++n));
        EXPECT_EQ(updates.take(), c.updatesFreqs ? list({"freqs"}) : QStringList())
            << "split " << c.split << ", case " << n;
    }
    client.RadioSplit.setText(QStringLiteral("2"));
    EXPECT_EQ(updates.take(), list({"freqs"})) << "a split change always goes on";

    client.Mode.setText(QStringLiteral("USB"));
    client.SatName.setText(QStringLiteral("AO-7"));
    client.SatMode.setText(QStringLiteral("A"));
    EXPECT_EQ(updates.take(), list({"mode", "sat name AO-7", "sat mode A"}));
}

TEST_F(SiblingLinksTest, TheDigitalModeSiblingGetsTheUserItemsAMomentAfterItComesUp) {
    platform::ManualClock clock;
    platform::Clock::install(&clock);
    StatusRecorder status;
    ScopedLink<SiblingStatusLink> statusLink(status);
    startLinks({kTirrolet});
    status.take();
    clock.advance(199);
    EXPECT_TRUE(status.take().isEmpty());
    clock.advance(1);
    EXPECT_EQ(status.take(), list({"user items conveyed"}));
    clock.advance(1000);
    EXPECT_TRUE(status.take().isEmpty()) << "once";
    platform::forms::destroyDefaultInstances();
    platform::Clock::install(nullptr);
}
