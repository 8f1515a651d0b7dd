#pragma once

// The folders a test or bench process works in instead of the operator's:
// the program's home, the settings root, the runtime folder and the folder of
// the DDE sockets, each a temporary folder removed at exit, so that no server
// or client of a test meets a running program's or another test process's
// (the sockets' folder is made inside the one a test run names in
// VARNOKE_DDE_DIR, else in the temporary folder); and the offscreen platform
// unless another is asked for. TQSL found on the path is a silent one that
// has nothing to announce, with its own empty configuration folder, so that
// no test starts an installed TQSL. Made before the application object.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testsupport {

class ProcessFolders {
public:
    ProcessFolders() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("VARNOKE_HOME", home_.path().toUtf8());
        qputenv("VARNOKE_SETTINGS_ROOT", settings_.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
        qputenv("VARNOKE_DDE_DIR", dde_.path().toUtf8());
        QFile tqsl(programs_.filePath(QStringLiteral("tqsl")));
        if (tqsl.open(QIODevice::WriteOnly)) {
            tqsl.write("#!/bin/sh\nexit 0\n");
            tqsl.close();
            tqsl.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", programs_.path().toUtf8() + ':' + qgetenv("PATH"));
        qputenv("TQSLDIR", tqslConfig_.path().toUtf8());
    }
    QString home() const { return home_.path(); }

private:
    static QString ddeTemplate() {
        const QString run = qEnvironmentVariable("VARNOKE_DDE_DIR");
        return (run.isEmpty() ? QDir::tempPath() : run) + QStringLiteral("/process-XXXXXX");
    }

    QTemporaryDir home_, settings_, runtime_, programs_, tqslConfig_;
    // Made with mode 0700, as the sockets' folder must be.
    QTemporaryDir dde_{ddeTemplate()};
};

} // namespace testsupport
