// Backup, recovery and compaction of the log file.
#include "LogDbFixture.h"

#include "common/Settings.h"
#include "common/Utc.h"
#include "logdb/schema/ProgressTables.h"
#include "platform/core/Clock.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QLocale>

using namespace logdbtest;
using namespace CorvelModule;

namespace {

// Another program that only reads the file and keeps it open, as a sibling
// reading the log does: it takes no write lock, so the log still opens.
class ReadHolder : public SqliteShellHolder {
public:
    // SQLite reads a database file only when a statement needs it, so the query makes the shell
    // really touch the file and not merely name it.
    explicit ReadHolder(const QString& file)
        : SqliteShellHolder(file, "SELECT count(*) FROM sqlite_master;", QByteArray()) {}
};

// Runs the file operations under a fixed clock, so the stamped names of backups and abandoned
// copies can be compared exactly.
class LogFileOps : public LogDbTest {
protected:
    void SetUp() override {
        LogDbTest::SetUp();
        platform::Clock::install(&clock);
        Common::InitializeMonths();
        openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
        // The uncompacted copy lives in the program's folder and outlasts a single test, so a
        // leftover is removed.
        QFile::remove(UncompactedLogPathname());
        // The folder is only named here, not created: some tests check that a backup creates it,
        // or that a declined one does not.
        backups = dir.file(s("Backups"));
        corvelSetup().BackupDirectory.setText(backups);
    }
    void TearDown() override {
        CloseLog();
        // The clock is a member of this fixture, so it must be withdrawn before the fixture is
        // destroyed. The log is closed first, while the clock is still in place.
        platform::Clock::install(nullptr);
        LogDbTest::TearDown();
    }
    // A current log with QSOs of these callsigns, open as the program's log.
    void openLogWith(const QStringList& calls, const QString& file) {
        LogLayout layout;
        layout.progress = false;
        buildLog(file, layout);
        std::vector<QMap<QString, Value>> rows;
        for (int i = 0; i < calls.size(); ++i)
            rows.push_back({{s("Call"), calls[i]}, {s("QSO_Begin"), Value::date(date(2024, 1, 1 + i))}});
        // An empty list gives a log without QSOs, which the interactive backup test needs for its
        // first question.
        if (!rows.empty())
            addRows(file, s("QSOs"), rows);
        dao::Database db = dao::Engine::instance().openDatabase(file);
        CreateProgressTable(db);
        db.close();
        // The box is set along with the open log because compaction falls back on its path when no
        // log is open.
        corvelSetup().LogPathname.setText(file);
        OpenLog(file, false, true, QString());
        // A failed ASSERT in a helper ends only the helper; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(LogOpen());
    }
    // The callsigns of a closed log's QSOs, in stored order.
    QStringList callsOf(const QString& file) {
        QStringList out;
        for (const auto& row : rowsOf(file, s("QSOs")))
            out << row[s("CALL")].toString();
        return out;
    }
    // The index counts every dialog since the test began, file dialogs included.
    QString text(int i) const { return dialogs.calls()[static_cast<size_t>(i)].text; }

    platform::ManualClock clock{QDateTime(QDate(2024, 2, 3), QTime(8, 7, 5), Qt::UTC)};
    QString backups;
};

} // namespace

TEST_F(LogFileOps, BackupNamesDropTheLastFourCharactersAndAddTheUTCStamp) {
    // Times are fractions of a day. date() is given hours and minutes only, so the five seconds
    // are added as 5/86400.
    const double t = date(2024, 2, 3, 8, 7) + 5.0 / 86400;
    EXPECT_EQ(BackupFileName(s("MyLog.mdb"), t), s("MyLog_2024-02-03_08-07-05.mdb"));
    // Four characters go whatever they are: "MyLogbook" loses "book" just as "MyLog.mdb" loses
    // ".mdb", and both give the same backup name.
    EXPECT_EQ(BackupFileName(s("MyLogbook"), t), s("MyLog_2024-02-03_08-07-05.mdb"));
    EXPECT_EQ(BackupFileName(s("Log"), t), s("Log_2024-02-03_08-07-05.mdb"));
    // A name of four characters or fewer is kept whole; cutting "Logs" would leave nothing before
    // the stamp.
    EXPECT_EQ(BackupFileName(s("Logs"), t), s("Logs_2024-02-03_08-07-05.mdb"));
}

