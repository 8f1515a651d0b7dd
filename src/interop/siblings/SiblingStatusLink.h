#pragma once

#include "common/Link.h"

// What the main window does as the links to the sibling applications come up
// and go down (DDEClientLinks.h): the timer that retries a link that died and
// the user-defined items conveyed to the digital-mode sibling (what follows a
// link's state is told through InteropNotices::siblingConnectionChanged). The
// main window implements it; until it is installed nothing follows the links.
class SiblingStatusLink {
public:
    virtual ~SiblingStatusLink() = default;
    // Runs DDEClientModule::RetryDeadServers once after the interval;
    // cancelling stops the pending run.
    virtual void ScheduleServerRetry(int milliseconds) { (void)milliseconds; }
    virtual void CancelServerRetry() {}
    // The digital-mode sibling came up: the user-defined items' settings are
    // conveyed to it 200 ms later.
    virtual void ConveyAllUDFSettings() {}
};
