#pragma once

#include <QString>
#include <QtGlobal>

// The WPX progress table's columns as the award's filter selectors show them.
namespace WPXProgressTableDefinitions {

// 3 "160M", 4 "80M", 5 "60M", 6 "40M" ... 13 "6M"; "" otherwise.
QString WPXBandFieldName(qint16 index);
// 15 "SSB", 16 "CW", 17 "Digital"; "" otherwise.
QString WPXModeFieldName(qint16 index);

} // namespace WPXProgressTableDefinitions
