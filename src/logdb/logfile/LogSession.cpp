#include "logdb/logfile/LogSession.h"

#include "logdb/logfile/LogFile.h"
#include "logdb/links/LogGridLink.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/forms/EventLoop.h"

#include <QVariant>

namespace {

LogSession* installedSession = nullptr;

} // namespace

LogSession::LogSession(QObject* parent) : QObject(parent) {}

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
