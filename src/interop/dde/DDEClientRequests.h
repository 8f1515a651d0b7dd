#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platform::forms {
class TextBox;
}

// Requests of single link items from a sibling: the entity-lookup sibling
// serves its lookup answer, the rotator's heading and the antenna path as
// items that are fetched one at a time; the QSL-route sibling is asked for a
// station's QSL route.
namespace DDEClientModule {

// The DDE runtime error of a request that no sibling answered.
inline constexpr int kDDERequestFailed = 286;

// Fetches one item of a sibling's link into its box of the hidden DDEClient
// window and waits for the answer, over the box's link to the item. Throws
// platform::Error 286 when the sibling is not connected or the box is not
// linked, and the DDE error when the request fails; the box then keeps its
// text.
void RequestItem(int index, platform::forms::TextBox& item, const QString& itemName);
// The transport of item requests: the item's text, or nothing when the
// sibling did not answer. Tests may install their own; unset, the box's link
// serves.
void SetRequester(std::function<std::optional<QString>(int index, const QString& itemName)> requester);

// The entity-lookup sibling serves the POTA and SOTA items (set when its
// link comes up with them; False otherwise).
bool GetPOTASOTALinked();
void SetPOTASOTALinked(bool linked);

// Asks the QSL-route sibling for the callsign's QSL route ("getqslinfo" with
// the field "CALLSIGN", its name in capitals, holding the callsign as given) when it is connected and route queries
// are allowed, and marks that a route lookup is under way; an empty
// callsign does nothing; a failure is dropped without a report.
void RequestQSLInfo(const QString& callsign);
bool GetQSLInfoLookupInProgress();
void SetQSLInfoLookupInProgress(bool inProgress);

// Asks the transceiver-control sibling to go to the frequency (kHz text)
// and mode ("xcvrfreqmode" with the fields "xcvrfreq" and "xcvrmode") when it
// is connected; nothing otherwise. A failure is dropped with a debug line.
void XCVRFreqMode(const QString& frequencyKHz, const QString& mode);

// The requests' state back to its start: no requester, no POTA and SOTA
// items, no route lookup (tests).
void ResetSiblingRequestsState();

} // namespace DDEClientModule
