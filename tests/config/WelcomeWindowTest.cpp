// The welcome window of a first start: its three texts, the last the suite's
// download page, and a fixed window the operator can close.
#include "common/Settings.h"
#include "config/setup/QuindleRecommendation.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Builds the welcome form three times and checks the download address it shows: with no settings
// file, with a web host stored, and with a full page address stored too. The default instances are
// destroyed between the rounds so that each new form takes its address from the settings as they
// then stand. The settings file is removed at both ends.
TEST(WelcomeWindow, EndsWithTheDownloadPageAndCanBeClosed) {
    QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
    {
        QuindleRecommendation& welcome = quindleRecommendation();
        EXPECT_TRUE(welcome.Alternative.caption().endsWith(QStringLiteral("of the table in ")));
        EXPECT_EQ(welcome.DownloadPage.caption(), QStringLiteral("https://www.ostrim.example/downloads"));
        const Qt::WindowFlags flags = welcome.window()->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what keeps a Qt window from being resized.
        EXPECT_EQ(welcome.window()->minimumSize(), welcome.window()->maximumSize());

        welcome.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome.window()));
        EXPECT_TRUE(welcome.window()->close());
        EXPECT_FALSE(welcome.visible());
    }
    // The reference to the form went out of scope with the block above, so nothing here can still
    // use the destroyed object.
    platform::forms::destroyDefaultInstances();

    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("SuiteWebHost"),
                        QStringLiteral("suite.example.org"));
    EXPECT_EQ(quindleRecommendation().DownloadPage.caption(), QStringLiteral("https://suite.example.org/downloads"));
    platform::forms::destroyDefaultInstances();
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("General"), QStringLiteral("SuiteDownloadPage"),
                        QStringLiteral("https://mirror.example.net/files.html"));
    // The host from the round before is still stored, so this also shows that a full page address
    // wins over it.
    EXPECT_EQ(quindleRecommendation().DownloadPage.caption(), QStringLiteral("https://mirror.example.net/files.html"));
    platform::forms::destroyDefaultInstances();
    QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
}
