// The default myQTH ID: the selector's choice, or the root myQTH ID followed
// by the transceiver's radio name, marked red (and the window brought up on
// its tab) when no myQTH of the log has that ID.
#include "common/ErrorLogProbe.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/ConfigLinks.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEClient.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/SetupWindowNotices.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DefaultQTHSettings.h"

#include <gtest/gtest.h>

namespace defaultmyqthtest {

constexpr long kRedLabel = 0x0000FF;

QString qs(const char* text) { return QString::fromUtf8(text); }

class DefaultMyQTH : public ::testing::Test {
protected:
    void SetUp() override {
        // The window's first showing asks for no callsign and no grid square.
        Common::SaveSetting(qs("Varnoke"), qs("Configuration"), qs("Callsign"), qs("K1ABC"));
        testsupport::SaveDefaultQTHSettings();
        InstallConfigLinks();
    }
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
    ErrorLogProbe log{true};
};

TEST_F(DefaultMyQTH, TheRadioNameIsAppendedToTheTrimmedRoot) {
    CorvelSetup& setup = corvelSetup();
    for (const char* id : {"", "HOMERIG2", "Portable"})
        setup.DefaultMyQTHIDCombo.addItem(qs(id));
    setup.DefaultMyQTHIDCombo.setText(qs("Portable"));
    EXPECT_EQ(Options::DefaultMyQTHID(), qs("Portable"));
    setup.RootmyQTHID.setText(qs(" Home"));
    ddeClient().RadioName.setText(qs("Rig2 "));
    EXPECT_EQ(Options::DefaultMyQTHID(), qs("Portable")) << "the selector's choice while unchecked";

    setup.AppendRadioNameCheck.setValue(1);
    EXPECT_EQ(Options::DefaultMyQTHID(), qs("HomeRig2"));
    EXPECT_TRUE(setup.DefaultMyQTHID.visible());
    EXPECT_FALSE(setup.DefaultMyQTHIDCombo.visible());
    EXPECT_NE(setup.DefaultQTHIDLabel.foreColor(), kRedLabel) << "HOMERIG2 is a myQTH: letter case is ignored";
    EXPECT_TRUE(log.contains(qs("CorvelSetup.UpdateDefaultMyQTHID CorvelSetupAppendRadioNameCheck.Value = 1")));
    EXPECT_TRUE(log.contains(qs("CorvelSetup.UpdateDefaultMyQTHID CorvelSetup.DefaultMyQTHID.Text = HomeRig2\r\n")));
    EXPECT_FALSE(setup.visible());

    // Another radio, for which the log has no myQTH: the ID still goes in,
    // its label turns red and the window comes up on the ID's tab.
    setup.SetupTab.setTab(5);
    ddeClient().RadioName.setText(qs("IC-705"));
    EXPECT_EQ(Options::DefaultMyQTHID(), qs("HomeIC-705"));
    EXPECT_EQ(setup.DefaultQTHIDLabel.foreColor(), kRedLabel);
    EXPECT_TRUE(log.contains(qs("CorvelSetup.DefaultMyQTHID.Text = HomeIC-705 (invalid!)")));
    EXPECT_TRUE(setup.visible());
    EXPECT_TRUE(setup.SetupTab.page(setup.SetupTab.tab())->isAncestorOf(setup.DefaultMyQTHID.widget()));
    EXPECT_TRUE(log.contains(qs("DDEClient.RadioName_Change making Configuration window visible to show invalid "
                               "Default myQTHID")));

    // Typing into the composed ID changes nothing.
    int key = 'x';
    setup.DefaultMyQTHID.onKeyPress(key);
    EXPECT_EQ(key, 0);

    // Unchecked again: the selector's choice, in black.
    setup.AppendRadioNameCheck.setValue(0);
    EXPECT_EQ(Options::DefaultMyQTHID(), qs("Portable"));
    EXPECT_NE(setup.DefaultQTHIDLabel.foreColor(), kRedLabel);
    EXPECT_TRUE(setup.DefaultMyQTHIDCombo.visible());
}

TEST_F(DefaultMyQTH, TheRootAndDefaultQTHBoxesSayHowTheyAreFilled) {
    CorvelSetup& setup = corvelSetup();
    EXPECT_EQ(setup.RootmyQTHID.toolTipText(), qs("Root myQTH ID to which the name of currently-selected primary "
                                                  "radio is appended to assemble the default myQTH ID"));
    EXPECT_EQ(setup.DefaultQTHLatitude.toolTipText(), qs("default QTH latitude (double-click to specify a grid square)"));
    EXPECT_EQ(setup.DefaultQTHLongitude.toolTipText(),
              qs("default QTH longitude (double-click to specify a grid square)"));
}

TEST_F(DefaultMyQTH, TheCommandServersChoiceIsSelectedAndMarked) {
    CorvelSetup& setup = corvelSetup();
    for (const char* id : {"", "Home", "Portable"})
        setup.DefaultMyQTHIDCombo.addItem(qs(id));
    SetupWindowNotices& asked = SetupWindowNotices::program();
    asked.chooseDefaultMyQTHID(qs("portable"));
    EXPECT_EQ(setup.DefaultMyQTHIDCombo.text(), qs("Portable")) << "letter case is ignored";
    EXPECT_EQ(Options::DefaultMyQTHID(), qs("Portable")) << "the selector's Click sets the ID";
    asked.markDefaultMyQTHID(false);
    EXPECT_EQ(setup.DefaultQTHIDLabel.foreColor(), kRedLabel);
    asked.markDefaultMyQTHID(true);
    EXPECT_NE(setup.DefaultQTHIDLabel.foreColor(), kRedLabel);
}

TEST_F(DefaultMyQTH, TheOtherWindowsOpenItsTabsAndItsDefaults) {
    CorvelSetup& setup = corvelSetup();
    SetupWindowNotices& asked = SetupWindowNotices::program();
    asked.showTab(2);
    EXPECT_TRUE(setup.visible());
    EXPECT_EQ(setup.SetupTab.tab(), 2);
    EXPECT_EQ(setup.windowState(), 0);

    using Default = SetupWindowNotices::DefaultControl;
    const struct {
        Default control;
        int tab;
        platform::forms::Control* box;
    } cases[] = {{Default::TransmitPower, 8, &setup.TransmitPower},
                 {Default::QSLMessage, 8, &setup.QSLMsg},
                 {Default::ContestName, 5, &setup.ContestNameCombo},
                 {Default::ContestTXSerialNumber, 5, &setup.ContestTXSerialNumber}};
    for (const auto& c : cases) {
        setup.SetupTab.setTab(0);
        asked.focusDefault(c.control);
        EXPECT_EQ(setup.SetupTab.tab(), c.tab) << static_cast<int>(c.control);
        EXPECT_TRUE(c.box->hasFocus()) << static_cast<int>(c.control);
    }
    // A default that cannot take the focus leaves the window on its tab and
    // says so in the error log; the default myQTH ID's selector says nothing.
    setup.TransmitPower.setEnabled(false);
    asked.focusDefault(Default::TransmitPower);
    EXPECT_EQ(setup.SetupTab.tab(), 8);
    EXPECT_TRUE(log.contains(qs("CorvelSetup.FocusDefault")));
    setup.DefaultMyQTHIDCombo.setEnabled(false);
    asked.focusDefault(Default::MyQTHID);
    EXPECT_EQ(setup.SetupTab.tab(), 0);
}

} // namespace defaultmyqthtest
