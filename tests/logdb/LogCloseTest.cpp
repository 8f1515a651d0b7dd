// Closing and abandoning a log, and which log actions are usable.
#include "LogDbFixture.h"

#include "awards/window/AwardProgressUI.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/schema/ProgressTables.h"
#include "qsl/queue/DXQSLModule.h"

using namespace logdbtest;
using namespace CorvelModule;

namespace {

// The main window's side, recording what the close saves: the log grid's
// and the myQTH grid's column orders and the carried-over values.
struct ClosingDisplay : LogDisplayLink {
    explicit ClosingDisplay(QStringList& saved) : saved(saved) {}
    void SaveLogOrder() override { saved << s("log order"); }
    // The three fakes refer to one list owned by the fixture, so a test can compare the order of
    // the saves across the links and not just that each was made.
    QStringList& saved;
};
struct ClosingQTHs : MyQTHsLink {
    explicit ClosingQTHs(QStringList& saved) : saved(saved) {}
    void SaveQTHOrder() override { saved << s("myQTH order"); }
    QStringList& saved;
};
struct ClosingQSO : CurrentQSOLink {
    explicit ClosingQSO(QStringList& saved) : saved(saved) {}
    void SavePrevFieldValues() override { saved << s("carried-over values"); }
    QStringList& saved;
};

// Runs the real OpenLog, CloseLog and AbortLog on a log file built for each test. The fakes below
// stand in for the main window, and the tests read the outcome from the session, the setup
// window's controls and the saved list.
class ClosingALog : public LogDbTest {
protected:
    // The base goes first because it installs the links and the error log that opening the entity
    // database may need.
    void SetUp() override {
        LogDbTest::SetUp();
        openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    }
    // CloseLog runs while the base's links and windows still exist, as the base then destroys the
    // default window instances. Most tests have closed their log by now, so this is often a close
    // with no log open.
    void TearDown() override {
        CloseLog();
        LogDbTest::TearDown();
    }
    // Goes through OpenLog instead of the fixture's openLog, which only fills in the recordsets
    // and sends none of the life cycle's signals itself. A test that calls this twice has to close
    // the first log before the second call.
    void openWithQSOs(int count) {
        // A second call in the same test starts from a new file, so rows of the earlier log are
        // not counted again.
        QFile::remove(path());
        corvelSetup().LogPathname.setText(path());
        LogLayout layout;
        // CreateProgressTable adds the Progress table further down, so buildLog must not make one
        // first.
        layout.progress = false;
        buildLog(path(), layout);
        std::vector<QMap<QString, Value>> rows;
        // A count of 3 gives K0AA on 1 January 2024, K1AA on the 2nd and K2AA on the 3rd. The day
        // is 1 + i, so keep the count within the month.
        for (int i = 0; i < count; ++i)
            rows.push_back({{s("Call"), s("K%1AA").arg(i)}, {s("QSO_Begin"), Value::date(date(2024, 1, 1 + i))}});
        if (!rows.empty())
            addRows(path(), s("QSOs"), rows);
        dao::Database db = dao::Engine::instance().openDatabase(path());
        CreateProgressTable(db);
        db.close();
        OpenLog(path(), false, true, QString());
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(LogOpen());
    }
    void expectNoLogIsOpen() {
        EXPECT_FALSE(LogOpen());
        EXPECT_FALSE(logSession().lifeCycle().logActionsEnabled());
        EXPECT_EQ(logSession().lifeCycle().logActionsReason(), s("no log is open"));
        EXPECT_FALSE(logSession().lifeCycle().logActions().newCmd);
        EXPECT_FALSE(corvelSetup().BackupCmd.enabled());
        EXPECT_FALSE(corvelSetup().LogLayout.enabled());
    }

    // Declared before the fakes that bind to it, and those before the scoped links that install
    // them. Members are destroyed in reverse, so each link is lifted before its fake goes, and
    // each fake before the list.
    QStringList saved;
    ClosingDisplay display{saved};
    ClosingQTHs qths{saved};
    ClosingQSO qso{saved};
    // Hides the base fixture's member of the same name. The scope at the end of the class is built
    // after the base's, and the tests here read this object.
    CurrentQSONotices qsoTold;

private:
    ScopedLink<LogDisplayLink> displayLink_{display};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    ScopedLink<MyQTHsLink> qthsLink_{qths};
    ScopedLink<CurrentQSOLink> qsoLink_{qso};
    ScopedCurrentQSONotices qsoToldScope{qsoTold};
};

} // namespace

