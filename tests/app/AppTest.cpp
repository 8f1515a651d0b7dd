// The built program, run as the operator runs it: offscreen, with its boxes
// answered from a file.
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testsupport::ProgramRun;

// Ends a program that is still running.
void endProgram(QProcess& process) {
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(AppTest, AFirstStartCreatesTheDefaultLogShowsTheWindowAndEndsCleanly) {
    ProgramRun run;
    QProcess varnoke;
    // The station callsign, then Yes to the default log.
    run.start(varnoke, "input k1abc\ninput FN42\nmsgbox 6\n", QStringLiteral("first"));
    ASSERT_TRUE(varnoke.waitForStarted(10000));
    ASSERT_TRUE(run.waitForLog(QStringLiteral("CorvelMain.InitTimer_Timer: complete")))
        << "the deferred start-up runs once the window is shown";
    EXPECT_TRUE(QFile::exists(run.home() + QStringLiteral("/Databases/K1ABC.mdb")));
    EXPECT_TRUE(run.log().contains(QStringLiteral("CorvelMain.Form_Load - Log opened")));
    ASSERT_EQ(varnoke.state(), QProcess::Running) << "the program stays up with its window open";

    QProcess second;
    run.start(second, "msgbox 1\n", QStringLiteral("second"));
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 1) << "a second instance is refused";
    EXPECT_EQ(varnoke.state(), QProcess::Running) << "the running instance is left alone";

    varnoke.terminate(); // SIGTERM: the closing sequence, as the close box runs it
    ASSERT_TRUE(varnoke.waitForFinished(30000));
    EXPECT_EQ(varnoke.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(varnoke.exitCode(), 0);
    EXPECT_TRUE(run.log().contains(QStringLiteral("Common.Terminate: Varnoke shutdown")));
    const QByteArray ini = testsupport::readFile(run.settings() + QStringLiteral("/Varnoke.ini"));
    EXPECT_TRUE(ini.contains("CorvelMainWidth=")) << "the window's placement is saved";
    EXPECT_TRUE(ini.contains("Callsign=K1ABC"));
}

// A termination request while a box waits for its answer (here the first
// start's question for the station callsign, asked before the window shows)
// ends the program: the box is dismissed, nothing waits for an operator.
TEST(AppTest, ATerminationRequestEndsTheProgramWhileABoxIsOpen) {
    ProgramRun run;
    QProcess varnoke;
    run.start(varnoke, {}, QString());
    ASSERT_TRUE(varnoke.waitForStarted(10000));
    ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke)) << "the program waits in its box";
    varnoke.terminate();
    const bool ended = varnoke.waitForFinished(30000);
    if (!ended) {
        varnoke.kill();
        varnoke.waitForFinished(10000);
    }
    ASSERT_TRUE(ended) << "SIGTERM left the program waiting in its box";
    EXPECT_EQ(varnoke.exitStatus(), QProcess::NormalExit);
}

TEST(AppTest, ANormalFirstStartAndANormalOpenWriteNoErrorLine) {
    ProgramRun run(false);
    const QString errorLog = run.home() + QStringLiteral("/ErrorLog.txt");
    const struct {
        const char* what;
        QByteArray answers;
    } starts[] = {{"the first start (the station callsign, the grid square, Yes to the default log)", "input k1abc\ninput FN42\nmsgbox 6\n"},
                  {"the next start, which opens that log", ""}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        QProcess varnoke;
        run.start(varnoke, start.answers, QStringLiteral("start"));
        ASSERT_TRUE(varnoke.waitForStarted(10000));
        // The log is there before the program settles: a start held up on a
        // busy machine is not taken for one done.
        EXPECT_TRUE(ProgramRun::waitForFile(run.home() + QStringLiteral("/Databases/K1ABC.mdb")));
        ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke)) << "the program settles with its window open";
        varnoke.terminate();
        ASSERT_TRUE(varnoke.waitForFinished(30000));
        EXPECT_EQ(varnoke.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(errorLog)) << testsupport::readFile(errorLog).toStdString();
    }
    const QByteArray ini = testsupport::readFile(run.settings() + QStringLiteral("/Varnoke.ini"));
    EXPECT_TRUE(ini.contains("Callsign=K1ABC"));
    EXPECT_TRUE(ini.contains("K1ABC.mdb")) << "the second start found the log";
}

