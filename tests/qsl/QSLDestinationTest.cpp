// The QSL destination's switch on a built QSL tab, and the tab's arrangement
// for each destination.
#include "FillFixture.h"

#include "common/MessageWindows.h"
#include "common/Options.h"
#include "logdb/ShellNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/SiblingRequests.h"
#include "qsl/online/QSLOnlineCommands.h"

#include <memory>

using namespace qsltest;

namespace {

class QSLDestination : public FillTest {
protected:
    void SetUp() override {
        FillTest::SetUp();
        tab.build(frames, keys, online);
        onlineCommands = std::make_unique<QSLOnlineCommands>(tab);
        // No destination yet: the first one is applied.
        Link<QSLTabLink>::current().qslMode = -1;
        select(0);
    }
    void TearDown() override {
        Options::SetManualQueryCheck(false);
        FillTest::TearDown();
    }
    // The operator's click on a destination.
    void select(int destination) { tab.QSLMode[destination].setValue(true); }
    void queueOne() {
        addRows(db, {{{s("CALL"), s("DL1ABC")}, {s("ENABLED"), s("Y")}}});
        DXQSLModule::FreezeQSLMode(true);
    }

    platform::forms::ControlArray<platform::forms::Frame> frames;
    platform::forms::ControlArray<platform::forms::Label> keys;
    platform::forms::ControlArray<platform::forms::Frame> online;
    std::unique_ptr<QSLOnlineCommands> onlineCommands;
};

} // namespace

TEST_F(QSLDestination, AFrozenQueueRefusesOnlyTheDestinationsItWouldStrand) {
    queueOne();
    // Printed and file destinations change among themselves.
    for (int destination : {1, 8, 5, 6, 0}) {
        select(destination);
        EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), destination);
    }
    dialogs.answerMsgBox(platform::vbOK);
    select(4);
    EXPECT_EQ(dialogs.calls().back().text,
              s("Can't change QSL Via setting to 'LoTW' when the QSL Queue contains QSOs; either complete the 'QSL "
                "cards' QSLing operation, or clear the QSL Queue."));
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 0);
    EXPECT_TRUE(tab.QSLMode[0].value());
    EXPECT_FALSE(tab.QSLMode[4].value());
    EXPECT_EQ(logSession().lifeCycle().publishedQSLMode(), s("0"));
    // From LoTW no other destination, printed or online.
    DXQSLModule::FreezeQSLMode(false);
    select(4);
    DXQSLModule::FreezeQSLMode(true);
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    select(9);
    select(0);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 4);
    // Frozen with Club Log is an anomaly, not a refusal.
    DXQSLModule::FreezeQSLMode(false);
    select(9);
    DXQSLModule::FreezeQSLMode(true);
    select(0);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 0);
    EXPECT_TRUE(errorLog().contains(s("QSL Queue frozen with CurrentQSLMode set to ClubLog or QRZ")));
    // While a log opens nothing is refused.
    CorvelModule::SetLogOpening(true);
    select(3);
    CorvelModule::SetLogOpening(false);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 3);
}

