/*
 * Turns on the partial DXCC credit option when it is still off, so a repeated call changes
 * nothing; a standard exception is reported, not passed on.
 */
#include "awards/dxcc/PartialDXCCCredit.h"

#include "common/ErrorLog.h"
#include "common/Options.h"

namespace CorvelModule {

void ActivatePartialDXCCCredit() {
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.ActivatePartialDXCCCredit"));
        if (!Options::DXCCPartialCreditCheck())
            Options::SetDXCCPartialCreditCheck(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ActivatePartialDXCCCredit"));
    }
}

} // namespace CorvelModule
