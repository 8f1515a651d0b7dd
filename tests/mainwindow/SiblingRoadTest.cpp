// The siblings as the running program meets them: the caption lists the
// linked ones, a sibling that quits is retried once five seconds later,
// and one that announces its start is linked again.
#include "MainWindowFixture.h"
#include "config/useritems/UserDefinedFields.h"

#include "interop/dde/DDEClient.h"
#include "logdb/logfile/LogFile.h"
#include "support/TempDir.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/QuindleCommands.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "support/SiblingPeers.h"

#include <QTest>

using SiblingPeers::Sibling;

// Runs the main window against simulated sibling programs and checks linking, loss, retry and the
// data exchanged. SiblingPeers::start plays a sibling; one that is up before the program starts is
// linked during start-up, while one that comes up later is linked after it sends a start command
// to Varnoke|DDEClient. Two kinds of time are involved: link changes are awaited in real time with
// qWaitFor, whereas the program's timers move with the test clock.
class SiblingRoadTest : public MainWindowTest {};

TEST_F(SiblingRoadTest, TheCaptionFollowsTheSiblingsAndTheLookupTakesTheSiblingsAnswer) {
    auto quindle = SiblingPeers::start(Sibling::Quindle);
    auto pelvatch = SiblingPeers::start(Sibling::Pelvatch);
    // The canned answer must be in place before the lookup below, which expects entity 227 for
    // F5XYZ.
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
    // The loss of the link is noticed while real events are processed, so this waits up to five
    // seconds of real time; the test clock does not move, and the retry timer is still waiting
    // afterwards.
    EXPECT_TRUE(QTest::qWaitFor([] { return !DDEClientModule::ServerConnected(DDEClientModule::kQuindle); }, 5000));
    EXPECT_TRUE(main.caption().contains(QStringLiteral(" [PL]"))) << main.caption().toStdString();
    // Pelvatch is still linked here, so the plot command depends on Quindle alone of the two.
    EXPECT_FALSE(main.logPageDisplay().PlotLogCmd.enabled());
    EXPECT_TRUE(main.ServerRetryTimer.enabled());
    clock.advance(5000);
    EXPECT_FALSE(main.ServerRetryTimer.enabled());
    // After the failed retry the sibling counts as neither dead nor connected.
    EXPECT_FALSE(DDEClientModule::ServerDead(DDEClientModule::kQuindle));
    // Four more retry intervals pass to show that the single retry is not repeated.
    clock.advance(20000);
    EXPECT_FALSE(DDEClientModule::ServerConnected(DDEClientModule::kQuindle));

    // It starts again and says so.
    quindle = SiblingPeers::start(Sibling::Quindle);
    // The one retry is used up, so this announcement is what brings the link back. Its digits tell
    // the siblings apart: 003 for Quindle here, 006 for Tirrolet in the next test.
    EXPECT_EQ(quindle->execute(QStringLiteral("Varnoke|DDEClient"), QStringLiteral("003start")), 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return DDEClientModule::ServerConnected(DDEClientModule::kQuindle); }, 5000));
    EXPECT_TRUE(main.caption().contains(QStringLiteral(" [QDL,PL]"))) << main.caption().toStdString();
}

TEST_F(SiblingRoadTest, TheDigitalModeSiblingIsToldTheUserItemsWhenItComesUp) {
    start();
    const QString list = folder() + QStringLiteral("/parks.txt");
    testsupport::writeFile(list, "K-0001\r\nK-0002\r\n");
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFCaption0"), QStringLiteral("Park"));
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFStyle0"), QStringLiteral("List"));
    // The settings have to be stored before LoadSettings runs, and the list file must already
    // exist for its entries to be sent.
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFPathname0"), list);
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFCaption1"), QStringLiteral("Mgr"));
    // Loaded into the User Items tab as the log's opening loads them.
    UserDefinedFieldsModule::LoadSettings();

    auto tirrolet = SiblingPeers::start(Sibling::Tirrolet);
    EXPECT_EQ(tirrolet->execute(QStringLiteral("Varnoke|DDEClient"), QStringLiteral("006start")), 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return DDEClientModule::ServerConnected(DDEClientModule::kTirrolet); }, 5000));
    clock.advance(200);
    ASSERT_TRUE(tirrolet->waitForExecutes(1));
    const QString sent = tirrolet->executes().constLast();
    // The number after the colon is the length of the value that follows, so Park is announced
    // with 4.
    EXPECT_TRUE(sent.startsWith(QStringLiteral("DDEServer:006conveyalludfparameters<UDFCaption-0:4>Park")))
        << sent.toStdString();
    // The length 22 covers both entries with their own tags: <0:6> takes 5 characters and K-0001
    // takes 6, which makes 11, twice.
    EXPECT_TRUE(sent.contains(QStringLiteral("<UDFPathname-0:22><0:6>K-0001<1:6>K-0002"))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("<UDFCaption-1:3>Mgr<UDFInitialize-1:")));
    EXPECT_FALSE(sent.contains(QStringLiteral("UDFPathname-1"))) << "only a List item sends its entries";
}
