// The Recompute command of the Check Progress tab keeps the configuration
// window's options out of reach while the recompute runs, and gives them back
// however the recompute ends.
#include "awards/ProgressLog.h"

#include "awards/NotificationWindow.h"
#include "awards/RecomputeProgress.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/LogSession.h"
#include "logdb/ShellLink.h"
#include "reports/CheckProgressTab.h"
#include "reports/submission/DXCCSubmission.h"
#include "common/TextHelpers.h"

#include <QFile>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Every change of the configuration window's tab control, in order, as the
// window makes them from the session's recompute.
class SetupTabs final {
public:
    explicit SetupTabs(LogSession& session) {
        QObject::connect(&session, &LogSession::recomputeStarted, [this] { set(false); });
        QObject::connect(&session, &LogSession::recomputeEnded, [this] { set(true); });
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
        QObject::connect(&session, &LogSession::recomputeStarted,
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
    EXPECT_FALSE(logSession().commandInProgress());
}

TEST_F(CheckProgressTabTest, AnAbortOrAFailureGivesTheOptionsBack) {
    // Aborted from the notification window while the QSOs are walked.
    CorvelModule::SetRecomputeYieldSlice(0);
    QTimer::singleShot(0, [] { notificationWindow().AbortCmd.onClick(); });
    recompute();
    EXPECT_EQ(tab.ProgressLabel.caption(), QStringLiteral("Recompute aborted"));
    EXPECT_FALSE(shell.tabsEnabledWhileRunning);
    EXPECT_TRUE(tabs.setupTabEnabled);

    // Failed: the disk is full from the first write on.
    shell.tabsEnabledWhileRunning = true;
    tabs.changes.clear();
    dao::Engine::instance().failWritesAfter(0);
    recompute();
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.RecomputeProgress"))) << "the recompute failed";
    EXPECT_FALSE(shell.tabsEnabledWhileRunning);
    EXPECT_EQ(tabs.changes, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
    EXPECT_TRUE(tabs.setupTabEnabled);

    // Refused while another command runs: the tabs are not touched.
    tabs.changes.clear();
    logSession().SetCommandInProgress(true);
    recompute();
    logSession().SetCommandInProgress(false);
    EXPECT_TRUE(tabs.changes.isEmpty());
}

// The Submission menu's indexes open the award submission window with their
// award chosen, as do the award frames' buttons.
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
