#pragma once

// The built program, started as the operator starts it, in folders of its own.
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTest>

namespace testsupport {

class ProgramRun {
public:
    // The operator's folders: named by VARNOKE_HOME and VARNOKE_SETTINGS_ROOT
    // (with the reference data copied in), or the user's own, as a desktop
    // gives them ($XDG_DATA_HOME and $XDG_CONFIG_HOME, made empty).
    enum class Folders { Given, Desktop };

    // In diagnostic mode the error log tells how far the program came; out
    // of it, the log holds errors only.
    explicit ProgramRun(bool diagnostic = true, Folders folders = Folders::Given) : folders_(folders) {
        QDir().mkpath(settings());
        if (folders_ == Folders::Given) {
            QDir().mkpath(home() + QStringLiteral("/Databases"));
            const QDir generated(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases"));
            for (const QString& name : generated.entryList(QDir::Files))
                QFile::copy(generated.filePath(name), home() + QStringLiteral("/Databases/") + name);
        }
        // No network service (a base port that is no number): test runs share the
        // machine and its ports.
        writeFile(settings() + QStringLiteral("/Varnoke.ini"),
                               diagnostic ? "[Configuration]\nDiagMode=1\n[TCPServer]\nServiceBasePort=off\n"
                                          : "[TCPServer]\nServiceBasePort=off\n");
    }

    QString home() const {
        return dir_.file(folders_ == Folders::Given ? QStringLiteral("home") : QStringLiteral("data/Varnoke"));
    }
    QString settings() const {
        return dir_.file(folders_ == Folders::Given ? QStringLiteral("settings") : QStringLiteral("config/Varnoke"));
    }
    QString file(const QString& name) const { return dir_.file(name); }
    // The executable started (the built one unless set).
    void setProgram(const QString& pathname) { program_ = pathname; }
    // A variable of the program's environment, over what start() sets (a
    // window system: QT_QPA_PLATFORM and DISPLAY).
    void setEnvironment(const QString& name, const QString& value) { environment_.insert(name, value); }
    QString log() const { return QString::fromUtf8(readFile(home() + QStringLiteral("/ErrorLog.txt"))); }

    // Starts the program with the given answers to its boxes (and arguments);
    // with no name, its boxes are shown and wait for an answer.
    // (A box is shown on the "minimal" platform; the offscreen one refuses it.)
    void start(QProcess& process, const QByteArray& answers, const QString& name, const QStringList& arguments = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VARNOKE_DIALOG_ANSWERS"));
        if (!name.isEmpty()) {
            const QString answerFile = dir_.file(name + QStringLiteral(".answers"));
            writeFile(answerFile, answers);
            env.insert(QStringLiteral("VARNOKE_DIALOG_ANSWERS"), answerFile);
        }
        if (folders_ == Folders::Given) {
            env.insert(QStringLiteral("VARNOKE_HOME"), home());
            env.insert(QStringLiteral("VARNOKE_SETTINGS_ROOT"), settings());
        } else {
            env.remove(QStringLiteral("VARNOKE_HOME"));
            env.remove(QStringLiteral("VARNOKE_SETTINGS_ROOT"));
            env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.file(QStringLiteral("data")));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.file(QStringLiteral("config")));
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), name.isEmpty() ? QStringLiteral("minimal") : QStringLiteral("offscreen"));
        for (auto it = environment_.cbegin(); it != environment_.cend(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        process.setProgram(program_.isEmpty() ? qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/varnoke")
                                              : program_);
        process.setArguments(arguments);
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

    // Waits until the file exists.
    static bool waitForFile(const QString& pathname, int ms = 60000) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (QFile::exists(pathname))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // Waits until the program has done its start-up: for a second and a half
    // it has slept and used no processor time (the deferred start-up has run
    // and the event loop waits). A program waiting for its disk, or for the
    // processor on a busy machine, is not idle. False when it ended or did not
    // settle in time.
    static bool waitUntilIdle(const QProcess& process, int ms = 60000) {
        QElapsedTimer timer;
        timer.start();
        qint64 last = -1;
        int quiet = 0;
        while (timer.elapsed() < ms && process.state() == QProcess::Running) {
            char state = 0;
            const qint64 used = processorTicks(process.processId(), state);
            quiet = used >= 0 && used - last <= 1 && state == 'S' ? quiet + 1 : 0;
            if (quiet >= 15)
                return true;
            last = used;
            QTest::qWait(100);
        }
        return false;
    }

private:
    // User and system time of a process, in clock ticks, and its state
    // letter; -1 when unknown.
    static qint64 processorTicks(qint64 pid, char& state) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() <= 12)
            return -1;
        state = fields[0].isEmpty() ? 0 : fields[0][0];
        return fields[11].toLongLong() + fields[12].toLongLong();
    }

    TempDir dir_;
    Folders folders_;
    QString program_;
    QMap<QString, QString> environment_;
};

} // namespace testsupport
