#include "logdb/LogSession.h"

#include "logdb/LogFile.h"
#include "logdb/LogGridLink.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/forms/EventLoop.h"

#include <QVariant>

namespace {

LogSession* installedSession = nullptr;

// A data control's recordset replaced; an unset one closes the one bound.
void rebind(dao::Recordset& bound, const dao::Recordset& rs) {
    if (!rs.isOpen() && !(bound == rs))
        CorvelModule::CloseQuietly(bound);
    bound = rs;
}

} // namespace

LogSession::LogSession(QObject* parent) : QObject(parent) {}

LogSession::~LogSession() = default;

bool LogSession::firstSubscription(const char* subscriber) {
    if (property(subscriber).toBool())
        return false;
    setProperty(subscriber, true);
    return true;
}

void LogSession::beginOpen(const QString& path) {
    logPath_ = path;
    emit logOpening(path);
}

void LogSession::endOpen(const QString& path) {
    logOpen_ = true;
    logPath_ = path;
    emit logOpened(path);
}

void LogSession::beginClose() { emit logClosing(); }

void LogSession::endClose() {
    logOpen_ = false;
    logPath_.clear();
    emit logClosed();
}

void LogSession::replaceDisplay() { emit displayReplaced(); }

void LogSession::bindDisplay(const dao::Recordset& rs) {
    rebind(display_, rs);
    emit displayBound();
}

void LogSession::bindMyQTHs(const dao::Recordset& rs) {
    rebind(myQTHs_, rs);
    emit myQTHsBound();
}

void LogSession::setMyQTHFieldsEnabled(bool enabled) {
    myQTHFieldsEnabled_ = enabled;
    emit myQTHFieldsEnabledChanged(enabled);
}

void LogSession::nameMyQTHsSource(const QString& databaseName, const QString& recordSource) {
    myQTHsDatabase_ = databaseName;
    myQTHsSource_ = recordSource;
    emit myQTHsSourceNamed();
}

void LogSession::nameDisplaySource(const QString& databaseName, const QString& recordSource) {
    displayDatabase_ = databaseName;
    displaySource_ = recordSource;
    emit displaySourceNamed();
}

void LogSession::setValidityChecking(bool enabled) {
    validityChecking_ = enabled;
    emit validityCheckingChanged(enabled);
}

void LogSession::SetCommandInProgress(bool inProgress) {
    ++(inProgress ? commandLockTakes_ : commandLockReleases_);
    SetCommandInProgressForScope(inProgress);
}

void LogSession::SetCommandInProgressForScope(bool inProgress) {
    commandInProgress_ = inProgress;
    siblingHoldsLock_ = false;
    emit commandLockChanged(inProgress);
}

bool LogSession::takeCommandLock() {
    if (commandInProgress_)
        return false;
    SetCommandInProgress(true);
    return true;
}

bool LogSession::takeSiblingCommandLock() {
    if (!takeCommandLock())
        return false;
    siblingHoldsLock_ = true;
    emit siblingCommandLockTaken();
    return true;
}

bool LogSession::releaseSiblingCommandLock() {
    if (!siblingHoldsLock_)
        return false;
    SetCommandInProgress(false);
    return true;
}

void LogSession::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    emit mousePointerChanged(pointer);
}

void LogSession::startRecompute() {
    recomputeInProgress_ = true;
    emit recomputeStarted();
}

void LogSession::endRecompute() {
    recomputeInProgress_ = false;
    emit recomputeEnded();
}

void LogSession::setStatusText(const QString& text) {
    statusText_ = text;
    emit statusTextChanged(text);
}

void LogSession::setLogActionsEnabled(bool enabled, const QString& reason) {
    logActionsEnabled_ = enabled;
    logActionsReason_ = reason;
    emit logActionsEnabledChanged(enabled, reason);
}

void LogSession::setLogActions(const LogActions& actions) {
    logActions_ = actions;
    emit logActionsChanged(actions);
}

int LogSession::addLogTablesStep(LogTablesStep step) {
    logTablesSteps_.append({++lastStepId_, std::move(step)});
    return lastStepId_;
}

int LogSession::addAwardDisplaysStep(AwardDisplaysStep step) {
    awardDisplaysSteps_.append({++lastStepId_, std::move(step)});
    return lastStepId_;
}

int LogSession::addAwardFiltersStep(AwardFiltersStep step) {
    awardFiltersSteps_.append({++lastStepId_, std::move(step)});
    return lastStepId_;
}

void LogSession::removeStep(int id) {
    const auto added = [id](const auto& entry) { return entry.first == id; };
    logTablesSteps_.removeIf(added);
    awardDisplaysSteps_.removeIf(added);
    awardFiltersSteps_.removeIf(added);
}

// Each run goes over a copy of its steps, so that a step may add or take
// back steps without disturbing the run.
void LogSession::bindAwardDisplays(const QString& path, qint16& state) {
    const auto steps = awardDisplaysSteps_;
    for (const auto& [id, step] : steps)
        step(path, state);
}

bool LogSession::configureLogTables(const QString& path) {
    const auto steps = logTablesSteps_;
    for (const auto& [id, step] : steps)
        if (!step(path))
            return false;
    return true;
}

void LogSession::restoreAwardFilters() {
    const auto steps = awardFiltersSteps_;
    for (const auto& [id, step] : steps)
        step();
}

void LogSession::publishQSLMode(const QString& text) {
    publishedQSLMode_ = text;
    emit qslModePublished(text);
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
    dao::Recordset shown = logSession().displayRecordset();
    if (!shown.isOpen() || shown.recordCount() <= 0)
        return;
    if (logSession().chronOrderDescending()) {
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
