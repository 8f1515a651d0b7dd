// The configuration windows' roads after an operation that ran while another
// holder had the command lock and gave it up meanwhile: the operation's scope
// must not hold the lock again for good, or every Config button refuses
// until the program is restarted.
#include "QSORecordFixture.h"

#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"

namespace {

void click(platform::forms::CommandButton& button) { QTest::mouseClick(button.button(), Qt::LeftButton); }

} // namespace

TEST_F(QSORecordTest, ALockGivenUpDuringAnOperationLeavesTheConfigButtonsWorking) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    // (A refusal would be an unexpected box: the dialog script fails on it.)
    // An upload of the queue holds the lock until TQSL ends; an operation runs
    // meanwhile under its own scope (a realtime award rebuild), and the
    // upload's completion gives the lock up during one of its yields.
    main.SetCommandInProgress(true);
    {
        const CommandInProgressScope operation(true);
        EXPECT_TRUE(main.MainCommandInProgress());
        main.SetCommandInProgress(false);
    }
    EXPECT_FALSE(main.MainCommandInProgress()) << "the operation's scope held the sibling's released lock again";

    const struct {
        int tab;
        int button;
        platform::forms::Form* window;
    } configs[] = {{0, 0, &corvelSetup()}, {1, 1, &qslSetup()}, {2, 2, &corvelSetup()}, {3, 3, &corvelSetup()}};
    for (const auto& c : configs) {
        SCOPED_TRACE("Config on tab " + std::to_string(c.tab));
        main.TabbedDialog.setTab(c.tab);
        click(main.ConfigCmd[c.button]);
        EXPECT_TRUE(c.window->visible()) << "the Config button did not open its window";
        c.window->window()->close();
    }
}
