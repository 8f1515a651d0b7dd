// The Report, Adv and RAT buttons of the Log QSOs tab's command row: their
// places in the row, the windows they show and the log report file.
#include "QSORecordFixture.h"

#include "awards/window/AwardProgressUI.h"
#include "common/ReportFiles.h"
#include "common/Options.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageLayout.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reference/entities/EntityDatabase.h"
#include "reports/LogReport.h"
#include "reports/LogReportLink.h"
#include "reports/ReportFile.h"
#include "reports/ReportProgressNotices.h"
#include "reports/awardreports/ContestAnalysis.h"
#include "support/UrlCatcher.h"
#include "tools/AdvancedFilter.h"

namespace {

// Gives each test a shown main window on a log with known QSOs, and the path where today's report
// is expected. The tests call startWith first, because the buttons and displays they use belong to
// the window it starts.
class CommandRowButtonsTest : public QSORecordTest {
protected:
    CorvelMain& startWith(const QStringList& calls) {
        CorvelMain& main = startOnNewLog();
        // The QSOs are added to the log by its path while the program has it closed, and opening
        // it again brings them to the display. An empty list of calls leaves an empty log.
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), calls);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        showActive(main);
        return main;
    }
    // The report file of today, as the Report button names it.
    static QString todaysReport() {
        // The file name carries the local day, so the clock's UTC time is converted before the
        // date is taken. Near midnight the UTC date could name a different file.
        const QDate today = platform::Clock::current().nowUtc().toLocalTime().date();
        return CorvelModule::ReportFolderName() + QStringLiteral("/K1ABC Log ") + today.toString(Qt::ISODate) +
               QStringLiteral(".txt");
    }
};

} // namespace

TEST_F(CommandRowButtonsTest, ReportAdvAndRATStandInTheRowInItsOrder) {
    CorvelMain& main = startWith({});
    LogPageDisplay& display = logPageDisplay();
    const platform::forms::Control* order[] = {&qsoCommands().DeleteCmd, &display.ReportLogCmd, &display.PlotLogCmd,
                                               &display.LogLastCmd,      &display.AdvancedFilterCmd[0],
                                               &main.AwardProgressCmd,   &main.CaptureCmd};
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_TRUE(order[i]->visible()) << i;
        // One pixel is 15 twips, so a control placed a pixel higher or lower still counts as
        // standing in the row.
        EXPECT_NEAR(order[i]->top(), qsoCommands().NewCmd.top(), 15) << i;
        // The first control has no left neighbour. Each later one may touch its neighbour but not
        // overlap it: after a control at 600 that is 900 wide, the next must start at 1500 or
        // beyond.
        if (i > 0)
            EXPECT_GE(order[i]->left(), order[i - 1]->left() + order[i - 1]->width()) << i;
    }
    EXPECT_EQ(display.ReportLogCmd.toolTipText(), QStringLiteral("Generate a log report in the Reports subfolder"));
    EXPECT_EQ(main.AwardProgressCmd.toolTipText(), QStringLiteral("click to display the Realtime Award Tracking window"));

    // Another tab's layout hides them with the rest of the row.
    main.SelectTab(2);
    main.Form_Resize();
    EXPECT_FALSE(display.ReportLogCmd.visible());
    EXPECT_FALSE(display.AdvancedFilterCmd[0].visible());
    EXPECT_FALSE(main.AwardProgressCmd.visible());
}

TEST_F(CommandRowButtonsTest, AdvAndRATShowTheirWindowsAndRATIsRememberedForTheNextStart) {
    CorvelMain& main = startWith({});
    advancedFilter().hide();
    logPageDisplay().AdvancedFilterCmd[0].click();
    EXPECT_TRUE(advancedFilter().visible());
    EXPECT_EQ(advancedFilter().windowState(), 0);

    awardProgressUI().hide();
    // Stored as False first, so that the True read below can only come from the click.
    setting("Configuration", "RATVisible", QStringLiteral("False"));
    main.AwardProgressCmd.click();
    EXPECT_TRUE(awardProgressUI().visible());
    EXPECT_EQ(stored("Configuration", "RATVisible"), QStringLiteral("True"));
}

