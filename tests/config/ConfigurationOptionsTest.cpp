/*
 * Checks that the Options accessors, once ConfigurationOptions::Install has run, work on the live
 * controls of the two setup windows. Values are passed both ways, set on a control and read
 * through Options or the reverse, for check boxes, texts, option groups and arrays indexed by
 * element number. The windows are shared instances, so the award test unchecks what it checked.
 * The last test follows a different path, from a log session's recompute to the tab control.
 */
#include "common/Options.h"
#include "config/ConfigLinks.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/SetupWindowLink.h"

#include <gtest/gtest.h>

// Once the configuration windows exist, each option is its control: reading
// follows the control and writing changes it as the operator would.
TEST(ConfigurationOptions, EveryKindOfOptionIsItsControl) {
    CorvelSetup& setup = corvelSetup();
    QSLSetup& qsl = qslSetup();
    ConfigurationOptions::Install();

    setup.AutoProgressRecomputeCheck.setValue(1);
    EXPECT_TRUE(Options::AutoProgressRecomputeCheck());
    Options::SetAutoProgressRecomputeCheck(false);
    EXPECT_EQ(setup.AutoProgressRecomputeCheck.value(), 0);

    int clicks = 0;
    setup.CBAReportCheck.onClick = [&clicks] { ++clicks; };
    Options::SetCBAReportCheck(true);
    EXPECT_EQ(clicks, 1) << "setting a check box from code raises its Click";
    // The handler refers to the local counter, so it is removed before the test returns.
    setup.CBAReportCheck.onClick = nullptr;

    Options::SetMyCallsign(QStringLiteral("W1AW"));
    EXPECT_EQ(setup.MyCallsign.text(), "W1AW");
    qsl.lotwPage().LotWName.setText(QStringLiteral("op"));
    EXPECT_EQ(Options::LotWName(), "op");

    // The option's value is the index of the selected button, so writing 1 selects button 1 and
    // releases button 0.
    Options::SetDistanceUnit(1);
    EXPECT_TRUE(setup.DistanceUnit[1].value());
    EXPECT_FALSE(setup.DistanceUnit[0].value());
    setup.DistanceUnit[0].setValue(true);
    EXPECT_EQ(Options::DistanceUnit(), 0);

    ASSERT_TRUE(setup.RealtimeProgressDisplayCheck.exists(0));
    Options::SetRealtimeProgressDisplayCheck(0, true);
    EXPECT_EQ(setup.RealtimeProgressDisplayCheck[0].value(), 1);
    EXPECT_FALSE(Options::RealtimeProgressDisplayCheck(999)) << "a missing element reads as unchecked";
    // An element that does not exist reads as an empty text, the counterpart of the unchecked box
    // above.
    EXPECT_EQ(Options::DefaultTXPowerByBand(999), QString());
}

// The award slot options are the boxes of the Bands & Modes tab, by the
// award's own element numbers.
TEST(ConfigurationOptions, AwardSlotsAreTheBoxesOfTheirElements) {
    CorvelSetup& setup = corvelSetup();
    ConfigurationOptions::Install();
    Options::SetWAZBandModeCheck(16, true); // 20M CW
    EXPECT_EQ(setup.WAZBandModeCheck[16].value(), 1);
    EXPECT_EQ(setup.WAZBandModeCheck[16].toolTipText(), QStringLiteral("20M CW"));
    setup.WPXModeCheck[3].setValue(1);
    EXPECT_TRUE(Options::WPXModeCheck(3));
    EXPECT_FALSE(Options::WPXModeCheck(0)) << "WPX has no mode box 0";
    Options::SetWASCheck(true);
    EXPECT_EQ(setup.WASCheck.value(), 1);
    // The VUCC boxes are numbered 2 to 8 and 0; 1 is not among those checked.
    for (int element : {2, 3, 4, 5, 6, 7, 8, 0})
        EXPECT_TRUE(setup.VUCCBandCheck.exists(element)) << element;
    for (int element = 3; element <= 17; ++element)
        EXPECT_TRUE(setup.AwardCheck.exists(element) && setup.WASBandCheck.exists(element)) << element;
    Options::SetWAZBandModeCheck(16, false);
    Options::SetWASCheck(false);
    setup.WPXModeCheck[3].setValue(0);
}

// While the award progress is recomputed the whole tab control is disabled.
TEST(ConfigurationOptions, TheRecomputeDisablesTheTabs) {
    CorvelSetup& setup = corvelSetup();
    LogSession session;
    ScopedLogSession installed(session);
    // The session is installed before the links, and the recompute starts only when both are in
    // place.
    InstallSetupWindowLinks();
    session.lifeCycle().startRecompute();
    EXPECT_FALSE(setup.SetupTab.enabled());
    session.lifeCycle().endRecompute();
    EXPECT_TRUE(setup.SetupTab.enabled());
    // Two links are cleared so that they do not outlast this test.
    Link<DefaultMyQTHLink>::install(nullptr);
    Link<QSLSetupLink>::install(nullptr);
}
