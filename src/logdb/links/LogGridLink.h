#pragma once

#include "common/Link.h"

// What the log's code and the tab pages ask of the Log Page Display's log
// grid itself. The main window installs its own while it exists; until then
// the neutral bodies keep the last scroll so that it can be read back.
class LogGridLink {
public:
    virtual ~LogGridLink() = default;

    // Scrolls the log grid by columns and rows.
    virtual void ScrollLogGrid(int columns, int rows) {
        (void)columns;
        scrolledRows = rows;
    }
    // True while the log grid's pop-up menu is being raised by a right click.
    bool LogGridRightMouseActive() { return false; }

    int scrolledRows = 0;
};

namespace CorvelModule {
// The Log Page Display on its newest QSO: its first row when it runs newest
// first, else its last, with the log grid scrolled down to it (nothing when
// it shows no QSO).
void ShowNewestDisplayedQSO();
// The same from the QSL tab: the Log QSOs tab shown on the newest QSO, then
// the QSL tab again, without the offer to clear a filter on the way.
void ShowNewestOnLogQSOsTab();
} // namespace CorvelModule
