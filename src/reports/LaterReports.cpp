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

void GenerateCountiesReport(QString&) { laterReport("The CQ USA Counties progress report"); }
void GenerateWACReport(QString&) { laterReport("The Worked All Continents progress report"); }
void GenerateDOKReport(QString&) { laterReport("The DOK progress report"); }
void GenerateRDAReport(bool submission, QString&) {
    laterReport(laterForm(submission, "The RDA progress report", "The RDA submission report"));
}
void GenerateWAEReport(QString&) { laterReport("The WAE progress report"); }
void GenerateCQDXReport(QString&) { laterReport("The CQ DX progress report"); }
void GenerateWAJAReport(QString&) { laterReport("The WAJA progress report"); }
void GenerateWABReport(QString&) { laterReport("The WAB progress report"); }
void GenerateJCCReport(QString&) { laterReport("The JCC progress report"); }
void GenerateJCGReport(QString&) { laterReport("The JCG progress report"); }
void GenerateAJAReport(QString&) { laterReport("The AJA progress report"); }
void GenerateWABPReport(bool submission, QString&) {
    laterReport(laterForm(submission, "The WABP progress report", "The WABP submission report"));
}
void GenerateDDFMReport(QString&) { laterReport("The DDFM progress report"); }
void GenerateOblastReport(bool submission, QString&) {
    laterReport(laterForm(submission, "The SRR Russia progress report", "The SRR Russia submission report"));
}
void GenerateHolylandReport(QString&) { laterReport("The Holyland progress report"); }
void GenerateWAHUCReport(QString&) { laterReport("The WAHUC progress report"); }
void GenerateWAIPReport(QString&) { laterReport("The WAIP progress report"); }
void GenerateKDNReport(bool submission, QString&) {
    laterReport(laterForm(submission, "The KDN progress report", "The KDN submission report"));
}
void GenerateYASMEReport(QString&) { laterReport("The YASME progress report"); }
void ChooseUDIReport() { laterReport("The user item report"); }
void GenerateLogProgressReport(bool wia, bool dxWorld, QString&) {
    laterReport(wia ? "The WIA DXCC Progress report" : dxWorld ? "The QRZ DX World report" : "The DXCC Progress report");
}

} // namespace LaterReports
