// A confirmation from Club Log or the QRZ logbook reaches the awards tracked
// in real time: the spot collector hears of the confirmed QSO's IOTA group
// and CQ DX Marathon entry in one notice; a QSO the service leaves alone
// tells it nothing.
#include "MainWindowFixture.h"

#include "LoggedQSOs.h"
#include "awards/AwardModules.h"
#include "awards/IOTAFixture.h"
#include "awards/iota/IOTAModule.h"
#include "config/setup/CorvelSetup.h"
#include "common/Options.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "logdb/links/QSLTabLink.h"
#include "online/ClubLogQRZSync.h"
#include "platform/forms/EventLoop.h"
#include "platform/core/OleDate.h"
#include "qsl/QSLTab.h"
#include "support/FakeClubLog.h"
#include "awards/marathon/MarathonModule.h"
#include "support/FakeQrzLogbook.h"
#include "support/SiblingPeers.h"
#include "support/UrlCatcher.h"

#include <QTest>

namespace {

QString text(const char* s) { return QString::fromUtf8(s); }

class ConfirmationNoticesTest : public MainWindowTest {
protected:
    void TearDown() override {
        pelvatch.reset();
        IOTAModule::UseIOTADatabase(QString());
        setting("Services", "ClubLogAPIKey", QString());
        MainWindowTest::TearDown();
    }
    // The log: W1AW on an IOTA island in the Marathon's year, N2XYZ later;
    // the spot collector running; IOTA and the Marathon tracked in real time.
    CorvelMain& startTracking() {
        pelvatch = SiblingPeers::start(SiblingPeers::Sibling::Pelvatch);
        const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
        CorvelMain& main = startWithLoggedQSOs({{{Item::Call, text("W1AW")},
                                                 {Item::IOTA, text("NA-046")},
                                                 {Item::CQZ, text("5")},
                                                 {Item::APP_Varnoke_QRZcom_LogID, text("101")}},
                                                {{Item::Call, text("N2XYZ")}}},
                                               begin);
        EXPECT_EQ(MarathonProgressTableDefinitions::GetMarathonYear(), 2024);
        // IOTA's table made from an IOTA database that has NA-046.
        IOTAModule::UseIOTADatabase(testsupport::makeIOTAFixture(iotaDir.file(text("IOTA.mdb")), 1260));
        corvelSetup().IgnoreRealtimeProgressDisplayCheckClick(0, true);
        Options::SetRealtimeProgressDisplayCheck(0, true);
        IOTAModule::CreateIOTAProgressTableInLog();
        corvelSetup().IgnoreMarathonProgressDisplayCheckClick(true);
        Options::SetMarathonProgressDisplayCheck(true);
        Options::SetIgnorePropagationModeCheck(true); // the QSOs carry no propagation mode
        MarathonModule::CreateMarathonProgressTableInLog();
        clock.advance(250);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.window()));
        main.TabbedDialog.setTab(1);
        return main;
    }
    // The spot collector's award-progress notices since the start.
    QStringList notices() const {
        return pelvatch->executes().filter(text("updateprogress"));
    }
    void expectOneNoticeOfW1AW() const {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !notices().isEmpty(); }, 5000));
        const QStringList sent = notices();
        ASSERT_EQ(sent.size(), 1) << sent.join(text("\n")).toStdString();
        EXPECT_TRUE(sent[0].contains(text("<UpdatedCallsign:4>W1AW"))) << sent[0].toStdString();
        EXPECT_TRUE(sent[0].contains(text("<UpdatedIOTAGroup:6>NA-046"))) << "IOTA heard of it";
        EXPECT_TRUE(sent[0].contains(text("<UpdatedMarathonValidProgress:1>Y"))) << "the Marathon heard of it";
        EXPECT_FALSE(sent[0].contains(text("N2XYZ")));
    }

    std::unique_ptr<FakeDdePeer> pelvatch;
    testsupport::TempDir iotaDir;
    UrlCatcher opened;
};

TEST_F(ConfirmationNoticesTest, AClubLogConfirmationTellsTheSpotCollectorOfItsAwards) {
    FakeClubLog clubLog;
    clubLog.answer(text("/getmatches.php"), "[[\"W1AW\",\"291\",\"2024-03-05 12:00:00\",\"20\",\"CW\"]]");
    startTracking();
    setting("Services", "ClubLogBaseURL", clubLog.baseURL());
    setting("Services", "ClubLogAPIKey", FakeClubLog::kApplicationKey);
    qslSetup().clubLogPage().ClubLogCallsign.setText(text("K1ABC"));
    qslSetup().clubLogPage().ClubLogEmailAddress.setText(text("k1abc@example.org"));
    qslSetup().clubLogPage().ClubLogPassword.setText(text("secret"));
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeClubLog].setValue(true);
    ASSERT_EQ(tab.ProcessOnlineQSLCmd.caption(), text("Sync Club Log QSLs"));
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    expectOneNoticeOfW1AW();
}

TEST_F(ConfirmationNoticesTest, AQRZConfirmationTellsTheSpotCollectorOfItsAwards) {
    FakeQrzLogbook qrz;
    qrz.setLogIdsReply("RESULT=OK&COUNT=1&LOGIDS=101");
    startTracking();
    setting("Services", "QRZLogbookBaseURL", qrz.baseURL());
    CorvelModule::CreateUpdateLogSetting(text("QRZLogKeys"), text("<K1ABC|ABCD-1234>"));
    qslSetup().qrzPage().QRZLogbookStationCallsignCombo.addItem(text("K1ABC"));
    Options::SetQRZLogbookStationCallsignCombo(text("K1ABC"));
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeQRZ].setValue(true);
    ASSERT_EQ(tab.ProcessOnlineQSLCmd.caption(), text("Sync QRZ QSLs"));
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    expectOneNoticeOfW1AW();

    // The QSOs the logbook holds are no confirmations: nothing more is told.
    tab.QSLMode[QSLTabLink::kQSLModeQRZ].setValue(true);
    ADIF::CheckQRZQSOsOrQSLs(true, 1);
    platform::forms::doEvents();
    EXPECT_EQ(notices().size(), 1);
}

} // namespace