TEST_F(LogFileOps, ASilentBackupCopiesTheOpenLogIntoACreatedFolderAndReopensIt) {
    openLogWith({s("W1AW"), s("K1ABC")}, path());
    // The box names another file: the backup is still of the open log.
    corvelSetup().LogPathname.setText(dir.file(s("Other.mdb")));
    EXPECT_TRUE(BackupLog(true, false));
    const QString backup = backups + s("/Main_2024-02-03_08-07-05.mdb");
    ASSERT_TRUE(QFile::exists(backup));
    // The backup must hand the log back open and under its own path, although the box now names
    // another file.
    EXPECT_TRUE(LogOpen());
    EXPECT_EQ(GetLogPathname(), path());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(corvelSetup().BackupDirectory.text(), backups);
    // The log is closed before both files are read, since callsOf works on closed logs.
    CloseLog();
    EXPECT_EQ(callsOf(backup), callsOf(path()));
    // The folder used is also stored as a setting, not just left in the box.
    EXPECT_EQ(Common::GetStringSetting(s("Varnoke"), s("Configuration"), s("BackupDirectory"), QString()), backups);
}

TEST_F(LogFileOps, ASecondBackupInTheSameSecondReplacesTheFirstWhole) {
    openLogWith({s("W1AW")}, path());
    EXPECT_TRUE(BackupLog(true, false));
    // The clock stands still, so both backups get the same name; this setting, written between
    // them, tells the second from the first.
    CreateUpdateLogSetting(s("Marker"), s("second"));
    EXPECT_TRUE(BackupLog(true, false));
    CloseLog();
    const QString backup = backups + s("/Main_2024-02-03_08-07-05.mdb");
    bool marked = false;
    for (const auto& row : rowsOf(backup, s("Settings")))
        marked = marked || row[s("NAME")].toString() == s("Marker");
    EXPECT_TRUE(marked);
    // One file in the folder also means that no working copy was left behind.
    EXPECT_EQ(QDir(backups).entryList(QDir::Files), QStringList{s("Main_2024-02-03_08-07-05.mdb")});
}

TEST_F(LogFileOps, AFailedCopyKeepsWhatWasAtTheTargetAndReopensTheLog) {
    openLogWith({s("W1AW")}, path());
    // Something the copy cannot replace stands at the backup's name.
    const QString target = backups + s("/Main_2024-02-03_08-07-05.mdb");
    // A folder with a file in it can be neither overwritten by a copy nor removed as an empty
    // directory, so the backup cannot take its name.
    QDir().mkpath(target);
    testsupport::writeFile(target + s("/keep.txt"), "keep");
    // A backup without questions still reports a failure, so an answer is needed.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(BackupLog(true, false));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(text(0), s("Error: the directory or file cannot be created: ") + target);
    EXPECT_EQ(dialogs.calls()[0].title, s("Varnoke Backup"));
    EXPECT_EQ(testsupport::readFile(target + s("/keep.txt")), QByteArray("keep"));
    EXPECT_TRUE(LogOpen());
    // QDir::Files leaves out the folder standing at the target, so an empty list means that no
    // partial copy remains.
    EXPECT_EQ(QDir(backups).entryList(QDir::Files), QStringList());
}

TEST_F(LogFileOps, InteractiveBackupAsksConfirmsAndTellsTheResult) {
    openLogWith({}, path());
    // An empty log is asked about first; No leaves it open and writes nothing.
    dialogs.answerMsgBox(platform::vbNo);
    EXPECT_FALSE(BackupLog(true, true));
    EXPECT_EQ(text(0), s("The log contains no QSOs; create backup anyway?"));
    EXPECT_TRUE(LogOpen());
    // Declining the question must come before any work on the disk, even before the folder is
    // made.
    EXPECT_FALSE(QDir(backups).exists());

    // Yes, then the operator picks a file in another folder, which exists.
    const QString other = dir.file(s("Elsewhere/Chosen.mdb"));
    QDir().mkpath(dir.file(s("Elsewhere")));
    testsupport::writeFile(other, "earlier");
    // The answers in order: back up the empty log, choose the file, do not delete the existing
    // one, acknowledge the abort.
    dialogs.answerMsgBox(platform::vbYes).answerFile(other).answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK);
    EXPECT_FALSE(BackupLog(true, true));
    // Call 0 was the question declined above and call 1 the same question again, so the file
    // dialog is call 2; it offers the stamped name and the configured folder.
    EXPECT_EQ(dialogs.calls()[2].file.fileName, s("Main_2024-02-03_08-07-05.mdb"));
    EXPECT_EQ(dialogs.calls()[2].file.initDir, backups);
    EXPECT_EQ(text(3), other + s(" already exists; delete it"));
    EXPECT_EQ(text(4), s("Backup aborted"));
    EXPECT_EQ(testsupport::readFile(other), QByteArray("earlier"));
    EXPECT_TRUE(LogOpen());

    dialogs.answerMsgBox(platform::vbYes).answerFile(other).answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    EXPECT_TRUE(BackupLog(true, true));
    EXPECT_EQ(dialogs.calls().back().text, other + s(" created"));
    // The folder the operator picked becomes the backup folder for later backups.
    EXPECT_EQ(corvelSetup().BackupDirectory.text(), dir.file(s("Elsewhere")));
    EXPECT_TRUE(LogOpen());

    // Cancel: no message, the log open again.
    dialogs.answerMsgBox(platform::vbYes).cancelFile();
    const size_t shown = dialogs.calls().size();
    EXPECT_FALSE(BackupLog(true, true));
    // Two more dialogs are the question about the empty log and the cancelled file dialog; a third
    // would be an unwanted message.
    EXPECT_EQ(dialogs.calls().size(), shown + 2);
    EXPECT_TRUE(LogOpen());
}

