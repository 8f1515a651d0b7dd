/*
 * Starts small shell scripts through ExternalProgram and checks the state, exit code, callback and
 * captured output they leave. Each script is written into a temporary folder by script() and
 * waited for by waitWhileRunning(), which keeps the Qt event loop turning meanwhile. The first
 * test reuses one object for a normal end, a crash and a failed start. The second destroys the
 * object while its program still runs, then waits for leftRunning() to fall to zero.
 */
#include "platform/sys/ExternalProgram.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using platform::sys::ExternalProgram;

namespace {

QString script(testsupport::TempDir& dir, const char* name, const char* text) {
    const QString path = dir.file(QString::fromLatin1(name));
    testsupport::writeFile(path, text);
    // The scripts are started by their path, so the owner's execute bit is needed. The call sets
    // the whole permission set, so read and write are named again.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void waitWhileRunning(const ExternalProgram& p) {
    QElapsedTimer t;
    t.start();
    // After ten seconds the wait gives up, so a program that hangs shows as a failed state check
    // and not as a stuck test.
    while (p.running() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(ExternalProgram, RunsWithArgumentsAndItsErrorOutputInAFile) {
    testsupport::TempDir dir;
    // Arguments arrive as they are: nothing is interpreted by a shell.
    const QString program = script(dir, "prog", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >&2; done\necho out\nexit 3\n");
    ExternalProgram p;
    int finished = 0;
    p.onFinished = [&] { ++finished; };
    ASSERT_TRUE(p.start(program, {"-l", "Home; rm -rf /", "$(id)"}, dir.file("err.txt")));
    waitWhileRunning(p);
    EXPECT_EQ(p.state(), ExternalProgram::State::Finished);
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_EQ(finished, 1);
    QFile err(dir.file("err.txt"));
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    EXPECT_EQ(err.readAll(), "[-l]\n[Home; rm -rf /]\n[$(id)]\n");

    // $$ is the shell's own process number, so the script dies by signal 9 and has no exit code of
    // its own.
    const QString crash = script(dir, "crash", "#!/bin/sh\nkill -9 $$\n");
    ASSERT_TRUE(p.start(crash, {}, QString()));
    waitWhileRunning(p);
    EXPECT_EQ(p.state(), ExternalProgram::State::Crashed);

    EXPECT_FALSE(p.start(dir.file("missing"), {}, QString()));
    EXPECT_EQ(p.state(), ExternalProgram::State::FailedToStart);

    bool ok = false;
    // The script exits with 3 and ok is still true, so ok does not stand for exit code 0. The
    // result holds the error output as well as the standard output.
    EXPECT_EQ(ExternalProgram::runAndRead(program, {"x"}, 5000, &ok), "[x]\nout\n");
    EXPECT_TRUE(ok);
    ExternalProgram::runAndRead(script(dir, "slow", "#!/bin/sh\nsleep 5\n"), {}, 200, &ok);
    EXPECT_FALSE(ok);
}

TEST(ExternalProgram, AProgramStillRunningIsNeverStopped) {
    testsupport::TempDir dir;
    const QString marker = dir.file("done");
    const QString program =
        script(dir, "late", QStringLiteral("#!/bin/sh\nsleep 0.5\ntouch '%1'\n").arg(marker).toUtf8().constData());
    {
        ExternalProgram p;
        ASSERT_TRUE(p.start(program, {}, QString()));
    } // its object ends first
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(marker) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(QFile::exists(marker));
    while (ExternalProgram::leftRunning() > 0 && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Deletions requested with deleteLater() are carried out here, because processEvents() may
    // leave them pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ExternalProgram::leftRunning(), 0) << "its end is still seen";
}
