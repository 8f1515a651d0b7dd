// The Check Progress tab: the Recompute command keeps the configuration
// window's options out of reach while the recompute runs; the report
// commands' guard, key states and dispatch; First QSOs and Reports; the
// award displays filtered again after a QSO change.
#include "awards/ProgressLog.h"

#include "awards/window/AwardProgressUI.h"

#include "awards/recompute/RecomputeProgress.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "reports/CheckProgressTab.h"
#include "reports/submission/DXCCSubmission.h"
#include "common/TextHelpers.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Every change of the configuration window's tab control, in order, as the
// window makes them from the session's recompute.
class SetupTabs final {
public:
    explicit SetupTabs(LogSession& session) {
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::recomputeStarted, [this] { set(false); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::recomputeEnded, [this] { set(true); });
    }
    void set(bool enabled) {
        setupTabEnabled = enabled;
        changes << (enabled ? QStringLiteral("on") : QStringLiteral("off"));
    }
    bool setupTabEnabled = true;
    QStringList changes;
};

// Notes whether the tabs were enabled when the recompute took its flag.
class Shell final {
public:
    Shell(LogSession& session, SetupTabs& tabs) : tabs_(tabs) {
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::recomputeStarted,
                         [this] { tabsEnabledWhileRunning = tabs_.setupTabEnabled; });
    }
    bool tabsEnabledWhileRunning = true;

private:
    SetupTabs& tabs_;
};

class CheckProgressTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/check.mdb"), {{"291", "K"}, {"230", "DL"}});
        for (int i = 0; i < 50; ++i)
            testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", i % 2 ? "291" : "230"}, {"Band", "20M"},
                                     {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 10:00"}});
        tab.build();
    }
    void TearDown() override {
        dao::Engine::instance().failWritesAfter(-1);
        CorvelModule::SetRecomputeYieldSlice(100);
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // Runs the Recompute command without its question.
    void recompute() {
        tab.InhibitRecomputeQuery();
        tab.ReComputeCmd_Click();
    }

    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempDir dir;
    dao::Database db;
    QWidget page;
    CheckProgressTab tab{&page};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    SetupTabs tabs{freshSession};
    Shell shell{freshSession, tabs};
};

