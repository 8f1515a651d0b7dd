// Test entry point: one QApplication on the offscreen platform, and the
// program's folder and settings root pointed at a temporary folder so no
// test touches the operator's files.
#include "platform/forms/DefaultInstance.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    QTemporaryDir settings;
    QTemporaryDir runtime;
    qputenv("VARNOKE_HOME", home.path().toUtf8());
    qputenv("VARNOKE_SETTINGS_ROOT", settings.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnoke"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The windows go before the application object and the forms registry.
    platform::forms::destroyDefaultInstances();
    return result;
}
