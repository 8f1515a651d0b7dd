// The DXCC band and mode boxes: each click stores its key and tells the
// connected siblings; the HF and VHF presets tick only; QRP stores itself and
// asks about the recompute only once the window is loaded.
#include "common/Settings.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/ShellNotices.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/ShellLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogFile.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Drives the award boxes of the setup window and watches three results: the keys in Varnoke's
// Award section, the commands sent to sibling programs, and the questions a box raises. The
// fixture swaps the DDE sender for a recorder and the connector for one that accepts a single
// sibling, so a click leaves a countable trace in sent. Tests change a box with setValue, which
// runs its handler as a click does, then read the store back through award. Settings and DDE links
// are shared by the whole program, so SetUp and TearDown both reset them.
class DXCCAwardOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurationOptions::Install();
        QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
        Common::ResetSettingsState();
        // Boxes 3 to 17 start ticked, so clearing one in a test is a real change. This runs before
        // the recorder is in place, and the keys it stores are wiped below.
        for (int i = 3; i <= 17; ++i)
            setup.AwardCheck[i].setValue(1);
        // Keeps index and command but drops the third argument: newawards sent to sibling 4 is
        // recorded as "4 newawards".
        DDEClientModule::SetSender([this](int index, const QString& command, const QString&) {
            sent << QString::number(index) + QLatin1Char(' ') + command;
        });
        // The spot collector runs, the entity-lookup sibling does not.
        DDEClientModule::SetConnector([](int index) { return index == DDEClientModule::kPelvatch; });
        // The fake sender and connector must be set first, because Initialize makes its links
        // through them; the asserts check which link came up.
        DDEClientModule::Initialize();
        ASSERT_TRUE(DDEClientModule::ServerConnected(DDEClientModule::kPelvatch));
        ASSERT_FALSE(DDEClientModule::ServerConnected(DDEClientModule::kQuindle));
        sent.clear();
        QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
        Common::ResetSettingsState();
    }
    void TearDown() override {
        // The sender captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        DDEClientModule::Terminate();
        DDEClientModule::SetConnector({});
        DDEClientModule::SetSender({});
        CorvelModule::SetSetupLoaded(false);
        QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
        Common::ResetSettingsState();
    }
    static QString award(const char* key) {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QLatin1String(key),
                                        QStringLiteral("<none>"));
    }
    CorvelSetup& setup = corvelSetup();
    QStringList sent;
};

TEST_F(DXCCAwardOptionsTest, ABoxStoresItsKeyAndTellsTheConnectedSiblings) {
    const struct {
        int box;
        const char* key;
    } cases[] = {{7, "Award20M"}, {12, "Award6M"}, {16, "AwardRTTY"}, {17, "AwardPSK31"}};
    for (const auto& c : cases) {
        sent.clear();
        setup.AwardCheck[c.box].setValue(0);
        EXPECT_EQ(award(c.key), QStringLiteral("0")) << c.key;
        // Only the spot collector is connected here.
        EXPECT_EQ(sent, QStringList{QStringLiteral("4 newawards")}) << c.key;
        setup.AwardCheck[c.box].setValue(1);
        EXPECT_EQ(award(c.key), QStringLiteral("1")) << c.key;
    }
}

TEST_F(DXCCAwardOptionsTest, ThePresetsTickOnlyTheBoxesThatWereClear) {
    // With all boxes ticked the preset changes nothing, so no handler runs: no command is sent and
    // no key appears.
    setup.HFDXCCCmd_Click();
    EXPECT_TRUE(sent.isEmpty()) << "every HF box already ticked";
    EXPECT_EQ(award("Award30M"), QStringLiteral("<none>"));

    // Box 6 belongs to the HF preset and box 12 does not. Clearing both shows which one the preset
    // picks up.
    setup.AwardCheck[6].setValue(0);
    setup.AwardCheck[12].setValue(0);
    sent.clear();
    setup.HFDXCCCmd_Click();
    EXPECT_EQ(award("Award30M"), QStringLiteral("1"));
    // One box changed and one sibling is connected, which makes one command.
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(setup.AwardCheck[12].value(), 0) << "the HF preset leaves 6M alone";
    setup.VHFDXCCCmd_Click();
    EXPECT_EQ(setup.AwardCheck[12].value(), 1);
    EXPECT_EQ(setup.AwardCheck[13].value(), 1);
    EXPECT_EQ(award("Award6M"), QStringLiteral("1"));
}

TEST_F(DXCCAwardOptionsTest, QRPAsksAboutTheRecomputeOnceTheStartUpIsOver) {
    testsupport::DialogScript dialogs;
    {
        ShellLink starting;
        starting.initializing = true;
        // The start-up link is in force for this block only, so the key is stored without a
        // question here and the later changes can ask.
        ScopedLink<ShellLink> startUp{starting};
        setup.DXCCQRPCheck.setValue(1);
    }
    EXPECT_EQ(award("DXCCQRP"), QStringLiteral("1"));
    EXPECT_TRUE(dialogs.calls().empty());

    // The window need not have been loaded: only the start-up keeps it quiet.
    ASSERT_FALSE(CorvelModule::GetSetupLoaded());
    // The answer is queued before the change because the question comes up inside setValue.
    // Answering No skips the recompute, but the key is stored all the same.
    dialogs.answerMsgBox(platform::vbNo);
    setup.DXCCQRPCheck.setValue(0);
    EXPECT_EQ(award("DXCCQRP"), QStringLiteral("0"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("Recompute your DXCC progress with QRP disabled?"));

    // Yes runs the Check Progress tab's recompute command on that tab.
    const int runs = Link<CheckProgressLink>::current().recomputeRuns;
    // Starting from tab 0 makes the later tab 2 proof that the recompute switched tabs.
    shellNotices().showTab(0);
    dialogs.answerMsgBox(platform::vbYes);
    setup.DXCCQRPCheck.setValue(1);
    EXPECT_EQ(Link<CheckProgressLink>::current().recomputeRuns, runs + 1);
    EXPECT_EQ(shellNotices().shownTab(), 2);
    ASSERT_EQ(dialogs.calls().size(), 2u);

    // This box stores its key without asking, so the count of dialogs stays at 2.
    setup.HideUnworkedDXCCEntitiesCheck.setValue(1);
    EXPECT_EQ(award("HideUnworkedDXCCEntities"), QStringLiteral("1"));
    EXPECT_EQ(dialogs.calls().size(), 2u);

    // "Automatically recompute" asks only when ticked in the shown window.
    setup.AutoProgressRecomputeCheck.setValue(0);
    setup.AutoProgressRecomputeCheck.setValue(1);
    EXPECT_EQ(dialogs.calls().size(), 2u) << "the window is hidden";
    setup.window()->show(); // shown as such, without the start-up load
    setup.AutoProgressRecomputeCheck.setValue(0);
    EXPECT_EQ(dialogs.calls().size(), 2u);
    dialogs.answerMsgBox(platform::vbNo);
    setup.AutoProgressRecomputeCheck.setValue(1);
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(QStringLiteral("If changes affecting award progress were made")));
    // TearDown leaves the window as it is, so the test hides it again itself.
    setup.window()->hide();
}

} // namespace