TEST_F(QSLDestination, EachDestinationShowsItsCommandsTextsAndPlaces) {
    // Cards: the address commands, Update Log beside them.
    EXPECT_EQ(tab.PrintQSLQueueCmd.caption(), s("Print QSL Cards"));
    EXPECT_TRUE(tab.AddressCmd.visible());
    EXPECT_TRUE(tab.QSLPrintPreviewCheck.visible());
    EXPECT_FALSE(tab.QSLTDFHeaderCheck.visible());
    EXPECT_FALSE(tab.MissingLabels.visible());
    const double spacing = tab.DisplayAddressCmd.left() - (tab.PrintQSLQueueCmd.left() + tab.PrintQSLQueueCmd.width());
    EXPECT_EQ(tab.ProcessPrintedCmd.left(), tab.AddressCmd.left() + tab.AddressCmd.width() + spacing);
    EXPECT_TRUE(tab.popSWLAddToQueueVisible);
    EXPECT_EQ(tab.popAddToQueueCaption, s("Add entry to QSL Queue (QSL cards)"));
    // 3-column labels show the missing labels whatever the address mode.
    select(1);
    EXPECT_TRUE(tab.MissingLabels.visible());
    EXPECT_EQ(tab.QSLPrintPreviewCheck.caption(), s("Print preview (QSL labels)"));
    // Reply cards: no SWL entries.
    select(8);
    EXPECT_FALSE(tab.popSWLAddToQueueVisible);
    EXPECT_EQ(tab.PrintQSLQueueCmd.caption(), s("Print Reply Cards"));
    // Tab-delimited: the header box, hidden again by the next.
    select(6);
    EXPECT_TRUE(tab.QSLTDFHeaderCheck.visible());
    EXPECT_FALSE(tab.QSLPrintPreviewCheck.visible());
    select(5);
    EXPECT_FALSE(tab.QSLTDFHeaderCheck.visible());
    // LoTW without and with "PC has no internet connection".
    select(4);
    EXPECT_EQ(tab.PrintQSLQueueCmd.caption(), s("Upload to LoTW"));
    EXPECT_FALSE(tab.ProcessPrintedCmd.visible());
    EXPECT_TRUE(onlineCommands->UpdateFromLotWCmd.visible());
    EXPECT_FALSE(tab.AddressCmd.visible());
    EXPECT_FALSE(tab.AddressFrame.enabled());
    EXPECT_EQ(tab.ProcessPrintedCmd.left(), tab.PrintQSLQueueCmd.left() + tab.PrintQSLQueueCmd.width() + spacing);
    Options::SetManualQueryCheck(true);
    select(0);
    select(4);
    EXPECT_EQ(tab.PrintQSLQueueCmd.caption(), s("Prep LoTW upload"));
    EXPECT_TRUE(tab.ProcessPrintedCmd.visible());
    EXPECT_FALSE(onlineCommands->UpdateFromLotWCmd.visible());
    // Club Log: the queue is not used; its home page and OQRS commands.
    select(9);
    EXPECT_FALSE(tab.PrintQueueFrame.enabled());
    EXPECT_EQ(tab.PrintQueueFrame.caption(), s("QSL Queue (not used with Club Log)"));
    EXPECT_FALSE(tab.ClearQSLDatabaseCmd.enabled());
    EXPECT_TRUE(onlineCommands->ClubLogQRZHomeCmd.visible());
    EXPECT_EQ(onlineCommands->ClubLogQRZHomeCmd.left(), 3960);
    EXPECT_TRUE(tab.GenerateOQRSCmd[0].visible());
    // QRZ without its QSO synchronisation.
    Options::SetQRZSyncQSOsEnabled(false);
    select(10);
    EXPECT_EQ(onlineCommands->ClubLogQRZHomeCmd.left(), 2040);
    EXPECT_FALSE(tab.CheckLotWQRZUploadsCmd.visible());
    EXPECT_TRUE(tab.ProcessOnlineQSLCmd.visible());
    EXPECT_FALSE(tab.GenerateOQRSCmd[0].visible());
    // Back to cards: the queue and its commands again.
    select(0);
    EXPECT_TRUE(tab.PrintQueueFrame.enabled());
    EXPECT_EQ(tab.PrintQueueFrame.caption(), s("QSL Queue"));
    EXPECT_FALSE(onlineCommands->ClubLogQRZHomeCmd.visible());
}

TEST_F(QSLDestination, DisplayImageStaysInTheEQSLSectionAndHomeAlwaysParksTheFocus) {
    // The card image of the current QSO is the Online QSL panel's, beside
    // the eQSL section's VFY whatever the destination; the images' download
    // stays on the tab for eQSL.
    const platform::forms::CommandButton& image = onlineCommands->DisplayeQSLCommand;
    for (int destination : {0, 3, 4, 9}) {
        SCOPED_TRACE(destination);
        select(destination);
        EXPECT_EQ(image.widget()->parentWidget(), online[0].widget());
        EXPECT_TRUE(image.visible());
        EXPECT_EQ(image.top(), tab.eQSL_VFYCmd.top());
        EXPECT_GE(image.left(), tab.eQSL_VFYCmd.left() + tab.eQSL_VFYCmd.width());
        EXPECT_EQ(onlineCommands->DownLoadeQSLImagesCmd.visible(), destination == 3);
    }
    // Home moves the focus off itself first, also while a command runs
    // (which then ends it).
    ShellNotices shell;
    ScopedShellNotices shellScope{shell};
    logSession().lock().SetCommandInProgress(true);
    onlineCommands->ClubLogQRZHomeCmd_Click();
    logSession().lock().SetCommandInProgress(false);
    EXPECT_EQ(shell.focusTrapMoves(), 1);
    select(0);
    onlineCommands->ClubLogQRZHomeCmd_Click();
    EXPECT_EQ(shell.focusTrapMoves(), 2);
}

