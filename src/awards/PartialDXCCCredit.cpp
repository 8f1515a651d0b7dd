/*
 * Turns on the DXCC partial credit option in the setup, writing it only when it is not already 1;
 * a standard exception is reported and goes no further.
 */
#include "awards/PartialDXCCCredit.h"

#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"

namespace CorvelModule {

void ActivatePartialDXCCCredit() {
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.ActivatePartialDXCCCredit"));
        CorvelSetup& setup = corvelSetup();
        if (setup.DXCCPartialCreditCheck.value() != 1)
            setup.DXCCPartialCreditCheck.setValue(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ActivatePartialDXCCCredit"));
    }
}

} // namespace CorvelModule
