#include "reports/LaterReports.h"

#include "logdb/QSOEditState.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

void NotAvailableInThisBuild(const QString& what) {
    platform::Dialogs::current().msgBox(what + QStringLiteral(" is not available in this build"), platform::vbOKOnly,
                                        GetProgramName());
}

} // namespace CorvelModule