TEST_F(CheckProgressTabTest, TheOptionsAreOutOfReachWhileTheRecomputeRuns) {
    recompute();
    EXPECT_EQ(tab.RecomputeCount(), 1);
    EXPECT_FALSE(shell.tabsEnabledWhileRunning);
    EXPECT_EQ(tabs.changes, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
    EXPECT_TRUE(tabs.setupTabEnabled);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(CheckProgressTabTest, AFailureGivesTheOptionsBack) {
    // Failed: the disk is full from the first write on.
    dao::Engine::instance().failWritesAfter(0);
    recompute();
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.RecomputeProgress"))) << "the recompute failed";
    EXPECT_EQ(tab.ProgressLabel.caption(), QStringLiteral("Recompute failed: see the error log"));
    EXPECT_FALSE(shell.tabsEnabledWhileRunning);
    EXPECT_EQ(tabs.changes, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
    EXPECT_TRUE(tabs.setupTabEnabled);

    // The button refused while another command runs: the tabs are not
    // touched.
    tabs.changes.clear();
    logSession().lock().SetCommandInProgress(true);
    tab.ReComputeCmd_Click();
    logSession().lock().SetCommandInProgress(false);
    EXPECT_TRUE(tabs.changes.isEmpty());
}

// After a QSO change the DXCC display is filtered again: its details shown
// (and drawn, but for the program's start-up) while it shows an entity,
// hidden when it shows none.
TEST_F(CheckProgressTabTest, RefilteringShowsTheDXCCDetailsOnlyWithAnEntityShown) {
    AwardProgressUI& ui = awardProgressUI();
    const auto bindDisplay = [] {
        CorvelModule::ProgressDisplayRecordset(0) = CorvelModule::GetProgressRecordset().openRecordset();
    };
    bindDisplay();
    CorvelModule::ClearProgressFilter(); // the DXCC tab's "All"
    ui.DetailFrame.setVisible(false);
    tab.UpdateProgressFilters();
    EXPECT_TRUE(ui.DetailFrame.visible()) << CorvelModule::GetProgressFilter().toStdString();
    // The details are drawn again, except while the program starts.
    for (const bool starting : {true, false}) {
        ShellLink shellState;
        shellState.initializing = starting;
        ScopedLink<ShellLink> installedShell{shellState};
        QFile::remove(Common::ErrorLogPathname());
        Common::SetDebug(true);
        tab.UpdateProgressFilters();
        Common::SetDebug(false);
        EXPECT_TRUE(ui.DetailFrame.visible());
        EXPECT_EQ(errorLog().contains(QStringLiteral("CorvelModule.UpdateDetailGrid")), !starting) << starting;
    }
    testsupport::closeProgressLog();
    db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/none.mdb"), {});
    bindDisplay();
    tab.UpdateProgressFilters();
    EXPECT_FALSE(ui.DetailFrame.visible());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelMain.UpdateProgressFilters")));
}

// The Submission menu's indexes open the award submission window with their
// award chosen, as do the award frames' buttons.
// A Realtime button shows the tracking window in its normal state on its
// award's tab, minimised or maximised before, and whether or not the award
// is tracked in real time.
TEST_F(CheckProgressTabTest, RealtimeButtonsShowTheTrackingWindowNormalOnTheirAwardsTab) {
    AwardProgressUI& ui = awardProgressUI();
    Options::SetRealtimeProgressDisplayCheck(1, false);
    const struct {
        int button, windowState, awardTab;
    } cases[] = {{1, 1, 3}, {6, 2, 2}, {4, 1, 0}};
    for (const auto& c : cases) {
        ui.show();
        ui.setWindowState(c.windowState);
        ui.hide();
        ASSERT_EQ(ui.windowState(), c.windowState);
        tab.RealtimeProgressDisplayCmd_Click(c.button);
        EXPECT_TRUE(ui.visible()) << c.button;
        EXPECT_EQ(ui.windowState(), 0) << c.button;
        EXPECT_EQ(ui.AwardTab.tab(), c.awardTab) << c.button;
    }
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("RATVisible"), QString()),
              QStringLiteral("True"));
    ui.hide();
}

TEST_F(CheckProgressTabTest, SubmissionIndexesOpenTheWindowOnTheirAward) {
    DXCCSubmission& window = dxccSubmission();
    const QStringList awards = {"DXCC", "IOTA", "WPX", "WAZ", "WAS", "VUCC"};
    QStringList added;
    for (const QString& award : awards)
        if (!Common::SetCombo(window.AwardSelector, award)) { // the selector of a build without it
            window.AwardSelector.addItem(award);
            added << award;
        }
    for (int index = 0; index < awards.size(); ++index) {
        window.hide();
        tab.SubmissionCmd_Click(index);
        EXPECT_TRUE(window.visible()) << index;
        EXPECT_EQ(window.AwardSelector.text(), awards[index]) << index;
    }
    // Each award frame's button, in its frame: DXCC, IOTA, CQ WPX, CQ WAZ, WAS, VUCC.
    const int frames[] = {0, 11, 9, 5, 14, 4};
    for (int index = awards.size() - 1; index >= 0; --index) {
        ASSERT_EQ(tab.SubmissionCmd[index].widget()->parentWidget(), tab.ProgressFrame[frames[index]].widget());
        tab.SubmissionCmd[index].onClick();
        EXPECT_EQ(window.AwardSelector.text(), awards[index]) << index;
    }
    window.hide();
    for (const QString& award : added)
        for (int i = window.AwardSelector.listCount() - 1; i >= 0; --i)
            if (window.AwardSelector.list(i) == award)
                window.AwardSelector.removeItem(i);
}

} // namespace

