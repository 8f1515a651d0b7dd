#include "mainwindow/itempanels/ItemValueChecks.h"

#include "common/ErrorLog.h"
#include "reference/ItemSelectors.h"

namespace CorvelModule {

bool ValidPropMode(const QString& propMode) {
    try {
        if (propMode.isEmpty())
            return false;
        return PropagationModeCodes().contains(propMode.toUpper());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ValidPropMode"));
        return false;
    }
}

} // namespace CorvelModule
