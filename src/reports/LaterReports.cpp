#include "reports/LaterReports.h"

#include "logdb/QSOEditState.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

void NotAvailableInThisBuild(const QString& what) {
    platform::Dialogs::current().msgBox(what + QStringLiteral(" is not available in this build"), platform::vbOKOnly,
                                        GetProgramName());
}

} // namespace CorvelModule

namespace LaterReports {

namespace {
void laterReport(const char* what) { CorvelModule::NotAvailableInThisBuild(QString::fromLatin1(what)); }
} // namespace

void ChooseUDIReport() { laterReport("The user item report"); }

} // namespace LaterReports
