#pragma once

#include "common/Link.h"

// What the main window does as the links to the sibling applications come up
// and go down (DDEClientLinks.h): the pop-up menu items that need a sibling,
// the new-log notices sent a second after a link comes up, and the timer that
// retries a link that died. The main window implements it; until it is
// installed nothing follows the links.
class SiblingStatusLink {
public:
    virtual ~SiblingStatusLink() = default;
    // Sibling `index` (DDEClientModule::kQuindle, ...) came up or went down:
    // the menu items that need it (QSY for the transceiver control, Spot and
    // Spot Notes for the spot collector) follow; when it came up, the
    // entity-lookup and spot-collecting siblings are told the open log a
    // second later.
    virtual void ShowSiblingConnected(int index, bool connected) {
        (void)index;
        (void)connected;
    }
    // Runs DDEClientModule::RetryDeadServers once after the interval;
    // cancelling stops the pending run.
    virtual void ScheduleServerRetry(int milliseconds) { (void)milliseconds; }
    virtual void CancelServerRetry() {}
    // The digital-mode sibling came up: the user-defined items' settings are
    // conveyed to it 200 ms later.
    virtual void ConveyAllUDFSettings() {}
};
