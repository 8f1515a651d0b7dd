// The commands to the route finder, the digital-mode, propagation and
// transceiver siblings as they go out, and what a failure costs.
#include "InteropFixture.h"

#include "interop/dde/DDEClientKeys.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/dde/DDEClient.h"
#include "interop/siblings/AntennaRotation.h"
#include "interop/siblings/QuindleCommands.h"
#include "interop/siblings/SiblingNotices.h"
#include "interop/siblings/SiblingCommands.h"
#include "interop/siblings/XcvrHandshake.h"
#include "common/ErrorLogProbe.h"
#include "platform/forms/EventLoop.h"
#include "platform/core/Error.h"

using namespace DDEClientModule;

// Checks the commands to the siblings in two respects: the exact text that goes out, and whether a
// failed send costs the link. The tests start the links with chosen siblings, call the commands
// and compare the fixture's list of sent messages, or put in a sender that throws and look at the
// connection afterwards. Some commands depend on state set by earlier calls, such as the
// permission for route queries, the hold on user items and the texts in the client's boxes, so the
// order of calls within a test is part of what is tested.
class SiblingCommandsTest : public InteropTest {
protected:
    // The fixture's own reset does not name the state of these two modules, so they are reset here
    // first; a lookup flag or a hold left by one test would otherwise reach the next.
    void TearDown() override {
        ResetSiblingCommandsState();
        ResetSiblingRequestsState();
        InteropTest::TearDown();
    }
};

TEST_F(SiblingCommandsTest, CommandsCarryTheirFieldsAsTheSiblingsReadThem) {
    startLinks({kHaldrick, kWickmere, kQuindle, kPelvatch, kSollurn, kTirrolet});
    // Allowed and then withdrawn, so the first request meets a permission that was taken back and
    // not merely one that was not yet given.
    AllowWickmereQueries(true);
    AllowWickmereQueries(false);
    RequestQSLInfo(QStringLiteral("K1ABC"));
    EXPECT_FALSE(GetWickmereLookupFlag()) << "queries not allowed yet: nothing asked";
    AllowWickmereQueries(true);
    RequestQSLInfo(QString());
    EXPECT_FALSE(GetWickmereLookupFlag()) << "an empty callsign asks nothing";
    // The callsign goes out as typed, in lower case, and the flag rises only now that a query has
    // really been sent.
    RequestQSLInfo(QStringLiteral("k1abc"));
    EXPECT_TRUE(GetWickmereLookupFlag());
    EXPECT_TRUE(RequestCallbookInfo(QStringLiteral("QRZ"), QStringLiteral("K1ABC")));
    InvokeSoundcardMacro(-1);
    ConveyUDFParameter(QStringLiteral("Name-0"), QStringLiteral("x"));
    // The hold stops single parameters, so Name-1 is missing from the expected list, but the whole
    // set conveyed on the next line but one still goes out.
    SuppressUDFSettingUpdates(true);
    ConveyUDFParameter(QStringLiteral("Name-1"), QStringLiteral("y"));
    ConveyUDFSettings(QStringLiteral("<a:1>b"));
    ConveyQSLMsg(2, QStringLiteral("TNX"));
    // The frequency is sent multiplied by a thousand, 14.025 as 14025. The text "abc" is no
    // number, so no request goes out for it.
    RequestPropagationPrediction(QStringLiteral("14.025"));
    RequestPropagationPrediction(QStringLiteral("abc"));
    SendBandspreadFocus();
    // The name is matched without regard to case. Sollurn gets no shutdown message on the next
    // line, although its link is up.
    TerminateOstrimApp(QStringLiteral("pelvatch"));
    TerminateOstrimApp(QStringLiteral("Sollurn"));
    // The whole list is compared, so calls that must send nothing are proved by their absence. An
    // empty argument leaves a trailing blank, which comes from the way the fixture joins its
    // parts.
    EXPECT_EQ(sent, (QStringList{
                        QStringLiteral("2 getqslinfo <CALLSIGN:5>k1abc"),
                        QStringLiteral("2 getcallbookinfo <CALLBOOKNAME:3>QRZ<CALLBOOKCALLSIGN:5>K1ABC"),
                        QStringLiteral("6 invokemacro -1"),
                        QStringLiteral("6 conveyudfparameter <UDFPARAMETERNAME:6>Name-0<UDFPARAMETERVALUE:1>x"),
                        QStringLiteral("6 conveyalludfparameters <a:1>b"),
                        QStringLiteral("6 conveyqslmsg <qslmsgindex:1>2<QSLMSGVALUE:3>TNX"),
                        QStringLiteral("5 predict 14025"),
                        QStringLiteral("0 bandspreadfocus "),
                        QStringLiteral("4 shutdown "),
                    }));
}

