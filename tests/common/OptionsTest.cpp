/*
 * Checks how option accessors reach their store, how a read hold keeps values between pauses, and
 * how a link falls back to a neutral object. An accessor asks the installed store, or the neutral
 * one when none is installed. Both are shared by the whole process, so the fixture clears them
 * before each test, and a test that installs a local store must uninstall it before that object
 * goes out of scope. The link test follows the same idea, with scopes that put the previous object
 * back.
 */
#include "common/Link.h"
#include "common/Options.h"
#include "platform/core/PauseHooks.h"

#include <gtest/gtest.h>

namespace {

// Uninstalls any store before clearing the neutral one, so that each test starts with the
// accessors on empty neutral values. TearDown clears only those values, which is why the tests
// that install a store pass nullptr again themselves.
class OptionsNeutral : public ::testing::Test {
protected:
    void SetUp() override {
        Options::installStore(nullptr);
        Options::resetNeutralStore();
    }
    void TearDown() override { Options::resetNeutralStore(); }
};

} // namespace

TEST_F(OptionsNeutral, KeepsEachKindOfOptionUntilReset) {
    EXPECT_FALSE(Options::AutoProgressRecomputeCheck());
    EXPECT_EQ(Options::MyCallsign(), QString());
    // An unset choice reads -1, which keeps it apart from index 0.
    EXPECT_EQ(Options::DistanceUnit(), -1);

    Options::SetAutoProgressRecomputeCheck(true);
    Options::SetMyCallsign(QStringLiteral("K1ABC"));
    Options::SetDistanceUnit(1);
    Options::SetRealtimeProgressDisplayCheck(3, true);
    Options::SetDefaultTXPowerByBand(2, QStringLiteral("100"));

    EXPECT_TRUE(Options::AutoProgressRecomputeCheck());
    EXPECT_EQ(Options::MyCallsign(), "K1ABC");
    EXPECT_EQ(Options::DistanceUnit(), 1);
    EXPECT_TRUE(Options::RealtimeProgressDisplayCheck(3));
    EXPECT_FALSE(Options::RealtimeProgressDisplayCheck(2)) << "elements of an array are kept apart";
    EXPECT_EQ(Options::DefaultTXPowerByBand(2), "100");
    EXPECT_EQ(Options::DefaultTXPowerByBand(3), QString());
    EXPECT_FALSE(Options::WAZProgressDisplayCheck()) << "options are kept apart";

    Options::resetNeutralStore();
    EXPECT_FALSE(Options::AutoProgressRecomputeCheck());
    EXPECT_EQ(Options::MyCallsign(), QString());
}

TEST_F(OptionsNeutral, AnInstalledStoreAnswersUntilUninstalled) {
    // Answers true for a single key, so the false from RunCheck shows that the accessor passes its
    // own key on.
    struct Fixed : Options::Store {
        bool check(Options::Key key, int) override { return key == Options::Key::CBAReportCheck; }
        QString text(Options::Key, int) override { return QStringLiteral("fixed"); }
    } fixed;
    // Puts false in the neutral store first: the true read next can then come only from the
    // installed store, and the false after uninstalling is the neutral answer again.
    Options::SetCBAReportCheck(false);
    Options::installStore(&fixed);
    EXPECT_TRUE(Options::CBAReportCheck());
    EXPECT_FALSE(Options::RunCheck());
    EXPECT_EQ(Options::LotWName(), "fixed");
    Options::installStore(nullptr);
    EXPECT_FALSE(Options::CBAReportCheck());
}