TEST_F(LogFileOps, ABackupFolderThatCannotBeMadeIsReported) {
    openLogWith({s("W1AW")}, path());
    // Two levels above the last are missing too. A single missing folder, as in the silent backup
    // test, is created, but this chain is not.
    corvelSetup().BackupDirectory.setText(dir.file(s("no/such/parent")));
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(BackupLog(true, false));
    EXPECT_EQ(text(0), s("Folder ") + dir.file(s("no/such/parent")) +
                           s(" does not exist and cannot be created - backup aborted"));
    EXPECT_TRUE(LogOpen());
    // A box holding only blanks counts as no folder at all and gets its own message.
    corvelSetup().BackupDirectory.setText(s("  "));
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(BackupLog(true, false));
    EXPECT_EQ(text(1), s("No backup folder specified - backup aborted"));
    EXPECT_TRUE(LogOpen());
}

TEST_F(LogFileOps, AbandonedCopiesAreNamedBesideTheLogWithTheFirstFreeCounter) {
    const double t = date(2024, 2, 3, 8, 7) + 5.0 / 86400;
    const QString first = dir.file(s("MyLog_Abandoned_2024_Feb_03_08_07_05_0.mdb"));
    EXPECT_EQ(AbandonedPathname(dir.file(s("MyLog.mdb")), t), first);
    // Taking the name with counter 0 forces the next call on to 1 for the same second.
    testsupport::writeFile(first, "x");
    EXPECT_EQ(AbandonedPathname(dir.file(s("MyLog.mdb")), t), dir.file(s("MyLog_Abandoned_2024_Feb_03_08_07_05_1.mdb")));
    // A dot in a folder name is not an extension.
    EXPECT_EQ(AbandonedPathname(dir.file(s("Logs.old/MyLog")), t),
              dir.file(s("Logs.old/MyLog_Abandoned_2024_Feb_03_08_07_05_0.mdb")));
    // The month is named in the system's language.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString month = QLocale().monthName(2, QLocale::ShortFormat);
    const QString french = AbandonedPathname(dir.file(s("MyLog.mdb")), t);
    // Restored before the assertions, so that a failure cannot leave the French locale to later
    // tests.
    QLocale::setDefault(before);
    // If the French short name were also "Feb", the comparison after it would prove nothing.
    ASSERT_NE(month, s("Feb"));
    EXPECT_EQ(french, dir.file(s("MyLog_Abandoned_2024_") + month + s("_03_08_07_05_0.mdb")));
}