// ---- The tab's report commands: guard, dispatch, First QSOs, Reports ----

#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "common/ReportFiles.h"
#include "reports/BatchSelectionLink.h"
#include "reports/FirstQSOs.h"
#include "reports/ReportFile.h"
#include "reports/ReportProgressNotices.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

class TabCurrentQSO final : public CurrentQSOLink {
public:
    bool ValidFields(bool) override { return valid; }
    bool valid = true;
};

// The state a command is in when a box of it opens.
struct TabMoment {
    bool locked = false;
    bool hourglass = false;
    bool appending = false;
};

// The command's fakes of the main window: shell, current QSO, Log Page
// Display filter and batch selection; a fresh log session.
class TabCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        tab.build();
        shellNotices().showTab(2);
    }
    void TearDown() override { CorvelModule::SetReportAppendFlag(false); }

    TabMoment now() const {
        return {logSession().lock().commandInProgress(), logSession().lock().mousePointer() == CommandLock::kHourglass,
                CorvelModule::GetReportAppendFlag()};
    }
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The message of the next box, the box answered with OK.
    std::function<int(const platform::ScriptedDialogs::Call&)> note(std::optional<TabMoment>& at, QString& text) {
        return [this, &at, &text](const platform::ScriptedDialogs::Call& call) {
            at = now();
            text = call.text;
            return platform::vbOK;
        };
    }

    testsupport::TempDir dir;
    LogSession session;
    ScopedLogSession sessionLink{session};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    TabCurrentQSO currentQSO;
    ScopedLink<CurrentQSOLink> currentQSOLink{currentQSO};
    LogDisplayFilterLink filter;
    ScopedLink<LogDisplayFilterLink> filterLink{filter};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    BatchSelectionLink selection;
    ScopedLink<BatchSelectionLink> selectionLink{selection};
    QWidget page;
    CheckProgressTab tab{&page};
};

const QString kTabQuestion = QStringLiteral(
    "The Log Page Display is currently filtered; do you wish this filter removed so that all QSOs are considered?");

