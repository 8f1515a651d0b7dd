#pragma once

#include "common/Link.h"

#include "platform/ui/Dialogs.h"

// What the configuration window's Log Page Display page reads of the main
// window's Log Page Display: the layout's last row and the fonts of the log
// grid and the log panels. What the page tells the Log Page Display to do
// goes through ConfigNotices. The main window implements it; until it is
// installed the layout is empty and the fonts are the defaults.
class LogLayoutLink {
public:
    virtual ~LogLayoutLink() = default;
    // The index of the layout's last row.
    virtual int LogLayoutUpperBound() { return 0; }
    // The log grid's font, and the log panels' (that of the Call item box).
    struct LogFonts {
        platform::FontChoice grid;
        platform::FontChoice panel;
    };
    virtual LogFonts CurrentLogFonts() { return {}; }
};
