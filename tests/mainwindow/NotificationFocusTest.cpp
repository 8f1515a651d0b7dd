// The notification window of long operations tells without taking the
// activation, and with it the keyboard focus, from the main window.
#include "QSORecordFixture.h"

#include "awards/NotificationWindow.h"
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QApplication>

namespace {

// Adds nothing to QSORecordTest but a suite name of its own.
class NotificationFocusTest : public QSORecordTest {};

TEST_F(NotificationFocusTest, TheNoticeShowsOnTopWhileTheMainWindowKeepsTheFocus) {
    CorvelMain& main = startOnNewLog();
    qsoCommands().NewCmd_Click();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    qsoItemPanels().Fieldbox[Item::Call].setFocus();
    // Fixes the starting point: unless the Call box really has the focus now, finding it there
    // after the notice proves nothing.
    ASSERT_EQ(QApplication::focusWidget(), qsoItemPanels().Fieldbox[Item::Call].lineEdit());

    CorvelModule::NotifyUser(QStringLiteral("Varnoke Automatic Progress Update"),
                             QStringLiteral("Recomputing award progress for K"));
    CorvelModule::UpdateUserNotification(QStringLiteral("Recomputing callsign progress for W1AW"));
    // Lets pending window events arrive before the checks, so that an activation taken by the
    // notice would show.
    QApplication::processEvents();
    NotificationWindow& notice = notificationWindow();
    EXPECT_TRUE(notice.visible());
    EXPECT_TRUE(notice.topmost());
    EXPECT_EQ(notice.caption(), QStringLiteral("Varnoke Automatic Progress Update"));
    EXPECT_EQ(QApplication::activeWindow(), main.window());
    EXPECT_EQ(QApplication::focusWidget(), qsoItemPanels().Fieldbox[Item::Call].lineEdit());

    // Removing the notice hides the window, and the main window must still be the active one
    // afterwards, without having to be activated again.
    CorvelModule::RemoveUserNotification();
    EXPECT_FALSE(notice.visible());
    EXPECT_EQ(QApplication::activeWindow(), main.window());
}

} // namespace