// Each command's steps in its order: the lock, the hourglass and the append
// flag as the filter question and then the report find them; everything
// given back afterwards.
TEST_F(TabCommandsTest, EachCommandRunsItsGuardStepsInItsOrder) {
    struct Case {
        const char* button;
        std::function<void(CheckProgressTab&)> click;
        bool asks;
        TabMoment atQuestion;
        bool appendingAtReport;
        const char* report;
    };
    const Case cases[] = {
        {"RDA", [](CheckProgressTab& t) { t.WorkedAllCmd[7].onClick(); }, true, {true, true, false}, false,
         "No QSOs match the current filter"},
        {"WABP", [](CheckProgressTab& t) { t.WorkedAllCmd[17].onClick(); }, false, {}, false, "No QSOs match the current filter"},
        {"KDN", [](CheckProgressTab& t) { t.WorkedAllCmd[27].onClick(); }, false, {}, false, "No QSOs match the current filter"},
        {"RDA Submission", [](CheckProgressTab& t) { t.WorkedAllCmd[15].onClick(); }, true, {true, true, false}, false,
         "No QSOs match the current filter"},
        {"DXCC Progress", [](CheckProgressTab& t) { t.DXCCProgressReportCmd[0].onClick(); }, true,
         {true, true, true}, false, nullptr},
        {"WIA", [](CheckProgressTab& t) { t.DXCCProgressReportCmd[1].onClick(); }, true, {true, true, true}, false,
         nullptr},
        {"DX World", [](CheckProgressTab& t) { t.DXCCProgressReportCmd[2].onClick(); }, true, {true, true, true}, false,
         nullptr},
        // The reports that are built tell the empty display.
        {"CQ Fields", [](CheckProgressTab& t) { t.MaidenFieldCmd->onClick(); }, true, {true, false, true}, false,
         "!Maidenhead Fields"},
        {"Grids", [](CheckProgressTab& t) { t.MaidenGridCmd->onClick(); }, true, {true, false, true}, false,
         "!Maidenhead Gridsquares"},
        {"Uniques", [](CheckProgressTab& t) { t.StatsCmd[2].onClick(); }, true, {true, true, true}, true,
         "!Unique Callsigns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        filter.displayFilter = QStringLiteral("Band = '20M'");
        CorvelModule::SetReportAppendFlag(true);
        const int focusMoves = shellNotices().focusTrapMoves();
        std::optional<TabMoment> atQuestion, atReport;
        QString question, report;
        {
            testsupport::DialogScript dialogs;
            if (c.asks)
                dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call& call) {
                    atQuestion = now();
                    question = call.text;
                    return platform::vbNo;
                });
            // A report that shows nothing for an empty display (the DXCC
            // forms) is only seen to have run and given everything back.
            if (c.report)
                dialogs.answerMsgBox(note(atReport, report));
            c.click(tab);
        }
        if (c.asks) {
            ASSERT_TRUE(atQuestion);
            EXPECT_EQ(question, kTabQuestion);
            EXPECT_EQ(atQuestion->locked, c.atQuestion.locked);
            EXPECT_EQ(atQuestion->hourglass, c.atQuestion.hourglass);
            EXPECT_EQ(atQuestion->appending, c.atQuestion.appending);
        }
        if (c.report) {
            ASSERT_TRUE(atReport);
            if (c.report[0] == '!')
                EXPECT_EQ(report.toStdString(), "No QSOs match the current filter");
            else
                EXPECT_EQ(report.toStdString(), std::string(c.report));
            EXPECT_TRUE(atReport->locked);
            EXPECT_TRUE(atReport->hourglass);
            EXPECT_EQ(atReport->appending, c.appendingAtReport);
        }
        EXPECT_EQ(filter.filterClears, 0) << "No keeps the filter";
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
        EXPECT_EQ(shellNotices().focusTrapMoves(), focusMoves + 1);
    }
    // Yes clears the filter before the report.
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    tab.WorkedAllCmd_Click(8);
    EXPECT_EQ(filter.filterClears, 1);
    // An unfiltered display asks nothing.
    filter.displayFilter.clear();
    dialogs.answerMsgBox(platform::vbOK);
    tab.WorkedAllCmd_Click(8);
}

