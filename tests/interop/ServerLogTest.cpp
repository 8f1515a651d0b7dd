// The server log window: stamped lines, the 64-line bound, hidden until shown
// and hidden again by its close box.
#include "interop/ServerLog.h"
#include "common/Settings.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class ServerLogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::install(&clock); }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        platform::Clock::install(nullptr);
    }
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC)};
    testsupport::TempDir settings;
    testsupport::ScopedEnvironment settingsRoot{"VARNOKE_SETTINGS_ROOT", settings.path().toUtf8()};
};

TEST_F(ServerLogTest, StampedLinesHiddenUntilShown) {
    ServerLog& log = serverLog();
    log.AppendEntry(QStringLiteral("TCP: hello"));
    EXPECT_TRUE(log.isLoaded());
    EXPECT_FALSE(log.visible());
    EXPECT_EQ(log.Entries(), QStringList{QStringLiteral("05@07:08:09 TCP: hello")});
    EXPECT_EQ(log.MessageDisplay.selStart(), log.MessageDisplay.text().size());

    log.MakeVisible();
    EXPECT_TRUE(log.visible());
    // The close box hides the window and keeps its lines.
    EXPECT_FALSE(log.unload(0));
    EXPECT_FALSE(log.visible());
    EXPECT_TRUE(log.isLoaded());
    EXPECT_EQ(log.Entries(), QStringList{QStringLiteral("05@07:08:09 TCP: hello")});
}

TEST_F(ServerLogTest, SixtyFourLinesThenTheOldestGoes) {
    ServerLog& log = serverLog();
    for (int i = 1; i <= 64; ++i)
        log.AppendEntry(QString::number(i));
    ASSERT_EQ(log.Entries().size(), 64);
    EXPECT_TRUE(log.Entries().front().endsWith(QStringLiteral(" 1")));
    log.AppendEntry(QStringLiteral("65"));
    ASSERT_EQ(log.Entries().size(), 64);
    EXPECT_TRUE(log.Entries().front().endsWith(QStringLiteral(" 2")));
    EXPECT_TRUE(log.Entries().back().endsWith(QStringLiteral(" 65")));

    // A message with a line break of its own leaves over two appends.
    log.AppendEntry(QStringLiteral("a\r\nb"));
    EXPECT_EQ(log.Entries().size(), 65);

    // Cleared by the operator: nothing to remove, then one line stays.
    log.MessageDisplay.setText(QString());
    log.AppendEntry(QStringLiteral("x"));
    log.AppendEntry(QStringLiteral("y"));
    EXPECT_EQ(log.Entries().size(), 1);
    EXPECT_TRUE(log.Entries().front().endsWith(QStringLiteral(" y")));
}

TEST_F(ServerLogTest, KeepsAMinimumSizeAndTheBoxFillsTheWindow) {
    ServerLog& log = serverLog();
    log.MakeVisible();
    log.setWidth(1000);
    log.setHeight(1000);
    // To the pixel (15 twips).
    EXPECT_GE(log.width(), 3000 - 15);
    EXPECT_GE(log.height(), 2000 - 15);
    EXPECT_NEAR(log.MessageDisplay.width(), log.scaleWidth(), 15);
    EXPECT_NEAR(log.MessageDisplay.height(), log.scaleHeight(), 15);
    log.setWidth(6000);
    log.setHeight(4000);
    EXPECT_NEAR(log.MessageDisplay.width(), log.scaleWidth(), 15);
    EXPECT_NEAR(log.MessageDisplay.height(), log.scaleHeight(), 15);
}

// The program's unload at shutdown saves the placement under "ServerLog" and
// lets the entries go; the window loaded again takes the placement back and
// starts empty, its count from 0.
TEST_F(ServerLogTest, AnUnloadSavesThePlacementAndTheNextLoadStartsEmpty) {
    ServerLog& log = serverLog();
    log.MakeVisible();
    log.setLeft(1500);
    log.setTop(1200);
    log.setWidth(5250);
    log.setHeight(3600);
    for (int i = 1; i <= 70; ++i)
        log.AppendEntry(QString::number(i));
    ASSERT_EQ(log.EntryCount(), 64);
    EXPECT_TRUE(log.unload(2));
    const auto stored = [](const char* key) {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Windows"),
                                        QStringLiteral("ServerLog") + QLatin1String(key), QStringLiteral("<none>"));
    };
    EXPECT_EQ(stored("Width"), QString::number(qRound(log.width())));
    EXPECT_EQ(stored("Height"), QString::number(qRound(log.height())));
    EXPECT_NE(stored("Left"), QStringLiteral("<none>"));
    EXPECT_EQ(stored("WindowState"), QStringLiteral("0"));

    // What the next load restores: the stored placement.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Windows"), QStringLiteral("ServerLogWidth"),
                        QStringLiteral("4500"));
    log.AppendEntry(QStringLiteral("again"));
    EXPECT_TRUE(log.isLoaded());
    EXPECT_EQ(log.Entries(), QStringList{QStringLiteral("05@07:08:09 again")});
    EXPECT_EQ(log.EntryCount(), 1);
    EXPECT_NEAR(log.width(), 4500, 15) << "the stored width is restored at the load";
}

TEST_F(ServerLogTest, AMinimisedWindowIsNotRefitted) {
    ServerLog& log = serverLog();
    log.MakeVisible();
    log.setWidth(5000);
    log.setHeight(3500);
    const double boxWidth = log.MessageDisplay.width();
    log.setWindowState(1);
    log.setWidth(1000);
    EXPECT_EQ(log.MessageDisplay.width(), boxWidth);
    log.setWindowState(0);
}

} // namespace
