/*
 * Keeps the open log's state and passes its changes on as signals. Values are stored before the
 * signal goes out, so a directly connected slot already reads the new one. Steps added by other
 * areas sit in three lists and are called directly, in the order added, so that their results and
 * exceptions reach the caller.
 */
#include "logdb/session/LogLifeCycle.h"

LogLifeCycle::LogLifeCycle(QObject* parent) : QObject(parent) {}

LogLifeCycle::~LogLifeCycle() = default;

void LogLifeCycle::beginOpen(const QString& path) {
    // The path is set before the open has succeeded, so only logOpen_ tells whether a log is open.
    logPath_ = path;
    emit logOpening(path);
}

void LogLifeCycle::endOpen(const QString& path) {
    logOpen_ = true;
    logPath_ = path;
    emit logOpened(path);
}

// logOpen_ and logPath_ keep their values until endClose, so slots of logClosing can still read
// them.
void LogLifeCycle::beginClose() { emit logClosing(); }

void LogLifeCycle::endClose() {
    logOpen_ = false;
    logPath_.clear();
    emit logClosed();
}

int LogLifeCycle::addLogTablesStep(LogTablesStep step) {
    // One counter numbers the steps of all three lists, so removeStep can search each list by id
    // alone: a first tables step gets 1, a filters step added next gets 2.
    logTablesSteps_.append({++lastStepId_, std::move(step)});
    return lastStepId_;
}

int LogLifeCycle::addAwardDisplaysStep(AwardDisplaysStep step) {
    awardDisplaysSteps_.append({++lastStepId_, std::move(step)});
    return lastStepId_;
}

int LogLifeCycle::addAwardFiltersStep(AwardFiltersStep step) {
    awardFiltersSteps_.append({++lastStepId_, std::move(step)});
    return lastStepId_;
}

void LogLifeCycle::removeStep(int id) {
    const auto added = [id](const auto& entry) { return entry.first == id; };
    logTablesSteps_.removeIf(added);
    awardDisplaysSteps_.removeIf(added);
    awardFiltersSteps_.removeIf(added);
}

// Each run goes over a copy of its steps, so that a step may add or take
// back steps without disturbing the run.
void LogLifeCycle::bindAwardDisplays(const QString& path, qint16& state) {
    const auto steps = awardDisplaysSteps_;
    for (const auto& [id, step] : steps)
        step(path, state);
}

bool LogLifeCycle::configureLogTables(const QString& path) {
    // With no steps added the log is accepted.
    const auto steps = logTablesSteps_;
    for (const auto& [id, step] : steps)
        if (!step(path))
            return false;
    return true;
}

void LogLifeCycle::restoreAwardFilters() {
    const auto steps = awardFiltersSteps_;
    for (const auto& [id, step] : steps)
        step();
}

void LogLifeCycle::startRecompute() {
    recomputeInProgress_ = true;
    emit recomputeStarted();
}

void LogLifeCycle::endRecompute() {
    recomputeInProgress_ = false;
    emit recomputeEnded();
}

void LogLifeCycle::publishQSLMode(const QString& text) {
    publishedQSLMode_ = text;
    emit qslModePublished(text);
}

void LogLifeCycle::setStatusText(const QString& text) {
    statusText_ = text;
    emit statusTextChanged(text);
}

void LogLifeCycle::setLogActionsEnabled(bool enabled, const QString& reason) {
    logActionsEnabled_ = enabled;
    logActionsReason_ = reason;
    emit logActionsEnabledChanged(enabled, reason);
}

void LogLifeCycle::setLogActions(const LogActions& actions) {
    logActions_ = actions;
    emit logActionsChanged(actions);
}
