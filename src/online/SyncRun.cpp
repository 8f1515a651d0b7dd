#include "online/SyncRun.h"

#include "platform/sys/Paths.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {

struct SyncRunState {
    bool inProgress = false;
    bool operationComplete = false;
    QString resultsFilename;
    QPointer<QEventLoop> wait;
};
SyncRunState syncRunState;

} // namespace

namespace SyncAll {

bool InProgress() { return syncRunState.inProgress; }
void SetInProgress(bool inProgress) { syncRunState.inProgress = inProgress; }
QString ResultsFilename() { return syncRunState.resultsFilename; }
void SetResultsFilename(const QString& pathname) { syncRunState.resultsFilename = pathname; }
bool OperationComplete() { return syncRunState.operationComplete; }
void ClearOperationComplete() { syncRunState.operationComplete = false; }
void SetOperationComplete() {
    syncRunState.operationComplete = true;
    if (syncRunState.wait)
        syncRunState.wait->quit();
}

// The download's events and the progress window's Abort arrive through
// the event loop; the run's command lock keeps other commands from
// starting meanwhile.
void WaitForOperationComplete() {
    while (!syncRunState.operationComplete) {
        QEventLoop loop;
        syncRunState.wait = &loop;
        // Again every 250 ms, also when no event comes.
        QTimer::singleShot(250, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::AllEvents);
        syncRunState.wait = nullptr;
    }
}

QString DefaultResultsFilename() {
    return platform::sys::joinPath(platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases")),
                                   QStringLiteral("SyncAll.txt"));
}

void ResetSyncRunState() { syncRunState = SyncRunState(); }

} // namespace SyncAll
