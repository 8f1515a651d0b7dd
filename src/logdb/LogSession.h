#pragma once

#include "logdb/session/CommandLock.h"
#include "logdb/session/DisplayRecordsets.h"
#include "logdb/session/LogLifeCycle.h"

#include <QObject>

// The open log's session: what happens to the log and the program-wide state
// that goes with it, in three parts (logdb/session/): the log's life cycle
// (opened, closed, a QSO stored or deleted, a recompute, the status text and
// the log actions: lifeCycle()), the recordsets the windows' data controls
// are bound to with the Log Page Display's row (display()), and the command
// lock with the mouse pointer (lock()). The log's code drives them; the
// windows subscribe to their signals in their construction and set their own
// buttons and captions from them, so no lower area reaches a window's
// controls.
//
// One session serves the program (logSession()); a test installs its own
// with ScopedLogSession. Connections are direct: a signal runs its slots at
// the place it is emitted, in the order they were connected, and a slot
// must not depend on another slot of the same signal having run. Slots do
// not yield (no event loop turns inside them): the emitter may be in the
// middle of a loop over the log.
//
// The state keeps its last value with no window subscribed, so the log's
// code and its tests read it back without a main window.
class LogSession : public QObject {
    Q_OBJECT

public:
    explicit LogSession(QObject* parent = nullptr);
    ~LogSession() override;

    // True the first time the named subscriber asks of this session: an
    // area whose links are installed again does not subscribe twice.
    bool firstSubscription(const char* subscriber);

    LogLifeCycle& lifeCycle() { return lifeCycle_; }
    const LogLifeCycle& lifeCycle() const { return lifeCycle_; }
    DisplayRecordsets& display() { return display_; }
    const DisplayRecordsets& display() const { return display_; }
    CommandLock& lock() { return lock_; }
    const CommandLock& lock() const { return lock_; }

    // --- the calls and signals of before the split ------------------------
    // Each forwards to its part, and each signal repeats its part's, until
    // the callers are on the parts (h77h-rewrite.sh).
    static constexpr int kDefaultPointer = CommandLock::kDefaultPointer;
    static constexpr int kHourglass = CommandLock::kHourglass;
    using LogTablesStep = LogLifeCycle::LogTablesStep;
    using AwardDisplaysStep = LogLifeCycle::AwardDisplaysStep;
    using AwardFiltersStep = LogLifeCycle::AwardFiltersStep;
    class BulkOperation {
    public:
        explicit BulkOperation(LogSession& session) : operation_(session.display()) {}

