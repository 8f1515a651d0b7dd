#include "common/Options.h"
#include "config/ConfigurationOptions.h"
#include "config/CorvelSetup.h"
#include "config/QSLSetup.h"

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
    setup.CBAReportCheck.onClick = nullptr;

    Options::SetMyCallsign(QStringLiteral("W1AW"));
    EXPECT_EQ(setup.MyCallsign.text(), "W1AW");
    qsl.LotWName.setText(QStringLiteral("op"));
    EXPECT_EQ(Options::LotWName(), "op");

    Options::SetDistanceUnit(1);
    EXPECT_TRUE(setup.DistanceUnit[1].value());
    EXPECT_FALSE(setup.DistanceUnit[0].value());
    setup.DistanceUnit[0].setValue(true);
    EXPECT_EQ(Options::DistanceUnit(), 0);

    ASSERT_TRUE(setup.RealtimeProgressDisplayCheck.exists(0));
    Options::SetRealtimeProgressDisplayCheck(0, true);
    EXPECT_EQ(setup.RealtimeProgressDisplayCheck[0].value(), 1);
    EXPECT_FALSE(Options::RealtimeProgressDisplayCheck(999)) << "a missing element reads as unchecked";
    EXPECT_EQ(Options::DefaultTXPowerByBand(999), QString());
}
