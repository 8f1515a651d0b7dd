#pragma once

#include <QString>

class AwardProgressUI;

namespace platform::forms {
class DataGrid;
}

// The CQ DX Marathon's side of its tab. Columns are MarathonProgress field
// indexes (0 CODE, 1 NAME, 2 SORTNAME, 3 MIXED, 4 NOBAND, 5-16 M160-M2,
// 17 NOMODE, 18 SSB, 19 CW, 20 DIGITAL).
namespace MarathonModule {

// A double-click on a cell of the grid: the Log Page Display shows the
// QSOs of the entry for the cell's column.
void ShowMarathonCellInLog(int column, const QString& code);

// "(Band = '20M') and (QSO_BEGIN >=#2024-01-01#)" for 5-16; "".
QString GetMarathonBandFilter(int column);
// The mode condition and the start date for 18-20; "" when no mode counts
// (or for another column).
QString GetMarathonModeFilter(int column);
// The QSOs of a Marathon code: a zone ("Z5"), a region ("206-IT9") or an
// entity ("291").
QString GetMarathonCodeFilter(const QString& code);
// The name of a code: "CQ zone 5", the region's name or the entity's name.
QString GetMarathonCodeName(const QString& code);
// The display filter of the panel: Mixed, the band or the mode column (not
// both) for Unworked and Worked; sets the caption's filter description.
QString MarathonProgressFilter(AwardProgressUI& ui, QString& description);
// "2024 Marathon Award Progress: 12 low and nominal risk Countries and
// Zones" (the caption without a count when the display cannot say).
bool MarathonCaption(const QString& description);
// A cell's tip: worked or not worked for the column.
QString MarathonCellTip(platform::forms::DataGrid& grid, int row, int column);
// The year of the Marathon setup's submission ("" when none is set).
QString GetMarathonSetupYear();
// The Marathon report of a year (the submission with its XML entry), from
// the award window or not, with the click's key mask, to a pathname (""
// for the default one). False when no report is installed.
bool GenerateMarathonProgressReport(int year, bool submission, bool awardWindow, int verifyShift,
                                    const QString& pathname);

} // namespace MarathonModule