// Every guarded command: while another command runs, nothing at all (the
// focus moves only where it comes first); with an invalid current QSO, the
// Log QSOs tab and the command's message, and no report.
TEST_F(TabCommandsTest, ABusyWindowOrAnInvalidQSOStopsEveryGuardedCommand) {
    const QString v = QStringLiteral("The current QSO's invalid or missing essential items must be corrected before "
                                     "another operation can be initiated");
    const QString vPrime =
        QStringLiteral("Before proceeding, correct the items on the Main window's 'Log QSOs' tab whose labels are flashing");
    struct Case {
        QString button;
        std::function<void()> click;
        bool focusFirst;
        QString message; // "" none
        QString title;
        int buttons;
    };
    std::vector<Case> cases;
    for (int i = 0; i <= 34; ++i)
        cases.push_back({QStringLiteral("WorkedAllCmd %1").arg(i), [this, i] { tab.WorkedAllCmd[i].onClick(); }, true,
                         v, QStringLiteral("Varnoke"), platform::vbOKOnly});
    for (int i = 0; i <= 2; ++i)
        cases.push_back({QStringLiteral("DXCCProgressReportCmd %1").arg(i),
                         [this, i] { tab.DXCCProgressReportCmd[i].onClick(); }, true, v, QStringLiteral("Varnoke"),
                         platform::vbOKOnly});
    cases.push_back({"CQ Fields", [this] { tab.MaidenFieldCmd->onClick(); }, true, v, "Varnoke", platform::vbOKOnly});
    cases.push_back({"Grids", [this] { tab.MaidenGridCmd->onClick(); }, true, v, "Varnoke", platform::vbOKOnly});
    cases.push_back({"VUCC", [this] { tab.VUCCProgressCmd[0].onClick(); }, false, v, "Varnoke", platform::vbOKOnly});
    cases.push_back({"QSL Kind", [this] { tab.DXCCbyQSLModeReportCmd->onClick(); }, true, v, "Varnoke",
                     platform::vbOKOnly});
    cases.push_back({"Card Aging", [this] { tab.StatsCmd[0].onClick(); }, true, v, "Varnoke", platform::vbOKOnly});
    cases.push_back({"QSL Stats", [this] { tab.StatsCmd[1].onClick(); }, true, vPrime,
                     "Varnoke: Varnoke: QSL statistics", platform::vbYesNo});
    cases.push_back({"Uniques", [this] { tab.StatsCmd[2].onClick(); }, true, vPrime, "Varnoke: Varnoke: Uniques",
                     platform::vbYesNo});
    cases.push_back({"First QSOs", [this] { tab.StatsCmd[3].onClick(); }, true, QString(), QString(), 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        testsupport::DialogScript dialogs;
        // Busy: no box, no tab, no lock taken.
        currentQSO.valid = false;
        logSession().lock().SetCommandInProgress(true);
        int focusMoves = shellNotices().focusTrapMoves();
        c.click();
        logSession().lock().SetCommandInProgress(false);
        EXPECT_EQ(shellNotices().shownTab(), 2);
        EXPECT_EQ(shellNotices().focusTrapMoves(), focusMoves + (c.focusFirst ? 1 : 0));
        EXPECT_TRUE(dialogs.calls().empty());
        // Invalid current QSO.
        if (!c.message.isEmpty())
            dialogs.answerMsgBox(platform::vbNo);
        c.click();
        EXPECT_EQ(shellNotices().shownTab(), 0);
        ASSERT_EQ(dialogs.calls().size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.calls()[0].text, c.message);
            EXPECT_EQ(dialogs.calls()[0].title, c.title);
            EXPECT_EQ(dialogs.calls()[0].buttons(), c.buttons);
        }
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
        EXPECT_EQ(selection.currentQSOStores, 0);
        shellNotices().showTab(2);
    }
}

// A report that fails is written to the error log under the button's
// trace, and the window is left unlocked with its pointer back.
TEST_F(TabCommandsTest, AFailingReportLeavesTheWindowUnlocked) {
    platform::ScriptedDialogs dialogs; // the report's box fails: no answer
    platform::Dialogs::install(&dialogs);
    tab.WorkedAllCmd_Click(11);
    platform::Dialogs::install(nullptr);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelMain.WorkedAllCmd_Click, Index = 11")));
}

// A focus trap that cannot take the focus (on a hidden tab) stops no report.
TEST_F(TabCommandsTest, AFocusThatCannotMoveStopsNoReport) {
    ShellNotices stuck;
    ScopedShellNotices stuckScope{stuck};
    QObject::connect(&stuck, &ShellNotices::focusTrapAsked,
                     [] { throw std::runtime_error("Invalid procedure call or argument"); });
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    tab.WorkedAllCmd_Click(30);
    tab.StatsCmd_Click(2);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("The user item report is not available in this build"));
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("No QSOs match the current filter"));
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("Unique Callsigns Report Generator"));
}

