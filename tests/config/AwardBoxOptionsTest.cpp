// The band, mode and variant boxes of WAZ, WAS, WPX, VUCC, IOTA and the CQ DX
// Marathon: the key each click stores, the spot collector's notice while the
// award's realtime progress is on, the rules between boxes (30 m, 5-band WAZ,
// Challenge), the recompute offers and the presets.
#include "awards/window/AwardProgressUI.h"
#include "awards/waz/WAZModule.h"
#include "common/Settings.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"

#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>
#include <utility>

namespace {

using platform::forms::CheckBox;

// Drives the real setup window by setting box values, then reads back the stored keys and the
// commands that the replaced DDE sender collected in sent. The window is obtained when the fixture
// is constructed, so before SetUp() clears the store.
class AwardBoxOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurationOptions::Install();
        clearStore();
        // Records each command as the link index, a space and the command text; the third argument
        // is dropped.
        DDEClientModule::SetSender([this](int index, const QString& command, const QString&) {
            sent << QString::number(index) + QLatin1Char(' ') + command;
        });
        // Reports one link as connected, so commands for the others find no partner.
        DDEClientModule::SetConnector([](int index) { return index == DDEClientModule::kPelvatch; });
        DDEClientModule::Initialize();
        // Drops whatever the initialisation itself may have sent, so a test starts from an empty
        // list.
        sent.clear();
    }
    // The links are ended while the sender is still in place, and the sender is then removed
    // because it captures this fixture. Destroying the default instances ends the life of the
    // setup window, so the setup reference must not be used after that.
    void TearDown() override {
        DDEClientModule::Terminate();
        DDEClientModule::SetConnector({});
        DDEClientModule::SetSender({});
        CorvelModule::SetSetupLoaded(false);
        platform::forms::destroyDefaultInstances();
        clearStore();
    }
    static void clearStore() {
        QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
        Common::ResetSettingsState();
    }
    // The marker for a missing key lets a test tell a box that was never stored from one stored as
    // 0.
    static QString award(const QString& key) {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), key, QStringLiteral("<none>"));
    }
    // A realtime progress switch set without its tracking questions.
    static void setSwitch(CheckBox& box, int value) {
        // Takes the click handler out while the value changes and puts it back afterwards. Nothing
        // else the handler does happens either, so the box changes without its questions or its
        // storing.
        const auto click = std::exchange(box.onClick, nullptr);
        box.setValue(value);
        box.onClick = click;
    }
    // Keys typed into a text box, each through its key filter.
    static void type(platform::forms::TextBox& box, const QString& keys) {
        // The filter gets the key by reference and can set it to 0 to swallow it. Enter (13)
        // reaches the filter too but is not added to the text, so 10x0 followed by Enter leaves
        // 100 in a box that takes digits only.
        for (QChar c : keys) {
            int key = c.unicode();
            box.onKeyPress(key);
            if (key != 0 && key != 13)
                box.setText(box.text() + QChar(key));
        }
    }
    CorvelSetup& setup = corvelSetup();
    QStringList sent;
    // Tests compare the whole list with this one, so a second notice fails just as a missing one
    // does.
    const QStringList notice{QStringLiteral("4 newawards")};
};