TEST_F(OptionsNeutral, AReadHoldKeepsEachReadFromOnePauseToTheNext) {
    // Counts the reads that reach it; its values change behind the
    // accessors' back, as a control the operator changes at a pause.
    struct Counted : Options::Store {
        int reads = 0;
        bool checked = false;
        QString call = QStringLiteral("K1ABC");
        // The comma operator counts the read first and then returns the value, here and in the two
        // overrides below.
        bool check(Options::Key, int) override { return ++reads, checked; }
        QString text(Options::Key, int) override { return ++reads, call; }
        int choice(Options::Key) override { return ++reads, 2; }
        // Ignores the key, so a write to any text option changes what every text read returns.
        void setText(Options::Key, int, const QString& value) override { call = value; }
    } counted;
    Options::installStore(&counted);
    {
        // Creating the hold keeps nothing yet, so both reads of the same option reach the store.
        // Keeping starts with turn().
        Options::ReadHold hold;
        Options::MyCallsign();
        Options::MyCallsign();
        EXPECT_EQ(counted.reads, 2) << "nothing kept before the loop's first turn";

        hold.turn();
        // Zeroed after the turn so that only the loop below is counted.
        counted.reads = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Options::MyCallsign(), "K1ABC");
            EXPECT_FALSE(Options::DXCCQRPCheck());
            EXPECT_FALSE(Options::RealtimeProgressDisplayCheck(1));
            EXPECT_EQ(Options::DistanceUnit(), 2);
            Options::UDFCaption(1);
        }
        // Three rounds read four kept options once each, and UDFCaption goes to the store in all
        // three: 4 + 3 = 7.
        EXPECT_EQ(counted.reads, 4 + 3) << "each once, the user items' every time";

        // A write through an accessor is read back.
        Options::SetMyCallsign(QStringLiteral("W1AW"));
        // The old "K1ABC" was being kept, so the write has to replace or drop the kept text as
        // well as reach the store.
        EXPECT_EQ(Options::MyCallsign(), "W1AW");

        // A pause forgets, and till the next turn every read reaches the store.
        EXPECT_FALSE(Options::DXCCQRPCheck());
        // Changed directly in the store, past the accessors, so the hold cannot notice and still
        // answers false.
        counted.checked = true;
        EXPECT_FALSE(Options::DXCCQRPCheck()) << "kept";
        // The hook ends the keeping until the next turn(), hence two reads counted for two calls.
        platform::beforeBriefPause();
        counted.reads = 0;
        EXPECT_TRUE(Options::DXCCQRPCheck());
        EXPECT_TRUE(Options::DXCCQRPCheck());
        EXPECT_EQ(counted.reads, 2);
        // A new turn starts with nothing kept: the true read before it is not carried over, and
        // the changed value is seen.
        hold.turn();
        counted.checked = false;
        EXPECT_FALSE(Options::DXCCQRPCheck());
    }
    // The hold's end: read from the store again.
    counted.checked = true;
    // Without the release at the end of the block, the false kept by the last read would still be
    // returned.
    EXPECT_TRUE(Options::DXCCQRPCheck());
    Options::installStore(nullptr);
}

namespace {

// Serves as interface and neutral object at once: with nothing installed, current() still gives
// something that can be called, and its Greeting is a null string.
class GreetingLink {
public:
    virtual ~GreetingLink() = default;
    virtual QString Greeting() { return {}; }
};

class LoudGreeting : public GreetingLink {
public:
    QString Greeting() override { return QStringLiteral("hello"); }
};

} // namespace

TEST(Links, TheNeutralLinkServesUntilOneIsInstalledAndScopesRestoreThePrevious) {
    EXPECT_EQ(Link<GreetingLink>::current().Greeting(), QString());
    LoudGreeting outer;
    {
        // The scope refers to an object it does not own, so the greeting is declared first and
        // outlives it.
        ScopedLink<GreetingLink> scope(outer);
        EXPECT_EQ(Link<GreetingLink>::current().Greeting(), "hello");
        struct Quiet : GreetingLink {
            QString Greeting() override { return QStringLiteral("hi"); }
        } inner;
        {
            ScopedLink<GreetingLink> nested(inner);
            EXPECT_EQ(Link<GreetingLink>::current().Greeting(), "hi");
        }
        EXPECT_EQ(Link<GreetingLink>::installed(), &outer);
        // Uninstalling takes the object to remove and acts only if that one is installed. The
        // nested scope has already put outer back, so this call changes nothing.
        Link<GreetingLink>::uninstall(&inner);
        EXPECT_EQ(Link<GreetingLink>::installed(), &outer) << "uninstalling another leaves the installed one";
    }
    // installed() tells whether anything is there and may be null, whereas current() answered at
    // the start of the test with nothing installed.
    EXPECT_EQ(Link<GreetingLink>::installed(), nullptr);
}
