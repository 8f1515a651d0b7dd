/*
 * Passes single requests to the sibling programs and keeps what is remembered about them during a
 * run. An item fetch goes over the text box's own link, or through a requester function when one
 * is installed, and throws to its caller when it fails. The two command senders check the link
 * first and absorb their failures instead. The shared state sits in one struct, so a reset is a
 * single assignment.
 */
#include "interop/dde/DDEClientRequests.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDECommon.h"
#include "platform/core/Error.h"
#include "platform/dde/Link.h"
#include "platform/forms/TextBox.h"

namespace {

// The requests' state for the run.
struct SiblingRequestsState {
    std::function<std::optional<QString>(int, const QString&)> itemRequester;
    bool potaSotaLinked = false;
    bool qslInfoLookupInProgress = false;
};
SiblingRequestsState siblingRequests;

// An unconnected sibling, an unlinked box and a missing answer all end here with the same number
// and text; only the item name in brackets differs.
[[noreturn]] void requestFailed(const QString& itemName) {
    throw platform::Error(DDEClientModule::kDDERequestFailed,
                          QStringLiteral("Timeout while waiting for DDE response (") + itemName + QLatin1Char(')'));
}

} // namespace

namespace DDEClientModule {

void RequestItem(int index, platform::forms::TextBox& item, const QString& itemName) {
    if (!ServerConnected(index))
        requestFailed(itemName);
    if (!siblingRequests.itemRequester) {
        // The box's own link to the item, which the sibling's linking opened.
        if (!item.hasLink() || item.link().mode() == 0)
            requestFailed(itemName);
        item.link().request();
        return;
    }
    const std::optional<QString> answer = siblingRequests.itemRequester(index, itemName);
    // An empty text is a valid answer and empties the box; only a missing answer fails. The check
    // comes before the box is written, so a failure leaves the old text.
    if (!answer)
        requestFailed(itemName);
    item.setText(*answer);
}

void SetRequester(std::function<std::optional<QString>(int, const QString&)> requester) {
    siblingRequests.itemRequester = std::move(requester);
}

bool GetPOTASOTALinked() { return siblingRequests.potaSotaLinked; }
void SetPOTASOTALinked(bool linked) { siblingRequests.potaSotaLinked = linked; }

void RequestQSLInfo(const QString& callsign) {
    try {
        if (callsign.isEmpty() || !ServerConnected(kWickmere) || !GetAllowWickmereQueries())
            return;
        SendCommand(kWickmere, QStringLiteral("getqslinfo"),
                    DDECommon::EncodeField(QStringLiteral("CALLSIGN"), callsign));
        // Set after the send, so a command that throws does not leave a lookup marked as under
        // way.
        siblingRequests.qslInfoLookupInProgress = true;
    } catch (const std::exception&) {
        // Dropped: the route query is only a help.
    }
}

void XCVRFreqMode(const QString& frequencyKHz, const QString& mode) {
    try {
        if (!ServerConnected(kHaldrick))
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.XCVRFreqMode: theFreq = ") + frequencyKHz +
                         QStringLiteral(", theMode = ") + mode);
        // The two fields are joined without a separator, since the length in each tag tells the
        // reader where the value ends.
        SendCommand(kHaldrick, QStringLiteral("xcvrfreqmode"),
                    DDECommon::EncodeField(QStringLiteral("xcvrfreq"), frequencyKHz) +
                        DDECommon::EncodeField(QStringLiteral("xcvrmode"), mode));
    } catch (const std::exception& e) {
        // The transceiver stays linked: a refused tuning is only logged.
        Common::DebugLog(QStringLiteral("DDEClientModule.XCVRFreqMode: ") + Common::ErrorDescription(e));
    }
}

bool GetQSLInfoLookupInProgress() { return siblingRequests.qslInfoLookupInProgress; }
void SetQSLInfoLookupInProgress(bool inProgress) { siblingRequests.qslInfoLookupInProgress = inProgress; }

void ResetSiblingRequestsState() { siblingRequests = SiblingRequestsState(); }

} // namespace DDEClientModule
