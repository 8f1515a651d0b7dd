/*
 * Starts a program through QProcess and follows it until its finished signal sets the state and
 * exit code and then calls onFinished. Each start first lets go of the process followed before,
 * and the destructor does the same, so one object follows one process at a time. A process let go
 * while running owns its own cleanup, and a shared counter tells how many such are left.
 * runAndRead stands apart and blocks its caller.
 */
#include "platform/sys/ExternalProgram.h"

#include <QCoreApplication>
#include <QProcess>

namespace platform::sys {

namespace {
int leftRunningCount = 0;
}

int ExternalProgram::leftRunning() { return leftRunningCount; }

ExternalProgram::ExternalProgram() : alive_(std::make_shared<bool>(true)) {}

ExternalProgram::~ExternalProgram() {
    *alive_ = false;
    leave();
}

// Lets go of the process: a running one goes on by itself (its object is
// deleted once it has ended), an ended one is deleted now.
void ExternalProgram::leave() {
    QProcess* process = process_;
    process_ = nullptr;
    if (!process)
        return;
    // Drops the handler made in start, so a process let go can no longer change this object's
    // state.
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    if (process->state() == QProcess::NotRunning) {
        // Deferred because onFinished may call start, which arrives here while this process is
        // still emitting its signal.
        process->deleteLater();
        return;
    }
    // Deleting a running QProcess would kill it: it is deleted when it ends,
    // and at the program's end it is left to the system.
    ++leftRunningCount;
    QObject::connect(process, &QProcess::finished, process, [process] {
        --leftRunningCount;
        process->deleteLater();
    });
    process->setParent(nullptr);
}

bool ExternalProgram::start(const QString& program, const QStringList& arguments, const QString& errorFile,
                            const QString& workingFolder) {
    leave();
    exitCode_ = 0;
    state_ = State::Running;
    auto* process = new QProcess;
    process_ = process;
    process->setProgram(program);
    process->setArguments(arguments);
    if (!workingFolder.isEmpty())
        process->setWorkingDirectory(workingFolder);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(errorFile.isEmpty() ? QProcess::nullDevice() : errorFile, QIODevice::Truncate);
    const std::shared_ptr<bool> alive = alive_;
    auto ended = [this, alive, process](State how, int code) {
        // The flag is tested first: once the object is gone, its members must not be read. The
        // other tests ignore a process since replaced and an end already recorded.
        if (!*alive || process_ != process || state_ != State::Running)
            return;
        state_ = how;
        exitCode_ = code;
        // Called last, so the handler sees the final state and may start another program.
        if (onFinished)
            onFinished();
    };
    QObject::connect(process, &QProcess::finished, process, [ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::CrashExit ? State::Crashed : State::Finished, code);
    });
    process->start();
    if (!process->waitForStarted(10000)) {
        // Told by the result, not by onFinished.
        state_ = State::FailedToStart;
        exitCode_ = -1;
        leave();
        return false;
    }
    return true;
}

ExternalProgram::State ExternalProgram::state() const { return state_; }

int ExternalProgram::exitCode() const { return exitCode_; }

QString ExternalProgram::runAndRead(const QString& program, const QStringList& arguments, int timeoutMs, bool* ok) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // Only a normal exit is asked for, so a program ending with code 3 still sets ok to true; the
    // code itself is not reported.
    bool good = process.waitForStarted(timeoutMs) && process.waitForFinished(timeoutMs) &&
                process.exitStatus() == QProcess::NormalExit;
    if (process.state() != QProcess::NotRunning) {
        // What was written before the kill is still returned below.
        good = false;
        process.kill();
        process.waitForFinished(1000);
    }
    if (ok)
        *ok = good;
    return QString::fromLocal8Bit(process.readAll());
}

} // namespace platform::sys
