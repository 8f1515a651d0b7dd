#pragma once

#include <QString>

// What the end of a file import and of an import by command share: the
// award displays positioned on the current QSO, the summary debug lines, the
// award progress report with its summary, and the refreshes of the displays.
namespace ADIF {

// Positions every award progress display on the Log Page Display's current
// QSO; with no QSO shown (or no DXCC prefix) the DXCC display's data control
// is refreshed instead (when a log bound it).
void PositionAwardDisplaysOnCurrentQSO();

// The eight debug lines of an import's end, each prefix + a label padded to
// 27 characters + " = " + its value.
void WriteImportEndDebugLines(const QString& prefix);

// The award progress report beside the imported file ("_results.txt"),
// opened (empty) when "Display award progress report" is checked; the record
// import's award notes append to it while it is open.
void OpenAwardProgressReport(const QString& importPathname);
bool AwardProgressReportOpen();
// Appends a line and CR LF while the report is open.
void AppendAwardProgressReportLine(const QString& line);
// The summary of importState().ImportAwardProgressCounts: "Summary" and one
// block per award note slot whose award display is on (DXCC always), in the
// order DXCC, IOTA, Marathon, VUCC, WAS, WAZ, WPX; each line ends with CR LF.
QString AwardProgressSummary();
// Closes the report; returns its pathname ("" when none was open).
QString CloseAwardProgressReport();

// The award progress filters applied again, each only when its award's
// realtime display is on, in the order WAZ (with its detail grid), Marathon,
// IOTA, VUCC, WAS, WPX.
void RefreshAwardProgressFilters();
// The myQTH table sorted by myQTH ID and its boxes enabled, after an import
// made a new myQTH.
void ResortMyQTHsAfterImport();

} // namespace ADIF
