// The general options the configuration window writes as it unloads: every
// key that loaded or changed, in its form; a stored value the load refused
// stays until the operator changes it; nothing after a failed load.
#include "common/Options.h"
#include "common/Settings.h"
#include "config/ConfigurationOptions.h"
#include "config/ConfigurationSweep.h"
#include "config/CorvelSetup.h"
#include "logdb/QSOEditState.h"
#include "platform/forms/DefaultInstance.h"
#include "support/TempDir.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QString sweptValue(const char* key) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                    QString::fromLatin1(key), QStringLiteral("<none>"));
}

void storeValue(const char* key, const QString& value) {
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QString::fromLatin1(key), value);
}

} // namespace

class ConfigurationSweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = qgetenv("VARNOKE_SETTINGS_ROOT");
        qputenv("VARNOKE_SETTINGS_ROOT", settings.path().toUtf8());
        ConfigurationOptions::Install();
    }
    void TearDown() override {
        CorvelModule::SetSetupLoaded(false);
        Options::installStore(nullptr);
        Options::resetNeutralStore();
        platform::forms::destroyDefaultInstances();
        qputenv("VARNOKE_SETTINGS_ROOT", previousRoot);
    }
    testsupport::TempDir settings;
    QByteArray previousRoot;
};

TEST_F(ConfigurationSweepTest, TheSweepHoldsSeventyFiveKeysEachOnce) {
    const auto& rows = ConfigurationSweep::Rows();
    QSet<QString> keys;
    for (const auto& row : rows)
        keys.insert(row.key.toLower());
    EXPECT_EQ(rows.size(), 75u);
    EXPECT_EQ(keys.size(), 75);
}

TEST_F(ConfigurationSweepTest, WritesWhatLoadedOrChangedAndKeepsARefusedValue) {
    CorvelSetup& setup = corvelSetup();
    storeValue("FiveNineRST", QStringLiteral("yes please"));
    storeValue("CountLotW", QStringLiteral("1"));
    setup.CountLotWCheck.setValue(1);
    setup.MyGrid.setText(QStringLiteral("FN42"));
    setup.myOfftimeEnd.setText(QString());
    setup.ContestOptionCheck[4].setValue(1);
    setup.DefaultFocusButton[0].setValue(true);
    OptionTable::LoadState state;
    ConfigurationSweep::Observe(setup, state);

    setup.ContestOptionCheck[4].setValue(0);
    ConfigurationSweep::Sweep(setup, state);
    EXPECT_EQ(sweptValue("FiveNineRST"), QStringLiteral("yes please")); // refused, unchanged: kept
    EXPECT_EQ(sweptValue("CountLotW"), QStringLiteral("1"));
    EXPECT_EQ(sweptValue("UseContestID"), QStringLiteral("0"));
    EXPECT_EQ(sweptValue("MyGrid"), QStringLiteral("FN42"));
    EXPECT_EQ(sweptValue("MyOfftimeEnd"), QString());
    EXPECT_EQ(sweptValue("DefaultFocus"), QStringLiteral("0"));
    EXPECT_EQ(sweptValue("DateTimeFormat"), setup.GetDateTimeFormat());
    EXPECT_TRUE(sweptValue("DateTimeFormat").contains(QStringLiteral("ddddd   hh:nn")));

    // Changed by the operator, the refused key is written too.
    setup.FiveNineRSTCheck.setValue(1);
    ConfigurationSweep::Sweep(setup, state);
    EXPECT_EQ(sweptValue("FiveNineRST"), QStringLiteral("1"));
}

TEST_F(ConfigurationSweepTest, AfterAFailedLoadTheUnloadWritesNoOption) {
    CorvelSetup& setup = corvelSetup();
    storeValue("MyGrid", QStringLiteral("JO22"));
    setup.MyGrid.setText(QStringLiteral("FN42"));
    OptionTable::LoadState state;
    ConfigurationSweep::Observe(setup, state);
    CorvelModule::SetSetupLoaded(false);
    int cancel = 0;
    setup.Form_Unload(cancel);
    EXPECT_EQ(sweptValue("MyGrid"), QStringLiteral("JO22"));
    EXPECT_EQ(sweptValue("BackupDirectory"), QStringLiteral("<none>"));
}
