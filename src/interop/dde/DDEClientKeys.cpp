/*
 * Sends numbered function-key requests to two siblings over the links kept by DDEClientLinks, each
 * only if its sibling counts as connected at that moment; nothing is queued for a later link.
 */
#include "interop/dde/DDEClientKeys.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEClientLinks.h"

namespace DDEClientModule {

void InvokeSoundcardMacro(qint16 macro) {
    try {
        if (!ServerConnected(kTirrolet))
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.InvokeSoundcardMacro, theMacro = ") + QString::number(macro));
        try {
            SendCommand(kTirrolet, QStringLiteral("invokemacro"), QString::number(macro));
        } catch (const std::exception&) {
            // SetServerConnected also unlinks the Capture window and can schedule a retry, so
            // later macros stop at the check above until the link returns.
            SetServerConnected(kTirrolet, false);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.InvokeSoundcardMacro"));
    }
}

void ExecuteUserSequenceIndex(qint16 sequence) {
    try {
        if (!ServerConnected(kHaldrick))
            return;
        try {
            SendCommand(kHaldrick, QStringLiteral("seqindex"), QString::number(sequence));
        } catch (const std::exception& e) {
            // The link state stays as it was, so the next call tries to send again.
            Common::DebugLog(QStringLiteral("DDEClientModule.ExecuteUserSequenceIndex: ") +
                             Common::ErrorDescription(e));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.ExecuteUserSequenceIndex"));
    }
}

} // namespace DDEClientModule
