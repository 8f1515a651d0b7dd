/*
 * Gives the tests a PulseAudio server, either the one PULSE_SERVER already names or one started
 * here. EnsureSoundServer decides which; start() launches the child, waits for its socket and only
 * then changes PULSE_SERVER. The holder behind own() keeps the child until the process exits, and
 * KillOwnSoundServer reaches it there.
 */
#include "support/PrivateSoundServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {
namespace {

// The server this process started, ended with the process.
struct OwnServer {
    QTemporaryDir dir;
    QProcess process;
    // Ends the server before the members are destroyed, so the folder with its socket is removed
    // last.
    ~OwnServer() {
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
};

std::unique_ptr<OwnServer>& own() {
    static std::unique_ptr<OwnServer> server;
    return server;
}

std::string start() {
    // The local name hides the function, hence the qualified call.
    std::unique_ptr<OwnServer>& own = testsupport::own();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty())
        return "pulseaudio is not installed (scripts/setup.sh installs it)";
    own = std::make_unique<OwnServer>();
    const QString home = own->dir.filePath(QStringLiteral("home"));
    const QString runtime = own->dir.filePath(QStringLiteral("run"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = own->dir.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("PULSE_SERVER"));
    own->process.setProcessEnvironment(env);
    own->process.setProcessChannelMode(QProcess::MergedChannels);
    // With -n the default script is skipped and only the modules named here load. Without
    // daemonizing, the server stays the child that QProcess can end; the idle time of -1 keeps it
    // up with no client.
    own->process.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                                 QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"), QStringLiteral("-L"),
                                 QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                                 QStringLiteral("-L"), QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                                 QStringLiteral("module-null-source")});
    QElapsedTimer waited;
    waited.start();
    // waitForFinished serves as the pause and also lets QProcess notice an early exit, which ends
    // the loop.
    while (!QFileInfo::exists(socket) && waited.elapsed() < 10000 && own->process.state() != QProcess::NotRunning)
        own->process.waitForFinished(50);
    if (!QFileInfo::exists(socket)) {
        // Lets a dying server's last output arrive; it must be read before reset() destroys the
        // process object.
        own->process.waitForFinished(200);
        const std::string output = own->process.readAll().trimmed().toStdString();
        own.reset();
        return "the sound server did not start: " + output;
    }
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket).toLocal8Bit());
    return {};
}

} // namespace

std::string EnsureSoundServer(bool fresh) {
    const QString named = qEnvironmentVariable("PULSE_SERVER");
    // mid(5) drops "unix:", so "unix:/tmp/a/native" is checked as "/tmp/a/native".
    if (!fresh && named.startsWith(QLatin1String("unix:")) && QFileInfo::exists(named.mid(5)))
        return {};
    // Runs start() once per process; later calls that get here receive the same answer, a failure
    // included.
    static const std::string why = start();
    return why;
}

bool KillOwnSoundServer() {
    std::unique_ptr<OwnServer>& server = own();
    if (!server || server->process.state() == QProcess::NotRunning)
        return false;
    server->process.kill();
    return server->process.waitForFinished(5000);
}

} // namespace testsupport
