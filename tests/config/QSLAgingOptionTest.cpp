// The QSL aging option of the Awards page: its start-up load, the change
// stored at once, and digits alone typed into it.
#include "common/Options.h"
#include "common/Settings.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class QSLAgingOptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurationOptions::Install();
        clearStore();
    }
    void TearDown() override { clearStore(); }
    static void clearStore() {
        QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
        Common::ResetSettingsState();
    }
    static QString stored() {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                        QStringLiteral("ExpirationAge"), QStringLiteral("<none>"));
    }
    CorvelSetup& setup = corvelSetup();
};

TEST_F(QSLAgingOptionTest, TheAgeIsLoadedStoredOnChangeAndTakesDigitsOnly) {
    setup.ExpirationAge.setText(QStringLiteral("9"));
    clearStore(); // the box stores what it is given
    setup.InitializeQSLAging();
    EXPECT_EQ(Options::ExpirationAge(), QString()) << "no age by default";

    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("ExpirationAge"),
                        QStringLiteral("26"));
    setup.InitializeQSLAging();
    EXPECT_EQ(Options::ExpirationAge(), QStringLiteral("26"));
    setup.ExpirationAge.setText(QStringLiteral("52"));
    EXPECT_EQ(stored(), QStringLiteral("52"));

    struct Key {
        int typed, kept;
    } const keys[] = {{'0', '0'}, {'9', '9'}, {8, 8}, {'a', 0}, {'-', 0}, {' ', 0}};
    for (const Key& k : keys) {
        int key = k.typed;
        setup.ExpirationAge.onKeyPress(key);
        EXPECT_EQ(key, k.kept) << k.typed;
    }
}

} // namespace
