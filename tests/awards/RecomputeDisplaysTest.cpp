// What a full recompute shows around its run: the siblings told no log and
// then the log again, the Log Page Display's filter cleared, the
// "Recomputing" label only for a log with QSOs, and the DXCC grid hidden
// under its "(recomputing)" caption until the run ends.
#include "ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/NotificationWindow.h"
#include "awards/recompute/RecomputeProgress.h"
#include "common/Options.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/SiblingRequests.h"
#include "platform/forms/DefaultInstance.h"

#include <QTimer>

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The label's changes, with what the DXCC tab showed at each.
struct LabelWatch {
    LabelWatch() {
        QObject::connect(&notices, &CheckProgressNotices::recomputeShownChanged, [this](bool visible) {
            AwardProgressUI& ui = awardProgressUI();
            seen << QStringLiteral("%1 %2 grid=%3 detail=%4")
                        .arg(visible ? "show" : "hide", ui.ProgressFrame.caption())
                        .arg(ui.ProgressGrid.visible())
                        .arg(ui.DetailFrame.visible());
        });
    }
    CheckProgressNotices notices;
    ScopedCheckProgressNotices installed{notices};
    QStringList seen;
};

class RecomputeDisplaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/displays.mdb"), {{"291", "K"}, {"230", "DL"}});
        CorvelModule::SetLogPathname(dir.path() + QStringLiteral("/displays.mdb"));
        awardProgressUI().show();
    }
    void TearDown() override {
        dao::Engine::instance().failWritesAfter(-1);
        awardProgressUI().hide();
        CorvelModule::SetRecomputeYieldSlice(100);
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    testsupport::TempDir dir;
    dao::Database db;
    LogDisplayLink display;
    ScopedLink<LogDisplayLink> displayLink{display};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    LogDisplayFilterLink filters;
    ScopedLink<LogDisplayFilterLink> filtersLink{filters};
    LabelWatch label;
    LogSession session;
    ScopedLogSession sessionLink{session};
    int gridRefreshes = 0;
    QMetaObject::Connection refreshes =
        QObject::connect(&session.display(), &DisplayRecordsets::qsosChanged, [this] { ++gridRefreshes; });
    // The logs the siblings are told to show.
    QStringList quindleNewLogs;
    QStringList pelvatchNewLogs;
    QMetaObject::Connection quindle = QObject::connect(
        &session.lifeCycle(), &LogLifeCycle::entityLookupLogNamed, [this](const QString& path) { quindleNewLogs << path; });
    QMetaObject::Connection pelvatch = QObject::connect(
        &session.lifeCycle(), &LogLifeCycle::spotCollectorLogNamed, [this](const QString& path) { pelvatchNewLogs << path; });
};

TEST_F(RecomputeDisplaysTest, ALogWithQSOsShowsTheRunAndTellsTheSiblings) {
    testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"},
                             {"QSO_Begin", "2020-01-01 10:00"}});
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    const QString path = CorvelModule::GetLogPathname();
    EXPECT_EQ(quindleNewLogs, (QStringList{QString(), path}));
    EXPECT_EQ(pelvatchNewLogs, QStringList{path});
    EXPECT_EQ(filters.filterClears, 1);
    EXPECT_EQ(label.seen, (QStringList{QStringLiteral("show DXCC/TOP Award Progress (recomputing) grid=0 detail=0"),
                                       QStringLiteral("hide DXCC/TOP Award Progress grid=1 detail=1")}));
    EXPECT_GE(gridRefreshes, 1);
}

// The run shows on the main window's bar, not in the notification window,
// and the DXCC progress filter goes back to "All".
TEST_F(RecomputeDisplaysTest, TheRunLeavesTheNotificationWindowAloneAndClearsTheDXCCFilter) {
    for (int i = 0; i < 3; ++i)
        testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"},
                                 {"QSO_Begin", "2020-01-01 10:00"}});
    auto& boxes = awardProgressUI().ProgressStatusCheck;
    ASSERT_TRUE(boxes.exists(0));
    boxes[0].setValue(0);
    std::vector<double> bar;
    const QMetaObject::Connection values = QObject::connect(&label.notices, &CheckProgressNotices::recomputeProgressChanged,
                                                            [&bar](double value) { bar.push_back(value); });
    bool noticeLoaded = false;
    QTimer::singleShot(0, [&noticeLoaded] {
        noticeLoaded = platform::forms::hasDefaultInstance<NotificationWindow>() && notificationWindow().isLoaded();
    });
    CorvelModule::SetRecomputeYieldSlice(0);
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    QObject::disconnect(values);
    EXPECT_FALSE(noticeLoaded);
    ASSERT_FALSE(bar.empty());
    EXPECT_GT(bar.back(), 0.0);
    EXPECT_LE(bar.back(), 1000.0);
    EXPECT_EQ(boxes[0].value(), 1);
}

