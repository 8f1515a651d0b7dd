#pragma once

// The links the award tracking window asks of the windows above it, as
// neutral fakes that keep what they are told (the checks, the Log Page
// Display, its filters, the shell) and a fresh log session, installed for
// the fixture's lifetime.
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"

namespace testsupport {

struct AwardWindowLinks {
    static inline CheckProgressLink checks;
    ScopedLink<CheckProgressLink> checksLink{checks};
    LogDisplayLink logDisplay;
    ScopedLink<LogDisplayLink> logDisplayLink{logDisplay};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    LogDisplayFilterLink logFilters;
    ScopedLink<LogDisplayFilterLink> logFiltersLink{logFilters};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
};

} // namespace testsupport