// The steps build on each other: the refused click must leave no file, the next one writes it, and
// the last one appends to that same file.
TEST_F(CommandRowButtonsTest, ReportWritesTheDisplayedQSOsUnlessACommandRuns) {
    CorvelMain& main = startWith({QStringLiteral("AA1A"), QStringLiteral("BB2B/P")});
    const QString file = todaysReport();
    // A report left by an earlier run on the same day would look like one written in spite of the
    // refusal.
    QFile::remove(file);
    main.SetCommandInProgress(true);
    logPageDisplay().ReportLogCmd.click();
    EXPECT_FALSE(QFile::exists(file)) << "refused while a command runs";
    main.SetCommandInProgress(false);
    // The entity column, under a caption of the layout's own.
    CorvelModule::LogLayoutArray().push_back({QStringLiteral("DXCCID"), QStringLiteral("Entity"), QStringLiteral("Left")});
    // The depth is the index of the last entry, not the count: 8 entries give 7. It is set after
    // the new column is added and before the layout is applied, so that it covers that column.
    CorvelModule::SetLogLayoutArrayDepth(static_cast<int>(CorvelModule::LogLayoutArray().size()) - 1);
    CorvelModule::ImplementLogLayout();

    UrlCatcher desktop;
    logPageDisplay().ReportLogCmd.click();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(desktop.paths(), QStringList{file}) << "the finished report is opened";
    const QStringList lines = QString::fromUtf8(testsupport::readFile(file)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("K1ABC Log Report "))) << lines[0].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("   Filter: none"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("   Sort:   ")));
    EXPECT_TRUE(lines[6].contains(QStringLiteral("Call"))) << "the headings: " << lines[6].toStdString();
    // The grid's shown columns, in their order.
    qsizetype at = 0;
    const std::vector<LogReportLink::Column> shown = Link<LogReportLink>::current().ShownColumns();
    EXPECT_GE(shown.size(), 3u);
    for (const LogReportLink::Column& column : shown) {
        // A caption is cut to its column's width, so "Entity" in a column of 4 is looked for as
        // "Enti". The search starts one past the previous match: after a match at 10 it starts at
        // 11. A caption that is missing or out of order gives -1 and fails the check below.
        const qsizetype found = lines[6].indexOf(column.caption.left(column.width), at);
        EXPECT_GE(found, at) << column.caption.toStdString() << " in " << lines[6].toStdString();
        EXPECT_GT(column.width, 1) << column.caption.toStdString();
        at = found + 1;
    }
    const QString rows = lines.mid(7).join(QLatin1Char('\n'));
    EXPECT_TRUE(rows.contains(QStringLiteral("AA1A")));
    EXPECT_TRUE(rows.contains(QStringLiteral("BB2B/P")));
    EXPECT_TRUE(rows.contains(QStringLiteral("291 - ") + CorvelModule::GetDXCCEntity(QStringLiteral("291"))))
        << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("01-Jun-2023 12:00"))) << rows.toStdString();
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());

    // A script's "appendreport" left behind: the button's report follows the
    // first in the same file, five empty lines after it, and is not opened.
    const QByteArray first = testsupport::readFile(file);
    // The flag belongs to the module, not to this test's window, so it is cleared right after the
    // click.
    CorvelModule::SetReportAppendFlag(true);
    logPageDisplay().ReportLogCmd.click();
    CorvelModule::SetReportAppendFlag(false);
    const QByteArray both = testsupport::readFile(file);
    EXPECT_TRUE(both.startsWith(first));
    // What follows the first report must be the same bytes again and then five line ends of two
    // bytes: a first report of 500 bytes makes a file of 1010.
    EXPECT_EQ(both.mid(first.size()), first + QByteArray("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(desktop.paths(), QStringList{file}) << "an appended report is not opened";
    EXPECT_FALSE(main.MainCommandInProgress());
}

// Report and Plot on an empty display: no file, nothing opened, a word why,
// and the lock given back.
TEST_F(CommandRowButtonsTest, ReportAndPlotTellAnEmptyDisplay) {
    CorvelMain& main = startWith({});
    const QString file = todaysReport();
    QFile::remove(file);
    UrlCatcher desktop;
    const struct {
        const char* what;
        // A reference, so the click reaches the window's own button.
        platform::forms::CommandButton& button;
        const char* title;
    } buttons[] = {{"Report", logPageDisplay().ReportLogCmd, "Log Report Generator"},
                   {"Plot", logPageDisplay().PlotLogCmd, "Varnoke"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.what);
        // The count is taken before the click, so exactly one new box can be required and the last
        // call is known to be that box.
        const size_t shown = dialogs->calls().size();
        dialogs->answerMsgBox(platform::vbOK);
        b.button.click();
        ASSERT_EQ(dialogs->calls().size(), shown + 1);
        EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("The Log Page Display contains no QSOs"));
        EXPECT_EQ(dialogs->calls().back().title, QString::fromLatin1(b.title));
        EXPECT_FALSE(main.MainCommandInProgress());
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

TEST_F(CommandRowButtonsTest, CtrlAltOnReportRunsTheContestAnalysisAlsoFromItsMenu) {
    UrlCatcher opened; // the desktop that shows the reports
    CorvelMain& main = startWith({QStringLiteral("AA1A"), QStringLiteral("BB2B/P")});
    const QString report = todaysReport();
    const QString analysis =
        ContestModule::ContestAnalysisPathname(QStringLiteral("K1ABC"), CorvelModule::ReportLocalNow());
    // Both files are removed, because the test checks that one appears and the other does not.
    QFile::remove(report);
    QFile::remove(analysis);
    const auto& entries = logPageDisplay().ReportLogCmd.shiftMenu();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].caption, QStringLiteral("Contest analysis (Ctrl+Alt)"));
    // The shift value is a sum of bits: Shift 1, Ctrl 2 and Alt 4, so Ctrl+Alt is 6.
    EXPECT_EQ(entries[0].shift, 6);
    // The tab control is hidden while the QSOs are read, then shown again.
    QList<bool> tabsShown;
    // The signal's own argument is ignored; what is recorded is whether the tab control is really
    // visible at each notice. The lambda holds references to locals, so the connection must be cut
    // before they go out of scope.
    const QMetaObject::Connection told = QObject::connect(
        &reportProgressNotices(), &ReportProgressNotices::tabsHiddenChanged,
        [&tabsShown, &main](bool) { tabsShown << main.TabbedDialog.visible(); });
    logPageDisplay().ReportLogCmd.clickWithShift(entries[0].shift);
    QObject::disconnect(told);
    EXPECT_EQ(tabsShown, (QList<bool>{false, true}));
    EXPECT_TRUE(main.TabbedDialog.visible());
    ASSERT_TRUE(QFile::exists(analysis));
    EXPECT_FALSE(QFile::exists(report));
    const QStringList lines = QString::fromUtf8(testsupport::readFile(analysis)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << "the header, two QSOs and the end";
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("FREQ,MODE,DATETIME,URCALL,")));
    EXPECT_FALSE(main.MainCommandInProgress());
    // Ctrl, Alt and Shift together give the log report.
    logPageDisplay().ReportLogCmd.clickWithShift(7);
    // 7 contains both bits of 6, so the analysis must be chosen by the whole value and not by
    // testing for Ctrl and Alt alone.
    EXPECT_TRUE(QFile::exists(report));
}

TEST(LogReportPathnameTest, ACallsignsSlashesBecomeDashes) {
    // The day is passed in, so the expected names do not depend on the clock.
    const double day = platform::ole::fromDate(2024, 3, 9);
    // A slash left in the callsign would split the path and make K1ABC a folder.
    EXPECT_TRUE(CorvelModule::LogReportPathname(QStringLiteral("K1ABC/P"), day)
                    .endsWith(QStringLiteral("/K1ABC-P Log 2024-03-09.txt")));
    // An empty callsign still leaves the blank before "Log" in the name.
    EXPECT_TRUE(CorvelModule::LogReportPathname(QString(), day).endsWith(QStringLiteral("/ Log 2024-03-09.txt")));
}
