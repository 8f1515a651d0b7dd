// Closing and abandoning a log, and which log actions are usable.
#include "LogDbFixture.h"

#include "awards/AwardProgressUI.h"
#include "logdb/ProgressTables.h"

using namespace logdbtest;
using namespace CorvelModule;

namespace {

// The main window's side, recording what the close saves.
struct ClosingLink : MainWindowLink {
    QStringList saved;
    void SaveLogOrder() override { saved << s("log order"); }
    void SaveQTHOrder() override { saved << s("myQTH order"); }
    void SavePrevFieldValues() override { saved << s("carried-over values"); }
};

class ClosingALog : public LogDbTest {
protected:
    void SetUp() override {
        LogDbTest::SetUp();
        MainWindowLink::install(&link);
        openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    }
    void TearDown() override {
        CloseLog();
        MainWindowLink::install(nullptr);
        LogDbTest::TearDown();
    }
    void openWithQSOs(int count) {
        QFile::remove(path());
        corvelSetup().LogPathname.setText(path());
        LogLayout layout;
        layout.progress = false;
        buildLog(path(), layout);
        std::vector<QMap<QString, Value>> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({{s("Call"), s("K%1AA").arg(i)}, {s("QSO_Begin"), Value::date(date(2024, 1, 1 + i))}});
        if (!rows.empty())
            addRows(path(), s("QSOs"), rows);
        dao::Database db = dao::Engine::instance().openDatabase(path());
        CreateProgressTable(db);
        db.close();
        OpenLog(path(), false, true, QString());
        ASSERT_TRUE(LogOpen());
    }
    void expectNoLogIsOpen() {
        EXPECT_FALSE(LogOpen());
        EXPECT_FALSE(link.logActionsEnabled);
        EXPECT_EQ(link.logActionsReason, s("no log is open"));
        EXPECT_FALSE(link.logActions.newCmd);
        EXPECT_FALSE(corvelSetup().BackupCmd.enabled());
        EXPECT_FALSE(corvelSetup().LogLayout.enabled());
    }

    ClosingLink link;
};

} // namespace

TEST_F(ClosingALog, ClosingWithNoLogOnlySetsTheNoLogState) {
    corvelSetup().BackupCmd.setEnabled(true);
    const int stops = link.rowChangeTimerStops;
    CloseLog();
    EXPECT_EQ(link.rowChangeTimerStops, stops + 1);
    EXPECT_TRUE(link.saved.isEmpty());
    expectNoLogIsOpen();
    EXPECT_EQ(corvelSetup().LogFileCmd[1].caption(), s("Create"));
}

TEST_F(ClosingALog, ClosingSavesTheLayoutAndDetachesEveryDisplay) {
    openWithQSOs(2);
    dao::Recordset shown = link.LogPositionRecordset();
    dao::Recordset qths = link.QTHPositionRecordset();
    dao::Recordset progress = awardProgressUI().ProgressPosition.recordset();
    ASSERT_TRUE(progress.isOpen());
    CloseLog();
    EXPECT_EQ(link.saved, QStringList({s("log order"), s("myQTH order"), s("carried-over values")}));
    EXPECT_FALSE(link.fieldsEnabled);
    for (dao::Recordset* rs : {&shown, &qths, &progress})
        EXPECT_FALSE(rs->isOpen());
    EXPECT_FALSE(link.LogPositionRecordset().isOpen());
    EXPECT_FALSE(awardProgressUI().ProgressPosition.recordset().isOpen());
    EXPECT_FALSE(GetLogDatabase().isOpen());
    EXPECT_FALSE(SettingsRecordset().isOpen());
    expectNoLogIsOpen();
    EXPECT_EQ(corvelSetup().LogFileCmd[1].caption(), s("Open"));
    // The Settings store answers nothing once the log is closed.
    EXPECT_EQ(GetLogSetting(s("State")), QString());
    EXPECT_EQ(LogSize(), 0);
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.LogSize")));
}

