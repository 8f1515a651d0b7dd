/*
 * Fetches a named item from a sibling into a text box and asks the kWickmere sibling to start a
 * QSL information lookup. Item requests go through one installed function, so SetRequester must
 * have run before RequestItem can succeed. The two flags are plain state for the run, which
 * callers read and set.
 */
#include "interop/DDEClientRequests.h"

#include "common/ErrorLog.h"
#include "interop/DDEClientLinks.h"
#include "interop/DDECommon.h"
#include "platform/core/Error.h"
#include "platform/forms/TextBox.h"

namespace {

std::function<std::optional<QString>(int, const QString&)> itemRequester;
bool potaSotaLinked = false;
bool qslInfoLookupInProgress = false;

[[noreturn]] void requestFailed(const QString& itemName) {
    throw platform::Error(DDEClientModule::kDDERequestFailed,
                          QStringLiteral("Timeout while waiting for DDE response (") + itemName + QLatin1Char(')'));
}

} // namespace

namespace DDEClientModule {

// The box is written last, so a failed request throws and leaves its old text. An empty answer
// still counts as an answer and clears the box.
void RequestItem(int index, platform::forms::TextBox& item, const QString& itemName) {
    if (!ServerConnected(index) || !itemRequester)
        requestFailed(itemName);
    const std::optional<QString> answer = itemRequester(index, itemName);
    if (!answer)
        requestFailed(itemName);
    item.setText(*answer);
}

void SetRequester(std::function<std::optional<QString>(int, const QString&)> requester) {
    itemRequester = std::move(requester);
}

bool GetPOTASOTALinked() { return potaSotaLinked; }
void SetPOTASOTALinked(bool linked) { potaSotaLinked = linked; }

void RequestQSLInfo(const QString& callsign) {
    try {
        if (callsign.isEmpty() || !ServerConnected(kWickmere) || !GetAllowWickmereQueries())
            return;
        SendCommand(kWickmere, QStringLiteral("getqslinfo"),
                    DDECommon::EncodeField(QStringLiteral("callsign"), callsign.toUpper()));
        // Set after the send, so a SendCommand that throws leaves the flag as it was.
        qslInfoLookupInProgress = true;
    } catch (const std::exception& e) {
        Common::DebugLog(QStringLiteral("DDEClientModule.RequestQSLInfo failed: ") + Common::ErrorDescription(e));
    }
}

bool GetQSLInfoLookupInProgress() { return qslInfoLookupInProgress; }
void SetQSLInfoLookupInProgress(bool inProgress) { qslInfoLookupInProgress = inProgress; }

} // namespace DDEClientModule
