// What the log opening leaves alone: files that are no log, damaged logs,
// and a log another program (a second Varnoke) has open.
#include "LogDbFixture.h"
#include "support/DamagedPage.h"

#include "common/Options.h"
#include "logdb/schema/ProgressTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QProcess>
#include <sqlite3.h>

using namespace logdbtest;
using namespace CorvelModule;

namespace {

// The bytes of a file and of the side files a connection leaves beside it
// (a write-ahead log, its index, a journal); absent ones are left out.
QMap<QString, QByteArray> fileBytes(const QString& file) {
    // Each key is the side file's suffix, with an empty one for the file itself, so comparing two
    // of these maps catches a side file that appeared or vanished as well as changed bytes.
    QMap<QString, QByteArray> out;
    for (const QString& side : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (QFile::exists(file + side))
            out.insert(side, testsupport::readFile(file + side));
    return out;
}

// The same for a file this program holds, read by another program: a file
// opened and closed here, whoever does it, would end this program's locks
// on it (they belong to the process, not to the descriptor).
QString digests(const QString& file) {
    QStringList present;
    for (const QString& side : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (QFile::exists(file + side))
            present << file + side;
    // sha256sum runs as its own process and prints a line with hash and path for each file, so the
    // compared text also changes when a side file comes or goes.
    QProcess sum;
    sum.start(QStringLiteral("sha256sum"), present);
    sum.waitForFinished();
    return QString::fromUtf8(sum.readAllStandardOutput());
}

// Adds an entity database and a separate logs folder to the common fixture, so a listing of that
// folder shows only the logs a test made and what the program put beside them.
class GuardingTheLog : public LogDbTest {
protected:
    void SetUp() override {
        LogDbTest::SetUp();
        openEntities({{291, "K", "United States of America", std::nullopt}}, s("2.1.5"));
        QDir().mkpath(dir.file(s("logs")));
    }
    void TearDown() override {
        // A failed ASSERT leaves a test body early, perhaps with the log still open, so it is
        // closed here before the base fixture is taken down.
        CloseLog();
        LogDbTest::TearDown();
    }
    QString logFile(const char* name) const { return dir.file(s("logs/") + s(name)); }
    // A current log with QSOs of these callsigns, closed.
    void makeLog(const QString& file, const QStringList& calls) {
        LogLayout layout;
        // buildLog leaves the progress table out because CreateProgressTable adds it below, once
        // the rows are in.
        layout.progress = false;
        buildLog(file, layout);
        std::vector<QMap<QString, Value>> rows;
        // The day is 1 + i: the first call gets 1 January, and the 400-call log further down
        // passes day numbers up to 400 to date().
        for (int i = 0; i < calls.size(); ++i)
            rows.push_back({{s("Call"), calls[i]}, {s("QSO_Begin"), Value::date(date(2024, 1, 1 + i))}});
        addRows(file, s("QSOs"), rows);
        dao::Database db = dao::Engine::instance().openDatabase(file);
        CreateProgressTable(db);
        // Callers go on to cut, copy or open the file, so this handle must be closed first.
        db.close();
    }
    // The texts run over the whole test in the order shown, so last() is the newest message.
    QStringList messages() const {
        QStringList out;
        for (const auto& c : dialogs.calls())
            out << c.text;
        return out;
    }
};

// The second program's side: opens the log the first one holds and writes
// what it was told and whether it has the log open.
TEST_F(GuardingTheLog, DISABLED_SecondProgramOpensTheHeldLog) {
    const QString file = qEnvironmentVariable("VARNOKE_SECOND_LOG");
    const QString report = qEnvironmentVariable("VARNOKE_SECOND_REPORT");
    // Stops a run of all disabled tests here when no first program has supplied a log.
    ASSERT_FALSE(file.isEmpty());
    dialogs.answerMsgBox(platform::vbOK);
    OpenLog(file, false, false, QString());
    // The report file is the only way back to the first program. One message M and a refused open
    // give "M|open=no", which the first program compares as a whole.
    testsupport::writeFile(report, (messages().join(QLatin1Char('|')) + s("|open=") +
                                    (LogOpen() ? s("yes") : s("no")))
                                       .toUtf8());
}

} // namespace

TEST_F(GuardingTheLog, FilesThatAreNoLogOrADamagedLogAreRefusedAsTheyAre) {
    // SQLite takes a file of zero bytes for a valid empty database, so opening it without an error
    // does not prove that it is a log.
    const QString emptyFile = logFile("Empty.mdb");
    testsupport::writeFile(emptyFile, QByteArray());
    const QString textFile = logFile("Notes.mdb");
    testsupport::writeFile(textFile, "73 de K1ABC\n");
    const QString foreign = logFile("Foreign.mdb");
    {
        // A sound database from the program's own engine, but without a QSOs table.
        dao::Database db = dao::Engine::instance().createDatabase(foreign);
        dao::TableDef t = db.createTableDef(s("Stations"));
        t.appendField(FieldInfo::make(s("Call"), FieldType::Text, 13));
        db.appendTableDef(t);
        db.close();
    }
    // Another program's database with a table of the log's name.
    const QString otherLogger = logFile("OtherLogger.db");
    {
        sqlite3* other = nullptr;
        // Written with SQLite directly: the table is called QSOs but lacks columns such as
        // QSO_Begin, so the table's name alone must not make a file a log.
        ASSERT_EQ(sqlite3_open(otherLogger.toUtf8().constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other,
                               "CREATE TABLE QSOs(id INTEGER PRIMARY KEY, call TEXT, band TEXT, mode TEXT, qso_date TEXT);"
                               "INSERT INTO QSOs(call, band, mode, qso_date) VALUES('K1ABC', '20m', 'CW', '2024-01-01');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    const QString noQSOs = logFile("NoQSOs.mdb");
    {
        dao::Database db = dao::Engine::instance().createDatabase(noQSOs);
        CreateSettingsTable(db);
        db.close();
    }
    // The entity database the program has open.
    const QString entities = dir.file(s("DXCC.mdb"));
    const QString truncated = logFile("Truncated.mdb");
    makeLog(truncated, {s("W1AW"), s("K1ABC")});
    QFile cut(truncated);
    // The first half keeps the SQLite header while later pages are gone, so the file must be
    // reported as a damaged log and not as a foreign file.
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    const QString corrupt = logFile("Corrupt.mdb");
    makeLog(corrupt, {s("W1AW"), s("K1ABC")});
    {
        QByteArray bytes = testsupport::readFile(corrupt);
        // The first 4096 bytes stay, header included, and the rest is overwritten at the same
        // length. Unlike the truncated file, this one cannot be found out by its size.
        for (qsizetype i = 4096; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0x5A);
        testsupport::writeFile(corrupt, bytes);
    }

    // The flag selects the wording expected: a damaged log points the operator to Recover and a
    // backup, the others are said to be no log.
    const struct {
        QString file;
        bool damaged;
    } cases[] = {{emptyFile, false}, {textFile, false},  {foreign, false}, {otherLogger, false},
                 {noQSOs, false},    {entities, false},  {truncated, true}, {corrupt, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Taken before the open, so that even a journal or write-ahead log created by merely
        // looking at the file would show up as a difference.
        const auto before = fileBytes(c.file);
        dialogs.answerMsgBox(platform::vbOK);
        OpenLog(c.file, false, true, QString());
        EXPECT_FALSE(LogOpen());
        EXPECT_FALSE(LogOpening());
        EXPECT_TRUE(fileBytes(c.file) == before) << "the file is as it was, and no side file was made";
        ASSERT_FALSE(dialogs.calls().empty());
        const QString said = dialogs.calls().back().text;
        EXPECT_TRUE(said.contains(c.file)) << said.toStdString();
        // That wording belongs to a log held by another program; nothing holds these files, so it
        // would send the operator the wrong way.
        EXPECT_FALSE(said.contains(s("exclusively opened"))) << said.toStdString();
        if (c.damaged) {
            EXPECT_TRUE(said.contains(s("is damaged"))) << said.toStdString();
            EXPECT_TRUE(said.contains(s("Recover")) && said.contains(s("backup"))) << said.toStdString();
        } else {
            EXPECT_TRUE(said.contains(s("is not a Varnoke log"))) << said.toStdString();
        }
    }
    // The calls add up over the loop, so eight cases must leave exactly eight messages.
    EXPECT_EQ(dialogs.calls().size(), std::size(cases)) << "one message each";
}

TEST_F(GuardingTheLog, RecoverPutsABackupInPlaceOfADamagedLogAndKeepsTheDamagedFile) {
    const QString log = logFile("Main.mdb");
    const QString backup = dir.file(s("Main_backup.mdb"));
    makeLog(backup, {s("W1AW"), s("K1ABC")});
    ASSERT_TRUE(QFile::copy(backup, log));
    QFile cut(log);
    // SQLite pages are powers of two of at least 512 bytes, so taking off 1000 bytes leaves a
    // partial last page.
    ASSERT_TRUE(cut.resize(cut.size() - 1000));
    const QByteArray damaged = testsupport::readFile(log);
    dialogs.answerMsgBox(platform::vbOK);
    OpenLog(log, false, true, QString());
    ASSERT_FALSE(LogOpen());

    dialogs.answerMsgBox(platform::vbYes).answerFile(backup).answerMsgBox(platform::vbOK);
    // No log is open at this point, yet recovery works on the log that was just refused and ends
    // with it open under its own path.
    RecoverLog();
    ASSERT_TRUE(LogOpen()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(GetLogPathname(), log);
    EXPECT_EQ(logSession().display().displayRecordset().recordCount(), 2);
    EXPECT_TRUE(messages().last().startsWith(log + s(" recovered from ") + backup)) << messages().last().toStdString();
    // The wildcard covers the time stamp and the counter in the name.
    const QStringList aside = QDir(dir.file(s("logs"))).entryList({s("Main_Abandoned_*.mdb")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(testsupport::readFile(dir.file(s("logs/") + aside[0])), damaged);
}

// A log of its full length with one page overwritten (a QSO leaf or an index
// leaf) opens, is read on, and is abandoned unchanged when the check of its
// pages ends; the backup refuses to copy it, and Recover puts a backup in
// its place.
TEST_F(GuardingTheLog, ALogWithAnOverwrittenPageIsLeftUnchangedNotBackedUpAndRecovered) {
    // Gives the distinct callsigns K0ABC to K399ABC; their number is what the recovered log is
    // checked against.
    QStringList calls;
    for (int i = 0; i < 400; ++i)
        calls << s("K%1ABC").arg(i);
    const QString backup = dir.file(s("Main_backup.mdb"));
    makeLog(backup, calls);
    // A log in use: opened once, with the tables its opening adds.
    OpenLog(backup, false, true, QString());
    ASSERT_TRUE(LogOpen());
    CloseLog();
    const QString backups = dir.file(s("backups"));
    QDir().mkpath(backups);
    Options::SetBackupDirectory(backups);
    // The first pass damages a leaf of the table, the second a leaf of an index. With only an
    // index damaged the rows can still be read from the table, so reading the QSOs would not
    // reveal it.
    for (const char* damagedPart : {"QSOs", "QSOs$%"}) {
        SCOPED_TRACE(damagedPart);
        const QString log = logFile("Main.mdb");
        // QFile::copy does not overwrite an existing file, so the log of the previous pass has to
        // go first.
        QFile::remove(log);
        ASSERT_TRUE(QFile::copy(backup, log));
        ASSERT_GT(testsupport::overwriteLeafPage(log, damagedPart), 0);
        const QByteArray damaged = testsupport::readFile(log);
        // Messages pile up over both passes, so the new one is counted from here.
        const size_t told = dialogs.calls().size();

        dialogs.answerMsgBox(platform::vbOK);
        OpenLog(log, false, true, QString());
        QElapsedTimer wait;
        wait.start();
        // The check of the pages ends only after OpenLog has returned and needs the event loop to
        // run. The loop stops as soon as the log is closed, or after ten seconds, when the
        // expectation below fails.
        while (LogOpen() && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(LogOpen());
        EXPECT_FALSE(LogOpening());
        ASSERT_EQ(dialogs.calls().size(), told + 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages().last().startsWith(s("The log ") + log + s(" is damaged"))) << messages().last().toStdString();
        EXPECT_TRUE(messages().last().contains(s("Recover"))) << messages().last().toStdString();
        EXPECT_EQ(dialogs.calls().back().title, s("Unable to open specified Log filename"));
        EXPECT_EQ(testsupport::readFile(log), damaged) << "the file is as it was";
        EXPECT_TRUE(errorLog().contains(s("CorvelModule.OpenLog: damaged log: ") + log));
        // Damage is an expected outcome with its own entry in the error log, not an internal
        // error.
        EXPECT_FALSE(errorLog().contains(s("program error"))) << errorLog().toStdString();

        dialogs.answerMsgBox(platform::vbOK);
        // The log is closed by now, and the backup must still examine the file instead of copying
        // it.
        EXPECT_FALSE(BackupLog(false, false));
        EXPECT_TRUE(messages().last().contains(s("so it was not backed up"))) << messages().last().toStdString();
        EXPECT_EQ(dialogs.calls().back().title, s("Varnoke Backup"));
        EXPECT_TRUE(QDir(backups).entryList(QDir::Files).isEmpty()) << "no copy of the damaged log";

        dialogs.answerMsgBox(platform::vbYes).answerFile(backup).answerMsgBox(platform::vbOK);
        RecoverLog();
        ASSERT_TRUE(LogOpen()) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(logSession().display().displayRecordset().recordCount(), 400);
        EXPECT_TRUE(messages().last().startsWith(log + s(" recovered from ") + backup)) << messages().last().toStdString();
        CloseLog();
        // Removes what recovery set aside, so the next pass starts with a folder free of it.
        for (const QString& aside : QDir(dir.file(s("logs"))).entryList({s("Main_Abandoned_*")}))
            QFile::remove(dir.file(s("logs/") + aside));
    }
}

TEST_F(GuardingTheLog, ASecondProgramIsRefusedTheOpenLogAndChangesNothing) {
    const QString log = logFile("Main.mdb");
    makeLog(log, {s("W1AW"), s("K1ABC")});
    OpenLog(log, false, true, QString());
    ASSERT_TRUE(LogOpen());
    // Taken through digests because the log is open here: reading it in this process would drop
    // the very locks the test is about.
    const QString before = digests(log);

    // The second program: this test program again, running only the side above.
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // GoogleTest also takes options from GTEST_ variables. Inherited ones could, for example,
    // assign the single test to another shard, and the second program would run nothing.
    for (const QString& name : env.keys())
        if (name.startsWith(s("GTEST_")))
            env.remove(name);
    const QString report = dir.file(s("second.txt"));
    env.insert(s("VARNOKE_SECOND_LOG"), log);
    env.insert(s("VARNOKE_SECOND_REPORT"), report);
    second.setProcessEnvironment(env);
    // The leading * lets the filter match whatever the suite is called, and the extra flag is
    // needed because the test is disabled.
    second.start(QCoreApplication::applicationFilePath(),
                 {s("--gtest_also_run_disabled_tests"), s("--gtest_filter=*DISABLED_SecondProgramOpensTheHeldLog")});
    ASSERT_TRUE(second.waitForFinished(120000));
    // GoogleTest exits with 0 only if its tests passed, so a failed assertion in the second
    // program shows up here.
    ASSERT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(report)),
              s("Attempt to open the log in ") + log +
                  s(" failed:\r\n\r\nthe file's read-only attribute is set, or the file is exclusively opened by "
                    "another application|open=no"));
    EXPECT_EQ(digests(log), before) << "the second program changed nothing";
    EXPECT_TRUE(LogOpen());
    EXPECT_EQ(logSession().display().displayRecordset().recordCount(), 2);

    // Backup and compaction work on the held log; closing lets it go.
    corvelSetup().BackupDirectory.setText(dir.file(s("Backups")));
    EXPECT_TRUE(BackupLog(true, false));
    EXPECT_EQ(QDir(dir.file(s("Backups"))).entryList(QDir::Files).size(), 1);
    // This file lies in the program's folder, not in the test's own directory, so a copy from
    // another test may still be there.
    QFile::remove(UncompactedLogPathname());
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    CompactDatabase();
    EXPECT_EQ(dialogs.calls().back().text, log + s(" has been compacted"));
    ASSERT_TRUE(LogOpen());
    CloseLog();
    // With the log closed, no lock may remain that would keep the next program out.
    EXPECT_FALSE(dao::Engine::instance().isHeldElsewhere(log));
}
