#pragma once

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

// The open log's life cycle: its open and close with the steps the higher
// areas add to them, what the open reads and tells (the log's settings, its
// award tables, the sibling programs), a QSO stored or deleted, a recompute,
// and what the windows show of the log's state (the status text, the log
// actions, the QSL destination served to the siblings). The log's code
// drives it; the windows follow its signals. The log session owns it
// (logSession().lifeCycle()).
class LogLifeCycle : public QObject {
    Q_OBJECT

public:
    explicit LogLifeCycle(QObject* parent = nullptr);
    ~LogLifeCycle() override;

    // --- the open and the close --------------------------------------------
    // An open starts (logOpening) and succeeds (logOpened); a close starts
    // (logClosing) and ends (logClosed). A failed open ends with a close.
    void beginOpen(const QString& path);
    void endOpen(const QString& path);
    void beginClose();
    void endClose();
    // The opening log's QSO recordsets are open and the log counts as open,
    // before its display is bound (the configuration window's "Open"
    // command offers no second opening from here on).
    void announceQSORecordsetsOpen() { emit qsoRecordsetsOpened(); }
    bool logOpen() const { return logOpen_; }
    QString logPath() const { return logPath_; }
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
    // The log's myQTHs were counted: none, or some (the configuration
    // window's "no myQTHs" label follows).
    void announceMyQTHsCounted(bool none) { emit myQTHsCounted(none); }

    // --- the open's steps the higher areas take ----------------------------
    // A step of the open that answers it (a result, a failure) is a call the
    // higher area adds, not a signal: it returns what the open needs and
    // throws what failed, which reaches the open as thrown, so the open
    // reports it at its state. An area adds its steps once (in its links,
    // under LogSession::firstSubscription); each kind runs in the order
    // added, and a step that throws ends its kind's run. The id an add
    // returns takes the step back (removeStep).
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
    // A tracked award's rebuilt display (an AwardTables::Award other than
    // DXCC) is laid out again at the end of a full recompute: its tab shows
    // its grid, filter panel and award caption again, as the configuration
    // window's tracking switch shows them.
    void announceAwardDisplayShown(int award) { emit awardDisplayShown(award); }

    // --- the log's QSOs and the Check Progress tab's recompute -------------
    void announceQSOStored(qint64 rowid) { emit qsoStored(rowid); }
    void announceQSODeleted(qint64 rowid) { emit qsoDeleted(rowid); }
    void startRecompute();
    void endRecompute();
    bool recomputeInProgress() const { return recomputeInProgress_; }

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
    void qsoRecordsetsOpened();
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
    void awardDisplayShown(int award);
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

private:
    bool logOpen_ = false;
    QString logPath_;
    bool recomputeInProgress_ = false;
    QString publishedQSLMode_;
    QString statusText_;
    bool logActionsEnabled_ = false;
    QString logActionsReason_;
    LogActions logActions_;
    int lastStepId_ = 0;
    QList<std::pair<int, LogTablesStep>> logTablesSteps_;
    QList<std::pair<int, AwardDisplaysStep>> awardDisplaysSteps_;
    QList<std::pair<int, AwardFiltersStep>> awardFiltersSteps_;
};