// The key state of the last press: on any award report button for WABP,
// KDN and SOTA (Uniques' sort is read from its report); never cleared by a
// click.
TEST_F(TabCommandsTest, KeyStatesPickTheReportsForm) {
    const auto reportAfter = [](const std::function<void()>& press, const std::function<void()>& click) {
        testsupport::DialogScript dialogs;
        QString text;
        dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call& call) {
            text = call.text + QStringLiteral(" | ") + call.title;
            return platform::vbOK;
        });
        if (press)
            press();
        click();
        return text;
    };
    struct Case {
        int button; // the award report pressed on (WorkedAllCmd), or -1: Uniques
        int clicked;
        int shift;
        QString expected;
    };
    const QString sotaNone = QStringLiteral("No QSOs match the current filter | ");
    const QString wabp = sotaNone + QStringLiteral("Worked All Belgian Provinces Award ");
    const QString kdn = sotaNone + QStringLiteral("Korean District Award ");
    const QString generator = QStringLiteral(" Report Generator");
    const Case cases[] = {
        {9, 17, 2, wabp + "Submission" + generator},
        {17, 17, 3, wabp + "Progress" + generator},
        {17, 17, 6, wabp + "Progress" + generator},
        {17, 17, 0, wabp + "Progress" + generator},
        {3, 27, 2, kdn + "Submission" + generator},
        {27, 27, 2 | 4, kdn + "Progress" + generator},
        {29, 29, 0, sotaNone + "Summits on the Air Progress Report (Chaser) Report Generator"},
        {29, 29, 1, sotaNone + "Summits on the Air Progress Report (Chaser) Report Generator"},
        {0, 29, 2, sotaNone + "SOTA (Chaser) Report Generator"},
        {29, 29, 4,
         "A user-defined field captioned MY_SOTA_REF has not been created | Varnoke SOTA Report Generator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString() + " shift " + std::to_string(c.shift));
        CheckProgressTab::CommandButton& pressed = c.button >= 0 ? tab.WorkedAllCmd[c.button] : tab.StatsCmd[c.clicked];
        CheckProgressTab::CommandButton& clicked = c.button >= 0 ? tab.WorkedAllCmd[c.clicked] : tab.StatsCmd[c.clicked];
        EXPECT_EQ(reportAfter([&] { pressed.onMouseDown(1, c.shift, 0, 0); }, [&] { clicked.onClick(); }).toStdString(),
                  c.expected.toStdString());
        // From the keyboard: the same state again.
        EXPECT_EQ(reportAfter({}, [&] { clicked.onClick(); }).toStdString(), c.expected.toStdString());
    }
    // The buttons' menus press with the key state.
    EXPECT_EQ(reportAfter({}, [&] { tab.WorkedAllCmd[17].clickWithShift(2); }).toStdString(),
              (wabp + "Submission" + generator).toStdString());
}

// Reports opens the report folder, even with an invalid current QSO; while
// a command runs, nothing.
TEST_F(TabCommandsTest, ReportsOpensTheReportFolderUnlessBusy) {
    UrlCatcher desktop;
    currentQSO.valid = false;
    logSession().lock().SetCommandInProgress(true);
    tab.StatsCmd[4].onClick();
    logSession().lock().SetCommandInProgress(false);
    EXPECT_TRUE(desktop.urls.isEmpty());
    tab.StatsCmd[4].onClick();
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls[0].toLocalFile(), CorvelModule::ReportFolderName());
    EXPECT_EQ(shellNotices().shownTab(), 2);
    EXPECT_EQ(shellNotices().focusTrapMoves(), 0);
}