TEST_F(RecomputeDisplaysTest, AnEmptyLogShowsNoLabelAndAFailureSaysSo) {
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    EXPECT_EQ(label.seen, QStringList{QStringLiteral("hide DXCC/TOP Award Progress grid=1 detail=1")});

    for (int i = 0; i < 50; ++i)
        testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"},
                                 {"QSO_Begin", "2020-01-01 10:00"}});
    label.seen.clear();
    // The disk fills while the QSOs are walked.
    CorvelModule::SetRecomputeYieldSlice(0);
    QTimer::singleShot(0, [] { dao::Engine::instance().failWritesAfter(0); });
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Failed);
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_EQ(label.seen.value(1), QStringLiteral("hide Award Progress grid=1 detail=1"));
    EXPECT_EQ(quindleNewLogs.last(), CorvelModule::GetLogPathname());
}

// A tracked award's grid is hidden while its table is rebuilt and shown again
// at the end, also when the run fails; an award not tracked keeps its grid.
TEST_F(RecomputeDisplaysTest, TrackedAwardGridsAreHiddenWhileRebuilt) {
    Options::SetWAZProgressDisplayCheck(true);
    AwardProgressUI& ui = awardProgressUI();
    QStringList atEnd;
    const QMetaObject::Connection probe =
        QObject::connect(&label.notices, &CheckProgressNotices::recomputeShownChanged, [&](bool visible) {
            if (!visible)
                atEnd << QStringLiteral("waz=%1 iota=%2").arg(ui.WAZProgressGrid.visible()).arg(ui.IOTAProgressGrid.visible());
        });
    // The tabs whose contents a completed run shows again: the tracked ones.
    QList<int> shownTabs;
    const QMetaObject::Connection tabs = QObject::connect(&session.lifeCycle(), &LogLifeCycle::awardDisplayShown,
                                                          [&](int award) { shownTabs << award; });
    for (int i = 0; i < 50; ++i)
        testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", "291"}, {"CQZ", "5"}, {"Band", "20M"}, {"Mode", "CW"},
                                 {"QSO_Begin", "2020-01-01 10:00"}});
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    EXPECT_EQ(shownTabs, QList<int>{AwardDisplays::WAZ});
    shownTabs.clear();
    CorvelModule::SetRecomputeYieldSlice(0);
    QTimer::singleShot(0, [] { dao::Engine::instance().failWritesAfter(0); });
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Failed);
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_EQ(atEnd, (QStringList{QStringLiteral("waz=0 iota=1"), QStringLiteral("waz=0 iota=1")}));
    EXPECT_TRUE(ui.WAZProgressGrid.visible());
    EXPECT_TRUE(ui.IOTAProgressGrid.visible());
    EXPECT_TRUE(shownTabs.isEmpty()) << "a failed run shows no tab's contents";
    QObject::disconnect(probe);
    QObject::disconnect(tabs);
}

// The Log Page Display gets back the sort it had, goes to its newest QSO and
// shows the entity names as configured; the DXCC grid stands on the current
// QSO's entity rather than on its first row.
TEST_F(RecomputeDisplaysTest, TheDisplaysComeBackOnTheCurrentQSO) {
    for (const auto& [call, id, prefix] :
         {std::tuple{"DL1AA", "230", "DL"}, std::tuple{"K1ABC", "291", "K"}})
        testsupport::addQSO(db, {{"Call", call}, {"DXCCID", id}, {"DXCCPrefix", prefix}, {"Band", "20M"},
                                 {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 10:00"}});
    CorvelModule::LogRecordset() = db.openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Dynaset);
    CorvelModule::LogRecordset().setSort(QStringLiteral("Call"));
    dao::Recordset shown = CorvelModule::LogRecordset().openRecordset();
    shown.moveLast();
    ASSERT_EQ(shown.value(QStringLiteral("DXCCID")).toString(), QStringLiteral("291"));
    logSession().display().bindDisplay(shown);
    Options::SetIncludeEntityNameCheck(true);
    // The grid shows every row: unworked to verified ticked.
    auto& boxes = awardProgressUI().ProgressStatusCheck;
    for (int i = 0; i < 5; ++i)
        boxes[i].setValue(1);

    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    EXPECT_EQ(filters.sortedBy, QStringList{QStringLiteral("Call")});
    EXPECT_EQ(filters.logPositionRestores, 1);
    EXPECT_TRUE(logDisplayTold.entityNamesShown());
    dao::Recordset& grid = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
    ASSERT_TRUE(grid.isOpen());
    EXPECT_EQ(grid.value(QStringLiteral("CountryCode")).toString(), QStringLiteral("291"));
    for (int i = 0; i < 5; ++i)
        boxes[i].setValue(0);
}

} // namespace
