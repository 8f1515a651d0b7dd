#pragma once

#include <QString>

class AwardProgressUI;

#include <utility>

// The WAZ award's side of its tab: the Log Page Display conditions of its
// band and mode columns, the frame captions, the detail grid and the report.
// Columns are WAZProgress field indexes (3-13 M160-M2, 14 NOMODE, 15-20
// SSB, CW, RTTY, AM, SSTV, DIGITAL).
namespace WAZModule {

// A double-click on a cell of the grid: the Log Page Display shows the
// QSOs of the entry for the cell's column.
void ShowWAZCellInLog(int column, const QString& zone);

// "(Band = '20M') and (QSO_BEGIN >=#1973-01-01#)".
QString GetWAZBandFilter(int bandColumn);
// The mode condition of a mode column ("" when no mode of the mode table
// counts for RTTY or digital; "" for NOMODE) and the date it counts from.
std::pair<QString, double> GetWAZModeFilterInfo(int modeColumn);
// The mode condition and " and (QSO_BEGIN >=#date#)".
QString GetWAZModeFilter(int modeColumn);
// The band condition (none for NOBAND), the mode condition (none when
// empty) and the later start date, joined by " and ".
QString GetWAZBandModeFilter(int bandColumn, int modeColumn);

// The display filter of the panel: Mixed, the band or the mode column, or
// both through the band-mode status string; sets the caption's filter
// description.
QString WAZProgressFilter(AwardProgressUI& ui, QString& description);
// After the display is filtered again: the detail shown while rows are
// left.
void ShowWAZDetail(AwardProgressUI& ui);

} // namespace WAZModule
