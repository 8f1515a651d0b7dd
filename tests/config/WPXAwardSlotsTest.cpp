// The WPX awards sought are kept under the keys other programs and earlier
// versions wrote: "WPXBandAward" and "WPXModeAward" and the box's name.
#include "common/Options.h"
#include "common/Settings.h"
#include "config/ConfigurationOptions.h"
#include "config/CorvelSetup.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(WPXAwardSlots, AreReadFromAndSavedUnderTheirStoredKeys) {
    CorvelSetup& setup = corvelSetup();
    ConfigurationOptions::Install();
    setup.WPXBandCheck[5].setValue(1);
    const QString file = platform::SettingsStore().applicationFile(QStringLiteral("Varnoke"));
    QFile::remove(file);
    {
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Award]\r\nWPXModeAwardDigital=1\r\nWPXBandAward60M=1\r\nWPXBandAward20M=yes\r\n"
                  "WPXModeAwardCW=7\r\nWASBandAward160M=1\r\n");
    }
    Common::ResetSettingsState();
    setup.RestoreWPXAwardSlots();
    EXPECT_TRUE(Options::WPXModeCheck(3));
    EXPECT_TRUE(Options::WPXBandCheck(2));
    EXPECT_FALSE(Options::WPXBandCheck(5)) << "a value that does not convert leaves its box unticked";
    EXPECT_FALSE(Options::WPXModeCheck(2));
    EXPECT_FALSE(Options::WPXBandCheck(0));
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                       QStringLiteral("WPXBandAward20M"), QString()),
              QStringLiteral("yes"))
        << "restoring saves nothing";
    EXPECT_EQ(setup.WPXModeCheck[3].toolTipText(), QStringLiteral("check if you are pursuing WPX in the Digital mode"));

    setup.WPXBandCheck[10].setValue(1);
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                       QStringLiteral("WPXBandAward6M"), QString()),
              QStringLiteral("1"));
    QFile::remove(file);
    Common::ResetSettingsState();
}
