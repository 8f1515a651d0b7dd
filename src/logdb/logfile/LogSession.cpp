#include "logdb/logfile/LogSession.h"

#include "logdb/logfile/LogCache.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/LogGridLink.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/forms/EventLoop.h"
#include "platform/dao/Memory.h"

#include <QVariant>

namespace {

LogSession* installedSession = nullptr;

// What the Log Page Display and a save or two read stays in the cache.
constexpr qint64 kKeptCacheBytes = qint64(16) << 20;

} // namespace

LogSession::LogSession(QObject* parent) : QObject(parent) {
    // The end of every command (the lock going from held to free: a scope
    // inside a command puts back the lock it found, and does not end it)
    // gives back the log's page cache.
    connect(&lock_, &CommandLock::commandLockChanged, this, [held = false](bool inProgress) mutable {
        const bool ended = held && !inProgress;
        held = inProgress;
        if (ended)
            CorvelModule::GiveBackLogCache();
    });
}

LogSession::~LogSession() = default;

bool LogSession::firstSubscription(const char* subscriber) {
    if (property(subscriber).toBool())
        return false;
    setProperty(subscriber, true);
    return true;
}

LogSession& logSession() {
    if (installedSession)
        return *installedSession;
    static LogSession program;
    return program;
}

ScopedLogSession::ScopedLogSession(LogSession& session) : previous_(installedSession) { installedSession = &session; }

ScopedLogSession::~ScopedLogSession() { installedSession = previous_; }

void CorvelModule::GiveBackLogCache() {
    try {
        const dao::Database db = GetLogDatabase();
        if (db.isOpen())
            dao::releaseCacheOver(db, kKeptCacheBytes);
    } catch (const std::exception&) {
    }
}

void CorvelModule::ShowNewestDisplayedQSO() {
    dao::Recordset shown = logSession().display().displayRecordset();
    if (!shown.isOpen() || shown.recordCount() <= 0)
        return;
    if (logSession().display().chronOrderDescending()) {
        shown.moveFirst();
    } else {
        shown.moveLast();
        Link<LogGridLink>::current().ScrollLogGrid(0, shown.recordCount() + 1);
    }
}

void CorvelModule::ShowNewestOnLogQSOsTab() {
    shellNotices().setReportFilterOnTabSelect(false);
    shellNotices().showTab(0);
    ShowNewestDisplayedQSO();
    shellNotices().showTab(1);
    platform::forms::doEvents();
    shellNotices().setReportFilterOnTabSelect(true);
}
