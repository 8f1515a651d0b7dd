// Test entry point: one QApplication on the offscreen platform, and the
// program's folder and settings root pointed at a temporary folder so no
// test touches the operator's files.
#include "platform/forms/DefaultInstance.h"
#include "support/ProcessFolders.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnoke"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The windows go before the application object and the forms registry.
    platform::forms::destroyDefaultInstances();
    return result;
}
