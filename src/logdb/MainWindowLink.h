#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// What the log's code asks of the main window: its command-in-progress flag
// and mouse pointer, the data controls of the Log Page Display and of the
// myQTH display, the log grid, the QSO item boxes, the log actions, the QSL
// tab's labels and the commands it runs on the log's behalf. The main window
// installs its own link; until it does (and in headless runs) the default
// link keeps the values so that they can be read back.
namespace CorvelModule {

// Which of the main window's log actions are usable (set together by
// EnableLogActions).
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

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // Mouse pointer values.
    static constexpr int vbDefault = 0;
    static constexpr int vbHourglass = 11;
    // QSL destinations of the QSL tab (CorvelMain.QSLMode).
    static constexpr int kQSLModeEQSL = 3;
    static constexpr int kQSLModeLotW = 4;
    static constexpr int kQSLModeClubLog = 9;
    static constexpr int kQSLModeQRZ = 10;

    // ---- Shell
    virtual void SetCommandInProgress(bool inProgress) { commandInProgress = inProgress; }
    virtual bool MainCommandInProgress() { return commandInProgress; }
    virtual void SetMousePointer(int pointer) { mousePointer = pointer; }
    // True while the main window's start-up sequence runs.
    virtual bool GetInitializing() { return initializing; }
    // The log-actions state (enabled, reason) the main window keeps.
    virtual void SetLogActionsEnabled(bool enabled, const QString& reason) {
        logActionsEnabled = enabled;
        logActionsReason = reason;
    }
    // Caption: the program, the log's file name and its QSO count (empty
    // text), or the program followed by the text.
    virtual void UpdateCaption(const QString& text) { caption = text; }

    // ---- Log Page Display: data controls and grid
    // While set, the Log Page Display's row-change processing skips its work.
    virtual void IgnoreLogReposition(bool ignore) { ignoreLogReposition = ignore; }
    // Cancels the pending row-change work (its timer).
    virtual void StopRowChangeLookupTimer() { ++rowChangeTimerStops; }
    // Binds the data control to the recordset; an unset recordset unbinds it
    // after closing the one it was bound to.
    virtual void SetLogPosition(const dao::Recordset& rs);
    virtual dao::Recordset LogPositionRecordset() { return logPosition; }
    // The data control's DatabaseName and RecordSource (what its refresh
    // rebuilds its recordset from).
    virtual void SetLogPositionDatabaseName(const QString& databaseName) { logPositionDatabase = databaseName; }
    virtual void SetLogPositionRecordSource(const QString& recordSource) { logPositionSource = recordSource; }
    virtual void SetQTHPosition(const dao::Recordset& rs);
    virtual dao::Recordset QTHPositionRecordset() { return qthPosition; }
    virtual void SetQTHPositionSource(const QString& databaseName, const QString& recordSource) {
        qthPositionDatabase = databaseName;
        qthPositionSource = recordSource;
    }
    // Per-row styling of the log grid on or off.
    virtual void SetLogGridRowStyle(bool on) { logGridRowStyle = on; }
    // Row styling on while duplicates are highlighted or the LoTW and eQSL
    // status is shown (the configuration window's options).
    virtual void UpdateFetchRowStyleEnable();
    virtual void RefreshLogGrid() { ++logGridRefreshes; }
    // Scrolls the log grid by columns and rows.
    virtual void ScrollLogGrid(int columns, int rows) {
        (void)columns;
        scrolledRows = rows;
    }
    // The 1-based position of the current QSO, or "".
    virtual void SetAbsoluteNumber(const QString& text) { absoluteNumber = text; }
    virtual void UpdatePopupLogMenu() {}
    // The "last QSO" command: saves a modified current QSO, then moves the
    // display to its last row.
    virtual void LogLastCmd_Click();
    virtual void InitializeLogLayout() {}
    virtual void FormatLogGrid() {}
    // Saves the log grid's column order.
    virtual void SaveLogOrder() {}
    // Re-applies the display's sort as the sort buttons say.
    virtual void RestoreSort(bool noFocus) { (void)noFocus; }