TEST_F(AwardBoxOptionsTest, EachBoxStoresItsKeyAndTellsTheSpotCollectorOnlyWhileItsAwardIsTracked) {
    struct Case {
        CheckBox* box;
        const char* key;
        CheckBox* tracking; // nullptr: never told
    };
    // The band and mode boxes of WAZ lie in one array with 11 places per mode. Index 57 is 5 x 11
    // + 2, the sixth mode and the third band place, which is 80 m Digital; index 5 is the first
    // mode, SSB, on 20 m.
    const Case cases[] = {
        {&setup.WAZModeCheck[16], "WAZModeAwardCW", &setup.WAZProgressDisplayCheck},
        {&setup.WAZBandModeCheck[5], "WAZBandModeAward-20M-SSB", &setup.WAZProgressDisplayCheck},
        {&setup.WAZBandModeCheck[57], "WAZBandModeAward-80M-Digital", &setup.WAZProgressDisplayCheck},
        {&setup.WAZMixedCheck, "WAZMixedAward", &setup.WAZProgressDisplayCheck},
        {&setup.WASModeCheck[24], "WASModeAwardFT8", &setup.RealtimeProgressDisplayCheck[2]},
        {&setup.WASBandCheck[14], "WASBandAward1.25M", &setup.RealtimeProgressDisplayCheck[2]},
        {&setup.WPXBandCheck[2], "WPXBandAward60M", &setup.RealtimeProgressDisplayCheck[3]},
        {&setup.WPXCheck, "WPXAward", &setup.RealtimeProgressDisplayCheck[3]},
        {&setup.VUCCBandCheck[8], "VUCCBandAwardSAT", &setup.RealtimeProgressDisplayCheck[1]},
        {&setup.VUCCBandCheck[0], "VUCCBand13cmAndUp", nullptr},
        {&setup.IOTABandCheck[1], "IotaBandCategory1", nullptr},
        {&setup.MarathonModeCheck[18], "MarathonModeAwardSSB", &setup.MarathonProgressDisplayCheck},
        {&setup.MarathonBandCheck[16], "MarathonBandAward2M", &setup.MarathonProgressDisplayCheck},
        {&setup.MarathonConfirmedLowRiskCheck, "MarathonConfirmedLowRiskCheck", nullptr},
        {&setup.IgnorePropagationModeCheck, "MarathonIgnorePropagationMode", nullptr},
    };
    // The tracking switches of the awards in the table. Turning them on together shows that a box
    // speaks for its own award and not for whichever one happens to be tracked.
    CheckBox* switches[] = {&setup.WAZProgressDisplayCheck, &setup.MarathonProgressDisplayCheck,
                            &setup.RealtimeProgressDisplayCheck[1], &setup.RealtimeProgressDisplayCheck[2],
                            &setup.RealtimeProgressDisplayCheck[3]};
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        for (CheckBox* s : switches)
            setSwitch(*s, 0);
        // Unticked first so that the next line is a real change that runs the handler; what this
        // step may send is then cleared.
        c.box->setValue(0);
        sent.clear();
        c.box->setValue(1);
        EXPECT_EQ(award(key), QStringLiteral("1")) << c.key;
        EXPECT_TRUE(sent.isEmpty()) << c.key << ": its award is not tracked";

        // Every switch on: only the box's own award tells the spot collector.
        for (CheckBox* s : switches)
            setSwitch(*s, 1);
        // The box is still ticked from above, so this is again a real change, now with tracking
        // on.
        c.box->setValue(0);
        EXPECT_EQ(award(key), QStringLiteral("0")) << c.key;
        EXPECT_EQ(sent, c.tracking ? notice : QStringList()) << c.key;
    }
    for (CheckBox* s : switches)
        setSwitch(*s, 0);
}

TEST_F(AwardBoxOptionsTest, ThirtyMetresTakesNoSSBAMOrSSTVForWAZ) {
    // Turns a band and a mode number into the array index. Band 6 is 30 m, so SSB (mode 15) is box
    // 4, CW (16) is box 15 and AM (18) is box 37.
    const auto box = [this](int band, int mode) -> CheckBox& {
        return setup.WAZBandModeCheck[(band - 2) + 11 * (mode - 15)];
    };
    for (const auto& [mode, name] : {std::pair{15, "SSB"}, {18, "AM"}, {19, "SSTV"}}) {
        // The click handler unticks the box again, so the key ends up stored as 0 and does not
        // stay missing.
        box(6, mode).setValue(1);
        EXPECT_EQ(box(6, mode).value(), 0) << name;
        EXPECT_EQ(award(QStringLiteral("WAZBandModeAward-30M-") + QLatin1String(name)), QStringLiteral("0")) << name;
    }
    box(6, 16).setValue(1);
    EXPECT_EQ(box(6, 16).value(), 1);
    EXPECT_EQ(award(QStringLiteral("WAZBandModeAward-30M-CW")), QStringLiteral("1"));
}

