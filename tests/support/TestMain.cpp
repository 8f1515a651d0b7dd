// Test entry point: one QApplication on the offscreen platform, and the
// program's folder and settings root pointed at a temporary folder so no
// test touches the operator's files.
#include "platform/forms/DefaultInstance.h"
#include "support/ProcessFolders.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// The threads of Qt's shared pool (drawing and scaling images start them)
// still in the process, by the name Qt gives them.
int poolThreads() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int running = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)"))
            ++running;
    }
    return running;
}

// Ends the shared pool's threads and waits until they have left the
// process. Qt waits for a pool thread's work, not for the thread itself,
// which ends on its own a moment later; the leak check at exit stops every
// thread of the process and fails ("Tracer caught signal 11") when one ends
// under it. So none may be ending then.
void endPoolThreads() {
    QThreadPool::globalInstance()->waitForDone();
    QElapsedTimer waited;
    waited.start();
    while (poolThreads() > 0 && waited.elapsed() < 5000)
        QThread::msleep(1);
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnoke"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The windows go before the application object and the forms registry.
    platform::forms::destroyDefaultInstances();
    endPoolThreads();
    return result;
}