// On the first start, a log the command line names that does not exist yet
// is the one created and opened (and stored), not the default log; a log
// named in a folder that does not exist is ignored as before.
TEST(AppTest, AFirstStartCreatesAndOpensTheLogTheCommandLineNames) {
    const struct {
        const char* what;
        const char* argument;
        bool created; // the log named, else the default log
    } cases[] = {{"a log in an existing folder", "logs/my log.mdb", true},
                 {"a log in a missing folder", "missing/my log.mdb", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        QDir().mkpath(run.home() + QStringLiteral("/logs"));
        const QString named = run.home() + QLatin1Char('/') + QString::fromLatin1(c.argument);
        QProcess varnoke;
        run.start(varnoke, "input k1abc\ninput FN42\nmsgbox 6\n", QStringLiteral("first"),
                  {QLatin1Char('"') + named + QLatin1Char('"')});
        ASSERT_TRUE(varnoke.waitForStarted(10000));
        ASSERT_TRUE(run.waitForLog(QStringLiteral("CorvelMain.InitTimer_Timer: complete")));
        EXPECT_EQ(QFile::exists(named), c.created);
        EXPECT_EQ(QFile::exists(run.home() + QStringLiteral("/Databases/K1ABC.mdb")), !c.created);
        EXPECT_TRUE(run.log().contains(QStringLiteral("CorvelMain.Form_Load - Log opened")));
        varnoke.terminate();
        ASSERT_TRUE(varnoke.waitForFinished(30000));
        EXPECT_EQ(varnoke.exitCode(), 0);
        if (c.created)
            EXPECT_TRUE(testsupport::readFile(run.settings() + QStringLiteral("/Varnoke.ini")).contains("my log.mdb"))
                << "the log created is the one the next start opens";
    }
}

// A first start on a desktop makes the operator's folders in the user's data
// folder and the log there; the build's folder, beside the executable, gets
// nothing of the operator's.
TEST(AppTest, AFirstStartKeepsTheOperatorsFilesInTheUsersDataFolder) {
    ProgramRun run(true, ProgramRun::Folders::Desktop);
    const QString besideProgram = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/K1XDG.mdb");
    QFile::remove(besideProgram);
    QProcess varnoke;
    run.start(varnoke, "input k1xdg\ninput FN42\nmsgbox 6\n", QStringLiteral("first"));
    ASSERT_TRUE(varnoke.waitForStarted(10000));
    const bool started = run.waitForLog(QStringLiteral("CorvelMain.InitTimer_Timer: complete"));
    const bool createdBeside = QFile::exists(besideProgram);
    QFile::remove(besideProgram); // the build's folder is left as it was
    ASSERT_TRUE(started) << "the error log is in " << run.home().toStdString();
    EXPECT_FALSE(createdBeside) << "the log is not made in the build's folder";
    EXPECT_TRUE(QFile::exists(run.home() + QStringLiteral("/Databases/K1XDG.mdb")));
    for (const char* folder : {"Reports", "Backups", "Data"})
        EXPECT_TRUE(QFileInfo(run.home() + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
    EXPECT_TRUE(run.log().contains(QStringLiteral("CorvelMain.Form_Load - Log opened")));
    endProgram(varnoke);
    const QByteArray ini = testsupport::readFile(run.settings() + QStringLiteral("/Varnoke.ini"));
    EXPECT_TRUE(ini.contains("Callsign=K1XDG")) << "the settings are in $XDG_CONFIG_HOME/Varnoke";
}

// A log that an earlier version made beside the program (there, the program
// kept the operator's files beside itself, as VARNOKE_HOME set to its folder
// does) is found and used where it is, with one notice; nothing is moved. A
// log the command line names opens where it is.
TEST(AppTest, ALogBesideTheProgramIsUsedWhereItIsWithOneNotice) {
    // An installed copy of the program with its reference data, in a folder
    // of its own on the build's disk (a link to the built executable).
    QTemporaryDir installed(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/../apptest-XXXXXX"));
    ASSERT_TRUE(installed.isValid());
    const QString program = installed.filePath(QStringLiteral("varnoke"));
    const QString built = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/varnoke");
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData()) != 0)
        ASSERT_TRUE(QFile::copy(built, program));
    QDir().mkpath(installed.filePath(QStringLiteral("Databases")));
    const QDir generated(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases"));
    for (const QString& name : generated.entryList(QDir::Files))
        QFile::copy(generated.filePath(name), installed.filePath(QStringLiteral("Databases/") + name));
    const QString oldLog = installed.filePath(QStringLiteral("Databases/K1ABC.mdb"));
    // The earlier version's first start, its files beside the program (its
    // folder named as the operator's folder, as it chose it then).
    {
        QProcess varnoke;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VARNOKE_HOME"), installed.path());
        env.insert(QStringLiteral("VARNOKE_SETTINGS_ROOT"), installed.filePath(QStringLiteral("settings")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString answers = installed.filePath(QStringLiteral("earlier.answers"));
        testsupport::writeFile(answers, "input k1abc\ninput FN42\nmsgbox 6\n");
        testsupport::writeFile(installed.filePath(QStringLiteral("settings/Varnoke.ini")),
                               "[TCPServer]\nServiceBasePort=off\n");
        env.insert(QStringLiteral("VARNOKE_DIALOG_ANSWERS"), answers);
        varnoke.setProcessEnvironment(env);
        varnoke.setProgram(program);
        varnoke.setProcessChannelMode(QProcess::ForwardedChannels);
        varnoke.start();
        ASSERT_TRUE(varnoke.waitForStarted(10000));
        ASSERT_TRUE(ProgramRun::waitForFile(oldLog)) << "the earlier layout's log";
        ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke));
        endProgram(varnoke);
    }

    ProgramRun run(true, ProgramRun::Folders::Desktop);
    run.setProgram(program);
    const QString notice = QStringLiteral("the log lies in the former program folder");
    {
        SCOPED_TRACE("the first start on the desktop's folders: the callsign, OK to the notice, the grid square");
        QProcess varnoke;
        run.start(varnoke, "input k1abc\nmsgbox 1\ninput FN42\n", QStringLiteral("first"));
        ASSERT_TRUE(varnoke.waitForStarted(10000));
        ASSERT_TRUE(run.waitForLog(QStringLiteral("CorvelMain.InitTimer_Timer: complete")));
        EXPECT_TRUE(run.log().contains(QStringLiteral("CorvelMain.Form_Load - Log opened")));
        EXPECT_EQ(run.log().count(notice), 1);
        EXPECT_FALSE(QFile::exists(run.home() + QStringLiteral("/Databases/K1ABC.mdb"))) << "no new log is made";
        endProgram(varnoke);
        EXPECT_TRUE(QFile::exists(oldLog)) << "the log stays where it is";
        const QByteArray ini = testsupport::readFile(run.settings() + QStringLiteral("/Varnoke.ini"));
        EXPECT_TRUE(ini.contains(QFile::encodeName(oldLog))) << "the log used is the one beside the program";
        EXPECT_TRUE(ini.contains("FormerFolderNotice=1"));
    }
    {
        SCOPED_TRACE("the next start opens that log again, without the notice");
        QProcess varnoke;
        run.start(varnoke, "", QStringLiteral("next"));
        ASSERT_TRUE(varnoke.waitForStarted(10000));
        ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke));
        endProgram(varnoke);
        EXPECT_EQ(run.log().count(notice), 1) << "one notice";
        EXPECT_EQ(run.log().count(QStringLiteral("CorvelMain.Form_Load - Log opened")), 2);
    }
    {
        SCOPED_TRACE("a log the command line names opens where it is");
        const QString named = run.file(QStringLiteral("elsewhere/Portable Log.mdb"));
        QDir().mkpath(QFileInfo(named).path());
        ASSERT_TRUE(QFile::copy(oldLog, named));
        QProcess varnoke;
        run.start(varnoke, "", QStringLiteral("named"), {QLatin1Char('"') + named + QLatin1Char('"')});
        ASSERT_TRUE(varnoke.waitForStarted(10000));
        ASSERT_TRUE(ProgramRun::waitUntilIdle(varnoke));
        endProgram(varnoke);
        EXPECT_EQ(run.log().count(QStringLiteral("CorvelMain.Form_Load - Log opened")), 3);
        EXPECT_TRUE(testsupport::readFile(run.settings() + QStringLiteral("/Varnoke.ini")).contains("Portable Log.mdb"));
        EXPECT_FALSE(QFile::exists(run.home() + QStringLiteral("/Databases/Portable Log.mdb")));
    }
    EXPECT_EQ(run.log().count(notice), 1);
}

} // namespace