TEST_F(ClosingALog, ClosingWithNoLogOnlySetsTheNoLogState) {
    // Switched on by hand so that finding it disabled afterwards is the work of CloseLog and not
    // its starting state.
    corvelSetup().BackupCmd.setEnabled(true);
    int stops = 0;
    // Being the connection's context object, it ends the connection when the test body returns.
    // Without it the CloseLog in TearDown would call the lambda after the counter is gone.
    QObject watcher;
    QObject::connect(&logSession().display(), &DisplayRecordsets::rowChangeWorkCancelled, &watcher, [&stops] { ++stops; });
    CloseLog();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(saved.isEmpty());
    expectNoLogIsOpen();
    EXPECT_EQ(corvelSetup().LogFileCmd[1].caption(), s("Create"));
}

TEST_F(ClosingALog, ClosingSavesTheLayoutAndDetachesEveryDisplay) {
    openWithQSOs(2);
    // These handles are taken before the close and checked after it, so the close has to shut the
    // recordsets themselves, not merely give the session and the window empty ones.
    dao::Recordset shown = logSession().display().displayRecordset();
    dao::Recordset myQTHs = logSession().display().myQTHsRecordset();
    dao::Recordset progress = awardProgressUI().ProgressPosition.recordset();
    ASSERT_TRUE(progress.isOpen());
    ASSERT_TRUE(DXQSLModule::GetQSLQueueOpen()) << "the QSL queue opens with the log";
    CloseLog();
    EXPECT_FALSE(DXQSLModule::GetQSLQueueOpen());
    // The comparison is ordered: the log grid's columns, then the myQTH grid's, then the
    // carried-over values.
    EXPECT_EQ(saved, QStringList({s("log order"), s("myQTH order"), s("carried-over values")}));
    EXPECT_FALSE(qsoTold.itemBoxesEnabled());
    for (dao::Recordset* rs : {&shown, &myQTHs, &progress})
        EXPECT_FALSE(rs->isOpen());
    EXPECT_FALSE(logSession().display().displayRecordset().isOpen());
    EXPECT_FALSE(awardProgressUI().ProgressPosition.recordset().isOpen());
    EXPECT_FALSE(GetLogDatabase().isOpen());
    EXPECT_FALSE(SettingsRecordset().isOpen());
    expectNoLogIsOpen();
    EXPECT_EQ(corvelSetup().LogFileCmd[1].caption(), s("Open"));
    // The Settings store answers nothing once the log is closed.
    EXPECT_EQ(GetLogSetting(s("State")), QString());
    // An open log without QSOs could also have size 0, so the error log entry is checked as well
    // to tell the two apart.
    EXPECT_EQ(LogSize(), 0);
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.LogSize")));
}

TEST_F(ClosingALog, AbandoningSavesNothingAndClearsBothFlags) {
    openWithQSOs(1);
    SetLogOpening(true); // as an opening that failed half-way would leave it
    AbortLog();
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_FALSE(LogOpening());
    EXPECT_FALSE(GetLogDatabase().isOpen());
    expectNoLogIsOpen();
}

TEST_F(ClosingALog, TheSessionSeesTheOpenTheItemNamesAndTheCloseInOrder) {
    QStringList seen;
    QObject watcher; // ends the watch with the test's own list
    LogSession& session = logSession();
    // Connected before the log is opened, since the first signals come from inside OpenLog. A
    // signal carrying another path adds a different word, which makes the final list comparison
    // fail.
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::logOpening, &watcher, [&](const QString& p) {
        seen << (p == path() ? s("opening") : s("opening elsewhere"));
    });
    QObject::connect(&session.display(), &DisplayRecordsets::displayItemsListed, &watcher,
                     [&](const QList<DisplayItemName>& items) { seen << s("items %1").arg(items.size()); });
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::logOpened, &watcher, [&](const QString& p) {
        seen << (p == path() ? s("opened") : s("opened elsewhere"));
        // Checked inside the slot, because the flag has to be set by the time listeners hear of
        // the opening; the logClosed slot likewise expects it to be cleared already.
        EXPECT_TRUE(LogOpen());
    });
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::logClosing, &watcher, [&] { seen << s("closing"); });
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::logClosed, &watcher, [&] {
        seen << s("closed");
        EXPECT_FALSE(LogOpen());
    });
    openWithQSOs(1);
    EXPECT_TRUE(session.lifeCycle().logOpen());
    EXPECT_EQ(session.lifeCycle().logPath(), path());
    CloseLog();
    EXPECT_FALSE(session.lifeCycle().logOpen());
    // Every QSO item but the province is named.
    EXPECT_EQ(seen, QStringList({s("opening"), s("items %1").arg(kQSOFieldCount - 1), s("opened"), s("closing"),
                                 s("closed")}));
}

