// The Plot button and the callsign pop-ups of the Log QSOs tab as the
// operator uses them: refused while a command runs, the key state of the
// press choosing the time filter, the lock given back.
#include "QSORecordFixture.h"

#include "awards/window/CallsignProgressUI.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"

namespace {

// Presses the Plot button and calls the pop-up handlers on a log of known QSOs, then looks at what
// became visible and whether the main window's command lock is free. startWith() has to run first,
// as it fills and opens the log and shows the main window. The lock is taken and released by hand
// to imitate a running command, so each refusal is followed by the same action with the lock free,
// which must then succeed.
class LogPlotRoadTest : public QSORecordTest {
protected:
    CorvelMain& startWith(const QStringList& calls) {
        CorvelMain& main = startOnNewLog();
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), calls);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        showActive(main);
        return main;
    }
};

TEST_F(LogPlotRoadTest, PlotSendsTheDisplayUnlessACommandRunsAndCtrlFiltersTheLastDay) {
    CorvelMain& main = startWith({QStringLiteral("AA1A"), QStringLiteral("BB2B/P")});
    // The plot's progress frame tells what it plotted.
    ReportFrameSpy frame;
    // The spy stands in for the report link only while this object lives; it is declared after the
    // spy and so is destroyed before it.
    ScopedLink<LogReportLink> installed{frame};
    LogPageDisplay& display = logPageDisplay();
    EXPECT_EQ(display.PlotLogCmd.shiftMenu().size(), 3);

    main.SetCommandInProgress(true);
    display.PlotLogCmd.click();
    EXPECT_TRUE(frame.shownCaption.isEmpty()) << "refused while a command runs";
    main.SetCommandInProgress(false);

    display.PlotLogCmd.click();
    EXPECT_EQ(frame.shownCaption, QStringLiteral("Plotting 2 QSOs"));
    EXPECT_FALSE(frame.reportProgressShown);
    EXPECT_FALSE(main.MainCommandInProgress());

    // The argument is the key state of the press, here Ctrl. It filters the display to the last 24
    // hours before plotting.
    display.PlotLogCmd.clickWithShift(2);
    const QString filter = Link<LogDisplayFilterLink>::current().GetLogFilter();
    EXPECT_TRUE(filter.startsWith(QStringLiteral("QSO_BEGIN >= #"))) << filter.toStdString();
    EXPECT_TRUE(Link<LogDisplayFilterLink>::current().FilterCaption().contains(QStringLiteral("Last 24 hours")));
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(LogPlotRoadTest, ShowCallsignProgressWaitsForTheRunningCommand) {
    CorvelMain& main = startWith({QStringLiteral("AA1A")});
    LogPageDisplay& display = logPageDisplay();
    // Hidden beforehand, so that a visible window later can only come from the pop-up handler.
    callsignProgressUI().hide();
    main.SetCommandInProgress(true);
    display.popCallsignProgress_Click();
    EXPECT_FALSE(callsignProgressUI().visible());
    EXPECT_TRUE(main.MainCommandInProgress()) << "the running command keeps its lock";
    main.SetCommandInProgress(false);

    display.popCallsignProgress_Click();
    EXPECT_TRUE(callsignProgressUI().visible());
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(LogPlotRoadTest, ShowIfConfirmationNeededAnswersForTheCurrentQSOOnlyWithALogOpen) {
    startWith({QStringLiteral("AA1A")});
    CorvelModule::CloseLog();
    logPageDisplay().popDisplayNeed_Click();
    // hasDefaultInstance() is asked first, so callsignNeedUI() is reached only if the window
    // already exists; either no instance or a hidden one passes.
    EXPECT_FALSE(platform::forms::hasDefaultInstance<CallsignNeedUI>() && callsignNeedUI().visible());

    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    logPageDisplay().popDisplayNeed_Click();
    EXPECT_TRUE(callsignNeedUI().visible());
    EXPECT_TRUE(callsignNeedUI().NeedDisplay.toolTipText().startsWith(QStringLiteral(" Confirmation Needed for ")));
    EXPECT_FALSE(callsignNeedUI().NeedDisplay.text().isEmpty());
}

} // namespace