TEST_F(AwardBoxOptionsTest, FiveBandWAZMovesItsBandsAndDatesAndAsksAboutTheRecompute) {
    testsupport::DialogScript dialogs;
    // The recompute question is asked only once the window counts as loaded, as the end of this
    // test shows. An answer is queued before each click that asks.
    CorvelModule::SetSetupLoaded(true);
    dialogs.answerMsgBox(platform::vbNo);
    setup.WAZ5BandCheck.setValue(1);
    EXPECT_EQ(award(QStringLiteral("WAZ5BandAward")), QStringLiteral("1"));
    for (const char* band : {"80M", "40M", "20M", "15M", "10M"})
        EXPECT_EQ(award(QStringLiteral("WAZBandAward") + QLatin1String(band)), QStringLiteral("1")) << band;
    // 30 m is not one of the five bands, so ticking the option leaves its key unwritten.
    EXPECT_EQ(award(QStringLiteral("WAZBandAward30M")), QStringLiteral("<none>"));
    EXPECT_TRUE(WAZProgressTableDefinitions::FiveBandWAZ());
    // Six boxes changed, the option and its five bands, but the question came once.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("Changing this setting requires your log's realtime award progress to be recomputed; do it now?"));
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("Varnoke realtime award progress"));

    // Giving up 20 m ends 5-band WAZ: its other four bands go too.
    dialogs.answerMsgBox(platform::vbNo);
    // Box 7 is 20 m. The chain runs the other way here: a band ends the option, and the option
    // clears the remaining bands, with one more question in all.
    setup.WAZBandCheck[7].setValue(0);
    EXPECT_EQ(setup.WAZ5BandCheck.value(), 0);
    EXPECT_EQ(award(QStringLiteral("WAZ5BandAward")), QStringLiteral("0"));
    EXPECT_EQ(award(QStringLiteral("WAZBandAward10M")), QStringLiteral("0"));
    EXPECT_FALSE(WAZProgressTableDefinitions::FiveBandWAZ());
    EXPECT_EQ(dialogs.calls().size(), 2u);
    EXPECT_TRUE(setup.SetupTab.enabled());

    // While the window loads nothing is asked.
    CorvelModule::SetSetupLoaded(false);
    setup.WAZ5BandCheck.setValue(1);
    EXPECT_EQ(dialogs.calls().size(), 2u);
}

TEST_F(AwardBoxOptionsTest, ChallengeTicksItsEightBandsWithOneNoticeAndEndsWithAnyOfThem) {
    setSwitch(setup.MarathonProgressDisplayCheck, 1);
    setup.MarathonChallengeCheck.setValue(1);
    EXPECT_EQ(award(QStringLiteral("MarathonChallengeAward")), QStringLiteral("1"));
    // Of the boxes 5 to 16, number 6 and numbers 8 to 14 are ticked, which makes eight. The others
    // must stay as they were.
    for (int band = 5; band <= 16; ++band)
        EXPECT_EQ(setup.MarathonBandCheck[band].value(), band == 6 || (band >= 8 && band <= 14) ? 1 : 0) << band;
    EXPECT_EQ(award(QStringLiteral("MarathonBandAward80M")), QStringLiteral("1"));
    EXPECT_EQ(sent, notice) << "one notice, not nine";
    // The mark for ticking in progress must be down again once the bands are set, so that later
    // clicks on a band are handled as the operator's own.
    EXPECT_FALSE(setup.MarathonChallengeTicking());

    sent.clear();
    // Giving up one band ends Challenge too, and the two changes again make a single notice.
    setup.MarathonBandCheck[8].setValue(0);
    EXPECT_EQ(setup.MarathonChallengeCheck.value(), 0);
    EXPECT_EQ(award(QStringLiteral("MarathonChallengeAward")), QStringLiteral("0"));
    EXPECT_EQ(sent, notice);
    // Unticking "Challenge" itself leaves the bands.
    setup.MarathonChallengeCheck.setValue(1);
    setup.MarathonChallengeCheck.setValue(0);
    EXPECT_EQ(setup.MarathonBandCheck[10].value(), 1);
    setSwitch(setup.MarathonProgressDisplayCheck, 0);
}

TEST_F(AwardBoxOptionsTest, WASQRPAndTheMarathonPowerOfferTheRecomputeWhileTheirAwardIsTracked) {
    testsupport::DialogScript dialogs;
    CheckProgressLink& checks = Link<CheckProgressLink>::current();
    // The link's counter may already have run, so later checks compare with this starting value.
    const int runs = checks.recomputeRuns;
    CorvelModule::SetSetupLoaded(true);

    // No answer is queued, because no question may come while WAS is not tracked. The option
    // itself is stored all the same.
    setup.WASQRPCheck.setValue(1);
    EXPECT_EQ(award(QStringLiteral("WASQRP")), QStringLiteral("1"));
    EXPECT_TRUE(dialogs.calls().empty()) << "WAS is not tracked";
    setSwitch(setup.RealtimeProgressDisplayCheck[2], 1);
    dialogs.answerMsgBox(platform::vbYes);
    setup.WASQRPCheck.setValue(0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("Recompute your WAS Realtime Award Tracking with QRP disabled?"));
    EXPECT_EQ(checks.recomputeRuns, runs + 1);
    setSwitch(setup.RealtimeProgressDisplayCheck[2], 0);

    // Digits only; Enter asks only while the Marathon is tracked.
    setup.MaxPower.setText(QString());
    // The letter is filtered out, and the Enter at the end asks nothing yet, so the number of
    // dialogs stays at one.
    type(setup.MaxPower, QStringLiteral("10x0\r"));
    EXPECT_EQ(setup.MaxPower.text(), QStringLiteral("100"));
    EXPECT_EQ(award(QStringLiteral("MarathonMaxPower")), QStringLiteral("100"));
    EXPECT_EQ(dialogs.calls().size(), 1u);
    setSwitch(setup.MarathonProgressDisplayCheck, 1);
    // Answering No leaves both the recompute count and the typed power as they were.
    dialogs.answerMsgBox(platform::vbNo);
    type(setup.MaxPower, QStringLiteral("\r"));
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("Recompute your Marathon progress with maximum TX power of 100 ?"));
    EXPECT_EQ(checks.recomputeRuns, runs + 1);
    EXPECT_EQ(setup.MaxPower.text(), QStringLiteral("100"));
    setSwitch(setup.MarathonProgressDisplayCheck, 0);
}

