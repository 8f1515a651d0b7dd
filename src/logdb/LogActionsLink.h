#pragma once

#include "common/Link.h"

#include <QString>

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

// What the log's code asks of the main window's log actions. The main
// window installs its own while it exists; until then the neutral bodies
// keep the values so that they can be read back.
class LogActionsLink {
public:
    virtual ~LogActionsLink() = default;

    // The log-actions state (enabled, reason for refusals) the main window keeps.
    virtual void SetLogActionsEnabled(bool enabled, const QString& reason) {
        logActionsEnabled = enabled;
        logActionsReason = reason;
    }
    virtual void SetLogActions(const LogActions& actions) { logActions = actions; }
    virtual bool QSLModeFrameEnabled() { return logActions.qslModeFrame; }

    bool logActionsEnabled = false;
    QString logActionsReason;
    LogActions logActions;
};
