#pragma once

#include <QString>

namespace CorvelModule {

// The rank of a QSL-received letter (any case): "V" 7, "M" 6, "B" 5, "E" 4,
// "Y" and "S" 3, "R" 2, an empty, " ", "N" or "Q" 1, "X" and other texts 0,
// and -1 for "I" (invalid).
int QSLStatusRank(const QString& status);

// The stronger of two QSL-received letters (any case): "V" over "M" over
// "B" over "E" over "Y"/"S" (as "Y") over "R" over an empty, " ", "N" or
// "Q" (as " ") over "X" and other texts (as ""); an "I" in either gives "".
QString GetStrongerQSLStatus(const QString& status1, const QString& status2);

} // namespace CorvelModule
