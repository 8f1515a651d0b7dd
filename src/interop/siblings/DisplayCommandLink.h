#pragma once

#include "common/Link.h"

#include <QString>

// What the command server asks of the Log Page Display when a sibling's
// command reaches it and wants an answer: a sibling's filter, the newest
// QSO, the previous QSOs with a callsign for a sibling's search (the filter
// box, the current QSO's deletion and the previous QSOs shown go through
// InteropNotices). The main
// window installs its own; until then every body does nothing and answers
// false or empty, as for a program without that window. (Clearing the
// filter goes through logdb/links/LogDisplayFilterLink.h.)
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
    // With the Log Page Display sorted by time, brings the newest QSO into
    // view in that order; true when the display moved.
    virtual bool ShowNewestQSO() { return false; }
    // Shows the previous QSOs with the callsign for a sibling (the last of
    // them goes to the server's last-QSO items and is harvested), the row
    // and column changes ignored meanwhile; how many QSOs the display shows.
    virtual int ShowPrevQSOsForRequest(const QString& callsign) {
        (void)callsign;
        return 0;
    }
    // Item n of the last harvested previous QSO.
    virtual QString PrevQSOField(int item) {
        (void)item;
        return {};
    }
};
