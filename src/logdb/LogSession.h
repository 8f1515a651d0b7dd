#pragma once

#include "platform/dao/Recordset.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

// Which of the main window's log actions are usable (set together by
// CorvelModule::EnableLogActions, LogFile.h).
struct LogActions {
    bool newCmd = false;         // "New"
    bool filterFrame = false;    // the filter buttons
    bool sortFrame = false;      // the sort buttons
    bool deleteCmd = false;      // "Delete"
    bool navigation = false;     // first, previous, next, last
    bool saveCmd = false;        // "Save" (element 0)
    bool revertCmd = false;      // "Undo"
    bool qslModeFrame = false;   // "QSL via"
    bool generateCmds = false;   // "Add Requested", "Add All"
    bool processPrinted = false; // " Update Log"
    bool exportCmd = false;      // start of an export
    bool syncAll = false;        // "Sync All" (elements 0 and 1)
    bool importCmd = false;      // start of an import
    bool operator==(const LogActions&) const = default;
};

// One item of the Log Page Display's fields, as the log's opening lists them
// for the windows that offer item names (the advanced filter's lists).
struct DisplayItemName {
    QString name;
    int item = 0;
    bool modifiable = false;
    bool operator==(const DisplayItemName&) const = default;
};

// The open log's session: what happens to the log (opened, closed, a QSO
// stored or deleted, a recompute) and the program-wide
// state that goes with it (the command lock, the mouse pointer, the status
// text, the log actions). The log's code drives it; the windows subscribe
// in their construction and set their own buttons and captions from its
// signals, so no lower area reaches a window's controls.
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
    // Mouse pointer values.
    static constexpr int kDefaultPointer = 0;
    static constexpr int kHourglass = 11;

    explicit LogSession(QObject* parent = nullptr);
    ~LogSession() override;

    // True the first time the named subscriber asks of this session: an
    // area whose links are installed again does not subscribe twice.
    bool firstSubscription(const char* subscriber);

    // --- the log's life cycle, as the log's open and close drive it -------
    // An open starts (logOpening) and succeeds (logOpened); a close starts
    // (logClosing) and ends (logClosed). A failed open ends with a close.
    void beginOpen(const QString& path);
    void endOpen(const QString& path);
    void beginClose();
    void endClose();
    // The Log Page Display's recordset was opened anew (a filter, a sort, a
    // resequence).
    void replaceDisplay();
    // The opening lists the Log Page Display's item names.
    void listDisplayItems(const QList<DisplayItemName>& items) { emit displayItemsListed(items); }
    // The open's settings of the log were read (the configuration windows
    // load the log's own values).
    void announceSettingsLoaded() { emit logSettingsLoaded(); }
    // The log's settings table is open: the QSL configuration window takes
    // the log's QRZ logbook keys from it.
    void announceSettingsOpened() { emit settingsTableOpened(); }
    // While the log's settings are loaded into the configuration windows,
    // their handlers do not store the changed values back in the log.
    void setLoadingLogSettings(bool loading) { emit logSettingsLoadingChanged(loading); }
    // The TQSL station location's callsign came from the log (the location
    // names "[NONE]"): the QSL configuration window says so.
    void announceStationCallsignFromLog() { emit stationCallsignFromLog(); }
    // The opening log names its own default callsigns (station, operator,
    // owner), or none: the configuration window's defaults follow.
    void announceDefaultCallsigns(const QString& path, bool fromLog) { emit defaultCallsignsRead(path, fromLog); }
    // The opening log is named to the sibling applications (when the open
    // was asked to tell them).
    void announceLogToSiblings() { emit logAnnouncedToSiblings(); }
    // The opening log's QSOs, settings and displays are in place: the areas
    // open their own tables in it (the QSL queue), before the log's caption
    // and current QSO are shown. A close lets go of them first
    // (logTablesClosing, emitted while the log is still open).
    void announceLogTablesReady(const QString& path) { emit logTablesReady(path); }
    // Before that, while the opening log is checked, the areas bring their
    // own tables in it to their current layout (their log tables steps, in
    // the order added): false when one of them refuses the log, and the
    // steps after it are not asked. A step's failure is thrown here.
    bool configureLogTables(const QString& path);
    void closeLogTables() { emit logTablesClosing(); }
    bool logOpen() const { return logOpen_; }
    QString logPath() const { return logPath_; }

    // --- the Log Page Display's recordset ---------------------------------
    // The recordset the display's data control is bound to (displayBound
    // follows); an unset recordset unbinds it after closing the one it was
    // bound to.
    void bindDisplay(const dao::Recordset& rs);
    dao::Recordset displayRecordset() const { return display_; }
    // The log and table the display's data control rebuilds its recordset
    // from (displaySourceNamed follows: a log just bound shows all its QSOs).
    void nameDisplaySource(const QString& databaseName, const QString& recordSource);
    QString displayDatabaseName() const { return displayDatabase_; }
    QString displayRecordSource() const { return displaySource_; }
    // While set, the display's row-change work skips its work (the log's
    // code moves the display's recordset row by row).
    void ignoreDisplayReposition(bool ignore) { displayRepositionIgnored_ = ignore; }
    bool displayRepositionIgnored() const { return displayRepositionIgnored_; }
    // The display's pending row-change work is void (rowChangeWorkCancelled),
    // or due now that the rows stopped moving (rowChangesSettled: the end of
    // a run over many QSOs, once it stopped ignoring the display's repositions).
    void cancelRowChangeWork() { emit rowChangeWorkCancelled(); }
    void settleRowChanges() { emit rowChangesSettled(); }
    // The display's row-change work is to run once the rows stop moving
    // (its timer started again: rowChangeWorkRequested).
    void requestRowChangeWork() { emit rowChangeWorkRequested(); }
    // Whether the current QSO's items are checked as the display moves
    // (off while a run over many QSOs writes them; validityCheckingChanged
    // follows every call).
    void setValidityChecking(bool enabled);
    bool validityChecking() const { return validityChecking_; }
    // The recordset the myQTHs tab's data control is bound to, and the log
    // and table it rebuilds it from (myQTHsBound, myQTHsSourceNamed follow),
    // as the display's.
    void bindMyQTHs(const dao::Recordset& rs);
    dao::Recordset myQTHsRecordset() const { return myQTHs_; }
    void nameMyQTHsSource(const QString& databaseName, const QString& recordSource);
    QString myQTHsDatabaseName() const { return myQTHsDatabase_; }
    QString myQTHsRecordSource() const { return myQTHsSource_; }
    // The myQTH shown has unsaved changes or not (the tab's Save follows,
    // while the myQTH has an ID).
    void announceMyQTHModified(bool modified) { emit myQTHModifiedChanged(modified); }
    // The myQTH editor's items usable or not (myQTHFieldsEnabledChanged
    // follows every call).
    void setMyQTHFieldsEnabled(bool enabled);
    bool myQTHFieldsEnabled() const { return myQTHFieldsEnabled_; }
    // The chronological order the Log Page Display's filters chose is
    // descending (kept as the display loads its filters).
    void setChronOrderDescending(bool descending) { chronOrderDescending_ = descending; }
    bool chronOrderDescending() const { return chronOrderDescending_; }

    // --- the command lock and the mouse pointer ---------------------------
    // The program's own operations take and give back the lock outright;
    // either settles whatever a sibling held. commandLockChanged is emitted
    // on every call, also when the value stays.
    void SetCommandInProgress(bool inProgress);
    bool commandInProgress() const { return commandInProgress_; }
    // How many times the lock has been taken and given back since the
    // session began (every SetCommandInProgress(true) and (false), also one
    // that keeps the value): a scope that found the lock held tells from them
    // whether its holder gave it up meanwhile (CommandInProgressScope). A
    // scope's own take and give-back go through SetCommandInProgressForScope,
    // which counts neither, so that a scope inside another is seen by the
    // outer one only through what ran inside it.
    void SetCommandInProgressForScope(bool inProgress);
    quint64 commandLockTakes() const { return commandLockTakes_; }
    quint64 commandLockReleases() const { return commandLockReleases_; }
    // Takes the lock unless it is held: false when it is.
    bool takeCommandLock();
    void releaseCommandLock() { SetCommandInProgress(false); }
    // A sibling application's "commandinprogress": takes the lock for the
    // sibling, false when it is held already (siblingCommandLockTaken then
    // follows commandLockChanged).
    bool takeSiblingCommandLock();
    // A sibling's "commandcomplete" or the end of its conversation: gives
    // back the lock only when a sibling holds it, never an operation of the
    // program's own; true when it did.
    bool releaseSiblingCommandLock();
    bool siblingHoldsCommandLock() const { return siblingHoldsLock_; }
    // mousePointerChanged is emitted on every call.
    void SetMousePointer(int pointer);
    int mousePointer() const { return mousePointer_; }

    // --- the Check Progress tab's recompute -------------------------------
    void startRecompute();
    void endRecompute();
    bool recomputeInProgress() const { return recomputeInProgress_; }

    // --- the log's QSOs ---------------------------------------------------
    void announceQSOStored(qint64 rowid) { emit qsoStored(rowid); }
    void announceQSODeleted(qint64 rowid) { emit qsoDeleted(rowid); }
    // A batch changed rows: the Log Page Display's grid reads its rows
    // again, once.
    void announceQSOsChanged() { emit qsosChanged(); }

    // The log's myQTHs were counted: none, or some (the configuration
    // window's "no myQTHs" label follows).
    void announceMyQTHsCounted(bool none) { emit myQTHsCounted(none); }

    // --- the open's steps the higher areas take ----------------------------
    // A step of the open that answers it (a result, a failure) is a call the
    // higher area adds, not a signal: it returns what the open needs and
    // throws what failed, which reaches the open as thrown, so the open
    // reports it at its state. An area adds its steps once (in its links,
    // under firstSubscription); each kind runs in the order added, and a
    // step that throws ends its kind's run. The id an add returns takes the
    // step back (removeStep).
    using LogTablesStep = std::function<bool(const QString& path)>;
    using AwardDisplaysStep = std::function<void(const QString& path, qint16& state)>;
    using AwardFiltersStep = std::function<void()>;
    int addLogTablesStep(LogTablesStep step);
    int addAwardDisplaysStep(AwardDisplaysStep step);
    int addAwardFiltersStep(AwardFiltersStep step);
    void removeStep(int id);
    // The award window's displays bound to the opening log's progress
    // tables, the opening's state numbers set in `state` as the steps pass;
    // its status filters restored from the registry; the DXCC display's mode
    // filter refilled once the log's digital mode is settled.
    void bindAwardDisplays(const QString& path, qint16& state);
    void restoreAwardFilters();
    void refillAwardModeFilters() { emit awardModeFiltersRefilling(); }
    // One award's progress table (an AwardTables::Award) is looked for in
    // the opening log (present false) and found (present true): the
    // configuration window's "Realtime Award Progress" box follows, set
    // without its click handling, and its display is offered only once the
    // table is found.
    void announceAwardTable(int award, bool present) { emit awardTableChecked(award, present); }
    // The log's user digital mode, settled against its DXCC progress table:
    // the configuration window's user mode selector shows it (without its
    // click handling), and the award check of that mode names it.
    void announceUserDigitalMode(const QString& mode) { emit userDigitalModeSettled(mode); }

    // --- what the sibling programs are told -------------------------------
    // The log the entity-lookup sibling or the spot collector is to show
    // ("" none, as while the progress is rebuilt).
    void announceLogToEntityLookup(const QString& pathname) { emit entityLookupLogNamed(pathname); }
    void announceLogToSpotCollector(const QString& pathname) { emit spotCollectorLogNamed(pathname); }
    // The current QSL destination as decimal text, served to the siblings
    // (qslModePublished follows every call).
    void publishQSLMode(const QString& text);
    QString publishedQSLMode() const { return publishedQSLMode_; }

    // --- the main window's status text and log actions --------------------
    // The status text the main window's caption shows, or empty for the
    // open log's state; statusTextChanged is emitted on every call.
    void setStatusText(const QString& text);
    QString statusText() const { return statusText_; }
    // The Capture window's caption is to be built anew (its clock, the
    // open log's state).
    void updateCaptureCaption() { emit captureCaptionChanged(); }
    // Whether the log actions are usable, and why not when they are not.
    void setLogActionsEnabled(bool enabled, const QString& reason);
    bool logActionsEnabled() const { return logActionsEnabled_; }
    QString logActionsReason() const { return logActionsReason_; }
    // logActionsChanged is emitted on every call.
    void setLogActions(const LogActions& actions);
    const LogActions& logActions() const { return logActions_; }

