#include "common/Link.h"
#include "common/Options.h"

#include <gtest/gtest.h>

namespace {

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
    struct Fixed : Options::Store {
        bool check(Options::Key key, int) override { return key == Options::Key::CBAReportCheck; }
        QString text(Options::Key, int) override { return QStringLiteral("fixed"); }
    } fixed;
    Options::SetCBAReportCheck(false);
    Options::installStore(&fixed);
    EXPECT_TRUE(Options::CBAReportCheck());
    EXPECT_FALSE(Options::RunCheck());
    EXPECT_EQ(Options::LotWName(), "fixed");
    Options::installStore(nullptr);
    EXPECT_FALSE(Options::CBAReportCheck());
}

namespace {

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
        Link<GreetingLink>::uninstall(&inner);
        EXPECT_EQ(Link<GreetingLink>::installed(), &outer) << "uninstalling another leaves the installed one";
    }
    EXPECT_EQ(Link<GreetingLink>::installed(), nullptr);
}
