// The notification window: shown topmost by NotifyUser, brought back from
// minimised by each message, unloaded by RemoveUserNotification.
#include "awards/NotificationWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(NotificationWindowTest, ShownTopmostRestoredAndRemoved) {
    CorvelModule::RemoveUserNotification(); // nothing shown: nothing happens
    NotificationWindow& w = notificationWindow();

    // A message alone loads the window with its design caption, not topmost.
    CorvelModule::UpdateUserNotification(QStringLiteral("Expanding State field width to 32"));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.caption(), QStringLiteral("Varnoke Automatic Progress Update"));
    EXPECT_EQ(w.Info.caption(), QStringLiteral("Expanding State field width to 32"));
    EXPECT_FALSE(w.topmost());
    CorvelModule::RemoveUserNotification();
    EXPECT_FALSE(w.isLoaded());

    CorvelModule::NotifyUser(QStringLiteral("Automatic Log Update"), QStringLiteral("Updating 12 logged QSOs"));
    EXPECT_EQ(w.caption(), QStringLiteral("Automatic Log Update"));
    EXPECT_TRUE(w.topmost());
    w.setWindowState(1);
    CorvelModule::UpdateUserNotification(QStringLiteral("Recomputing award progress for DL"));
    EXPECT_EQ(w.windowState(), 0);
    EXPECT_EQ(w.caption(), QStringLiteral("Automatic Log Update")); // the caption stays
    EXPECT_TRUE(w.topmost());
    CorvelModule::RemoveUserNotification();
    // Loaded again by a message alone: the earlier caption and topmost state are gone.
    CorvelModule::UpdateUserNotification(QStringLiteral("again"));
    EXPECT_EQ(w.caption(), QStringLiteral("Varnoke Automatic Progress Update"));
    EXPECT_EQ(w.Info.caption(), QStringLiteral("Again")) << "a message is shown as a sentence";
    EXPECT_FALSE(w.topmost());
    CorvelModule::RemoveUserNotification();
}

} // namespace
