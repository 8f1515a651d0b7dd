// The sibling links as the main window follows them: links that come up and
// go down, the one retry of a link that died, and the transceiver's items
// carried on to the QSO being entered.
#include "InteropFixture.h"

#include "interop/InteropNotices.h"
#include "interop/dde/DDEClient.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "interop/siblings/SiblingStatusLink.h"
#include "interop/siblings/TransceiverUpdatesLink.h"
#include "logdb/Items.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/qso/QSOEditState.h"

#include <QWidget>
#include <utility>

using namespace DDEClientModule;

// Drives the link bookkeeping of DDEClientModule by hand: the fixture's startLinks sets which
// siblings count as running, and the tests then call SetServerConnected, ConnectToServer and
// RetryDeadServers themselves. Recorders registered through ScopedLink turn each callback into a
// line of text, and take() hands over the lines and empties the list, so a comparison covers only
// what happened since the one before. The item tests instead set texts on the DDEClient form and
// read what arrives in a recorder or in a set of boxes. The steps within a test build on the link
// state left by earlier steps, so their order matters.
class SiblingLinksTest : public InteropTest {};

namespace {

// What the main window was asked to show and schedule, in order.
class StatusRecorder final : public SiblingStatusLink {
public:
    StatusRecorder() {
        // The connection notices go into the same list as the callbacks below, so a test can check
        // their order relative to each other. An index of 4 that comes up is recorded as "4 up".
        QObject::connect(&interopNotices(), &InteropNotices::siblingConnectionChanged, &context_,
                         [this](int index, bool connected) {
                             calls << QString::number(index) + (connected ? QStringLiteral(" up") : QStringLiteral(" down"));
                         });
    }
    void ScheduleServerRetry(int milliseconds) override { calls << QStringLiteral("retry in ") + QString::number(milliseconds); }
    void CancelServerRetry() override { calls << QStringLiteral("retry cancelled"); }
    void ConveyAllUDFSettings() override { calls << QStringLiteral("user items conveyed"); }
    // Leaves an empty list behind, so a line that one comparison has seen cannot satisfy the next.
    QStringList take() { return std::exchange(calls, {}); }
    QStringList calls;

private:
    // Receiver of the connection made in the constructor. It is declared after calls and therefore
    // destroyed before it, which ends the connection while the list the lambda writes to still
    // exists.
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

// Follows one sibling through each way a retry can end: found, not found, already linked again,
// and suppressed by shutdown.
TEST_F(SiblingLinksTest, ALinkThatDiesIsRetriedOnceUnlessTheProgramIsShuttingDown) {
    StatusRecorder status;
    ScopedLink<SiblingStatusLink> statusLink(status);
    ShutdownFlag shutdown;
    ScopedLink<ShutdownLink> shutdownLink(shutdown);
    // Linked in their order; each that is not running is retried once.
    startLinks({kQuindle, kPelvatch});
    // A link that fails gives two lines, the notice and the scheduling. The siblings are tried in
    // the order 3, 0, 4, 2, 6, 5, which is not the order of their indexes.
    EXPECT_EQ(status.take(), list({"3 up", "0 down", "retry in 5000", "4 up", "2 down", "retry in 5000", "6 down",
                                   "retry in 5000", "5 down", "retry in 5000"}));
    // The pending retry is cancelled first, then the dead siblings are tried by ascending index. A
    // failure here gives a "down" without a new "retry in 5000", and it clears the dead mark, so
    // the next call has nothing left to try.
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
    // Pelvatch was taken out of running above, so this attempt fails. The second "4 down" below
    // comes from the attempt, the first from the loss itself.
    RetryDeadServers();
    EXPECT_EQ(status.take(), list({"4 down", "retry in 5000", "retry cancelled", "4 down"}));
    EXPECT_FALSE(ServerConnected(kPelvatch));
    EXPECT_FALSE(ServerDead(kPelvatch));

    // It announces its start before the retry: linked at once, and linked
    // once more when the retry comes.
    running.insert(kPelvatch);
    SetServerConnected(kPelvatch, false);
    // Linking this way leaves the dead mark set, so the sibling is connected and dead at the same
    // time until the retry runs. That is why "4 up" appears twice in the list below.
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
    // With the loss never marked dead there is nothing to retry, and the list below does not even
    // hold a "retry cancelled".
    RetryDeadServers();
    EXPECT_EQ(status.take(), list({"3 down"}));
    EXPECT_FALSE(ServerDead(kQuindle));
}

TEST_F(SiblingLinksTest, TheEntityLookupSiblingsLinkStartsItsNewLogNoticeInTheDebugLog) {
    const QString line = QStringLiteral("DDEClientModule.SetServerConnected: starting QuindleNewlogTimer");
    // The log may already hold such lines, so the test compares against the count before it
    // started.
    const int before = errorLines(line);
    Common::SetDebug(true);
    startLinks({kQuindle, kPelvatch});
    // Neither another sibling coming up nor Quindle going down may add the line; the count rises
    // by one for Quindle coming up in startLinks.
    SetServerConnected(kPelvatch, true);
    SetServerConnected(kQuindle, false);
    Common::SetDebug(false);
    EXPECT_EQ(errorLines(line), before + 1);
}

TEST_F(SiblingLinksTest, AtShutdownBothLinkedSiblingsAreToldNoLogIsOpen) {
    startLinks({kQuindle, kPelvatch});
    // Installed after startLinks, so the linking itself is not disturbed by the error. From here
    // on a command to Quindle throws, and one to any other sibling is recorded as index, command
    // and argument.
    DDEClientModule::SetSender([this](int index, const QString& command, const QString& argument) {
        if (index == kQuindle)
            throw platform::Error(286, QStringLiteral("no answer"));
        sent << QString::number(index) + QLatin1Char(' ') + command + QLatin1Char(' ') + argument;
    });
    // Drops whatever linking has sent, leaving only the commands of the shutdown.
    sent.clear();
    Terminate();
    // The argument of newlog is empty, which leaves the trailing space in the expected text.
    EXPECT_EQ(sent, QStringList{QStringLiteral("4 newlog ")}) << "also when the entity-lookup sibling fails";
    // After it, a lost link changes nothing.
    SetServerConnected(kPelvatch, false);
    EXPECT_TRUE(ServerConnected(kPelvatch));
}

TEST_F(SiblingLinksTest, TheTransceiverItemsReachTheQSOAsTheSplitStateSays) {
    UpdatesRecorder updates;
    ScopedLink<TransceiverUpdatesLink> updatesLink(updates);
    DDEClient& client = ddeClient();
    const struct {
        const char* split;
        // A pointer to member, so one loop can set a different box of the form for each row.
        platform::forms::TextBox DDEClient::*box;
        bool updatesFreqs;
    } cases[] = {
        {"0", &DDEClient::Freq, true},    {"0", &DDEClient::TXFreq, false}, {"0", &DDEClient::RXFreq, false},
        {"1", &DDEClient::Freq, false},   {"1", &DDEClient::TXFreq, true},  {"1", &DDEClient::RXFreq, true},
    };
    int n = 0;
    // While the split reads 0 only Freq passes its change on; while it reads 1 only TXFreq and
    // RXFreq do.
    for (const auto& c : cases) {
        client.RadioSplit.setText(QString::fromLatin1(c.split));
        // Discards the update that setting RadioSplit has just caused, which would otherwise be
        // counted for the box under test.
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
    // Must be installed before the links start, so that the delay is measured on the clock the
    // test advances.
    platform::Clock::install(&clock);
    StatusRecorder status;
    ScopedLink<SiblingStatusLink> statusLink(status);
    startLinks({kTirrolet});
    // Discards the notices and retries of the linking; only the delayed call is of interest.
    status.take();
    // The delay is 200 milliseconds: nothing has happened at 199, and the one further millisecond
    // triggers the call.
    clock.advance(199);
    EXPECT_TRUE(status.take().isEmpty());
    clock.advance(1);
    EXPECT_EQ(status.take(), list({"user items conveyed"}));
    clock.advance(1000);
    EXPECT_TRUE(status.take().isEmpty()) << "once";
    // The default form instances go while the manual clock is still installed. The clock is a
    // local object, so it has to be uninstalled before the test returns.
    platform::forms::destroyDefaultInstances();
    platform::Clock::install(nullptr);
}

// The entity-lookup sibling's rotator heading and antenna path carried into
// the QSO being entered in the main window.

namespace rotoritemstest {

// The main window's path, azimuth and distance boxes, and its Edit lock.
class MainQSOBoxes final : public ItemBoxesLink {
public:
    MainQSOBoxes() {
        for (int item : {Item::ANT_PATH, Item::ANT_AZ, Item::DISTANCE})
            boxes.add(item, &host);
    }
    platform::forms::ControlArray<platform::forms::TextBox>& Fieldbox() override { return boxes; }
    bool GetEditVisible() override { return locked; }
    QString text(int item) { return boxes[item].text(); }
    // Declared before boxes, so it exists when they are added and is destroyed after them.
    QWidget host;
    platform::forms::ControlArray<platform::forms::TextBox> boxes;
    // Returned by GetEditVisible; while true, sibling items must leave the boxes alone.
    bool locked = false;
};

// The azimuth and distance that the QSO's grid square gives.
class GridVector final : public TransceiverUpdatesLink {
public:
    GridVector(MainQSOBoxes& boxes) : boxes_(boxes) {}
    // Writes both boxes at once, as a fresh calculation would. A test sets azimuth beforehand to
    // choose what the heading is compared with.
    void UpdateVectorFieldboxesFromGrid() override {
        boxes_.boxes[Item::ANT_AZ].setText(azimuth);
        boxes_.boxes[Item::DISTANCE].setText(QStringLiteral("1234"));
    }
    QString azimuth;

private:
    MainQSOBoxes& boxes_;
};

} // namespace rotoritemstest
using namespace rotoritemstest;

class RotorItemsTest : public InteropTest {
protected:
    void SetUp() override {
        InteropTest::SetUp();
        startLinks({kQuindle});
        // The main window's QSO has to be marked active for these tests; TearDown takes the mark
        // back before the fixture ends.
        CorvelModule::SetMainQSOActive(true);
    }
    void TearDown() override {
        CorvelModule::SetMainQSOActive(false);
        InteropTest::TearDown();
    }
    void heading(const QString& degrees) { ddeClient().RotorHeading.setText(degrees); }

    MainQSOBoxes boxes;
    // The links are members, so they are in place before SetUp starts the siblings, and each is
    // declared after the object it refers to.
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
    GridVector vector{boxes};
    ScopedLink<TransceiverUpdatesLink> vectorLink{vector};
};

// A heading first has the grid vector written, then replaces the azimuth, and resets the distance
// to 0 if the two directions differ by ten degrees or more.
TEST_F(RotorItemsTest, TheHeadingIsTheAzimuthAndTheDistanceStaysOnlyWithinTenDegrees) {
    const struct {
        const char* computed;
        const char* heading;
        const char* distance;
    } cases[] = {
        {"100", "105", "1234"}, {"100", "200", "0"}, {"355", "2", "1234"}, {"", "90", "1234"}, {"100", "110", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.computed) + " " + c.heading);
        vector.azimuth = QLatin1String(c.computed);
        heading(QLatin1String(c.heading));
        EXPECT_EQ(boxes.text(Item::ANT_AZ), QLatin1String(c.heading));
        EXPECT_EQ(boxes.text(Item::DISTANCE), QLatin1String(c.distance));
    }
    // An azimuth that is no number ends the handling with a report.
    vector.azimuth = QStringLiteral("n/a");
    const int reported = errorLines(QStringLiteral("DDEClient.RotorHeading_Change"));
    heading(QStringLiteral("45"));
    // The grid's text is in the box but the heading is not, so the handling stopped between the
    // two writes.
    EXPECT_EQ(boxes.text(Item::ANT_AZ), QStringLiteral("n/a"));
    EXPECT_EQ(errorLines(QStringLiteral("DDEClient.RotorHeading_Change")), reported + 1);
    // A heading that is no number is recorded and leaves the items alone.
    heading(QStringLiteral("west"));
    EXPECT_EQ(boxes.text(Item::ANT_AZ), QStringLiteral("n/a"));
}

TEST_F(RotorItemsTest, TheHeadingFillsOnlyAnEmptyPathAndThePathItemOverwritesIt) {
    ddeClient().AntPath.setText(QStringLiteral("2"));
    EXPECT_EQ(boxes.text(Item::ANT_PATH), QStringLiteral("L"));
    // Emptied so that the next heading has a path to fill; the sibling's path still reads 2, which
    // stands for L.
    boxes.boxes[Item::ANT_PATH].setText(QString());
    vector.azimuth = QStringLiteral("90");
    heading(QStringLiteral("90"));
    EXPECT_EQ(boxes.text(Item::ANT_PATH), QStringLiteral("L")) << "an empty path from the sibling's path";
    ddeClient().AntPath.setText(QStringLiteral("1"));
    EXPECT_EQ(boxes.text(Item::ANT_PATH), QStringLiteral("S")) << "the path item overwrites";
    // The box still reads S after this text and the heading that follows, so neither replaced it.
    // The texts that did set the box above are 2 and 1.
    ddeClient().AntPath.setText(QStringLiteral("L"));
    heading(QStringLiteral("95"));
    EXPECT_EQ(boxes.text(Item::ANT_PATH), QStringLiteral("S")) << "a heading never overwrites a path";

    // Locked for editing: nothing of the main window changes.
    boxes.locked = true;
    heading(QStringLiteral("180"));
    ddeClient().AntPath.setText(QStringLiteral("2"));
    // The grid vector would still give 90, so 95 shows that neither the heading nor the grid
    // calculation wrote to the box.
    EXPECT_EQ(boxes.text(Item::ANT_AZ), QStringLiteral("95"));
    EXPECT_EQ(boxes.text(Item::ANT_PATH), QStringLiteral("S"));
}