TEST_F(SiblingCommandsTest, AFailedCommandMarksItsSiblingLostOnlyWhereThatIsTheRule) {
    const struct {
        void (*command)();
        int sibling;
        // The rule goes by command and not by sibling: Quindle keeps its link when a shutdown
        // fails but loses it when a rotation fails.
        bool lost;
        const char* reported; // the trace the error log gains, or none
    } cases[] = {
        {[] { ConveyQSLMsg(0, QStringLiteral("x")); }, kTirrolet, true, nullptr},
        {[] { InvokeSoundcardMacro(3); }, kTirrolet, true, nullptr},
        {[] { ConveyUDFParameter(QStringLiteral("Name-0"), QStringLiteral("x")); }, kTirrolet, true, nullptr},
        {[] { ConveyUDFSettings(QStringLiteral("<a:1>b")); }, kTirrolet, true, nullptr},
        {[] { RequestPropagationPrediction(QStringLiteral("7.0")); }, kSollurn, true, nullptr},
        {[] { SendBandspreadFocus(); }, kHaldrick, false, nullptr},
        {[] { XCVRFreqMode(QStringLiteral("14025"), QStringLiteral("CW")); }, kHaldrick, false, nullptr},
        {[] { ExecuteUserSequenceIndex(2); }, kHaldrick, false, nullptr},
        {[] { (void)RequestCallbookInfo(QStringLiteral("QRZ"), QStringLiteral("K1ABC")); }, kWickmere, false, nullptr},
        {[] {
             // Without the permission the request would stop before sending, and the lowered flag
             // checked below would say nothing about a failed send.
             AllowWickmereQueries(true);
             RequestQSLInfo(QStringLiteral("K1ABC"));
         },
         kWickmere, false, nullptr},
        {[] { TerminateOstrimApp(QStringLiteral("Quindle")); }, kQuindle, false, "DDEClientModule.TerminateOstrimApp"},
        {[] { RotateAntenna(true); }, kQuindle, true, nullptr},
    };
    for (const auto& c : cases) {
        startLinks({kHaldrick, kWickmere, kQuindle, kSollurn, kTirrolet});
        // Put in after the links are up, so the failure hits the command under test. The same
        // error is thrown for each case, so differences in the outcome come from the commands.
        SetSender([](int, const QString&, const QString&) { throw platform::Error(282, QStringLiteral("gone")); });
        // The log may already hold this text, so the check is for one more line and not for a
        // total.
        const int before = c.reported ? errorLines(QString::fromLatin1(c.reported)) : 0;
        c.command();
        EXPECT_EQ(ServerConnected(c.sibling), !c.lost) << c.sibling;
        if (c.reported)
            EXPECT_EQ(errorLines(QString::fromLatin1(c.reported)), before + 1) << c.reported;
        // A route query that did not go out leaves the lookup flag down.
        EXPECT_FALSE(GetWickmereLookupFlag());
        // A case may leave its sibling marked lost and the route queries allowed. Both states are
        // reset, and the connector is set again for the next startLinks.
        ResetSiblingLinksState();
        ResetSiblingRequestsState();
        SetConnector([this](int index) { return running.contains(index); });
    }
}

TEST_F(SiblingCommandsTest, TheLinksStartWithoutAUserItemHoldOrARouteLookupUnderWay) {
    startLinks({kWickmere, kTirrolet});
    AllowWickmereQueries(true);
    RequestQSLInfo(QStringLiteral("K1ABC"));
    // Stops here if the flag did not rise, since finding it down after the second start would then
    // prove nothing.
    ASSERT_TRUE(GetWickmereLookupFlag());
    SuppressUDFSettingUpdates(true);
    // Called directly and not through startLinks: the same siblings are running, so only the start
    // itself can have cleared the flag and the hold.
    DDEClientModule::Initialize();
    EXPECT_FALSE(GetWickmereLookupFlag());
    // Drops the route query sent before the restart, so that the one message expected below is the
    // parameter the hold would have stopped.
    sent.clear();
    ConveyUDFParameter(QStringLiteral("Name-0"), QStringLiteral("x"));
    EXPECT_EQ(sent, QStringList{QStringLiteral("6 conveyudfparameter <UDFPARAMETERNAME:6>Name-0<UDFPARAMETERVALUE:1>x")});
}

