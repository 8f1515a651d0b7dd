#pragma once

#include <QString>

namespace CorvelModule {

// A command whose report or window this build does not have: says "<what>
// is not available in this build" in the message window and does nothing
// else. The commands that will run it call this in its place.
void NotAvailableInThisBuild(const QString& what);

} // namespace CorvelModule

// The award and log reports the Check Progress tab starts that this build
// does not have yet, each with the arguments its button gives it (the
// pathname, by reference, empty for the report's own name in the report
// folder). Until its report comes, each says so in the message window.
namespace LaterReports {

void GenerateCountiesReport(QString& pathname);
void GenerateWACReport(QString& pathname);
void GenerateDOKReport(QString& pathname);
void GenerateRDAReport(bool submission, QString& pathname);
void GenerateWAEReport(QString& pathname);
void GenerateCQDXReport(QString& pathname);
void GenerateWAJAReport(QString& pathname);
void GenerateWABReport(QString& pathname);
void GenerateJCCReport(QString& pathname);
void GenerateJCGReport(QString& pathname);
void GenerateAJAReport(QString& pathname);
void GenerateWABPReport(bool submission, QString& pathname);
void GenerateDDFMReport(QString& pathname);
void GenerateOblastReport(bool submission, QString& pathname);
void GenerateHolylandReport(QString& pathname);
void GenerateWAHUCReport(QString& pathname);
void GenerateWAIPReport(QString& pathname);
void GenerateKDNReport(bool submission, QString& pathname);
void GenerateYASMEReport(QString& pathname);
// The user-item award selector, from which a user item's report starts.
void ChooseUDIReport();
// The DXCC progress report: the plain form, the WIA form or the QRZ DX
// World form.
void GenerateLogProgressReport(bool wia, bool dxWorld, QString& pathname);

} // namespace LaterReports
