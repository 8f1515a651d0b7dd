#pragma once

#include "interop/dde/DDEServerModule.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <functional>

// The hidden window through which the sibling applications drive the
// program: its text boxes are the items of the DDE topic "DDEServer", read
// by the siblings or kept under their links, and its execute handler takes
// their commands. It is loaded by the DDE server's start-up and unloaded by
// its end; it is never shown.
class DDEServer : public platform::forms::Form {
public:
    DDEServer();

    using TextBox = platform::forms::TextBox;

    // The callbook record of the last looked-up callsign and its error text.
    TextBox CallbookName{client()};
    TextBox CallbookAddress{client()};
    TextBox CallbookQTH{client()};
    TextBox CallbookCounty{client()};
    TextBox CallbookState{client()};
    TextBox CallbookProvince{client()};
    TextBox CallbookGrid{client()};
    TextBox CallbookGrid2{client()};
    TextBox CallbookGrid3{client()};
    TextBox CallbookGrid4{client()};
    TextBox CallbookLatitude{client()};
    TextBox CallbookLongitude{client()};
    TextBox CallbookEmail{client()};
    TextBox CallbookWeb{client()};
    TextBox CallbookError{client()};
    // Entity, zones, references, route, membership and need of the last
    // looked-up callsign; UDF 0-7 are served as "UDF0" to "UDF7".
    TextBox DXCCPrefix{client()};
    TextBox DXCCID{client()};
    TextBox Cont{client()};
    TextBox CQ{client()};
    TextBox ITU{client()};
    TextBox IOTA{client()};
    TextBox Region{client()};
    TextBox ARRLSection{client()};
    TextBox WPX{client()};
    TextBox SpecialCallsignTags{client()};
    TextBox SOTA{client()};
    TextBox POTA{client()};
    TextBox QSLVia{client()};
    TextBox LotW{client()};
    TextBox eQSL{client()};
    TextBox Needed{client()};
    platform::forms::ControlArray<TextBox> UDF;
    // The last search: its callsign, its result and the completion mark.
    TextBox LookupCallsign{client()};
    TextBox LookupResults{client()};
    TextBox SearchComplete{client()};

    // The main window's state as served: "0" normal, "1" minimized, "2" maximized.
    TextBox MainWindowState{client()};
    // The station's position as served: its grid square, latitude and
    // longitude texts and location details (the default QTH, or the
    // default myQTH when one is set).
    TextBox MyGrid{client()};
    TextBox MyLatitude{client()};
    TextBox MyLongitude{client()};
    TextBox MyQTHInfo{client()};

    // The newest previous QSO with the callsign a sibling asked about (the
    // previous-QSO display writes them on such a request): its begin, its
    // frequency ("#,###,##0.000###"), band, mode, CQ zone and card status,
    // the number of previous QSOs; and, after every previous-QSO display,
    // how many of them repeat the Capture window's callsign, band and mode.
    TextBox LastQSODateTime{client()};
    TextBox LastQSOFreq{client()};
    TextBox LastQSOBand{client()};
    TextBox LastQSOMode{client()};
    TextBox LastQSOCQ{client()};
    TextBox LastQSOQSLRcvd{client()};
    TextBox LastQSOCount{client()};
    TextBox DupCount{client()};

    // A spot for the spot-collecting sibling; SpotCmd goes up by one
    // (modulo 1000) after the other five are written.
    TextBox SpotCall{client()};
    TextBox SpotFreq{client()};
    TextBox SpotMode{client()};
    TextBox SpotNotes{client()};
    TextBox SpotKind{client()};
    TextBox SpotCmd{client()};
    // The current QSL destination 0-10.
    TextBox QSLMode{client()};
    // The answer of "getprogress": "?", "F", "U" or "W".
    TextBox Progress{client()};
    // Served empty.
    TextBox State{client()};
    TextBox Grid{client()};

    // The client end of the start and stop notices.
    platform::forms::Label DDEStart{client()};

    // Drains the command queue 250 ms after it was armed.
    platform::forms::Timer DDEQueueTimer{250, false};
    // Shows the not-logged message 100 ms after a remote QSO was not logged
    // (one notice for the QSOs that failed meanwhile).
    platform::forms::Timer NotLoggedTimer{100, false};

    // Set by "iconify", read by "activate".
    bool RestoreCaptureOnActivate = false;

    // One execute on the topic: accepted (0) or refused (285).
    int Form_LinkExecute(const QString& message);
    // The served items, by item name, in the order above.
    void forEachItem(const std::function<void(const QString& name, TextBox& box)>& fn);

    // "shutdown": the program counts as terminating at once and closes
    // when the main window's shutdown timer fires (SiblingCommandLink).
    void Shutdown();
    // "updatecaptureitem": item "UDFBOX-n", "UDFCOMBO-n" (n one digit, 0
    // without "-") or "CONTESTID" set to the value while the digital-mode
    // sibling drives the Capture window; anything else changes nothing.
    void UpdateCaptureItem(const QString& itemName, const QString& value);

private:
    void Form_Load();
    void DDEQueueTimer_Timer();
    void NotLoggedTimer_Timer();

    // A not-logged notice is open.
    bool notLoggedShown_ = false;
};

// The window's one instance.
DDEServer& ddeServer();
