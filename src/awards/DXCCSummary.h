#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"

#include <QString>

// The DXCC summary window: the counts of entities worked, confirmed and
// verified overall, per mode, per band, for the Honor Roll and as HF and
// Challenge totals, in two grids of one layout (4 columns by 25 rows):
// DeletedGrid counts every entity, UnDeletedGrid the current ones only; the
// option buttons choose which one shows. The cells are the only store of the
// counts (the DXCC reports read them).
class DXCCSummary : public platform::forms::Form {
public:
    DXCCSummary();

    platform::forms::OptionButton ViewDeletedButton{client(), QStringLiteral("DXCC (includes deleted)")};
    platform::forms::OptionButton ViewUnDeletedButton{client(), QStringLiteral("TOP (non-deleted only)")};
    platform::forms::FlexGrid DeletedGrid{client()};
    platform::forms::FlexGrid UnDeletedGrid{client()};
    platform::forms::ProgressBar SummaryProgress{client()};
    platform::forms::CommandButton DisplayProgressCmd{client(), QStringLiteral("Update")};
    platform::forms::CommandButton ReportSubmissionCmd{client(), QStringLiteral("Submission")};

    void DisplayProgressCmd_Click();
    // Shows the award submission window in normal state, its award as it was.
    void ReportSubmissionCmd_Click();
    // Shows the grid the selected option names.
    void ShowSelectedGrid();
};

// The summary window's one instance.
DXCCSummary& dxccSummary();

namespace CorvelModule {

// Rows of the summary grids.
inline constexpr int kSummaryHFBandCountriesRow = 21, kSummaryHFModeCountriesRow = 22, kSummaryHFBandModesRow = 23,
                     kSummaryChallengeRow = 24;

// Fills both grids from every row of the log's Progress table in one pass
// and shows the window. A request while a computation runs is refused.
void ComputeSummaryGrids();
// The layout with blank counts: captions in row 0 and column 0 (row 9 the
// configured digital mode family), " " in every count cell, widths.
void InitializeSummaryGrid(platform::forms::FlexGrid& grid);
// The cell's number plus one, written as " " and the digits.
void IncrementSummary(platform::forms::FlexGrid& grid, qint16 row, qint16 col);
// Rows 21 (HF bands 160M-10M), 23 (21 + 22) and 24 (the Challenge, bands
// 160M-6M of the current entities' grid).
void TotalSummaryGrid(platform::forms::FlexGrid& grid);

} // namespace CorvelModule
