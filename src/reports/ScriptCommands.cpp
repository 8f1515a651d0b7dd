#include "reports/ScriptCommands.h"

#include "reports/LaterReports.h"

namespace ScriptCommands {

void ScriptCmd_Click(int index) {
    (void)index;
    CorvelModule::NotAvailableInThisBuild(QStringLiteral("Scripts"));
}

void SelectCallsignsCmd_Click() { CorvelModule::NotAvailableInThisBuild(QStringLiteral("Select Calls")); }

} // namespace ScriptCommands
