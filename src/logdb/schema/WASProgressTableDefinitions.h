#pragma once

#include <QString>
#include <QtGlobal>

// The WAS progress table's columns as the award's filter selectors show them.
namespace WASProgressTableDefinitions {

// 3 "160M" ... 13 "2M", 14 "1.25M", 15 "70CM", 16 "Sat", 17 "EME"; "" otherwise.
QString WASBandFieldName(qint16 index);
// 19 "Phone", 20 "CW", 21 "RTTY", 22 "Digital", 23 "SSTV", 24 "FT8", 25 "FT4"; "" otherwise.
QString WASModeFieldName(qint16 index);

} // namespace WASProgressTableDefinitions
