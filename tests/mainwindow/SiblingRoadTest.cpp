// The siblings as the running program meets them: the caption lists the
// linked ones, a sibling that quits is retried once five seconds later,
// and one that announces its start is linked again.
#include "MainWindowFixture.h"

#include "interop/DDEClient.h"
#include "interop/DDEClientLinks.h"
#include "interop/QuindleCommands.h"
#include "mainwindow/LogPageDisplay.h"
#include "support/SiblingPeers.h"

#include <QTest>

using SiblingPeers::Sibling;

class SiblingRoadTest : public MainWindowTest {};

TEST_F(SiblingRoadTest, TheCaptionFollowsTheSiblingsAndTheLookupTakesTheSiblingsAnswer) {
    auto quindle = SiblingPeers::start(Sibling::Quindle);
    auto pelvatch = SiblingPeers::start(Sibling::Pelvatch);
    SiblingPeers::setLookupAnswers(*quindle, {{QStringLiteral("F5XYZ"),
                                               {{QStringLiteral("DXCCID"), QStringLiteral("227")},
                                                {QStringLiteral("DXCCPrefix"), QStringLiteral("F")}}}});
    CorvelMain& main = start();
    EXPECT_TRUE(main.caption().contains(QStringLiteral(" [QDL,PL]"))) << main.caption().toStdString();
    EXPECT_TRUE(main.logPageDisplay().PlotLogCmd.enabled());
    EXPECT_TRUE(main.logPageDisplay().popSpot.enabled());

    DDEClientModule::Lookup(QStringLiteral("F5XYZ"), QString());
    EXPECT_EQ(ddeClient().DXCCID.text(), QStringLiteral("227"));

    // The entity-lookup sibling quits: dropped from the caption, one retry
    // five seconds later that finds nothing, then nothing more.
    quindle->quit();
    EXPECT_TRUE(QTest::qWaitFor([] { return !DDEClientModule::ServerConnected(DDEClientModule::kQuindle); }, 5000));
    EXPECT_TRUE(main.caption().contains(QStringLiteral(" [PL]"))) << main.caption().toStdString();
    EXPECT_FALSE(main.logPageDisplay().PlotLogCmd.enabled());
    EXPECT_TRUE(main.ServerRetryTimer.enabled());
    clock.advance(5000);
    EXPECT_FALSE(main.ServerRetryTimer.enabled());
    EXPECT_FALSE(DDEClientModule::ServerDead(DDEClientModule::kQuindle));
    clock.advance(20000);
    EXPECT_FALSE(DDEClientModule::ServerConnected(DDEClientModule::kQuindle));

    // It starts again and says so.
    quindle = SiblingPeers::start(Sibling::Quindle);
    EXPECT_EQ(quindle->execute(QStringLiteral("Varnoke|DDEClient"), QStringLiteral("003start")), 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return DDEClientModule::ServerConnected(DDEClientModule::kQuindle); }, 5000));
    EXPECT_TRUE(main.caption().contains(QStringLiteral(" [QDL,PL]"))) << main.caption().toStdString();
}