    private:
        DisplayRecordsets::BulkOperation operation_;
    };
    void beginOpen(const QString& path) { lifeCycle_.beginOpen(path); }
    void endOpen(const QString& path) { lifeCycle_.endOpen(path); }
    void beginClose() { lifeCycle_.beginClose(); }
    void endClose() { lifeCycle_.endClose(); }
    bool logOpen() const { return lifeCycle_.logOpen(); }
    QString logPath() const { return lifeCycle_.logPath(); }
    void announceSettingsLoaded() { lifeCycle_.announceSettingsLoaded(); }
    void announceSettingsOpened() { lifeCycle_.announceSettingsOpened(); }
    void setLoadingLogSettings(bool loading) { lifeCycle_.setLoadingLogSettings(loading); }
    void announceStationCallsignFromLog() { lifeCycle_.announceStationCallsignFromLog(); }
    void announceDefaultCallsigns(const QString& path, bool fromLog) { lifeCycle_.announceDefaultCallsigns(path, fromLog); }
    void announceLogToSiblings() { lifeCycle_.announceLogToSiblings(); }
    void announceLogTablesReady(const QString& path) { lifeCycle_.announceLogTablesReady(path); }
    bool configureLogTables(const QString& path) { return lifeCycle_.configureLogTables(path); }
    void closeLogTables() { lifeCycle_.closeLogTables(); }
    void announceMyQTHsCounted(bool none) { lifeCycle_.announceMyQTHsCounted(none); }
    int addLogTablesStep(LogTablesStep step) { return lifeCycle_.addLogTablesStep(step); }
    int addAwardDisplaysStep(AwardDisplaysStep step) { return lifeCycle_.addAwardDisplaysStep(step); }
    int addAwardFiltersStep(AwardFiltersStep step) { return lifeCycle_.addAwardFiltersStep(step); }
    void removeStep(int id) { lifeCycle_.removeStep(id); }
    void bindAwardDisplays(const QString& path, qint16& state) { lifeCycle_.bindAwardDisplays(path, state); }
    void restoreAwardFilters() { lifeCycle_.restoreAwardFilters(); }
    void refillAwardModeFilters() { lifeCycle_.refillAwardModeFilters(); }
    void announceAwardTable(int award, bool present) { lifeCycle_.announceAwardTable(award, present); }
    void announceUserDigitalMode(const QString& mode) { lifeCycle_.announceUserDigitalMode(mode); }
    void announceQSOStored(qint64 rowid) { lifeCycle_.announceQSOStored(rowid); }
    void announceQSODeleted(qint64 rowid) { lifeCycle_.announceQSODeleted(rowid); }
    void startRecompute() { lifeCycle_.startRecompute(); }
    void endRecompute() { lifeCycle_.endRecompute(); }
    bool recomputeInProgress() const { return lifeCycle_.recomputeInProgress(); }
    void announceLogToEntityLookup(const QString& pathname) { lifeCycle_.announceLogToEntityLookup(pathname); }
    void announceLogToSpotCollector(const QString& pathname) { lifeCycle_.announceLogToSpotCollector(pathname); }
    void publishQSLMode(const QString& text) { lifeCycle_.publishQSLMode(text); }
    QString publishedQSLMode() const { return lifeCycle_.publishedQSLMode(); }
    void setStatusText(const QString& text) { lifeCycle_.setStatusText(text); }
    QString statusText() const { return lifeCycle_.statusText(); }
    void updateCaptureCaption() { lifeCycle_.updateCaptureCaption(); }
    void setLogActionsEnabled(bool enabled, const QString& reason) { lifeCycle_.setLogActionsEnabled(enabled, reason); }
    bool logActionsEnabled() const { return lifeCycle_.logActionsEnabled(); }
    QString logActionsReason() const { return lifeCycle_.logActionsReason(); }
    void setLogActions(const LogActions& actions) { lifeCycle_.setLogActions(actions); }
    const LogActions& logActions() const { return lifeCycle_.logActions(); }
    void bindDisplay(const dao::Recordset& rs) { display_.bindDisplay(rs); }
    dao::Recordset displayRecordset() const { return display_.displayRecordset(); }
    void nameDisplaySource(const QString& databaseName, const QString& recordSource) { display_.nameDisplaySource(databaseName, recordSource); }
    QString displayDatabaseName() const { return display_.displayDatabaseName(); }
    QString displayRecordSource() const { return display_.displayRecordSource(); }
    void replaceDisplay() { display_.replaceDisplay(); }
    void listDisplayItems(const QList<DisplayItemName>& items) { display_.listDisplayItems(items); }
    void announceQSOsChanged() { display_.announceQSOsChanged(); }
    void ignoreDisplayReposition(bool ignore) { display_.ignoreDisplayReposition(ignore); }
    bool displayRepositionIgnored() const { return display_.displayRepositionIgnored(); }
    void cancelRowChangeWork() { display_.cancelRowChangeWork(); }
    void settleRowChanges() { display_.settleRowChanges(); }
    void requestRowChangeWork() { display_.requestRowChangeWork(); }
    void setValidityChecking(bool enabled) { display_.setValidityChecking(enabled); }
    bool validityChecking() const { return display_.validityChecking(); }
    void setChronOrderDescending(bool descending) { display_.setChronOrderDescending(descending); }
    bool chronOrderDescending() const { return display_.chronOrderDescending(); }
    bool bulkOperationInProgress() const { return display_.bulkOperationInProgress(); }
    void bindMyQTHs(const dao::Recordset& rs) { display_.bindMyQTHs(rs); }
    dao::Recordset myQTHsRecordset() const { return display_.myQTHsRecordset(); }
    void nameMyQTHsSource(const QString& databaseName, const QString& recordSource) { display_.nameMyQTHsSource(databaseName, recordSource); }
    QString myQTHsDatabaseName() const { return display_.myQTHsDatabaseName(); }
    QString myQTHsRecordSource() const { return display_.myQTHsRecordSource(); }
    void announceMyQTHModified(bool modified) { display_.announceMyQTHModified(modified); }
    void setMyQTHFieldsEnabled(bool enabled) { display_.setMyQTHFieldsEnabled(enabled); }
    bool myQTHFieldsEnabled() const { return display_.myQTHFieldsEnabled(); }
    void SetCommandInProgress(bool inProgress) { lock_.SetCommandInProgress(inProgress); }
    bool commandInProgress() const { return lock_.commandInProgress(); }
    void SetCommandInProgressForScope(bool inProgress) { lock_.SetCommandInProgressForScope(inProgress); }
    quint64 commandLockTakes() const { return lock_.commandLockTakes(); }
    quint64 commandLockReleases() const { return lock_.commandLockReleases(); }
    bool takeCommandLock() { return lock_.takeCommandLock(); }
    void releaseCommandLock() { lock_.releaseCommandLock(); }
    bool takeSiblingCommandLock() { return lock_.takeSiblingCommandLock(); }
    bool releaseSiblingCommandLock() { return lock_.releaseSiblingCommandLock(); }
    bool siblingHoldsCommandLock() const { return lock_.siblingHoldsCommandLock(); }
    void SetMousePointer(int pointer) { lock_.SetMousePointer(pointer); }
    int mousePointer() const { return lock_.mousePointer(); }

signals:
    void logOpening(const QString& path);
    void logOpened(const QString& path);
    void logClosing();
    void logClosed();
    void logSettingsLoaded();
    void settingsTableOpened();
    void logSettingsLoadingChanged(bool loading);
    void stationCallsignFromLog();
    void defaultCallsignsRead(const QString& path, bool fromLog);
    void logAnnouncedToSiblings();
    void logTablesReady(const QString& path);
    void logTablesClosing();
    void myQTHsCounted(bool none);
    void awardModeFiltersRefilling();
    void awardTableChecked(int award, bool present);
    void userDigitalModeSettled(const QString& mode);
    void qsoStored(qint64 rowid);
    void qsoDeleted(qint64 rowid);
    void recomputeStarted();
    void recomputeEnded();
    void entityLookupLogNamed(const QString& pathname);
    void spotCollectorLogNamed(const QString& pathname);
    void qslModePublished(const QString& text);
    void statusTextChanged(const QString& text);
    void captureCaptionChanged();
    void logActionsEnabledChanged(bool enabled, const QString& reason);
    void logActionsChanged(const LogActions& actions);
    void displayReplaced();
    void displayItemsListed(const QList<DisplayItemName>& items);
    void displayBound();
    void displaySourceNamed();
    void qsosChanged();
    void rowChangeWorkCancelled();
    void rowChangesSettled();
    void rowChangeWorkRequested();
    void validityCheckingChanged(bool enabled);
    void bulkOperationStarted();
    void bulkOperationEnded();
    void myQTHsBound();
    void myQTHsSourceNamed();
    void myQTHModifiedChanged(bool modified);
    void myQTHFieldsEnabledChanged(bool enabled);
    void commandLockChanged(bool inProgress);
    void siblingCommandLockTaken();
    void mousePointerChanged(int pointer);

private:
    LogLifeCycle lifeCycle_;
    DisplayRecordsets display_;
    CommandLock lock_;
};

// The program's session, or the one a test installed.
LogSession& logSession();

// Installs a session for its lifetime and restores the previous one after
// it (tests).
class ScopedLogSession {
public:
    explicit ScopedLogSession(LogSession& session);
    ~ScopedLogSession();
    ScopedLogSession(const ScopedLogSession&) = delete;
    ScopedLogSession& operator=(const ScopedLogSession&) = delete;

private:
    LogSession* previous_;
};