TEST_F(LogFileOps, RecoveryReplacesTheOpenLogAndKeepsItsFormerContentsBeside) {
    const QString backup = dir.file(s("Saved.mdb"));
    // Opening and closing it once makes the backup a log that the program has really used.
    openLogWith({s("OLD1")}, backup);
    CloseLog();
    openLogWith({s("NEW1"), s("NEW2")}, path());
    dialogs.answerMsgBox(platform::vbYes).answerFile(backup).answerMsgBox(platform::vbOK);
    RecoverLog();
    const QString abandoned = dir.file(s("Main_Abandoned_2024_Feb_03_08_07_05_0.mdb"));
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(text(0), s("Replace the contents of the current log ( ") + path() +
                           s(" ) with the contents of a specified backup file?"));
    EXPECT_TRUE(dialogs.calls()[1].file.fileMustExist);
    EXPECT_EQ(text(2), path() + s(" recovered from ") + backup + s("\r\n(original contents saved to ") + abandoned);
    ASSERT_TRUE(LogOpen());
    EXPECT_EQ(GetLogPathname(), path());
    // One QSO is the backup's content; the replaced log had two.
    EXPECT_EQ(logSession().display().displayRecordset().recordCount(), 1);
    CloseLog();
    // All three files are checked: the log has the backup's QSO, the abandoned copy has the log's
    // former two, and the backup itself is unchanged.
    EXPECT_EQ(callsOf(path()), QStringList{s("OLD1")});
    EXPECT_EQ(callsOf(abandoned), QStringList({s("NEW1"), s("NEW2")}));
    EXPECT_EQ(callsOf(backup), QStringList{s("OLD1")});
}

TEST_F(LogFileOps, RecoveryRefusedOrCancelledLeavesTheLogAsItWas) {
    dialogs.answerMsgBox(platform::vbOK);
    // Nothing has been opened or refused yet in this test, so recovery has no log to work on and
    // only says so.
    RecoverLog();
    EXPECT_EQ(text(0), s("No log currently open"));

    openLogWith({s("NEW1")}, path());
    dialogs.answerMsgBox(platform::vbNo);
    RecoverLog();
    // Unlike the No above, a cancelled file dialog is followed by a message, hence the third
    // answer.
    dialogs.answerMsgBox(platform::vbYes).cancelFile().answerMsgBox(platform::vbOK);
    RecoverLog();
    EXPECT_EQ(dialogs.calls().back().text, s("Recovery aborted"));
    EXPECT_TRUE(LogOpen());
    // Neither way out may leave an abandoned copy, so none is made before a backup has been
    // chosen.
    EXPECT_EQ(QDir(dir.path()).entryList({s("*Abandoned*")}), QStringList());
}

// A backup that cannot be copied (here a folder that the file dialog
// answered) fails the copy over the log: the abandoned copy, which holds the
// log's former contents, stays open as the program's log.
TEST_F(LogFileOps, ARecoveryWhoseBackupCannotBeCopiedLeavesTheAbandonedCopyOpen) {
    const QString backup = dir.file(s("Saved.mdb"));
    QDir().mkpath(backup);
    openLogWith({s("NEW1")}, path());
    dialogs.answerMsgBox(platform::vbYes).answerFile(backup).answerMsgBox(platform::vbOK);
    RecoverLog();
    const QString abandoned = dir.file(s("Main_Abandoned_2024_Feb_03_08_07_05_0.mdb"));
    EXPECT_EQ(dialogs.calls().back().text, s("Error: recovery aborted"));
    ASSERT_TRUE(LogOpen());
    EXPECT_EQ(GetLogPathname(), abandoned);
    CloseLog();
    EXPECT_EQ(callsOf(abandoned), QStringList{s("NEW1")});
    // The failed copy must not have touched the log's own file: it still has its QSO beside the
    // abandoned copy now in use.
    EXPECT_EQ(callsOf(path()), QStringList{s("NEW1")});
}

TEST_F(LogFileOps, RecoveryOfALogAnotherProgramHoldsIsUndone) {
    if (QStandardPaths::findExecutable(s("sqlite3")).isEmpty())
        GTEST_SKIP() << "no sqlite3 program to hold the file";
    const QString backup = dir.file(s("Saved.mdb"));
    openLogWith({s("OLD1")}, backup);
    CloseLog();
    openLogWith({s("NEW1")}, path());
    // The open log is held: another program gets in only once the recovery
    // has closed it (here as the abandoned copy is opened), and lets go when
    // the operator is told.
    struct SiblingOnReopen {
        QString file;
        std::unique_ptr<ReadHolder> sibling;
        int stops = 0;
    } display;
    display.file = path();
    // The connection lives as long as this object. It is declared after display and so destroyed
    // before it, and the lambda never runs with a dangling reference although the session outlives
    // the test.
    QObject hook;
    QObject::connect(&logSession().display(), &DisplayRecordsets::rowChangeWorkCancelled, &hook, [&display] {
        // Only the second signal starts the holder; the first comes too early, and later ones
        // start no other.
        if (++display.stops == 2)
            display.sibling = std::make_unique<ReadHolder>(display.file);
    });
    // The holder is released while the message is shown, so that the steps after it find the file
    // free.
    dialogs.answerMsgBox(platform::vbYes).answerFile(backup).answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
        display.sibling.reset();
        return platform::vbOK;
    });
    RecoverLog();
    EXPECT_EQ(dialogs.calls().back().text, s("Unable to restore log file because its locked; terminate Pelvatch if running"));
    // The abandoned copy stays even though the recovery was undone.
    EXPECT_TRUE(QFile::exists(dir.file(s("Main_Abandoned_2024_Feb_03_08_07_05_0.mdb"))));
    EXPECT_TRUE(LogOpen());
    CloseLog();
    EXPECT_EQ(callsOf(path()), QStringList{s("NEW1")});
}

