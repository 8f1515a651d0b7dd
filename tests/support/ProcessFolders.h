#pragma once

// The folders a test or bench process works in instead of the operator's:
// the program's home, the settings root and the runtime folder (DDE sockets),
// each a temporary folder removed at exit; and the offscreen platform unless
// another is asked for. Made before the application object.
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
    }
    QString home() const { return home_.path(); }

private:
    QTemporaryDir home_, settings_, runtime_;
};

} // namespace testsupport