signals:
    void logOpening(const QString& path);
    void logOpened(const QString& path);
    void logClosing();
    void logClosed();
    void displayReplaced();
    void logSettingsLoaded();
    void settingsTableOpened();
    void logSettingsLoadingChanged(bool loading);
    void stationCallsignFromLog();
    void defaultCallsignsRead(const QString& path, bool fromLog);
    void logAnnouncedToSiblings();
    void logTablesReady(const QString& path);
    void logTablesClosing();
    void displayItemsListed(const QList<DisplayItemName>& items);
    void displayBound();
    void displaySourceNamed();
    void myQTHsBound();
    void myQTHsSourceNamed();
    void myQTHModifiedChanged(bool modified);
    void myQTHFieldsEnabledChanged(bool enabled);
    void rowChangeWorkCancelled();
    void rowChangesSettled();
    void rowChangeWorkRequested();
    void validityCheckingChanged(bool enabled);
    void commandLockChanged(bool inProgress);
    void siblingCommandLockTaken();
    void mousePointerChanged(int pointer);
    void recomputeStarted();
    void recomputeEnded();
    void qsoStored(qint64 rowid);
    void qsoDeleted(qint64 rowid);
    void qsosChanged();
    void myQTHsCounted(bool none);
    void statusTextChanged(const QString& text);
    void captureCaptionChanged();
    void logActionsEnabledChanged(bool enabled, const QString& reason);
    void logActionsChanged(const LogActions& actions);
    void awardModeFiltersRefilling();
    void awardTableChecked(int award, bool present);
    void userDigitalModeSettled(const QString& mode);
    void entityLookupLogNamed(const QString& pathname);
    void spotCollectorLogNamed(const QString& pathname);
    void qslModePublished(const QString& text);

private:
    bool logOpen_ = false;
    QString logPath_;
    dao::Recordset display_;
    QString displayDatabase_;
    QString displaySource_;
    dao::Recordset myQTHs_;
    QString myQTHsDatabase_;
    QString myQTHsSource_;
    bool myQTHFieldsEnabled_ = false;
    bool displayRepositionIgnored_ = false;
    bool validityChecking_ = true;
    bool chronOrderDescending_ = false;
    bool commandInProgress_ = false;
    quint64 commandLockTakes_ = 0;
    quint64 commandLockReleases_ = 0;
    bool siblingHoldsLock_ = false;
    int mousePointer_ = kDefaultPointer;
    bool recomputeInProgress_ = false;
    QString statusText_;
    bool logActionsEnabled_ = false;
    QString logActionsReason_;
    LogActions logActions_;
    QString publishedQSLMode_;
    int lastStepId_ = 0;
    QList<std::pair<int, LogTablesStep>> logTablesSteps_;
    QList<std::pair<int, AwardDisplaysStep>> awardDisplaysSteps_;
    QList<std::pair<int, AwardFiltersStep>> awardFiltersSteps_;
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
