/*
 * Passes a request for the user item report to the current UserItemReportLink, whose own
 * ChooseUDIReport only tells the operator that the report is not available.
 */
#include "reports/LaterReports.h"

#include "reports/UserItemReportLink.h"

#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

void NotAvailableInThisBuild(const QString& what) {
    platform::Dialogs::current().msgBox(what + QStringLiteral(" is not available in this build"), platform::vbOKOnly,
                                        GetProgramName());
}

} // namespace CorvelModule

namespace LaterReports {

// The text opens the message, so it needs a capital letter.
void laterReport(const char* what) { CorvelModule::NotAvailableInThisBuild(QString::fromLatin1(what)); }

void ChooseUDIReport() { Link<UserItemReportLink>::current().ChooseUDIReport(); }

} // namespace LaterReports

void UserItemReportLink::ChooseUDIReport() { LaterReports::laterReport("The user item report"); }