// Card Aging on an empty display writes nothing and says why; the lock and
// the pointer come back.
TEST_F(TabCommandsTest, CardAgingTellsAnEmptyDisplay) {
    UrlCatcher desktop;
    std::optional<TabMoment> at;
    QString text, title;
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call& call) {
            at = now();
            text = call.text;
            title = call.title;
            return platform::vbOK;
        });
        tab.StatsCmd[0].onClick();
    }
    ASSERT_TRUE(at);
    EXPECT_EQ(text, QStringLiteral("The Log Page Display contains no QSOs"));
    EXPECT_EQ(title, QStringLiteral("Varnoke QSL Aging Report"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
}

// First QSOs on a small log: Select "Y" on each callsign's first QSO (case
// aside, to the second, the lower QSO number for two begun together), "N"
// on every other; the display filtered without a question, its filter box
// emptied, the Log QSOs tab shown.
class TabFirstQSOsTest : public TabCommandsTest {
protected:
    void SetUp() override {
        TabCommandsTest::SetUp();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/first.mdb"), {{"291", "K"}});
        struct Row {
            const char *call, *begin, *number, *select;
        };
        const Row rows[] = {
            {"K1ABC", "2020-01-02 10:00:00", "1", "Y"}, {"k1abc", "2020-01-01 09:00:00", "2", "N"},
            {"K1ABC", "2020-01-01 09:00:00", "3", "Y"}, {"W1AW", "2021-05-05 00:00:00", "4", ""},
            {"DL1XX", "2019-01-01 12:00:30", "5", "Y"}, {"DL1XX", "2019-01-01 12:00:10", "6", "N"},
            {"G3ZZZ", "2018-03-03 03:03:03", nullptr, "N"},
        };
        for (const Row& r : rows) {
            if (r.number)
                testsupport::addQSO(db, {{"Call", r.call}, {"QSO_Begin", r.begin}, {"APP_Varnoke_QSO_NUMBER", r.number},
                                         {"APP_Varnoke_SELECT", r.select}});
            else
                testsupport::addQSO(db, {{"Call", r.call}, {"QSO_Begin", r.begin}, {"APP_Varnoke_SELECT", r.select}});
        }
        // The whole log, as the display shows it once its filter is cleared.
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    }
    void TearDown() override {
        CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        TabCommandsTest::TearDown();
    }
    // Call and Select of each QSO, in the order added.
    QStringList marks() {
        QStringList out;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("Call")).toString() + QLatin1Char(' ') +
                       rs.value(QStringLiteral("APP_Varnoke_SELECT")).toString();
        rs.close();
        return out;
    }
    dao::Database db;
};

TEST_F(TabFirstQSOsTest, FirstQSOsMarksEachCallsignsFirstQSOAndShowsThem) {
    filter.displayFilter = QStringLiteral("Band = '20M'");
    testsupport::DialogScript dialogs; // no question
    // The finder's frame, as shown: its caption, and no Abort.
    QStringList shown;
    const QMetaObject::Connection spy = QObject::connect(
        &reportProgressNotices(), &ReportProgressNotices::frameShown, [&shown](const QString& caption, const QString&) {
            shown << caption + (reportProgressNotices().abortable() ? QStringLiteral(" +Abort") : QString());
        });
    tab.StatsCmd[3].onClick();
    QObject::disconnect(spy);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Finding First QSOs")});
    EXPECT_EQ(marks().join(QStringLiteral(", ")).toStdString(), "K1ABC N, k1abc Y, K1ABC N, W1AW Y, DL1XX N, DL1XX Y, G3ZZZ Y");
    EXPECT_EQ(filter.filterClears, 1);
    EXPECT_EQ(selection.currentQSOStores, 1);
    EXPECT_EQ(selection.selectFilters, 1);
    EXPECT_EQ(logDisplayTold.filterBoxEmptyings(), 1);
    EXPECT_EQ(logDisplayNotices().filterBoxFocuses(), 1);
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(shellNotices().focusTrapMoves(), 1);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    EXPECT_EQ(CorvelModule::FindFirstQSOs(), 4);
}

// A current QSO that cannot be stored stops First QSOs before any mark is
// written; a write that fails part way keeps the marks written before it,
// and the display is filtered on them.
TEST_F(TabFirstQSOsTest, FirstQSOsChangesNothingWhenItCannotFinish) {
    const QStringList before = marks();
    selection.storeSucceeds = false;
    tab.FirstQSOsCmd_Click();
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(selection.selectFilters, 0);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);

    selection.storeSucceeds = true;
    dao::Engine::instance().failWritesAfter(1);
    tab.FirstQSOsCmd_Click();
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_LT(marks().count(QStringLiteral("Y")), 4);
    EXPECT_EQ(selection.selectFilters, 1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.FindFirstQSOs")));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

} // namespace
