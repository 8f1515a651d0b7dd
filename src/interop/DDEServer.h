#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

// The hidden window through which the sibling applications drive the
// program: its text boxes are the items served to them. It is loaded by the
// DDE server's start-up and unloaded by its end.
class DDEServer : public platform::forms::Form {
public:
    DDEServer();

    // The main window's state as served: "0" normal, "1" minimized, "2" maximized.
    platform::forms::TextBox MainWindowState{client()};
    // The station's position as served: its grid square and its latitude and
    // longitude texts (the default QTH, or the default myQTH when one is set).
    platform::forms::TextBox MyGrid{client()};
    platform::forms::TextBox MyLatitude{client()};
    platform::forms::TextBox MyLongitude{client()};

    // The newest previous QSO with the callsign a sibling asked about (the
    // previous-QSO display writes them on such a request): its begin, its
    // frequency ("#,###,##0.000###"), band, mode, CQ zone and card status,
    // the number of previous QSOs; and, after every previous-QSO display,
    // how many of them repeat the Capture window's callsign, band and mode.
    platform::forms::TextBox LastQSODateTime{client()};
    platform::forms::TextBox LastQSOFreq{client()};
    platform::forms::TextBox LastQSOBand{client()};
    platform::forms::TextBox LastQSOMode{client()};
    platform::forms::TextBox LastQSOCQ{client()};
    platform::forms::TextBox LastQSOQSLRcvd{client()};
    platform::forms::TextBox LastQSOCount{client()};
    platform::forms::TextBox DupCount{client()};

    // The starter sibling's "shutdown": the program counts as terminating at
    // once and closes when the main window's shutdown timer fires
    // (SiblingCommandLink).
    void Shutdown();
};

// The window's one instance.
DDEServer& ddeServer();

namespace DDEServerModule {

// This program's index among the suite's applications.
inline constexpr int kThisProgramIndex = 1;

// Loads the hidden DDE server window and tells the digital-mode and the
// spot-collecting siblings, and the starter sibling unless it was told
// already in this run, that the program has started.
void Initialize();
// Tells the starter sibling that the program stops ("001stop") and unloads
// the hidden window; a failure is only logged.
void Terminate();
// Whether Initialize has run and Terminate has not.
bool Active();
// The module's state back to its start: not active, focus not declined (tests).
void ResetDDEServerState();

} // namespace DDEServerModule
