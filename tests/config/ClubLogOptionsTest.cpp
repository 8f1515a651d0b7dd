// The Club Log tab: the callsign typed in capitals without blanks, the
// inbound OQRS button and date that follow the callsign and the three OQRS
// options (with the texts naming the items they set), the options stored
// with the log unless its values are being loaded, and Slow net and Alt kept
// in the program's settings.
#include "QSLOpenLogFixture.h"

#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "common/Link.h"
#include "logdb/links/QSLTabLink.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include "logdb/QSLTabNotices.h"

namespace {

// Turns the UTF-8 literals of these tests into the QString that the settings and controls compare
// with.
QString club(const char* text) { return QString::fromUtf8(text); }

// The ending shared by each OQRS tool tip expected below, so an expectation spells out just the
// part that changes with the callsign and options.
const char* const kTail =
    "depress CTRL to download all OQRS requests; depress ALT to be prompted for an ADIF file of OQRS requests to process";

// Builds a QSL tab on two bare widgets and registers it with DXQSLModule, so changes on the Club
// Log page reach a real OQRS button. The open log comes from the base fixture. A test picks the
// upload destination through queueTab.qslMode.
class ClubLogOptionsTest : public QSLOpenLogTest {
protected:
    void SetUp() override {
        QSLOpenLogTest::SetUp();
        // The tab's control arrays are filled before the module gets a pointer to it.
        tab.build(frames, keys, online);
        DXQSLModule::SetQueueTab(&tab);
        // Club Log is the starting destination because the OQRS date is shown for it; one test
        // switches to LoTW to see the date hidden.
        queueTab.qslMode = QSLTabLink::kQSLModeClubLog;
    }
    void TearDown() override {
        // The module lets go of the tab before the base fixture tears down and before the tab
        // itself is destroyed.
        DXQSLModule::SetQueueTab(nullptr, &tab);
        QSLOpenLogTest::TearDown();
    }
    platform::forms::CommandButton& oqrs() { return tab.GenerateOQRSCmd[0]; }

