#pragma once

#include "common/Link.h"

#include <QString>

// What the configuration's log-file commands ask of the main window beyond
// its command-in-progress flag and sort (logdb/ShellLink.h, logdb/LogDisplayLink.h): the Log
// Page Display's filter, cleared before another log opens, and the
// renumbering of the log's QSOs, which runs in the main window. The main
// window implements it; until it is installed there is no filter and
// nothing is renumbered.
class LogFileCommandsLink {
public:
    virtual ~LogFileCommandsLink() = default;
    // The filter of the Log Page Display's recordset; empty without a log.
    virtual QString GetLogFilter() { return {}; }
    // Shows the whole log again in the Log Page Display.
    virtual void FilterClear() {}
    // "Reset Unique #s": gives the open log's QSOs new numbers in begin-time
    // order, after the operator confirms.
    virtual void Resequence() {}
};
