// The configuration window's Network Service frame: its "Display Log" button
// shows the server log with what was written to it while it was hidden.
#include "config/setup/CorvelSetup.h"
#include "interop/ServerLog.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class NetworkServiceFrameTest : public ::testing::Test {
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

TEST_F(NetworkServiceFrameTest, DisplayLogShowsTheEntriesWrittenWhileHidden) {
    serverLog().AppendEntry(QStringLiteral("TCP: hello"));
    ASSERT_FALSE(serverLog().visible()) << "an append never shows the window";
    CorvelSetup& setup = corvelSetup();
    setup.DisplayServerLogCmd.click();
    EXPECT_TRUE(serverLog().visible());
    EXPECT_EQ(serverLog().Entries(), QStringList{QStringLiteral("05@07:08:09 TCP: hello")});

    // Closed by its close box and shown again: the entries gathered meanwhile too.
    EXPECT_FALSE(serverLog().unload(0));
    serverLog().AppendEntry(QStringLiteral("DDE: 001test"));
    setup.DisplayServerLogCmd.click();
    EXPECT_TRUE(serverLog().visible());
    EXPECT_EQ(serverLog().Entries().size(), 2);
}

} // namespace
