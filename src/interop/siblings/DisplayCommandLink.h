#pragma once

#include "common/Link.h"

#include <QString>

// What the command server asks of the Log Page Display when a sibling's
// command reaches it: the filter box, a sibling's filter, the newest QSO,
// the current QSO's deletion and the previous QSOs with a callsign. The main
// window installs its own; until then every body does nothing and answers
// false or empty, as for a program without that window. (Clearing the
// filter goes through logdb/links/LogDisplayFilterLink.h.)
class DisplayCommandLink {
public:
    virtual ~DisplayCommandLink() = default;

    // The main window's filter box.
    virtual void SetFilterField(const QString& text) { (void)text; }
    // Applies a sibling's filter (the filter macro language) to the Log
    // Page Display under its caption; false when it was refused.
    virtual bool FilterLog(const QString& expression, const QString& caption) {
        (void)expression;
        (void)caption;
        return false;
    }
    // The Log Page Display is sorted by time; descending tells the direction.
    virtual bool SortedByTime(bool& descending) {
        descending = false;
        return false;
    }
    // Brings the newest QSO into view in the time order; true when the display moved.
    virtual bool ShowNewestQSO(bool descending) {
        (void)descending;
        return false;
    }
    // Deletes the current QSO without asking.
    virtual void DeleteCurrentQSO() {}
    // Shows the QSOs logged with the callsign (entity lookups off meanwhile).
    virtual void ShowPrevQSOs(const QString& callsign) { (void)callsign; }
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
