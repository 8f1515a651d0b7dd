#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"

#include <QString>

// The DXCC summary window: the counts of entities worked, confirmed and
// verified overall, per mode, per band, for the Honor Roll and as HF and
// Challenge totals, in two grids of one layout (4 columns by 25 rows):
// DeletedGrid counts every entity, UnDeletedGrid the current ones only; the
// option buttons choose which one shows (every entity when the window is
// made). The cells are the only store of the
// counts: the progress and summary reports copy them as the last Update left
// them. Closing the window hides it; it is sizable down to six text lines of
// grid and the width of its report frame.
class DXCCSummary : public platform::forms::Form {
public:
    DXCCSummary();

    platform::forms::FlexGrid DeletedGrid{client()};
    platform::forms::FlexGrid UnDeletedGrid{client()};
    platform::forms::ProgressBar SummaryProgress{client()};
    platform::forms::Frame AwardFrame{client(), QStringLiteral("Award Program - include deleted countries?")};
    platform::forms::OptionButton ViewDeletedButton{AwardFrame.widget(), QStringLiteral("DXCC (includes deleted)")};
    platform::forms::OptionButton ViewUnDeletedButton{AwardFrame.widget(), QStringLiteral("TOP (non-deleted only)")};
    platform::forms::Frame SummaryFrame{client(), QStringLiteral("Summary")};
    platform::forms::CommandButton DisplayProgressCmd{SummaryFrame.widget(), QStringLiteral("Update")};
    platform::forms::Frame ReportFrame{client(), QStringLiteral("Generate Reports")};
    platform::forms::CommandButton ReportProgressCmd{ReportFrame.widget(), QStringLiteral("Progress")};
    platform::forms::CommandButton ReportSummaryCmd{ReportFrame.widget(), QStringLiteral("Summary")};
    platform::forms::CommandButton ReportSubmissionCmd{ReportFrame.widget(), QStringLiteral("Submission")};

    // "Update": both grids counted again, under the command lock (refused
    // while another command or a count holds it).
    void DisplayProgressCmd_Click();
    // "Progress" and "Summary": the two reports of the grids as they stand.
    void ReportProgressCmd_Click();
    void ReportSummaryCmd_Click();
    // Shows the award submission window in normal state, its award as it was.
    void ReportSubmissionCmd_Click();
    // Shows the grid the selected option names.
    void ShowSelectedGrid();
    // "DXCC Summary (includes deleted countries)" or "(excludes ...)".
    void UpdateCaption();
    // Every button and option usable, or none (while the grids are counted).
    void SetCommandsEnabled(bool enabled);

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Resize();
    void ViewButton_Click(const char* traceName);

    // The next resize is the layout's own correction: it does nothing.
    bool skipResize_ = false;
};

// The summary window's one instance.
DXCCSummary& dxccSummary();

namespace CorvelModule {

// Rows of the summary grids.
inline constexpr int kSummaryHFBandCountriesRow = 21, kSummaryHFModeCountriesRow = 22, kSummaryHFBandModesRow = 23,
                     kSummaryChallengeRow = 24;

// Fills both grids from every row of the log's Progress table in one pass
// and shows the window. The window's buttons and options are disabled while
// the rows are counted, and a request while a count runs is refused.
void ComputeSummaryGrids();
// Whether the grids are being counted.
bool SummaryGridsComputing();
// The layout with blank counts: captions in row 0 and column 0 (row 9 the
// configured digital mode family), " " in every count cell, widths.
void InitializeSummaryGrid(platform::forms::FlexGrid& grid);
// The cell's number plus one, written as " " and the digits.
void IncrementSummary(platform::forms::FlexGrid& grid, qint16 row, qint16 col);
// Rows 21 (HF bands 160M-10M), 23 (21 + 22) and 24 (the Challenge, bands
// 160M-6M of the current entities' grid).
void TotalSummaryGrid(platform::forms::FlexGrid& grid);
// The count a summary cell holds (0 for a blank cell).
long SummaryCount(const QString& cellText);

// "<Reports>/<callsign made safe> Progress <yyyy-mm-dd>.txt".
QString DXCCProgressReportPathname(const QString& callsign, double now);
// "<Reports>/<callsign made safe> DXCC-TOPList Summary <yyyy-mm-dd>.htm".
QString DXCCSummaryReportPathname(const QString& callsign, double now);

// The progress report: 54 fixed lines copied from the grids (Honor Roll,
// confirmed entities per mode and band with and without deleted ones, the
// HF, Challenge and Top totals), replacing the file, which is then opened.
// An empty pathname gives the default one. A file that cannot be written is
// told to the operator.
void GenerateDXCCProgressReport(const QString& pathname = QString());
// The summary page: both grids side by side, every row, worked, confirmed
// and verified; headed by the operator's optional HTML ("DXCCSummaryHTML"
// of section Award) as it stands. Replaces the file and shows it in the
// browser. An empty pathname gives the default one.
void GenerateDXCCSummaryReport(const QString& pathname = QString());

} // namespace CorvelModule