// The entity-lookup sibling told where the station is, where the operator's
// default QTH is, which way to turn, and whether lookups come in a run.
TEST_F(SiblingCommandsTest, TheEntityLookupSiblingIsToldOneAtATime) {
    startLinks({kQuindle});
    // This box holds the grid the sibling shows, and UpdateGrid compares with it. The comparison
    // is case-sensitive: JO62 sends nothing, jo62 is sent.
    ddeClient().Grid.setText(QStringLiteral("JO62"));
    const struct {
        std::function<void()> call;
        // Coordinates win over the grid when both are given; a blank latitude falls back to the
        // grid. Values are not trimmed, so " 42.1" is sent with its leading blank and a length of
        // 5.
        QStringList sends;
    } cases[] = {
        {[] { UpdateGrid(QString()); }, {}},
        {[] { UpdateGrid(QStringLiteral("JO62")); }, {}}, // the grid it shows already
        {[] { UpdateGrid(QStringLiteral("jo62")); }, {QStringLiteral("3 updatewithgrid jo62")}},
        // A summit or a park without the sibling's database: nothing at all.
        {[] { UpdatePosition(QStringLiteral("FN42"), QString(), QString(), QString(), QStringLiteral("W1/HA-001")); }, {}},
        {[] { UpdatePosition(QStringLiteral("FN42"), QString(), QString(), QStringLiteral("K-0001"), QString()); }, {}},
        {[] { UpdatePosition(QStringLiteral("FN42"), QStringLiteral(" 42.1"), QStringLiteral("-71.2"), QString(), QString()); },
         {QStringLiteral("3 updatewithcoord <lat:5> 42.1<lon:5>-71.2")}},
        {[] { UpdatePosition(QStringLiteral("FN42"), QStringLiteral(" "), QStringLiteral("-71.2"), QString(), QString()); },
         {QStringLiteral("3 updatewithgrid FN42")}},
        {[] { UpdateQuindleQTH(QStringLiteral("52.5"), QStringLiteral("13.4")); },
         {QStringLiteral("3 selectqth <lat:4>52.5<lon:4>13.4<area:0>")}},
        {[] { RotateAntenna(true); }, {QStringLiteral("3 rotatesp ")}},
        {[] { RotateAntenna(false); }, {QStringLiteral("3 rotatelp ")}},
        {[] { QuindleNewLog(QString()); }, {QStringLiteral("3 newlog ")}},
        {[] { EXPECT_TRUE(SetQuindleMultiQSOOperation(true)); }, {QStringLiteral("3 multilookup <active:1>Y")}},
    };
    int n = 0;
    for (const auto& c : cases) {
        sent.clear();
        c.call();
        EXPECT_EQ(sent, c.sends) << "case " << n++;
    }

    // A sibling without multi-QSO operations refuses it: false, still linked.
    DDEClientModule::SetSender([](int, const QString&, const QString&) {
        throw platform::Error(285, QStringLiteral("refused"));
    });
    EXPECT_FALSE(SetQuindleMultiQSOOperation(true));
    EXPECT_TRUE(ServerConnected(kQuindle));
    // Absent: nothing sent, and the run may go on.
    SetServerConnected(kQuindle, false);
    sent.clear();
    EXPECT_TRUE(SetQuindleMultiQSOOperation(true));
    RotateAntenna(true);
    // FN42 is not the grid this test put in the box, so the silence comes from the missing link
    // and not from the check for an unchanged grid.
    UpdateGrid(QStringLiteral("FN42"));
    EXPECT_TRUE(sent.isEmpty());
}

// The transceiver handshake counts its waits in 10 ms sleeps: a flag that
// never reads "I" gives up after 500 without sending; a sibling that never
// answers "S" has been sent the command, and the handshake goes on to its
// last wait.
TEST_F(SiblingCommandsTest, TheTransceiverHandshakeGivesUpOrGoesOnAfter500Sleeps) {
    ErrorLogProbe log{true};
    int sleeps = 0;
    // Counts the sleeps without really waiting, and checks that each is 10 ms, on which the
    // conversion to time rests: 500 sleeps are the 5000 ms in the log.
    platform::forms::setSleepHook([&sleeps](int ms) {
        EXPECT_EQ(ms, 10);
        ++sleeps;
    });
    startLinks({kHaldrick});
    const struct {
        const char* flag;
        int sleeps;
        QStringList sent;
        const char* said;
    } cases[] = {
        {"N", 0, {}, "DDEClientModule.SyncIcom, DDEClient.SyncIcomFlag.text = N"},
        {"B", 500, {}, "DDEClient.SyncIcomFlag preventing SyncIcom operation, theFlag = B"},
        {"I", 500, {QStringLiteral("0 syncicom ")}, "DDEClientModule.SyncIcom, Wait2 = 5000 ms"},
    };
    for (const auto& c : cases) {
        sent.clear();
        sleeps = 0;
        // Nothing answers in this test, so the flag keeps this text for the whole call and the
        // waits can end only by their own rules.
        ddeClient().SyncIcomFlag.setText(QString::fromLatin1(c.flag));
        SyncIcom();
        EXPECT_EQ(sleeps, c.sleeps) << c.flag;
        EXPECT_EQ(sent, c.sent) << c.flag;
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.said))) << c.flag << log.text().toStdString();
    }
    // Together with the 500 sleeps counted for I, these lines show that the first and the last
    // wait took no time.
    EXPECT_TRUE(log.contains(QStringLiteral("DDEClientModule.SyncIcom, Wait1 = 0 ms")));
    EXPECT_TRUE(log.contains(QStringLiteral("DDEClientModule.SyncIcom, Wait3 = 0 ms")));
    // The hook holds a reference to the local counter, so it is removed before the test returns.
    platform::forms::setSleepHook(nullptr);
}
