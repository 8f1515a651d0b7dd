#pragma once

#include "common/Link.h"

#include <QString>

// What the configuration's log-file commands ask of the main window beyond
// its command-in-progress flag and the Log Page Display's filter
// (logdb/ShellLink.h, logdb/LogDisplayFilterLink.h): the renumbering of the
// log's QSOs, which runs in the main window. The main window implements it;
// until it is installed nothing is renumbered.
class LogFileCommandsLink {
public:
    virtual ~LogFileCommandsLink() = default;
    // "Reset Unique #s": gives the open log's QSOs new numbers in begin-time
    // order, after the operator confirms.
    virtual void Resequence() {}
};
