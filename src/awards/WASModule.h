#pragma once

#include <QString>

class AwardProgressUI;

// The WAS award's side of its tab. Columns are WASProgress field indexes
// (0 STATE, 1 MIXED, 2 NOBAND, 3-13 M160-M2, 14 CM125, 15 CM70, 16 SAT,
// 17 EME, 18 NOMODE, 19-25 PHONE, CW, RTTY, DIGITAL, SSTV, FT8, FT4).
namespace WASModule {

// "(Band = '20M')"; "" for a column without a band.
QString GetWASBandFilter(int bandColumn);
// The mode condition of a mode column; "" when no mode of the mode table
// counts for RTTY or digital.
QString GetWASModeFilter(int modeColumn);
// The grid after its columns are laid out: the State column alone in the
// first split, the second at the scroll bar's place.
void SplitWASProgressGrid(AwardProgressUI& ui);
// The QSOs of a state: its entity and the state (Maryland with DC).
QString GetWASStateFilter(const QString& state);

} // namespace WASModule

namespace WASProgressTableDefinitions {
// "160M" ... "2M", "1.25M", "70CM", "Sat", "EME" for the columns 3-17.
QString WASBandFieldName(int column);
// "Phone", "CW", "RTTY", "Digital", "SSTV", "FT8", "FT4" for 19-25.
QString WASModeFieldName(int column);
} // namespace WASProgressTableDefinitions
