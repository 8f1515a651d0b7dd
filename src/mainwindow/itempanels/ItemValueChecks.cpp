/*
 * Judges a propagation mode by looking up its upper-case form in the reference code list; an
 * exception on the way is reported and counts as not valid.
 */
#include "mainwindow/itempanels/ItemValueChecks.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "reference/ItemSelectors.h"

namespace CorvelModule {

bool ValidPropMode(const QString& propMode) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        if (propMode.isEmpty())
            return false;
        return PropagationModeCodes().contains(propMode.toUpper());
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

} // namespace CorvelModule