TEST_F(AwardBoxOptionsTest, ThePresetsTickTheirBandsOnly) {
    // The boxes from low to high are cleared before the click and compared after it; those from
    // first to last must be ticked. In the first row that means 3 to 11 ticked and 12 to 17 still
    // empty.
    const struct {
        platform::forms::ControlArray<CheckBox>* boxes;
        std::function<void()> click;
        int first, last, low, high; // ticked first-last of the boxes low-high
    } cases[] = {
        {&setup.WASBandCheck, [this] { setup.WASBandSel_Click(0); }, 3, 11, 3, 17},
        {&setup.WASBandCheck, [this] { setup.WASBandSel_Click(1); }, 12, 13, 3, 17},
        {&setup.WPXBandCheck, [this] { setup.HFWPXCmd_Click(); }, 0, 9, 0, 10},
        {&setup.MarathonBandCheck, [this] { setup.HFMarathonCmd_Click(); }, 5, 14, 5, 16},
        {&setup.MarathonBandCheck, [this] { setup.VHFMarathonCmd_Click(); }, 15, 16, 5, 16},
    };
    for (const auto& c : cases) {
        // A preset does not untick, so boxes left from an earlier row would otherwise spoil the
        // comparison.
        for (int i = c.low; i <= c.high; ++i)
            (*c.boxes)[i].setValue(0);
        c.click();
        for (int i = c.low; i <= c.high; ++i)
            EXPECT_EQ((*c.boxes)[i].value(), i >= c.first && i <= c.last ? 1 : 0) << c.first << " box " << i;
    }
    // A preset never unticks, and a WAS preset tells the tracked WAS once per box changed.
    setSwitch(setup.RealtimeProgressDisplayCheck[2], 1);
    // Leaves two boxes for the preset to change. Unticking them while WAS is tracked can send
    // notices as well, so the list is cleared before the click.
    setup.WASBandCheck[13].setValue(0);
    setup.WASBandCheck[12].setValue(0);
    sent.clear();
    setup.WASBandSel_Click(1);
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(award(QStringLiteral("WASBandAward2M")), QStringLiteral("1"));
    setSwitch(setup.RealtimeProgressDisplayCheck[2], 0);
}

TEST_F(AwardBoxOptionsTest, TheBoldOptionWeighsTheCellsOfEveryAwardGridButNoHeading) {
    AwardProgressUI& ui = awardProgressUI();
    platform::forms::DataGrid* grids[] = {&ui.ProgressGrid,    &ui.IOTAProgressGrid, &ui.MarathonProgressGrid,
                                          &ui.VUCCProgressGrid, &ui.WASProgressGrid,  &ui.WAZProgressGrid,
                                          &ui.WPXProgressGrid};
    // On first and then off, so the second pass shows that the option also takes the weight away
    // again.
    for (int bold : {1, 0}) {
        setup.DisplayRATBoldCheck.setValue(bold);
        EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                           QStringLiteral("RATFontBold"), QString()),
                  bold ? QStringLiteral("True") : QStringLiteral("False"));
        for (platform::forms::DataGrid* grid : grids) {
            EXPECT_EQ(grid->tableView()->font().bold(), bold == 1) << bold;
            // Qt passes a widget's font on to its children, and the header is a child of the table
            // view. It would turn bold along with the cells unless it kept a font of its own.
            EXPECT_FALSE(grid->tableView()->horizontalHeader()->font().bold());
        }
    }
}

} // namespace
