#include "mainwindow/frame/InstanceLock.h"

#include "common/ErrorLog.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace CorvelModule {

namespace {
std::unique_ptr<QLockFile>& instanceLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

QString InstanceLockPathname() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("Varnoke.lock"));
}

bool AcquireInstanceLock() {
    auto& lock = instanceLock();
    if (lock && lock->isLocked())
        return true;
    lock = std::make_unique<QLockFile>(InstanceLockPathname());
    // Held for the whole run: only a lock whose program has ended is stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return true;
    const bool heldElsewhere = lock->error() == QLockFile::LockFailedError;
    if (!heldElsewhere)
        // A lock that cannot be made at all does not keep the operator out.
        Common::WriteErrorLog(QStringLiteral("CorvelModule.AcquireInstanceLock: cannot use ") + lock->fileName());
    lock.reset();
    return !heldElsewhere;
}

void ReleaseInstanceLock() {
    auto& lock = instanceLock();
    if (lock)
        lock->unlock();
    lock.reset();
}

} // namespace CorvelModule