TEST_F(LogFileOps, CompactionKeepsTheLogWholeAndTheUncompactedCopyAside) {
    openLogWith({s("W1AW"), s("K1ABC")}, path());
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    CompactDatabase();
    EXPECT_EQ(text(0), s("Close, compact, and then re-open the log file ") + path() + s(" ?"));
    EXPECT_EQ(text(1), path() + s(" has been compacted"));
    EXPECT_TRUE(LogOpen());
    CloseLog();
    EXPECT_EQ(callsOf(path()), QStringList({s("W1AW"), s("K1ABC")}));
    // The copy set aside must have the same QSOs as the compacted log, as it is the way back if
    // the compacted one is unusable.
    EXPECT_EQ(callsOf(UncompactedLogPathname()), QStringList({s("W1AW"), s("K1ABC")}));
    EXPECT_EQ(UncompactedLogPathname(), platform::sys::programFolder() + s("/Databases/UncompactedLog.mdb"));

    // No log open: the box's file, no log opened afterwards; No changes nothing.
    dialogs.answerMsgBox(platform::vbNo);
    CompactDatabase();
    EXPECT_EQ(dialogs.calls().back().text, s("Compact the log file ") + path() + s(" ?"));
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    CompactDatabase();
    // Compaction re-opens a log only if one was open when it began.
    EXPECT_FALSE(LogOpen());
    corvelSetup().LogPathname.setText(QString());
    // With the box empty too, there is no question, just the message.
    dialogs.answerMsgBox(platform::vbOK);
    CompactDatabase();
    EXPECT_EQ(dialogs.calls().back().text, s("No log file specified"));
}

TEST_F(LogFileOps, ALogAnotherProgramReferencesIsNotCompacted) {
    // While the log is open here no other program can read it; one that has
    // it open while it is closed keeps it from being compacted.
    openLogWith({s("W1AW")}, path());
    CloseLog();
    // Stands for the copy of an earlier compaction, which a refused one must not overwrite.
    testsupport::writeFile(UncompactedLogPathname(), "earlier copy");
    {
        ReadHolder sibling(path());
        // Without a working sqlite3 shell nothing holds the file, and the compaction would simply
        // succeed.
        if (!sibling.held())
            GTEST_SKIP() << "no sqlite3 program to hold the file";
        // Both the question and the refusal appear while the holder is alive; it lets go at the
        // end of this block.
        dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
        CompactDatabase();
    }
    EXPECT_EQ(dialogs.calls().back().text,
              s("Compaction cannot be initiated because one or more applications are referencing the log file ") +
                  path() + s(" ; if Quindle or Pelvatch are running, terminate them if you wish to compact this log file"));
    EXPECT_EQ(testsupport::readFile(UncompactedLogPathname()), QByteArray("earlier copy"));
    EXPECT_FALSE(LogOpen());
}

TEST_F(LogFileOps, AFailedCompactionLeavesTheLogAndTheEarlierCopyInPlace) {
    openLogWith({s("W1AW")}, path());
    testsupport::writeFile(UncompactedLogPathname(), "earlier copy");
    // The working file's name is taken by a folder: the compaction fails.
    QDir().mkpath(dir.file(s("Compacting_Main.mdb/inside")));
    // Only the question gets an answer: this failure goes to the error log and shows no message.
    dialogs.answerMsgBox(platform::vbYes);
    CompactDatabase();
    EXPECT_TRUE(errorLog().contains(s("in module CorvelModule.CompactDatabase")));
    // The earlier copy may be replaced only once a compacted file exists, so it is still there.
    EXPECT_EQ(testsupport::readFile(UncompactedLogPathname()), QByteArray("earlier copy"));
    // Only the question was shown, and no log is opened again.
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_FALSE(LogOpen());
    EXPECT_EQ(callsOf(path()), QStringList{s("W1AW")});
}
