#pragma once

#include <QString>

// The WPX award's side of its tab. Columns are WPXProgress field indexes
// (0 PREFIX, 1 MIXED, 2 NOBAND, 3-13 M160-M6 with M60, 14 NOMODE, 15 SSB,
// 16 CW, 17 DIGITAL).
namespace WPXModule {

// A double-click on a cell of the grid: the Log Page Display shows the
// QSOs of the entry for the cell's column.
void ShowWPXCellInLog(int column, const QString& prefix);

// "(Band = '60M')" for 3-13; "".
QString GetWPXBandFilter(int bandColumn);
// "(Mode = 'SSB')", "(Mode = 'CW')", the mode table's WPX digital modes;
// "" when none (or for another column).
QString GetWPXModeFilterInfo(int modeColumn);

} // namespace WPXModule

namespace WPXProgressTableDefinitions {
QString WPXBandFieldName(int column);
// "SSB", "CW", "Digital" for 15-17.
QString WPXModeFieldName(int column);
} // namespace WPXProgressTableDefinitions
