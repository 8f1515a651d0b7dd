#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// A bench's program home, settings, runtime and DDE socket folders in a
// temporary folder (made with mode 0700), and the offscreen platform unless
// another is set; before the application object is made.
inline void UseBenchHome(const QTemporaryDir& home) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VARNOKE_HOME", home.path().toUtf8());
    qputenv("VARNOKE_SETTINGS_ROOT", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("VARNOKE_DDE_DIR", home.path().toUtf8());
}
