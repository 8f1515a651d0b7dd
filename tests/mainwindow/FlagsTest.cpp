// The main window's flags, the sibling lock and the link timers.
#include "MainWindowFixture.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "qsl/QSLTab.h"

namespace {

// Checks the main window's command lock, the expiry of a lock taken by a sibling program, and the
// timers that act when a link comes up or goes down. Time moves only when a test advances the
// fixture's clock, so a deadline can be tested one millisecond early and then exactly. The link
// tests install their own sender or connector before start(), since start-up already makes a
// connection attempt.
TEST_F(MainWindowTest, TheCommandLockDisablesTheQSLViaFrame) {
    CorvelMain& main = start();
    qslTab().QSLModeFrame.setEnabled(false);
    main.SetCommandInProgress(false);
    EXPECT_TRUE(qslTab().QSLModeFrame.enabled()) << "false enables the frame whatever it was";
    main.SetCommandInProgress(true);
    EXPECT_TRUE(main.MainCommandInProgress());
    EXPECT_FALSE(qslTab().QSLModeFrame.enabled());
    main.SetCommandInProgress(true);
    main.SetCommandInProgress(false);
    EXPECT_FALSE(main.MainCommandInProgress()) << "a flag, not a count";
}

// The program and a sibling share one lock state, and the return value tells the sibling whether
// its request was honoured. While the program holds the lock, a sibling can neither take nor
// release it.
TEST_F(MainWindowTest, ASiblingsLockIsRefusedWhileHeldAndExpiresWhenNotGivenBack) {
    CorvelMain& main = start();
    main.SetCommandInProgress(true);
    EXPECT_FALSE(main.SetSiblingCommandInProgress(true)) << "refused while the lock is held";
    EXPECT_FALSE(main.SetSiblingCommandInProgress(false)) << "commandcomplete cannot release the program's own lock";
    EXPECT_TRUE(main.MainCommandInProgress());
    main.SetCommandInProgress(false);

    ASSERT_TRUE(main.SetSiblingCommandInProgress(true));
    EXPECT_TRUE(main.MainCommandInProgress());
    clock.advance(CorvelMain::kSiblingCommandLockTimeoutMs - 1);
    EXPECT_TRUE(main.MainCommandInProgress());
    clock.advance(1);
    EXPECT_FALSE(main.MainCommandInProgress()) << "a lock the sibling never gave back expires";
    EXPECT_TRUE(errorLog().contains(QStringLiteral("a sibling's command lock was not released")));

    // An expired lock can be taken again. Giving it back in time must also stop the timer, or the
    // old deadline would still be running when the next lock is taken.
    ASSERT_TRUE(main.SetSiblingCommandInProgress(true));
    EXPECT_TRUE(main.SetSiblingCommandInProgress(false));
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(main.SiblingCommandLockTimer.active());
}

TEST_F(MainWindowTest, ASiblingLearnsTheOpenLogASecondAfterItsLinkComesUp) {
    std::vector<std::pair<int, QString>> sent;
    // Records the link index and joins command and argument with a space, so the message can be
    // compared as one string.
    DDEClientModule::SetSender([&](int index, const QString& command, const QString& argument) {
        sent.emplace_back(index, command + QLatin1Char(' ') + argument);
    });
    start();
    clock.advance(250);
    DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, true);
    // The second is counted from the moment the link comes up: 999 ms is too early, and one more
    // makes it due.
    clock.advance(999);
    EXPECT_TRUE(sent.empty());
    clock.advance(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, DDEClientModule::kQuindle);
    EXPECT_EQ(sent[0].second, QStringLiteral("newlog ") + defaultLog());
    clock.advance(5000);
    EXPECT_EQ(sent.size(), 1u) << "one shot";
}

TEST_F(MainWindowTest, ADeadLinkIsRetriedOnceAndNotWhileTerminating) {
    int attempts = 0;
    bool answers = false;
    DDEClientModule::SetConnector([&](int index) {
        // Other links fail without being counted, so attempts stands for this link alone.
        if (index != DDEClientModule::kPelvatch)
            return false;
        ++attempts;
        return answers;
    });
    CorvelMain& main = start();
    EXPECT_EQ(attempts, 1) << "the start-up's attempt";
    // Sets the link state directly, without the connector, so attempts stays at 1 until the retry.
    DDEClientModule::SetServerConnected(DDEClientModule::kPelvatch, true);
    EXPECT_TRUE(logPageDisplay().popSpot.enabled());
    DDEClientModule::SetServerConnected(DDEClientModule::kPelvatch, false);
    EXPECT_TRUE(DDEClientModule::ServerDead(DDEClientModule::kPelvatch));
    clock.advance(5000);
    EXPECT_EQ(attempts, 2) << "retried about 5 seconds later";
    clock.advance(20000);
    EXPECT_EQ(attempts, 2) << "a failed retry is not repeated";
    EXPECT_FALSE(DDEClientModule::ServerConnected(DDEClientModule::kPelvatch));

    // From here a retry would succeed, so the unchanged count shows that none was made.
    // Terminating has to be set before the link drops, because the drop is what starts the retry.
    answers = true;
    DDEClientModule::SetServerConnected(DDEClientModule::kPelvatch, true);
    main.SetTerminating();
    DDEClientModule::SetServerConnected(DDEClientModule::kPelvatch, false);
    clock.advance(10000);
    EXPECT_EQ(attempts, 2) << "no retry while terminating";
}

} // namespace