TEST_F(ClosingALog, LogActionsFollowTheLogAndTheCurrentQSO) {
    openWithQSOs(0);
    EnableLogActions(true, QString(), false);
    // Starts with everything off and turns on the four actions an empty log allows. The whole set
    // is compared, so one extra enabled action fails the test.
    LogActions empty;
    empty.newCmd = empty.filterFrame = empty.sortFrame = empty.importCmd = true;
    EXPECT_EQ(logSession().lifeCycle().logActions(), empty);
    EXPECT_TRUE(corvelSetup().LogLayout.enabled());
    EXPECT_FALSE(awardProgressUI().SummaryCmd.enabled());
    CloseLog();

    openWithQSOs(3);
    EnableLogActions(true, QString(), false);
    EXPECT_TRUE(logSession().lifeCycle().logActions().deleteCmd && logSession().lifeCycle().logActions().navigation && logSession().lifeCycle().logActions().exportCmd);
    EXPECT_FALSE(logSession().lifeCycle().logActions().saveCmd);
    EXPECT_TRUE(awardProgressUI().SummaryCmd.enabled());
    SetModified(true, s("test"));
    EnableLogActions(true, QString(), false);
    EXPECT_TRUE(logSession().lifeCycle().logActions().saveCmd && logSession().lifeCycle().logActions().revertCmd);
    // QSL via QRZ: no queue filling, but Update Log stays.
    window.qslTab.qslMode = QSLTabLink::kQSLModeQRZ;
    EnableLogActions(true, QString(), false);
    EXPECT_FALSE(logSession().lifeCycle().logActions().generateCmds);
    EXPECT_TRUE(logSession().lifeCycle().logActions().processPrinted);
    // Keeping the "QSL via" frame leaves it as it is.
    LogActions frameOff = logSession().lifeCycle().logActions();
    // Turned off by hand so that the two calls below give different results: with true as the last
    // argument the frame stays off, with false it is worked out anew and comes back on.
    frameOff.qslModeFrame = false;
    logSession().lifeCycle().setLogActions(frameOff);
    EnableLogActions(true, QString(), true);
    EXPECT_FALSE(logSession().lifeCycle().logActions().qslModeFrame);
    EnableLogActions(true, QString(), false);
    EXPECT_TRUE(logSession().lifeCycle().logActions().qslModeFrame);
    // Disabled with a reason: nothing is usable, whatever the log holds.
    EnableLogActions(false, s("multi-QSO callbook lookup in progress"), false);
    EXPECT_EQ(logSession().lifeCycle().logActions(), LogActions());
    EXPECT_EQ(logSession().lifeCycle().logActionsReason(), s("multi-QSO callbook lookup in progress"));
}

TEST_F(ClosingALog, TheOpeningAndOpenFlagsAreNeverBothSet) {
    struct Flags {
        bool both = false;
        bool sawOpening = false;
    } flags;
    QObject watcher; // ends the watch with the test's own flags
    QObject::connect(&logSession().lifeCycle(), &LogLifeCycle::logActionsEnabledChanged, &watcher, [&flags] {
        // The flags are sampled during the signals, as an overlap inside OpenLog would be over by
        // the time it returns. Once set, a value sticks through later signals.
        flags.both = flags.both || (LogOpen() && LogOpening());
        flags.sawOpening = flags.sawOpening || LogOpening();
    });
    QObject::connect(&logSession().display(), &DisplayRecordsets::displayBound, &watcher,
                     [&flags] { flags.both = flags.both || (LogOpen() && LogOpening()); });
    openWithQSOs(1);
    EXPECT_FALSE(flags.both);
    // Shows that a signal did arrive while the log was opening; otherwise the check above could
    // pass without having observed that stage.
    EXPECT_TRUE(flags.sawOpening);
}

TEST_F(ClosingALog, ReopeningTheDisplayKeepsTheLogsFilterAndSort) {
    openWithQSOs(3);
    // Filter and sort are set on the log's own recordset, and the display's is closed, so the
    // reopened display can only get them from there. Leaving out K1AA gives two rows, and the
    // descending order puts K2AA of 3 January before K0AA of 1 January.
    LogRecordset().setFilter(s("Call <> 'K1AA'"));
    LogRecordset().setSort(s("QSO_Begin DESC"));
    LogDisplayRecordset().close();
    ReOpenLogRecordset();
    dao::Recordset shown = logSession().display().displayRecordset();
    ASSERT_TRUE(shown.isOpen());
    EXPECT_EQ(shown.recordCount(), 2);
    shown.moveFirst();
    EXPECT_EQ(shown.value(s("Call")).toString(), s("K2AA"));
    EXPECT_FALSE(logSession().display().displayRepositionIgnored());
}
