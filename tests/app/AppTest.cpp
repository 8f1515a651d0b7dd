#include "app/StartWindow.h"
#include "support/Screenshot.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(AppTest, MainWindowShowsAndClosesTheProgram) {
    app::StartWindow main;
    bool ended = false;
    platform::forms::Forms::setAllUnloadedHandler([&] { ended = true; });
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    EXPECT_EQ(main.caption(), "Varnoke");
    EXPECT_NEAR(main.width(), 12000, 15);
    EXPECT_TRUE(testsupport::grabNotBlank(main.window(), QStringLiteral("main-window")));
    main.window()->close();
    EXPECT_TRUE(ended) << "closing the main window ends the program";
    platform::forms::Forms::setAllUnloadedHandler(nullptr);
}

TEST(AppTest, ProgramStartsAndEndsCleanlyOnTermination) {
    QProcess varnoke;
    varnoke.setProgram(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/varnoke"));
    varnoke.setProcessChannelMode(QProcess::ForwardedChannels);
    varnoke.start();
    ASSERT_TRUE(varnoke.waitForStarted(10000));
    QTest::qWait(1500);
    ASSERT_EQ(varnoke.state(), QProcess::Running) << "the program stays up with its window open";
    varnoke.terminate(); // SIGTERM: closes the windows as a shutdown would
    ASSERT_TRUE(varnoke.waitForFinished(15000));
    EXPECT_EQ(varnoke.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(varnoke.exitCode(), 0);
}

} // namespace
