#pragma once

#include "common/Link.h"

#include <QString>

// What the command server asks of the Log Page Display when a sibling's
// command reaches it and wants an answer: a sibling's filter, the items of
// the previous QSO a sibling's search harvested (the filter box, the current
// QSO's deletion, the previous QSOs shown and the newest QSO brought into
// view go through InteropNotices; whether the display moved and how many
// QSOs it shows are read from the log's display). The main window installs
// its own; until then every body does nothing and answers false or empty,
// as for a program without that window. (Clearing the filter goes through
// logdb/links/LogDisplayFilterLink.h.)
class DisplayCommandLink {
public:
    virtual ~DisplayCommandLink() = default;

    // Applies a sibling's filter (the filter macro language) to the Log
    // Page Display under its caption; false when it was refused.
    virtual bool FilterLog(const QString& expression, const QString& caption) {
        (void)expression;
        (void)caption;
        return false;
    }
    // Item n of the last harvested previous QSO.
    virtual QString PrevQSOField(int item) {
        (void)item;
        return {};
    }
};
