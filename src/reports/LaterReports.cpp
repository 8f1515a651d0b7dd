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
const char* laterForm(bool submission, const char* progress, const char* submissionForm) {
    return submission ? submissionForm : progress;
}
} // namespace

void GenerateRDAReport(bool submission, QString&) {
    laterReport(laterForm(submission, "The RDA progress report", "The RDA submission report"));
}
void GenerateWAJAReport(QString&) { laterReport("The WAJA progress report"); }
void GenerateWABReport(QString&) { laterReport("The WAB progress report"); }
void GenerateJCCReport(QString&) { laterReport("The JCC progress report"); }
void GenerateJCGReport(QString&) { laterReport("The JCG progress report"); }
void GenerateAJAReport(QString&) { laterReport("The AJA progress report"); }
void GenerateWABPReport(bool submission, QString&) {
    laterReport(laterForm(submission, "The WABP progress report", "The WABP submission report"));
}
void GenerateDDFMReport(QString&) { laterReport("The DDFM progress report"); }
void GenerateCanadianProvincesReport(QString&) { laterReport("The Canadaward progress report"); }
void GenerateHolylandReport(QString&) { laterReport("The Holyland progress report"); }
void GenerateWAHUCReport(QString&) { laterReport("The WAHUC progress report"); }
void GenerateWAIPReport(QString&) { laterReport("The WAIP progress report"); }
void GenerateKDNReport(bool submission, QString&) {
    laterReport(laterForm(submission, "The KDN progress report", "The KDN submission report"));
}
void GenerateYASMEReport(QString&) { laterReport("The YASME progress report"); }
void ChooseUDIReport() { laterReport("The user item report"); }
void GenerateMaidenheadFieldReport(QString&) { laterReport("The CQ Fields progress report"); }
void GenerateMaidenheadGridReport(QString&) { laterReport("The Maidenhead grid progress report"); }
void GenerateUniquesReport(int sortOrder, QString&) {
    laterReport(sortOrder == 2   ? "The Uniques report by total bands worked"
                : sortOrder == 1 ? "The Uniques report by QSO count"
                                 : "The Uniques report by callsign");
}

} // namespace LaterReports
