// A QSO saved in the main window with WAZ tracked tells the running spot
// collector of its zone's progress; while its notices are suppressed it
// hears nothing.
#include "QSORecordFixture.h"

#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/PelvatchProgress.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/forms/EventLoop.h"
#include "support/SiblingPeers.h"

#include <QTest>

namespace {

// Logs QSOs through the main window and reads what a fake spot collector receives over DDE. WAZ
// tracking is switched on first, then the peer is started and connected, and only then is a QSO
// saved. The first save must yield exactly one progress notice. A second, made with notices
// suppressed, must leave that count unchanged.
class WAZSiblingNoticeTest : public QSORecordTest {
protected:
    void TearDown() override {
        // The suppression is module state, not part of the fixture, so it would otherwise outlast
        // this test.
        DDEClientModule::IgnorePLUpdate(false);
        pelvatch.reset();
        QSORecordTest::TearDown();
    }
    // Keeps only the progress notices, so other commands the peer receives don't upset the counts;
    // the peer must already be started.
    QStringList notices() const { return pelvatch->executes().filter(QStringLiteral("updateprogress")); }
    static void logZoneQSO(const char* call, const char* zone) {
        qsoCommands().NewCmd_Click();
        typeQSOItems(QString::fromLatin1(call), QStringLiteral("K"), QStringLiteral("20M"), QStringLiteral("CW"),
                     QStringLiteral("2023-05-01 10:00:00"));
        type(Item::CQZ, QString::fromLatin1(zone));
        qsoCommands().SaveCmd_Click(0);
    }

    std::unique_ptr<FakeDdePeer> pelvatch;
};

TEST_F(WAZSiblingNoticeTest, ASavedQSOTellsTheSpotCollectorItsZoneUnlessNoticesAreSuppressed) {
    CorvelMain& main = startOnNewLog();
    platform::forms::CheckBox& tracking = corvelSetup().WAZProgressDisplayCheck;
    if (tracking.value() == 0) { // switched on before the spot collector runs; no recompute now
        // Queued before the box changes, in the order asked: enable, decline the recompute,
        // acknowledge the message.
        dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK);
        tracking.setValue(1);
    }
    ASSERT_EQ(tracking.value(), 1);
    pelvatch = SiblingPeers::start(SiblingPeers::Sibling::Pelvatch);
    DDEClientModule::ConnectToServer(DDEClientModule::kPelvatch);
    ASSERT_TRUE(QTest::qWaitFor([] { return DDEClientModule::ServerConnected(DDEClientModule::kPelvatch); }, 5000));
    ASSERT_NO_FATAL_FAILURE(showActive(main));

    logZoneQSO("W1AW", "5");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !notices().isEmpty(); }, 5000));
    ASSERT_EQ(notices().size(), 1);
    const QString sent = notices().front();
    // The number in each tag is the length of its value: W1AW has 4 characters.
    EXPECT_TRUE(sent.contains(QStringLiteral("<UpdatedCallsign:4>W1AW"))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("<UpdatedCQZone:1>5"))) << sent.toStdString();
    // MIXED, M20 and CW worked: fields 1, 7 and 16 of the twenty.
    EXPECT_TRUE(sent.contains(QStringLiteral("<UpdatedWAZProgress:23>W||||||W|||||||||W|||||<"))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("<UpdatedWAZBandModeProgress:1>W"))) << sent.toStdString();

    DDEClientModule::IgnorePLUpdate(true);
    logZoneQSO("W2AW", "6");
    // An absence can't be waited for, so events are pumped for about 200 ms (20 rounds of 10 ms)
    // to let a stray notice arrive.
    for (int i = 0; i < 20; ++i) {
        platform::forms::doEvents();
        QTest::qWait(10);
    }
    EXPECT_EQ(notices().size(), 1) << "nothing is sent while the notices are suppressed";
    EXPECT_FALSE(pelvatch->executes().join(QLatin1Char('\n')).contains(QStringLiteral("W2AW")));
}

} // namespace