TEST_F(QSLDestination, DownloadOQRSRunsAnOQRSRunAndGivesTheCommandsBack) {
    select(9);
    EXPECT_TRUE(tab.GenerateOQRSCmd[0].visible());
    EXPECT_FALSE(tab.GenerateOQRSCmd[1].visible()) << "Abort OQRS only while a run lasts";
    EXPECT_EQ(tab.GenerateOQRSCmd[1].left(), tab.GenerateOQRSCmd[0].left()) << "in Download OQRS's place";
    // The Ctrl and Alt variants of Download OQRS and of Club Log's upload
    // are also in the buttons' menus; other destinations' upload has none.
    for (const platform::forms::CommandButton* button : {&tab.GenerateOQRSCmd[0], &tab.PrintQSLQueueCmd}) {
        const auto& entries = button->shiftMenu();
        ASSERT_EQ(entries.size(), 2) << button->caption().toStdString();
        EXPECT_EQ(entries[0].shift, 2);
        EXPECT_EQ(entries[1].shift, 4);
    }
    select(0);
    EXPECT_TRUE(tab.PrintQSLQueueCmd.shiftMenu().isEmpty());
    select(9);
    // With nothing in the Log Page Display the run tells so and ends.
    tab.GenerateOQRSCmd_MouseDown(0, 1, 2, 0, 0);
    tab.GenerateOQRSCmd_Click(0);
    Message& window = Message::instance();
    EXPECT_TRUE(window.visible());
    EXPECT_TRUE(window.Display.text().startsWith(s("The Log Page Display is empty, so no OQRS")));
    window.hide();
    EXPECT_TRUE(tab.GenerateOQRSCmd[0].visible());
    EXPECT_FALSE(tab.GenerateOQRSCmd[1].visible());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // Nothing starts while another command runs.
    logSession().lock().SetCommandInProgress(true);
    tab.GenerateOQRSCmd_Click(0);
    EXPECT_FALSE(window.visible());
    logSession().lock().SetCommandInProgress(false);
}

TEST_F(QSLDestination, AFailureBeforeTheOQRSRunIsReportedAndGivesTheCommandsBack) {
    // The filtered display cannot be cleared.
    struct FailingFilters final : LogDisplayFilterLink {
        QString GetLogFilter() override { return s("CALL = 'DL1ABC'"); }
        void FilterClear(bool) override { throw std::runtime_error("the filter could not be cleared"); }
    } failing;
    ScopedLink<LogDisplayFilterLink> installed{failing};
    select(9);
    tab.GenerateOQRSCmd_Click(0);
    EXPECT_TRUE(errorLog().contains(s("CorvelMain.GenerateOQRSCmd_Click"))) << errorLog().toStdString();
    EXPECT_TRUE(tab.GenerateOQRSCmd[0].visible());
    EXPECT_FALSE(tab.GenerateOQRSCmd[1].visible());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(QSLDestination, ASwitchToClubLogShowsTheOQRSDateAndOffersDownloadOQRSAsConfigured) {
    struct Case {
        const char* callsign;
        bool eqslOption;
        bool offered;
    };
    const Case cases[] = {{"Q1ABC", false, false}, {"Q1ABC", true, true}, {"  ", true, false}};
    for (const Case& c : cases) {
        Options::SetClubLogCallsign(s(c.callsign));
        Options::SetOQRSSeteQSLQSLSentCheck(c.eqslOption);
        select(0);
        select(9);
        EXPECT_TRUE(tab.GenerateOQRSCmd[0].visible()) << c.callsign << c.eqslOption;
        EXPECT_EQ(tab.GenerateOQRSCmd[0].enabled(), c.offered) << c.callsign << c.eqslOption;
        EXPECT_TRUE(onlineCommands->GetOQRSDate.visible()) << c.callsign << c.eqslOption;
    }
    // Another destination hides the date even while OQRS is offered.
    select(10);
    EXPECT_FALSE(onlineCommands->GetOQRSDate.visible());
    Options::SetClubLogCallsign(QString());
    Options::SetOQRSSeteQSLQSLSentCheck(false);
}