TEST_F(ClosingALog, AbandoningSavesNothingAndClearsBothFlags) {
    openWithQSOs(1);
    SetLogOpening(true); // as an opening that failed half-way would leave it
    AbortLog();
    EXPECT_TRUE(link.saved.isEmpty());
    EXPECT_FALSE(LogOpening());
    EXPECT_FALSE(GetLogDatabase().isOpen());
    expectNoLogIsOpen();
}

TEST_F(ClosingALog, LogActionsFollowTheLogAndTheCurrentQSO) {
    openWithQSOs(0);
    EnableLogActions(true, QString(), false);
    LogActions empty;
    empty.newCmd = empty.filterFrame = empty.sortFrame = empty.importCmd = true;
    EXPECT_EQ(link.logActions, empty);
    EXPECT_TRUE(corvelSetup().LogLayout.enabled());
    EXPECT_FALSE(awardProgressUI().SummaryCmd.enabled());
    CloseLog();

    openWithQSOs(3);
    EnableLogActions(true, QString(), false);
    EXPECT_TRUE(link.logActions.deleteCmd && link.logActions.navigation && link.logActions.exportCmd);
    EXPECT_FALSE(link.logActions.saveCmd);
    EXPECT_TRUE(awardProgressUI().SummaryCmd.enabled());
    link.qsoModified = true;
    EnableLogActions(true, QString(), false);
    EXPECT_TRUE(link.logActions.saveCmd && link.logActions.revertCmd);
    // QSL via QRZ: no queue filling, but Update Log stays.
    link.qslMode = MainWindowLink::kQSLModeQRZ;
    EnableLogActions(true, QString(), false);
    EXPECT_FALSE(link.logActions.generateCmds);
    EXPECT_TRUE(link.logActions.processPrinted);
    // Keeping the "QSL via" frame leaves it as it is.
    link.logActions.qslModeFrame = false;
    EnableLogActions(true, QString(), true);
    EXPECT_FALSE(link.logActions.qslModeFrame);
    EnableLogActions(true, QString(), false);
    EXPECT_TRUE(link.logActions.qslModeFrame);
    // Disabled with a reason: nothing is usable, whatever the log holds.
    EnableLogActions(false, s("multi-QSO callbook lookup in progress"), false);
    EXPECT_EQ(link.logActions, LogActions());
    EXPECT_EQ(link.logActionsReason, s("multi-QSO callbook lookup in progress"));
}

TEST_F(ClosingALog, TheOpeningAndOpenFlagsAreNeverBothSet) {
    struct Watching : ClosingLink {
        bool both = false;
        bool sawOpening = false;
        void SetLogActionsEnabled(bool e, const QString& r) override {
            both = both || (LogOpen() && LogOpening());
            sawOpening = sawOpening || LogOpening();
            ClosingLink::SetLogActionsEnabled(e, r);
        }
        void SetLogPosition(const dao::Recordset& rs) override {
            both = both || (LogOpen() && LogOpening());
            ClosingLink::SetLogPosition(rs);
        }
    } watching;
    MainWindowLink::install(&watching);
    openWithQSOs(1);
    EXPECT_FALSE(watching.both);
    EXPECT_TRUE(watching.sawOpening);
    MainWindowLink::install(&link);
}

TEST_F(ClosingALog, ReopeningTheDisplayKeepsTheLogsFilterAndSort) {
    openWithQSOs(3);
    LogRecordset().setFilter(s("Call <> 'K1AA'"));
    LogRecordset().setSort(s("QSO_Begin DESC"));
    LogDisplayRecordset().close();
    ReOpenLogRecordset();
    dao::Recordset shown = link.LogPositionRecordset();
    ASSERT_TRUE(shown.isOpen());
    EXPECT_EQ(shown.recordCount(), 2);
    shown.moveFirst();
    EXPECT_EQ(shown.value(s("Call")).toString(), s("K2AA"));
    EXPECT_FALSE(link.ignoreLogReposition);
}