    // Declaration order matters here: the tab is constructed with the addresses of both pages, and
    // members are destroyed in reverse, so the tab goes before its pages.
    QWidget qslPage, logPage;
    QSLTab tab{&qslPage, &logPage};
    platform::forms::ControlArray<platform::forms::Frame> frames;
    platform::forms::ControlArray<platform::forms::Label> keys;
    platform::forms::ControlArray<platform::forms::Frame> online;
    QSLTabLink queueTab;
    // Declared after queueTab, which it refers to, so the link is withdrawn while its target still
    // exists. The notices and their scope below follow the same order.
    ScopedLink<QSLTabLink> queueScope{queueTab};
    QSLTabNotices qslTabTold;
    ScopedQSLTabNotices qslTabToldScope{qslTabTold};
};

TEST_F(ClubLogOptionsTest, TheCallsignIsTypedInCapitalsWithoutBlanksAndEnablesOQRSWithAnOption) {
    QSLSetup& w = qslSetup();
    w.show();
    w.SetConfigSetupTab(8);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    // Real key presses are sent, which needs the exposed window above. The blank is dropped and
    // the letters raised, so six keys leave the five characters Q1ABC.
    QTest::keyClicks(w.clubLogPage().ClubLogCallsign.lineEdit(), club("q1 abc"));
    EXPECT_EQ(w.clubLogPage().ClubLogCallsign.text(), club("Q1ABC"));
    EXPECT_EQ(CorvelModule::GetLogSetting(club("ClubLogCallsign")), club("Q1ABC"));
    EXPECT_EQ(qslTabNotices().uploadLocation(), club("Q1ABC"));
    EXPECT_EQ(oqrs().caption(), club("Inbound OQRS"));
    EXPECT_FALSE(oqrs().enabled()) << "no OQRS option checked";
    // With no option checked the tip names the callsign and the received items; once an option is
    // checked it names the sent items instead.
    EXPECT_EQ(oqrs().toolTipText(), club("download new OQRS requests for Q1ABC and set 'QSL Rcvd' and/or 'LoTW QSL "
                                         "Rcvd' to 'R' as configured; ") + club(kTail));

    w.clubLogPage().OQRSSeteQSLQSLSentCheck.setValue(1);
    EXPECT_TRUE(oqrs().enabled());
    // The date needs three things at once: a callsign, at least one option and Club Log as the
    // destination. The later steps take them away one by one.
    EXPECT_TRUE(qslTabNotices().oqrsDateShown());
    EXPECT_EQ(oqrs().toolTipText(), club("download new OQRS requests and set 'eQSL Sent' to 'R' as specified; ") + club(kTail));
    EXPECT_TRUE(w.clubLogPage().OQRSClearRequestsCmd.enabled());
    EXPECT_EQ(w.clubLogPage().OQRSClearRequestsCmd.toolTipText(),
              club("when clicked, clears the 'eQSL Sent' and 'eQSL Sent Date' items in all logged QSOs"));
    EXPECT_EQ(CorvelModule::GetLogSetting(club("ClubLogRequesteQSL")), club("1"));

    // The last option unchecked: both buttons off, their tool tips kept.
    const QString oqrsTip = oqrs().toolTipText(), clearTip = w.clubLogPage().OQRSClearRequestsCmd.toolTipText();
    // Unchecking stores "0" rather than removing the row, and the tips go on naming 'eQSL Sent'
    // while the buttons are disabled.
    w.clubLogPage().OQRSSeteQSLQSLSentCheck.setValue(0);
    EXPECT_FALSE(oqrs().enabled());
    EXPECT_FALSE(w.clubLogPage().OQRSClearRequestsCmd.enabled());
    EXPECT_FALSE(qslTabNotices().oqrsDateShown());
    EXPECT_EQ(oqrs().toolTipText(), oqrsTip);
    EXPECT_EQ(w.clubLogPage().OQRSClearRequestsCmd.toolTipText(), clearTip);
    EXPECT_EQ(CorvelModule::GetLogSetting(club("ClubLogRequesteQSL")), club("0"));

    // LoTW alone: its own tail.
    w.clubLogPage().OQRSSetLoTWQSLSentCheck.setValue(1);
    EXPECT_EQ(w.clubLogPage().OQRSClearRequestsCmd.toolTipText(),
              club("when clicked, clears the 'LoTW QSL Sent' and 'LoTW QSL Sent Date' items in all logged QSOs"));
    // The LoTW text goes straight from 'R' to the semicolon, where the eQSL text above adds "as
    // specified".
    EXPECT_EQ(oqrs().toolTipText(), club("download new OQRS requests and set 'LoTW QSL Sent' to 'R'; ") + club(kTail));

    // Another destination: the button follows, the date stays hidden.
    queueTab.qslMode = QSLTabLink::kQSLModeLotW;
    // The LoTW option is still checked, so two options are on. The button needs only the callsign
    // and an option, while the date also depends on the destination.
    w.clubLogPage().OQRSSetQSLSentCheck.setValue(1);
    EXPECT_TRUE(oqrs().enabled());
    EXPECT_FALSE(qslTabNotices().oqrsDateShown());

    // No callsign: off whatever the options say.
    queueTab.qslMode = QSLTabLink::kQSLModeClubLog;
    // Two options remain checked and the destination is Club Log again, so the empty callsign
    // alone accounts for the disabled button and the hidden date.
    w.clubLogPage().ClubLogCallsign.setText(QString());
    EXPECT_EQ(oqrs().caption(), club("Inbound OQRS"));
    EXPECT_FALSE(oqrs().enabled());
    EXPECT_FALSE(qslTabNotices().oqrsDateShown());
}

TEST_F(ClubLogOptionsTest, TheItemTextsNameEachCombinationOfOptions) {
    QSLSetup& w = qslSetup();
    // Three options give 2 x 2 x 2 = 8 rows. Each text is written out in full because the
    // punctuation differs between rows: the first has a comma before "and", the row for eQSL with
    // LoTW has none.
    const struct {
        int qsl, eqsl, lotw;
        const char* items;
        const char* sent;
    } cases[] = {
        {1, 1, 1, "'QSL Sent', 'QSL Sent Date', 'eQSL Sent', 'eQSL Sent Date', 'LoTW QSL Sent', and 'LoTW QSL Sent Date'",
         "'QSL Sent', 'eQSL Sent', and 'LoTW QSL Sent'"},
        {1, 1, 0, "'QSL Sent', 'QSL Sent Date', 'eQSL Sent', and 'eQSL Sent Date'", "'QSL Sent', and 'eQSL Sent'"},
        {1, 0, 1, "'QSL Sent', 'QSL Sent Date', 'LoTW QSL Sent', and 'LoTW QSL Sent Date'", "'QSL Sent' and 'LoTW QSL Sent'"},
        {1, 0, 0, "'QSL Sent' and 'QSL Sent Date'", "'QSL Sent'"},
        {0, 1, 1, "'eQSL Sent', 'eQSL Sent Date', 'LoTW QSL Sent' and 'LoTW QSL Sent Date'", "'eQSL Sent' and 'LoTW QSL Sent'"},
        {0, 1, 0, "'eQSL Sent' and 'eQSL Sent Date'", "'eQSL Sent'"},
        {0, 0, 1, "'LoTW QSL Sent' and 'LoTW QSL Sent Date'", "'LoTW QSL Sent'"},
        {0, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        // All three boxes are set on each round, so nothing carries over from the previous row.
        // The last row has no option and expects empty texts.
        w.clubLogPage().OQRSSetQSLSentCheck.setValue(c.qsl);
        w.clubLogPage().OQRSSeteQSLQSLSentCheck.setValue(c.eqsl);
        w.clubLogPage().OQRSSetLoTWQSLSentCheck.setValue(c.lotw);
        // A failure prints the row as three digits, for example 101 for QSL and LoTW without eQSL.
        EXPECT_EQ(w.clubLogPage().EnabledOQRSItems(), club(c.items)) << c.qsl << c.eqsl << c.lotw;
        EXPECT_EQ(w.clubLogPage().EnabledOQRSSentItems(), club(c.sent)) << c.qsl << c.eqsl << c.lotw;
    }
}

TEST_F(ClubLogOptionsTest, WhileALogLoadsTheOptionsShowButWriteNothingAndTheAccountIsToldToTheMainWindow) {
    QSLSetup& w = qslSetup();
    // The spy is created before the first change, since it counts only signals raised while it
    // exists.
    QSignalSpy told(&configNotices(), &ConfigNotices::clubLogAccountChanged);
    // Between the two calls the controls change and their dependents follow, but no row of the log
    // is written. Switching back to false lets the edits further down be stored.
    w.IgnoreLogSettingChanges(true);
    w.clubLogPage().ClubLogCallsign.setText(club("K1ABC"));
    w.clubLogPage().OQRSSetQSLSentCheck.setValue(1);
    w.clubLogPage().ClubLogAutoUploadCheck.setValue(1);
    w.clubLogPage().ClubLogPassword.setText(club("club-secret"));
    w.IgnoreLogSettingChanges(false);
    EXPECT_TRUE(oqrs().enabled());
    EXPECT_TRUE(qslTabNotices().oqrsDateShown());
    for (const char* row : {"ClubLogCallsign", "ClubLogRequestQSL", "ClubLogAutoUpload", "ClubLogPassword"})
        EXPECT_TRUE(CorvelModule::GetLogSetting(club(row)).isEmpty()) << row;
    // Four controls were set, yet only two of them belong to the account that is announced.
    EXPECT_EQ(told.count(), 2) << "the callsign and the password";

    w.clubLogPage().ClubLogEmailAddress.setText(club("op@example.org"));
    w.clubLogPage().ClubLogPassword.setText(club("club-secret-2"));
    // The spy's count runs on: two from the loading phase plus one each for the e-mail address and
    // the new password make 4.
    EXPECT_EQ(told.count(), 4);
    EXPECT_EQ(CorvelModule::GetLogSetting(club("ClubLogEmailAddress")), club("op@example.org"));
    EXPECT_EQ(CorvelModule::GetLogSetting(club("ClubLogPassword")), club("club-secret-2"));
    // The row is read straight from the table because GetLogSetting hands back the plain password
    // and would not show the stored form.
    dao::Recordset rows = db.openRecordset(club("Settings"), club("Name = 'ClubLogPassword'"));
    EXPECT_TRUE(rows.value(club("Value")).toString().startsWith(club("enc1:"))) << "kept protected";
}

TEST_F(ClubLogOptionsTest, SlowNetIsSavedAtOnceAndAltIsCheckedAtEveryLoad) {
    // With no log open, the values checked here can come only from the program's own settings.
    CorvelModule::SetLogOpen(false);
    QSLSetup& w = qslSetup();
    // The fallback text tells a key that was never written from one stored empty.
    auto award = [](const char* key) {
        return Common::GetStringSetting(club("Varnoke"), club("Award"), club(key), club("<absent>"));
    };
    EXPECT_EQ(award("ClubLogAltFileUpload"), club("1")) << "the first load writes it";
    w.clubLogPage().ClubLogSlow.setValue(1);
    EXPECT_EQ(award("ClubLogSlow"), club("1"));
    w.clubLogPage().ClubLogSlow.setValue(0);
    EXPECT_EQ(award("ClubLogSlow"), club("0"));

    // The stored values are now set against the controls: Slow net is 1 in the settings and 0 on
    // the page. The reload must take Slow net from the settings, but check Alt and write "1" over
    // its stored "0".
    Common::SaveSetting(club("Varnoke"), club("Award"), club("ClubLogSlow"), club("1"));
    Common::SaveSetting(club("Varnoke"), club("Award"), club("ClubLogAltFileUpload"), club("0"));
    w.clubLogPage().ClubAltFileUploadCheck.setValue(0);
    w.clubLogPage().LoadClubLogSettings();
    EXPECT_EQ(w.clubLogPage().ClubLogSlow.value(), 1);
    EXPECT_EQ(w.clubLogPage().ClubAltFileUploadCheck.value(), 1);
    // The box is hidden, so the operator has no way to change it on the page.
    EXPECT_FALSE(w.clubLogPage().ClubAltFileUploadCheck.visible());
    EXPECT_EQ(award("ClubLogAltFileUpload"), club("1"));
}

} // namespace