    // ---- QSO item boxes and the current QSO
    virtual void SetFieldEnable(bool enabled) { fieldsEnabled = enabled; }
    virtual bool QSOModified() { return qsoModified; }
    virtual void InitializePrevFieldValues() {}
    virtual void SavePrevFieldValues() {}
    virtual void ResetOriginalValues() {}
    // The "New" command: a new, empty current QSO.
    virtual void NewCmd_Click() {}
    virtual void SetDefaultFocus() {}
    virtual void FocusOnDefaultSpecifiedLabel() {}
    virtual void InitializeQSLRcvdCombo() {}
    // Stores the current, edited row of a recordset over QSOs: the QSL and
    // service dates that hold none become "4000-01-01", the zones CQZ and
    // ITUZ whole numbers without leading zeros (0 becomes empty), then the
    // update. A failure is reported and passed on; the row stays in its
    // edit mode, not stored.
    virtual void UpdateQSORecordset(dao::Recordset& qsoRecordset);

    // ---- Log actions
    virtual void SetLogActions(const LogActions& actions) { logActions = actions; }
    virtual bool QSLModeFrameEnabled() { return logActions.qslModeFrame; }

    // ---- QSL tab
    // The selected QSL destination (0-10).
    virtual int QSLModeIndex() { return qslMode; }
    // Selects the destination and runs its click handling.
    virtual void SelectQSLMode(int index) { qslMode = index; }
    // The Get QSL Date and Get QSO Date labels (already formatted);
    // keepQSO leaves the second as it is.
    virtual void SetQSLDates(const QString& qslDate, const QString& qsoDate, bool keepQSO) {
        getQSLDate = qslDate;
        if (!keepQSO)
            getQSODate = qsoDate;
    }
    virtual void SetOQRSDate(const QString& text) { getOQRSDate = text; }
    virtual void SetUploadStationCallsign(const QString& call) { uploadStationCallsign = call; }

    // ---- my QTHs tab
    virtual void SetQTHModified(bool modified) { qthModified = modified; }
    virtual void SetQTHFieldEnable(bool enabled) { qthFieldsEnabled = enabled; }
    virtual void FormatQTHGrid() {}
    virtual void InitializeQTHList() {}
    virtual void SyncMyQTHCombo() {}
    virtual void SaveQTHOrder() {}

    // While set (the award window's "All" commands reset their boxes), the
    // award window's status boxes do not filter its displays again.
    virtual bool GetIgnoreProgressFilterFlag() { return ignoreProgressFilter; }

    // ---- Check Progress tab
    // Selects the Check Progress tab and runs the recompute at once, without
    // its question, in its plain variant.
    virtual void RunRecomputeNow() { ++recomputeRuns; }

    // ---- System
    // Which siblings run: "D" the entity-lookup sibling, "S" the spot collector.
    virtual QString GetRunningApps();

    bool commandInProgress = false;
    int mousePointer = vbDefault;
    bool initializing = false;
    bool logActionsEnabled = false;
    QString logActionsReason;
    QString caption;
    bool ignoreLogReposition = false;
    int rowChangeTimerStops = 0;
    bool logGridRowStyle = false;
    int logGridRefreshes = 0;
    int scrolledRows = 0;
    QString absoluteNumber;
    bool fieldsEnabled = false;
    bool qsoModified = false;
    LogActions logActions;
    int qslMode = 0;
    QString getQSLDate;
    QString getQSODate;
    QString getOQRSDate;
    QString uploadStationCallsign;
    bool qthModified = false;
    bool qthFieldsEnabled = false;
    int recomputeRuns = 0;
    bool ignoreProgressFilter = false;
    dao::Recordset logPosition;
    QString logPositionDatabase;
    QString logPositionSource;
    dao::Recordset qthPosition;
    QString qthPositionDatabase;
    QString qthPositionSource;

    static MainWindowLink& current();
    // Installs a link (nullptr restores the default); the caller keeps ownership.
    static void install(MainWindowLink* link);
    // The installed link, nullptr while the default one serves.
    static MainWindowLink* installedLink();
};

} // namespace CorvelModule
