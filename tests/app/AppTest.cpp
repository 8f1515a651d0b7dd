// The built program, run as the operator runs it: offscreen, with its boxes
// answered from a file.
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ProgramRun {
public:
    ProgramRun() {
        QDir().mkpath(home() + QStringLiteral("/Databases"));
        QDir().mkpath(settings());
        const QDir generated(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases"));
        for (const QString& name : generated.entryList(QDir::Files))
            QFile::copy(generated.filePath(name), home() + QStringLiteral("/Databases/") + name);
        // Diagnostic mode, so that the error log tells how far the program came.
        testsupport::writeFile(settings() + QStringLiteral("/Varnoke.ini"), "[Configuration]\nDiagMode=1\n");
    }

    QString home() const { return dir_.file(QStringLiteral("home")); }
    QString settings() const { return dir_.file(QStringLiteral("settings")); }
    QString log() const { return QString::fromUtf8(testsupport::readFile(home() + QStringLiteral("/ErrorLog.txt"))); }

    // Starts the program with the given answers to its boxes.
    void start(QProcess& process, const QByteArray& answers, const QString& name) {
        const QString answerFile = dir_.file(name + QStringLiteral(".answers"));
        testsupport::writeFile(answerFile, answers);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VARNOKE_HOME"), home());
        env.insert(QStringLiteral("VARNOKE_SETTINGS_ROOT"), settings());
        env.insert(QStringLiteral("VARNOKE_DIALOG_ANSWERS"), answerFile);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProgram(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/varnoke"));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
    }

    // Waits until the error log holds the text.
    bool waitForLog(const QString& text, int ms = 30000) const {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (log().contains(text))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

private:
    testsupport::TempDir dir_;
};

TEST(AppTest, AFirstStartCreatesTheDefaultLogShowsTheWindowAndEndsCleanly) {
    ProgramRun run;
    QProcess varnoke;
    // The station callsign, then Yes to the default log.
    run.start(varnoke, "input k1abc\nmsgbox 6\n", QStringLiteral("first"));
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

} // namespace
