#pragma once

#include <QString>

// The WAZ credits report: for every WAZ award the operator seeks (Mixed,
// each mode, each band, each band-mode combination) and each zone 1-40, the
// first verified QSO (WAZVerified "V") of the Log Page Display's order that
// counts for it; one text report with a section per award and one
// comma-separated spreadsheet per award for its credit application, in the
// report folder. The QSOs are read in one pass, keeping the first QSO of
// each award and zone.
namespace WAZModule {

// The Check Progress tab's "Credits": nothing while another command runs;
// the current QSO checked; the offer to remove a Log Page Display filter;
// the report and the spreadsheets written and opened.
void GenerateWAZCredits();

// The kind names in report order ("Mixed", "SSB" ... "Digital", "160M" ...
// "6M", "160M_SSB" ... "6M_Digital") and the spreadsheet of a kind:
// "<folder>/<callsign>_WAZ_Credit_<kind>_<yyyy-mm-dd>.csv".
QStringList WAZCreditKinds();
QString WAZCreditSpreadsheetPathname(const QString& callsign, const QString& kind, double now);

} // namespace WAZModule
