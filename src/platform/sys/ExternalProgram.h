#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;

// Running another program (the LoTW signing program) and following it to its
// end: the program file and an argument list, never a shell, so nothing in an
// argument is interpreted; its error output goes to a file, which is the
// program's channel back. A started program is never stopped from here: it
// runs to its own end, also when this object (or this program) ends first.
namespace platform::sys {

class ExternalProgram {
public:
    enum class State {
        NotStarted,
        Running,
        Finished,      // ended by itself; exitCode() holds its code
        FailedToStart, // the program file could not be run
        Crashed,       // ended by a signal
    };

    ExternalProgram();
    // A program still running is left to run on.
    ~ExternalProgram();
    ExternalProgram(const ExternalProgram&) = delete;
    ExternalProgram& operator=(const ExternalProgram&) = delete;

    // Starts the program with the arguments in the working folder (empty:
    // the current one). Its error output replaces the contents of errorFile
    // (empty: discarded) and its standard output goes nowhere. False (and
    // state FailedToStart) when it could not be started; a program already
    // running under this object is left to run on unfollowed.
    bool start(const QString& program, const QStringList& arguments, const QString& errorFile,
               const QString& workingFolder = QString());
    State state() const;
    bool running() const { return state() == State::Running; }
    int exitCode() const;

    // Raised once when a started program ends, through the event loop.
    std::function<void()> onFinished;

    // Runs the program and returns what it wrote (standard and error output
    // together), waiting at most timeoutMs; a program still running then is
    // stopped. ok is false when it could not be run, crashed or ran too long.
    static QString runAndRead(const QString& program, const QStringList& arguments, int timeoutMs, bool* ok);

    // Programs let go of while still running that have not yet been seen
    // to end (their end is seen through the event loop).
    static int leftRunning();

private:
    QProcess* process_ = nullptr;
    State state_ = State::NotStarted;
    int exitCode_ = 0;
    std::shared_ptr<bool> alive_;
    void leave();
};

} // namespace platform::sys
