// The WPX and VUCC awards sought are kept under the keys other programs and earlier
// versions wrote: "WPXBandAward" and "WPXModeAward" and the box's name.
#include "common/Options.h"
#include "common/Settings.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <gtest/gtest.h>

// Both tests tick a box, replace the settings file with text of their own, restore the boxes from
// it and read the result through Options, then set more boxes and read back what was stored. The
// file is replaced after the first tick, since a tick stores a value itself.
// Common::ResetSettingsState has to stand between writing the file and restoring, so that the
// restore works from the new text and not from settings state kept from before.
TEST(WPXAwardSlots, AreReadFromAndSavedUnderTheirStoredKeys) {
    CorvelSetup& setup = corvelSetup();
    ConfigurationOptions::Install();
    // Box 5 is 20M. It starts ticked, so the unticked state expected later shows that the bad
    // "yes" cleared it.
    setup.WPXBandCheck[5].setValue(1);
    const QString file = platform::SettingsStore().applicationFile(QStringLiteral("Varnoke"));
    QFile::remove(file);
    {
        // The inner block ends the life of this QFile, which flushes and closes it before the
        // settings are read again.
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
    // CW holds 7, which converts to a number but is not a tick.
    EXPECT_FALSE(Options::WPXModeCheck(2));
    // The file ticks 160M for WAS only, so a restore that mixed up the two prefixes would tick
    // this box.
    EXPECT_FALSE(Options::WPXBandCheck(0));
    // The default passed is an empty string, so a key that was never stored fails here instead of
    // passing as "0".
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                       QStringLiteral("WPXBandAward20M"), QString()),
              QStringLiteral("0"))
        << "a text that is no number gives the default, which the box's handler stores as the box takes it";
    EXPECT_EQ(setup.WPXModeCheck[3].toolTipText(), QStringLiteral("check if you are pursuing WPX in the Digital mode"));

    setup.WPXBandCheck[10].setValue(1);
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                       QStringLiteral("WPXBandAward6M"), QString()),
              QStringLiteral("1"));
    QFile::remove(file);
    Common::ResetSettingsState();
}

// The VUCC bands: "VUCCBandAward" and the column's caption, and one key for
// every microwave band.
TEST(VUCCAwardSlots, AreReadFromAndSavedUnderTheirStoredKeys) {
    CorvelSetup& setup = corvelSetup();
    ConfigurationOptions::Install();
    // Box 3 is 2M, ticked first so that the "x" in the file has a tick to clear.
    setup.VUCCBandCheck[3].setValue(1);
    const QString file = platform::SettingsStore().applicationFile(QStringLiteral("Varnoke"));
    QFile::remove(file);
    {
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Award]\r\nVUCCBandAward6M=1\r\nVUCCBandAwardSAT=1\r\nVUCCBand13cmAndUp=1\r\nVUCCBandAward2M=x\r\n"
                  "VUCCBandAward70CM=2\r\n");
    }
    Common::ResetSettingsState();
    setup.RestoreVUCCAwardSlots();
    EXPECT_TRUE(Options::VUCCBandCheck(2));
    EXPECT_TRUE(Options::VUCCBandCheck(8));
    // Box 0 is the microwave one; its key, VUCCBand13cmAndUp, lacks the "Award" found in the other
    // keys.
    EXPECT_TRUE(Options::VUCCBandCheck(0));
    EXPECT_FALSE(Options::VUCCBandCheck(3)) << "a value that does not convert leaves its box unticked";
    EXPECT_FALSE(Options::VUCCBandCheck(5));
    EXPECT_EQ(setup.VUCCBandCheck[5].toolTipText(), QStringLiteral("check if you are pursuing VUCC on the 70CM band"));
    EXPECT_EQ(setup.VUCCBandCheck[8].toolTipText(), QStringLiteral("check if you are pursuing VUCC via Satellite"));

    setup.VUCCBandCheck[7].setValue(1);
    // The restore ticked this box, so setting 0 is a real change, and it must be stored as "0"
    // rather than by dropping the key.
    setup.VUCCBandCheck[0].setValue(0);
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                       QStringLiteral("VUCCBandAward23CM"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                       QStringLiteral("VUCCBand13cmAndUp"), QString()),
              QStringLiteral("0"));
    QFile::remove(file);
    Common::ResetSettingsState();
}
