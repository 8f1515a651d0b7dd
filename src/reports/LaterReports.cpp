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

void GenerateCanadianProvincesReport(QString&) { laterReport("The Canadaward progress report"); }
void ChooseUDIReport() { laterReport("The user item report"); }
void GenerateMaidenheadFieldReport(QString&) { laterReport("The CQ Fields progress report"); }
void GenerateMaidenheadGridReport(QString&) { laterReport("The Maidenhead grid progress report"); }
void GenerateUniquesReport(int sortOrder, QString&) {
    laterReport(sortOrder == 2   ? "The Uniques report by total bands worked"
                : sortOrder == 1 ? "The Uniques report by QSO count"
                                 : "The Uniques report by callsign");
}

} // namespace LaterReports
